/*
 * Turns the comma-separated languages and resolutions of a capture request into checked lists, and
 * those lists into runs. Both parsers refuse the whole list at the first bad or repeated entry and
 * say why in problem, so a caller never gets half a list. PixelSize serves twice: it decides
 * whether a resolution label is valid and works out the size in pixels.
 */
#include "game/simulator/CapturePlan.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/text/QuorvelLanguageTools.h"

namespace zelvi {

namespace {

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::string item;
    std::istringstream in(list);
    while (std::getline(in, item, ',')) items.push_back(item);
    // getline yields nothing after a final comma, so "en," would pass as "en" alone. The extra
    // empty item makes the parsers refuse it.
    if (!list.empty() && list.back() == ',') items.emplace_back();
    return items;
}

// A positive decimal number: digits with at most one ".", digits on both
// sides of it.
std::optional<double> ParsePositive(const std::string& text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    int dots = 0;
    for (char c : text) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    if (dots > 1 || text.front() == '.' || text.back() == '.') return std::nullopt;
    std::istringstream in(text);
    // The classic locale reads "." as the decimal point whatever the program's global locale is.
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Digits alone do not make it positive: "0" and "0.0" end here, which also keeps PixelSize
    // from dividing by zero.
    if (!in || value <= 0) return std::nullopt;
    return value;
}

constexpr int PHONE_SHORT_SIDE = 1080;
constexpr int TABLET_SHORT_SIDE = 1536;
constexpr double PHONE_SHAPE_FROM = 1.5;
constexpr int MAX_SIDE = 8192;

}  // namespace

// Two languages and three resolutions give six runs, the first three in the first language. If
// either list is empty there are no runs.
std::vector<SimulationInfo> CapturePlan::MakeRuns() const {
    std::vector<SimulationInfo> runs;
    for (QuorvelLanguage language : languages)
        for (const std::string& resolution : resolutions)
            runs.emplace_back(SimulationInfo::_Type::Screenshots, resolution, language);
    return runs;
}

std::vector<QuorvelLanguage> CapturePlan::AllLanguages() {
    std::vector<QuorvelLanguage> all;
    for (int i = 0; i < QUORVEL_LANGUAGE_COUNT; ++i) {
        const auto language = static_cast<QuorvelLanguage>(i);
        // Latvian has no texts of its own: its shots would be the English ones.
        if (language == QuorvelLanguage::Unknown || language == QuorvelLanguage::Latvian) continue;
        all.push_back(language);
    }
    return all;
}

std::vector<QuorvelLanguage> CapturePlan::ParseLanguages(const std::string& list, std::string& problem) {
    problem.clear();
    if (list == "all") return AllLanguages();
    std::vector<QuorvelLanguage> languages;
    const std::vector<QuorvelLanguage> known = AllLanguages();
    for (const std::string& code : SplitList(list)) {
        std::optional<QuorvelLanguage> language = QuorvelLanguageTools::ParseLanguageCode(code);
        // The code must be the language's own spelling: it names a folder.
        if (!language || std::find(known.begin(), known.end(), *language) == known.end() ||
            QuorvelLanguageTools::LanguageToString(*language, "en") != code) {
            problem = "unknown language code \"" + code + "\"";
            return {};
        }
        if (std::find(languages.begin(), languages.end(), *language) != languages.end()) {
            problem = "language \"" + code + "\" named twice";
            return {};
        }
        languages.push_back(*language);
    }
    // Only an empty list gets here with nothing collected, since SplitList then returns no items
    // at all.
    if (languages.empty()) problem = "no language named";
    return languages;
}

std::vector<std::string> CapturePlan::ParseResolutions(const std::string& list, std::string& problem) {
    problem.clear();
    std::vector<std::string> labels;
    for (const std::string& label : SplitList(list)) {
        if (!PixelSize(label)) {
            problem = "resolution \"" + label + "\" is not WIDTH:HEIGHT (such as 9:16)";
            return {};
        }
        if (std::find(labels.begin(), labels.end(), label) != labels.end()) {
            problem = "resolution \"" + label + "\" named twice";
            return {};
        }
        labels.push_back(label);
    }
    if (labels.empty()) problem = "no resolution named";
    return labels;
}

std::optional<std::pair<int, int>> CapturePlan::PixelSize(const std::string& label) {
    const std::size_t colon = label.find(':');
    if (colon == std::string::npos) return std::nullopt;
    // The split is at the first colon, so "9:16:1" leaves "16:1" for the height, and ParsePositive
    // refuses its colon.
    std::optional<double> w = ParsePositive(label.substr(0, colon));
    std::optional<double> h = ParsePositive(label.substr(colon + 1));
    if (!w || !h) return std::nullopt;
    // Larger over smaller, so the ratio is at least 1 and "16:9" picks the same short side as
    // "9:16". "2:3" gives exactly 1.5 and counts as a phone: 1080 x 1620.
    const double ratio = std::max(*w, *h) / std::min(*w, *h);
    const int shortSide = ratio >= PHONE_SHAPE_FROM ? PHONE_SHORT_SIDE : TABLET_SHORT_SIDE;
    const double longSide = std::round(shortSide * ratio);
    // Compared while still a double, because an extreme ratio could exceed what an int holds.
    // "1:8" would need 8640 pixels and is refused; "1:7" needs 7560 and passes.
    if (longSide > MAX_SIDE) return std::nullopt;
    const int longPixels = static_cast<int>(longSide);
    // Puts the long side back where the label had it: "16:9" gives 1920 x 1080.
    return *w <= *h ? std::pair{shortSide, longPixels} : std::pair{longPixels, shortSide};
}

}  // namespace zelvi
