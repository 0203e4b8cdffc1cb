/*
 * Checks the device services against a fake platform that records requests and plays back answers.
 * Direct calls come first, once with each platform call failing and once with working answers.
 * Sharing and toasts follow as components in a scene: a screenshot request asks the fake's
 * capturer for a picture, waits over frames for the file to appear, and then either hands it to
 * the platform or gives up at the timeout. The fixture builds scenes, app and a private data
 * folder in that order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FakePlatform.h"
#include "engine/platform/Log.h"
#include "engine/scene/Element.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ZelviApp.h"
#include "game/device/QuorvelShare.h"
#include "game/device/QuorvelToast.h"
#include "game/device/QuorvelToolsPlugin.h"
#include "game/text/QuorvelLanguage.h"
#include "game/tools/QuorvelTools.h"
#include "tests/support/HeadlessScreenFixture.h"

namespace zelvi {
namespace {

namespace fs = std::filesystem;

// Every device call on a device where each one fails answers its documented
// default, and nothing throws.
TEST(DeviceServices, EveryFailingCallAnswersItsDefault) {
    engine::ScopedFakePlatform fake;
    fake->FailEverything();
    // Keeps the expected failure out of the test output; the recorder still receives the lines.
    engine::SetLogToStderr(false);
    // The recorder has to exist before the first call, because the number of lines is checked
    // exactly at the end.
    engine::LogRecorder log;
    EXPECT_EQ(QuorvelToolsPlugin::GetExtendedSystemLanguage(), QuorvelLanguage::Unknown);
    EXPECT_FALSE(QuorvelToolsPlugin::DisableDeathOnFileUriExposure());
    // The defaults differ: auto-rotate is assumed to be on, while an unknown orientation is
    // neither portrait nor landscape.
    EXPECT_TRUE(QuorvelToolsPlugin::IsAutoRotateEnabledInDevice());
    EXPECT_FALSE(QuorvelToolsPlugin::IsCurrentlyPortrait());
    EXPECT_FALSE(QuorvelToolsPlugin::IsCurrentlyLandscape());
    EXPECT_FALSE(QuorvelToolsPlugin::IsOrientationCurrently(true));
    EXPECT_FALSE(QuorvelToolsPlugin::IsOrientationCurrently(false));
    QuorvelToolsPlugin::Vibrate(300);
    // The request did reach the platform with its duration unchanged; only the platform failed to
    // carry it out.
    EXPECT_EQ(fake->vibrations, std::vector<std::int64_t>{300});
    EXPECT_EQ(QuorvelTools::GetAndroidSdkLevel(), -1);
    // Links that nothing opens change nothing else.
    QuorvelTools::RequestSendEmail("a@b.invalid", "s", "");
    // The attempt to open the mail link is recorded although it failed, and it is not repeated.
    EXPECT_EQ(fake->openedURLs.size(), 1u);
    EXPECT_EQ(QuorvelTools::FileToBase64("/nonexistent/zelvi/file"), "");
    engine::SetLogToStderr(true);
    // The one trace of the failures is the vibration's log line.
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_EQ(log.GetLines()[0], "Vibrate: no vibrator service");
}

TEST(DeviceServices, AnswersOfAWorkingDevicePassThrough) {
    engine::ScopedFakePlatform fake;
    struct Case {
        const char* code;
        QuorvelLanguage expected;
    };
    // The lookup knows only certain three-letter codes. The two-letter "hi" is unknown even though
    // "hin" is Hindi, and "deu" is unknown although German exists as a language.
    for (const Case& c : {Case{"hin", QuorvelLanguage::Hindi}, Case{"hrv", QuorvelLanguage::Croatian},
                          Case{"hi", QuorvelLanguage::Unknown}, Case{"deu", QuorvelLanguage::Unknown}}) {
        SCOPED_TRACE(c.code);
        fake->extendedSystemLanguage = c.code;
        EXPECT_EQ(QuorvelToolsPlugin::GetExtendedSystemLanguage(), c.expected);
    }
    fake->portrait = false;
    fake->landscape = true;
    fake->autoRotate = false;
    // The argument asks for portrait when true and for landscape when false.
    EXPECT_TRUE(QuorvelToolsPlugin::IsOrientationCurrently(false));
    EXPECT_FALSE(QuorvelToolsPlugin::IsOrientationCurrently(true));
    EXPECT_FALSE(QuorvelToolsPlugin::IsAutoRotateEnabledInDevice());
    EXPECT_TRUE(QuorvelToolsPlugin::DisableDeathOnFileUriExposure());
    // The line break must arrive as CR LF, without being converted on the way.
    QuorvelToolsPlugin::CopyToClipboard("line 1\r\nline 2");
    EXPECT_EQ(fake->clipboard, "line 1\r\nline 2");
    fake->androidSdkLevel = 33;
    EXPECT_EQ(QuorvelTools::GetAndroidSdkLevel(), 33);
}

// The screenshot share and the toast run as components over frames.
class ShareFixture : public testing::HeadlessScreenFixture {
protected:
    // Gives the base fixture the manager of this test; it is null before SetUp has created one and
    // again after TearDown.
    engine::SceneManager* ScenesUnderTest() const override { return scenes.get(); }

    void SetUp() override {
        ResetEngine();
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Removing the folder first clears what an interrupted run with the same id may
        // have left.
        folder = fs::temp_directory_path() / ("zelvi-share-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fake->SetDataFolderOverride(folder.string());
        scenes = std::make_unique<engine::SceneManager>();
        scenes->Register("Empty", [](engine::Scene&) {});
        CreateApp();
        scenes->Load("Empty");
        scenes->EndOfFrame();
        // Under the persistent root the component does not depend on the loaded scene. The frame
        // that follows starts it before a test uses it.
        engine::Element* element = scenes->GetPersistentRoot()->AddChild("Share");
        share = element->AddComponent<QuorvelShare>();
        Frame();
    }
    // Scenes and their components go before the app, and the folder goes last, when nothing is
    // left that could still write to it.
    void TearDown() override {
        scenes->UnloadAll();
        scenes.reset();
        appHolder.reset();
        fs::remove_all(folder);
        ResetEngine();
    }
    std::string ScreenshotPath() const { return (folder / "screenshot.png").string(); }

    engine::ScopedFakePlatform fake;
    std::unique_ptr<engine::SceneManager> scenes;
    // Owned by its element in the scene manager, so it dangles once TearDown has run.
    QuorvelShare* share = nullptr;
    fs::path folder;
};

TEST_F(ShareFixture, ACapturedScreenshotIsSharedOnceWithAFreshPicture) {
    // A picture left by an earlier share must not pass for this capture.
    std::ofstream(ScreenshotPath()) << "old";
    std::vector<std::string> captured;
    fake->SetScreenCapturer([&](const std::string& path) {
        // The old picture must already be gone when the capture begins; otherwise its mere
        // existence would end the wait too early.
        EXPECT_FALSE(fs::exists(path));
        captured.push_back(path);
        std::ofstream(path) << "new";
        return true;
    });
    share->ShareScreenshot("I won");
    Wait(1.0);
    EXPECT_EQ(captured, std::vector<std::string>{ScreenshotPath()});
    // The wait covers many frames after the file appears, so a single entry shows that the share
    // is not repeated.
    ASSERT_EQ(fake->shares.size(), 1u);
    EXPECT_EQ(fake->shares[0].filePath, ScreenshotPath());
    // This game shares its screenshots with empty texts.
    EXPECT_EQ(fake->shares[0].subject, "");
    EXPECT_EQ(fake->shares[0].text, "");
    EXPECT_FALSE(share->IsSharingScreenshot());
}

// The capturer reports success but writes nothing, so the share has to wait for the file itself.
// It appears after 2.0 seconds and is picked up within the next half second.
TEST_F(ShareFixture, ALateCaptureIsStillSharedWithinTheTimeout) {
    fake->SetScreenCapturer([](const std::string&) { return true; });
    share->ShareScreenshot("");
    Wait(2.0);
    EXPECT_TRUE(fake->shares.empty());
    EXPECT_TRUE(share->IsSharingScreenshot());
    std::ofstream(ScreenshotPath()) << "arrived";
    Wait(0.5);
    ASSERT_EQ(fake->shares.size(), 1u);
}

TEST_F(ShareFixture, ACaptureThatNeverArrivesIsGivenUpAfterFiveSeconds) {
    // Even a capturer that reports failure does not end the wait early; only the timeout does. The
    // test looks half a second before it and half a second after.
    fake->SetScreenCapturer([](const std::string&) { return false; });
    share->ShareScreenshot("");
    Wait(QuorvelShare::SCREENSHOT_TIMEOUT_SECONDS - 0.5);
    EXPECT_TRUE(share->IsSharingScreenshot());
    Wait(1.0);
    EXPECT_FALSE(share->IsSharingScreenshot());
    // A picture that turns up afterwards is not shared any more.
    std::ofstream(ScreenshotPath()) << "too late";
    Wait(1.0);
    EXPECT_TRUE(fake->shares.empty());
}

// No frame passes before the check, so a file is shared during the call, and its path is passed on
// unchanged. Unlike a screenshot, it keeps its text and gets a subject.
TEST_F(ShareFixture, AFileIsSharedWithTheApplicationsName) {
    share->ShareFile("my cards", "/some/file.txt");
    ASSERT_EQ(fake->shares.size(), 1u);
    EXPECT_EQ(fake->shares[0].filePath, "/some/file.txt");
    EXPECT_EQ(fake->shares[0].subject, "Zelvi");
    EXPECT_EQ(fake->shares[0].text, "my cards");
}

TEST_F(ShareFixture, OneToastServiceSurvivesAndEachRequestKeepsItsOwnText) {
    auto* first = scenes->GetPersistentRoot()->AddChild("Toast")->AddComponent<QuorvelToast>();
    Frame();
    ASSERT_EQ(QuorvelToast::Instance(), first);
    // The second service sits in the active scene and gets a frame to start, yet the instance must
    // remain the first one.
    scenes->GetActiveScene().GetRoot()->AddChild("Toast")->AddComponent<QuorvelToast>();
    Frame();
    EXPECT_EQ(QuorvelToast::Instance(), first);
    // Both requests are made before either is collected, so a single shared text field would show
    // "two" twice.
    first->ShowToast("one", true);
    first->ShowToast("two", false);
    const auto toasts = fake->TakePendingToasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0].message, "one");
    EXPECT_TRUE(toasts[0].shortToast);
    EXPECT_EQ(toasts[1].message, "two");
    EXPECT_FALSE(toasts[1].shortToast);
}

}  // namespace
}  // namespace zelvi
