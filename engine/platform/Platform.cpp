/*
 * Holds the one current platform and the behaviour its implementations share: finding the data
 * folder, taking in files from other copies, queueing toasts and saving a copy in place of a share
 * sheet. Handed-over files go from the folder into the general queue, and receivedHandovers
 * remembers their paths until DoneWithHandedOverFile deletes them, so that call belongs after a
 * file has been dealt with. The fake platform's scope guard is here too, and swaps platforms
 * through Install.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/FakePlatform.h"
#include "engine/platform/Files.h"
#include "engine/platform/Handover.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// A static inside a function is made at first use, so the slot is ready even for code that runs
// during static initialisation.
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
    // Also reached after Install(nullptr) has emptied the slot.
    if (!slot) slot = MakeDefaultPlatform();
    return *slot;
}

// Ownership of the old platform passes to the caller. If the result is dropped, the old platform
// is destroyed and references taken from Current() dangle.
std::unique_ptr<Platform> Platform::Install(std::unique_ptr<Platform> platform) {
    return std::exchange(CurrentSlot(), std::move(platform));
}

std::string Platform::GetVersion() {
    return identity.version;
}

std::string Platform::GetProductName() {
    return identity.name;
}

void Platform::ReceiveFilesFromOtherCopies() {
    const std::string data = GetDataFolder();
    if (data.empty()) return;
    std::error_code ec;
    // The time is read before the listing. Read afterwards, it could mark a file as seen that
    // arrived too late to be listed.
    const auto changed = std::filesystem::last_write_time(HandoverFolder(data), ec);
    // A missing folder gives -1, which is also the starting value, so nothing is listed until the
    // folder exists.
    const std::int64_t stamp = ec ? -1 : static_cast<std::int64_t>(changed.time_since_epoch().count());
    if (stamp == handoverFolderStamp) return;
    handoverFolderStamp = stamp;
    for (const std::string& file : WaitingHandovers(data)) {
        // The folder also changes when another file comes or goes, and files still waiting are
        // then listed again; this keeps them from being queued twice.
        if (std::find(receivedHandovers.begin(), receivedHandovers.end(), file) != receivedHandovers.end())
            continue;
        receivedHandovers.push_back(file);
        HandOverFile(file);
    }
}

void Platform::DoneWithHandedOverFile(const std::string& path) {
    const auto it = std::find(receivedHandovers.begin(), receivedHandovers.end(), path);
    // A path that came another way, such as a file dropped on the window, is not in the list and
    // stays on disk.
    if (it == receivedHandovers.end()) return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    receivedHandovers.erase(it);
}

std::string Platform::GetDataFolder() {
    std::string folder = dataFolderOverride;
    if (folder.empty() && !identity.dataFolderVariable.empty()) {
        const char* fromEnvironment = std::getenv(identity.dataFolderVariable.c_str());
        // A variable that is set but empty leaves folder empty, so the system's folder is still
        // asked.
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

std::optional<bool> Platform::IsCurrentlyPortrait() {
    if (screenWidth <= 0 || screenHeight <= 0) return std::nullopt;
    // A square counts as portrait: 800 by 800 answers true here and false in IsCurrentlyLandscape.
    return screenHeight >= screenWidth;
}

std::optional<bool> Platform::IsCurrentlyLandscape() {
    if (screenWidth <= 0 || screenHeight <= 0) return std::nullopt;
    return screenWidth > screenHeight;
}

bool Platform::Vibrate(std::int64_t milliseconds, std::string& /*failure*/) {
    LogInfo("Vibrate " + std::to_string(milliseconds) + " ms (this device has no vibration motor)");
    return true;
}

bool Platform::ShareFile(const std::string& filePath, const std::string& /*subject*/,
                         const std::string& /*text*/) {
    return SaveSharedCopy(filePath);
}

bool Platform::SaveSharedCopy(const std::string& filePath) {
    // Cleared first, so that a failed share does not leave the path of an earlier one.
    lastSharedCopy.clear();
    std::vector<std::uint8_t> bytes;
    // The source is read before a name is claimed, so an unreadable file leaves no empty
    // placeholder behind.
    if (filePath.empty() || !ReadWholeFile(filePath, bytes)) {
        LogError("Nothing to share: cannot read " + filePath);
        return false;
    }
    const std::string name = std::filesystem::path(filePath).filename().string();
    // The pictures folder first; when the system names none or it takes no
    // file, the program's own data folder.
    std::vector<std::string> folders;
    if (std::string pictures = GetPicturesFolder(); !pictures.empty()) folders.push_back(pictures);
    if (std::string data = GetDataFolder(); !data.empty()) folders.push_back(data);
    for (const std::string& folder : folders) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string target = ClaimUnusedFileName(folder, name);
        if (target.empty()) continue;
        if (!WriteFileAtomically(target, bytes)) {
            // Removes the empty file that claimed the name, then the next folder gets its turn.
            std::filesystem::remove(target, ec);
            continue;
        }
        lastSharedCopy = target;
        LogInfo("Shared file saved as " + target);
        ShowToast(target, false);
        SetClipboardText(target);
        return true;
    }
    LogError("Cannot save a copy of " + filePath + " to share");
    return false;
}

bool Platform::CaptureScreen(const std::string& path) {
    // Calling an empty std::function would throw.
    if (!screenCapturer) return false;
    return screenCapturer(path);
}

std::string LocaleToIso639_2(const std::string& language) {
    // Case does not matter, but the code must stand alone: "HI" gives "hin", "hi_IN" gives "".
    const std::string code = Lower(language);
    for (const auto& entry : ISO_639_2) {
        if (code == entry.code) return entry.name;
    }
    return "";
}

ScopedFakePlatform::ScopedFakePlatform() {
    auto owned = std::make_unique<FakePlatform>();
    // Taken before the move, which leaves owned empty; from then on the slot owns the fake.
    fake = owned.get();
    previous = Platform::Install(std::move(owned));
}

ScopedFakePlatform::~ScopedFakePlatform() {
    // Install returns the platform in the slot, and dropping that result destroys it. Nested
    // guards must therefore end in reverse order, as local variables do.
    Platform::Install(std::move(previous));
}

}  // namespace engine
