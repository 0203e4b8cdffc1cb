#pragma once

#include <string>

#include "game/text/QuorvelLanguage.h"

namespace zelvi {

// One queued capture run: what kind of run, the label of the screen
// resolution it captures (an aspect ratio such as "9:16"; it names a folder)
// and the interface language it runs in.
class SimulationInfo {
public:
    enum class _Type : int { Screenshots = 0, Videos = 1, Custom1 = 2, Custom2 = 3 };

    SimulationInfo() = default;
    SimulationInfo(_Type type, std::string resolutionName, QuorvelLanguage language)
        : Type(type), ResolutionName(std::move(resolutionName)), Language(language) {}

    bool IsTypeScreenshots() const { return Type == _Type::Screenshots; }
    bool IsTypeVideos() const { return Type == _Type::Videos; }
    bool IsCustom1() const { return Type == _Type::Custom1; }
    bool IsCustom2() const { return Type == _Type::Custom2; }

    friend bool operator==(const SimulationInfo&, const SimulationInfo&) = default;

    _Type Type = _Type::Screenshots;
    std::string ResolutionName;
    QuorvelLanguage Language = QuorvelLanguage::English;
};

}  // namespace zelvi
