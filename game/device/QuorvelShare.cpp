/*
 * Passes files to the platform's share call, at once or after a screen capture. ShareScreenshot
 * settles the path and texts, then starts a task that polls until the picture exists; both routes
 * end in InternalShareFile.
 */
#include "game/device/QuorvelShare.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "game/core/QuorvelApp.h"
#include "game/text/TextProvider.h"

namespace zelvi {

void QuorvelShare::ShareScreenshot(const std::string& text) {
    std::string shareText, appName;
    // Without an application object both texts stay empty and the share still goes ahead.
    if (QuorvelApp* app = QuorvelApp::Instance()) app->GetShareInfo(text, shareText, appName);
    const std::string folder = engine::Platform::Current().GetDataFolder();
    const std::string screenshotPath = folder.empty() ? ScreenshotName : folder + "/" + ScreenshotName;
    sharing = StartTask(DelayedScreenshotShare(screenshotPath, shareText, appName));
}

void QuorvelShare::ShareFile(const std::string& text, const std::string& filePath) {
    InternalShareFile(filePath, text, TextProvider::GetText("AppName"), false);
}

// The strings are taken by value because the coroutine outlives the locals of ShareScreenshot;
// references would dangle after the first wait.
engine::Task QuorvelShare::DelayedScreenshotShare(std::string screenshotPath, std::string shareText,
                                                  std::string appName) {
    const double since = engine::Time::RealTimeSinceStartup();
    std::error_code ec;
    // An old picture must not pass for the new capture.
    std::filesystem::remove(screenshotPath, ec);
    engine::Platform::Current().CaptureScreen(screenshotPath);
    for (;;) {
        // With ec a failed check returns false instead of throwing, so it counts as not there yet.
        if (std::filesystem::exists(screenshotPath, ec)) {
            InternalShareFile(screenshotPath, shareText, appName, false);
            co_return;
        }
        // Tested after the file check, so a capture that appears during the last wait is still
        // shared.
        if (engine::Time::RealTimeSinceStartup() - since >= SCREENSHOT_TIMEOUT_SECONDS) break;
        co_await engine::WaitRealSeconds(SCREENSHOT_POLL_SECONDS);
    }
    co_await engine::NextFrame();
}

void QuorvelShare::InternalShareFile(const std::string& filePath, const std::string& shareText,
                                     const std::string& appName, bool /*deleteAtEnd*/) {
    // The file stays where it is: the saved copy or the share may still
    // need it.
    engine::Platform::Current().ShareFile(filePath, appName, shareText);
}

}  // namespace zelvi
