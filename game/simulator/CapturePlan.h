#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/simulator/SimulationInfo.h"

namespace zelvi {

// What `zelvi --capture` was asked for: the languages and resolution labels
// whose every pair becomes one screenshot run, and where the tree goes.
struct CapturePlan {
    std::vector<QuorvelLanguage> languages;
    std::vector<std::string> resolutions;
    // "" is the working folder.
    std::string outputFolder;

    // One screenshot run per language × resolution, languages outermost.
    std::vector<SimulationInfo> MakeRuns() const;

    // Every interface language that has texts of its own or is English, in
    // the order of the language list.
    static std::vector<QuorvelLanguage> AllLanguages();
    static std::vector<std::string> DefaultResolutions() { return {"9:16", "9:19.5", "3:4"}; }

    // "en,es,ja" or "all"; empty with the reason in `problem` for an unknown
    // or repeated code.
    static std::vector<QuorvelLanguage> ParseLanguages(const std::string& list, std::string& problem);
    // "9:16,9:19.5,3:4": labels "WIDTH:HEIGHT" of positive numbers; empty with
    // the reason in `problem` otherwise.
    static std::vector<std::string> ParseResolutions(const std::string& list, std::string& problem);

    // The phone-sized output in pixels for a label: the short side 1080 for
    // phone shapes (long side at least 1.5 × the short one), 1536 for tablet
    // shapes, the long side from the ratio: "9:16" 1080 × 1920, "9:19.5"
    // 1080 × 2340, "3:4" 1536 × 2048. Nothing for a label that is no ratio.
    static std::optional<std::pair<int, int>> PixelSize(const std::string& label);
};

}  // namespace zelvi
