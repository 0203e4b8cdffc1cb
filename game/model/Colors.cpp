#include "game/model/Colors.h"

#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {

const std::vector<engine::Color>& Colors::GetPlayerColors() {
    static const std::vector<engine::Color> colors = [] {
        static constexpr const char* PALETTE[NUM_PLAYER_COLORS] = {
            "CB0073", "FD3700", "894B9D", "006711", "009898", "00B050", "EA002D", "0F4FA7",
            "FD8900", "884C00", "DD615C", "A0BC00", "5a32c0", "ACB06A", "00E9B5", "666666",
            "000ad3", "ff55d1", "ecd900", "2dd600", "8d2020", "514240",
        };
        std::vector<engine::Color> list;
        list.reserve(NUM_PLAYER_COLORS);
        for (const char* hex : PALETTE) list.push_back(QuorvelColorTools::StringToColor(hex));
        return list;
    }();
    return colors;
}

}  // namespace zelvi
