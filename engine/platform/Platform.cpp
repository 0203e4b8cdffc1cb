#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/FakePlatform.h"

namespace engine {

namespace {

std::unique_ptr<Platform>& CurrentSlot() {
    static std::unique_ptr<Platform> current;
    return current;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct LocaleName {
    const char* code;
    const char* name;
};

// ISO 639-1 codes of the languages a device can report, with their names.
constexpr LocaleName LOCALE_NAMES[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},         {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},          {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},       {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},         {"el", "Greek"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},          {"hu", "Hungarian"},
    {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"},     {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},        {"lt", "Lithuanian"},
    {"no", "Norwegian"},  {"nb", "Norwegian"},  {"nn", "Norwegian"},      {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},        {"sr", "Serbo-Croatian"},
    {"hr", "Serbo-Croatian"}, {"bs", "Serbo-Croatian"}, {"sh", "Serbo-Croatian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},        {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},      {"vi", "Vietnamese"},
};

// Three-letter codes for the languages whose device name says too little.
constexpr LocaleName ISO_639_2[] = {
    {"hi", "hin"}, {"hr", "hrv"}, {"bn", "ben"}, {"sr", "srp"}, {"bs", "bos"},
};

}  // namespace

Platform& Platform::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<DesktopPlatform>();
    return *slot;
}

std::unique_ptr<Platform> Platform::Install(std::unique_ptr<Platform> platform) {
    return std::exchange(CurrentSlot(), std::move(platform));
}

std::string Platform::GetVersion() { return ZELVI_VERSION; }

std::string Platform::GetProductName() { return "Zelvi"; }

std::string Platform::GetDataFolder() {
    std::string folder = dataFolderOverride;
    if (folder.empty()) {
        const char* fromEnvironment = std::getenv("ZELVI_DATA_DIR");
        if (fromEnvironment != nullptr) folder = fromEnvironment;
    }
    if (folder.empty()) folder = GetSystemDataFolder();
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

void Platform::ShowToast(const std::string& message, bool shortToast) {
    pendingToasts.push_back(Toast{message, shortToast});
}

std::vector<Platform::Toast> Platform::TakePendingToasts() { return std::exchange(pendingToasts, {}); }

std::string LocaleToLanguageName(const std::string& language, const std::string& country) {
    const std::string code = Lower(language);
    if (code == "zh") {
        const std::string region = Lower(country);
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return "Chinese (Traditional)";
        if (region == "cn" || region == "sg" || region == "hans") return "Chinese (Simplified)";
        return "Chinese";
    }
    for (const auto& entry : LOCALE_NAMES) {
        if (code == entry.code) return entry.name;
    }
    return "Unknown";
}

std::string LocaleToIso639_2(const std::string& language) {
    const std::string code = Lower(language);
    for (const auto& entry : ISO_639_2) {
        if (code == entry.code) return entry.name;
    }
    return "";
}

ScopedFakePlatform::ScopedFakePlatform() {
    auto owned = std::make_unique<FakePlatform>();
    fake = owned.get();
    previous = Platform::Install(std::move(owned));
}

ScopedFakePlatform::~ScopedFakePlatform() { Platform::Install(std::move(previous)); }

}  // namespace engine
