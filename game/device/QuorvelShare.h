#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace zelvi {

// Hands a screenshot or a file to the device's share sheet (on a desktop:
// saves a copy where the user keeps pictures and says where, see
// engine::Platform::ShareFile). Failures end the share silently.
class QuorvelShare : public engine::Component {
public:
    static constexpr float SCREENSHOT_TIMEOUT_SECONDS = 5.0f;
    // Seconds between looks for the captured file.
    static constexpr float SCREENSHOT_POLL_SECONDS = 0.1f;

    std::string ScreenshotName = "screenshot.png";

    // Captures the screen into the data folder and shares the picture with
    // the application's share texts. A capture that has not appeared after
    // SCREENSHOT_TIMEOUT_SECONDS of real time is given up.
    void ShareScreenshot(const std::string& text);
    // Shares an existing file with the text and the application's name.
    void ShareFile(const std::string& text, const std::string& filePath);

    // Whether a screenshot share is still waiting for its capture.
    bool IsSharingScreenshot() const { return sharing.IsRunning(); }

private:
    engine::Task DelayedScreenshotShare(std::string screenshotPath, std::string shareText,
                                        std::string appName);
    static void InternalShareFile(const std::string& filePath, const std::string& shareText,
                                  const std::string& appName, bool deleteAtEnd);

    engine::TaskHandle sharing;
};

}  // namespace zelvi
