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

std::string Platform::GetVersion() {
    return identity.version;
}

std::string Platform::GetProductName() {
    return identity.name;
}

std::string Platform::GetDataFolder() {
    std::string folder = dataFolderOverride;
    if (folder.empty() && !identity.dataFolderVariable.empty()) {
        const char* fromEnvironment = std::getenv(identity.dataFolderVariable.c_str());
        if (fromEnvironment != nullptr) folder = fromEnvironment;
    }
    if (folder.empty()) folder = GetSystemDataFolder();
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

void Platform::ShowToast(const std::string& message, bool shortToast) {
    pendingToasts.push_back(Toast{message, shortToast});
}

std::vector<Platform::Toast> Platform::TakePendingToasts() {
    return std::exchange(pendingToasts, {});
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

ScopedFakePlatform::~ScopedFakePlatform() {
    Platform::Install(std::move(previous));
}

}  // namespace engine
