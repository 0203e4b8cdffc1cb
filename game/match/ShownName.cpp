#include "game/match/ShownName.h"

#include "game/tools/QuorvelTools.h"

namespace zelvi {

std::string ShownName(const std::string& name) {
    if (QuorvelTools::GetUtf16Length(name) <= MAX_SHOWN_NAME_CHARS) return name;
    constexpr int ellipsisLength = 3;
    return QuorvelTools::TruncateToUtf16Length(name, MAX_SHOWN_NAME_CHARS - ellipsisLength) + "...";
}

}  // namespace zelvi
