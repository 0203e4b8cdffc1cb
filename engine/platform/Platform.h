#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Who the running program is. The engine knows no program: the program hands
// this in through its AppOptions and the frame loop sets it at start-up.
struct ProgramIdentity {
    std::string name;     // shown to the user: the window title, the product name
    std::string version;  // "1.0.0"
    // The per-user folder's name under the system's application folders;
    // "" for no folder of its own.
    std::string dataFolderName;
    // An environment variable that names the data folder instead of the
    // system's; "" for none.
    std::string dataFolderVariable;
};

// The device services the game needs, behind one interface: a desktop
// implementation on SDL2 (DesktopPlatform) and a recording fake for tests
// (FakePlatform). Every call answers a documented default instead of
// failing; none throws.
//
// The screen figures and the toast queue are plain state shared by every
// implementation: the frame loop sets the screen figures each frame and
// shows (takes) the queued toasts.
class Platform {
public:
    // The current implementation: the desktop one until another is
    // installed.
    static Platform& Current();
    // Installs an implementation and returns the previous one (nullptr when
    // none had been made yet). Installing nullptr brings the desktop one back
    // at the next Current().
    static std::unique_ptr<Platform> Install(std::unique_ptr<Platform> platform);

    virtual ~Platform() = default;

    // The device's preferred locale as language and optional region joined
    // by "_" ("en_US", "zh_TW", "sr"); "" when the device names none. The
    // text code reduces it to a device language.
    virtual std::string GetSystemLocale() = 0;
    // The same language as a three-letter ISO 639-2 code ("hin", "hrv"),
    // asked when the locale maps to no interface language; "" when unknown.
    virtual std::string GetExtendedSystemLanguage() = 0;

    // "" when the clipboard is empty or unreachable.
    virtual std::string GetClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    // Opens a web address or "mailto:" link with the device's handler;
    // false when nothing could open it.
    virtual bool OpenURL(const std::string& url) = 0;

    // Called after the preference store committed a transaction to its
    // files; a platform whose disk is only a copy (the browser's) writes it
    // back here.
    virtual void OnStoreCommitted() {}

    // Device facts. nullopt means the device could not answer; callers turn
    // that into their own default.
    // Whether the device turns the screen with its position (a desktop
    // window takes any shape the user gives it: yes).
    virtual std::optional<bool> IsAutoRotateEnabled() { return true; }
    // From the shape of the window or screen: portrait when it is at least
    // as tall as it is wide, landscape otherwise; nullopt before the frame
    // loop has reported a size.
    virtual std::optional<bool> IsCurrentlyPortrait();
    virtual std::optional<bool> IsCurrentlyLandscape();
    // Whether files may be handed to other programs by path. Only an
    // Android device has a policy against it; elsewhere they always may.
    virtual std::optional<bool> DisableDeathOnFileUriExposure() { return true; }
    // Vibrates for that long; false with the reason in failure when the
    // device cannot. The desktop has no motor: it logs the request.
    virtual bool Vibrate(std::int64_t milliseconds, std::string& failure);
    // The Android API level; -1 on every other system.
    virtual int GetAndroidSdkLevel() { return -1; }

    // Hands a file to the device's share sheet with a subject and a text.
    // A desktop has no share sheet: the file is copied into the user's
    // pictures folder (GetPicturesFolder, else the data folder) under a name
    // no earlier file has, the saved path is shown as a toast and put on the
    // clipboard. False when nothing was shared or saved.
    virtual bool ShareFile(const std::string& filePath, const std::string& subject, const std::string& text);
    // The user's folder for pictures; "" when the system names none.
    virtual std::string GetPicturesFolder() { return ""; }
    // Where the last ShareFile put its copy; "" when it made none.
    const std::string& GetLastSharedCopy() const { return lastSharedCopy; }

    // Writes what the screen shows now as a PNG file. The frame loop
    // installs the capturer; without one (no screen) nothing is written and
    // the answer is false.
    using ScreenCapturer = std::function<bool(const std::string& path)>;
    void SetScreenCapturer(ScreenCapturer capturer) { screenCapturer = std::move(capturer); }
    bool CaptureScreen(const std::string& path);

    const ProgramIdentity& GetIdentity() const { return identity; }
    void SetIdentity(ProgramIdentity value) { identity = std::move(value); }
    // The program's version and product name, from its identity.
    virtual std::string GetVersion();
    virtual std::string GetProductName();

    // The per-user folder for persistent data, ending without a separator.
    // An override (--data-dir) wins, then the identity's data folder
    // variable, then the system's per-user application folder; "" when none
    // is available.
    std::string GetDataFolder();
    void SetDataFolderOverride(const std::string& folder) { dataFolderOverride = folder; }

    // Screen figures, set by the frame loop every frame.
    float GetScreenWidth() const { return screenWidth; }
    void SetScreenWidth(float value) { screenWidth = value; }
    float GetScreenHeight() const { return screenHeight; }
    void SetScreenHeight(float value) { screenHeight = value; }
    // Dots per inch; 0 when unknown.
    float GetScreenDpi() const { return screenDpi; }
    void SetScreenDpi(float value) { screenDpi = value; }

    // Short notifications. The game asks for them; the frame loop takes the
    // queue and shows each with its own text and length.
    struct Toast {
        std::string message;
        bool shortToast = true;
    };
    void ShowToast(const std::string& message, bool shortToast);
    std::vector<Toast> TakePendingToasts();
    const std::vector<Toast>& GetPendingToasts() const { return pendingToasts; }

    // Files handed to the program: dropped on its window, or named when it
    // was started. They wait here, in order, until the program takes them.
    void HandOverFile(const std::string& path) { handedOverFiles.push_back(path); }
    std::vector<std::string> TakeHandedOverFiles() { return std::exchange(handedOverFiles, {}); }
    bool HasHandedOverFiles() const { return !handedOverFiles.empty(); }
    // Files a second copy of the program left for this one in the data
    // folder (engine/platform/Handover.h) join the queue, each once.
    void ReceiveFilesFromOtherCopies();
    // A file taken from the queue has been dealt with: one a second copy
    // left is removed, so it is not taken again at the next start.
    void DoneWithHandedOverFile(const std::string& path);

protected:
    // The system's own per-user folder; "" when none.
    virtual std::string GetSystemDataFolder() = 0;
    // The desktop's stand-in for a share sheet (see ShareFile).
    bool SaveSharedCopy(const std::string& filePath);

private:
    ProgramIdentity identity;
    std::string dataFolderOverride;
    std::string lastSharedCopy;
    ScreenCapturer screenCapturer;
    float screenWidth = 0;
    float screenHeight = 0;
    float screenDpi = 0;
    std::vector<Toast> pendingToasts;
    std::vector<std::string> handedOverFiles;
    std::vector<std::string> receivedHandovers;
    // The handover folder's last change seen, so a frame looks into it only
    // when a file came or went.
    std::int64_t handoverFolderStamp = -1;
};

// The implementation Current() makes when none is installed: the desktop
// one, or the browser's in the web build.
std::unique_ptr<Platform> MakeDefaultPlatform();

// The three-letter ISO 639-2 code of a two-letter language code, for the
// languages whose locale says too little ("hi" -> "hin", "hr" -> "hrv");
// "" for the others.
std::string LocaleToIso639_2(const std::string& language);

}  // namespace engine
