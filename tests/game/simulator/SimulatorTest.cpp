/*
 * Checks the automated capture of screenshots and videos: when queued runs start, which paths they
 * write, how a failure ends them, and how captions, folders and run lists are formed. In the run
 * tests, Open sets the capture switch and makes a recording simulator, SetSimulations fills the
 * queue, and LoadStart brings up the start screen on which the first run begins. The order
 * matters, as a run takes its settings from what is there at that moment. A replaced writer
 * collects paths in place of files. The switch and the report are static, so they are reset around
 * the tests. The last tests call static helpers and need no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/platform/FakePlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/InterfaceScene.h"
#include "game/core/SimulatorLink.h"
#include "game/core/ZelviApp.h"
#include "game/simulator/CapturePlan.h"
#include "game/simulator/QuorvelSimulator.h"
#include "game/simulator/ScreenshotBandController.h"
#include "game/simulator/ScreenshotBandScene.h"
#include "game/simulator/ZelviSimulator.h"
#include "game/text/QuorvelLanguage.h"
#include "tests/support/HeadlessScreenFixture.h"

namespace zelvi::testing {
namespace {

// Stand-ins for the start screen and for some other screen.
class FakeStart : public InterfaceScene {
public:
    // This answer marks the screen as a start screen, the kind on which a queued run begins.
    bool IsInterfaceStart() override { return true; }
};
// Overrides nothing and so keeps the base answer. It serves as the screen type a run expects but
// does not find, and as a neutral screen for the band tests.
class FakeOther : public InterfaceScene {};

// A simulator whose screenshot script takes a named shot, then an unnamed
// one, and writes down what it saw; or expects another screen and stops.
class RecordingSimulator : public QuorvelSimulator {
public:
    std::vector<std::string> events;
    // Has to be set before the start screen loads, because the script reads it one frame after the
    // run begins.
    bool expectOtherScreen = false;

    using QuorvelSimulator::DescribeCurrentRun;

protected:
    // A coroutine that the simulator resumes over several frames. The first entry is written
    // before the first wait, so it shows the state a run begins with: language already switched
    // and its own entry already off the queue.
    engine::Task DoScreenshotsSimulation() override {
        const auto* app = QuorvelApp::Instance();
        events.push_back("begin " + DescribeCurrentRun() + " folder=" + GetCurrentResolutionFolder() +
                         " pending=" + std::to_string(GetPendingSimulations().size()) +
                         " language=" + std::to_string(static_cast<int>(app->GetLanguage())));
        co_await engine::NextFrame();
        if (expectOtherScreen) {
            // With the start scene active this type check fails and the run is reported as
            // stopped. Returning here means no shot is taken and no "end" entry is written.
            ExpectScreen<FakeOther>("the other screen");
            co_return;
        }
        // The order shows how shots are numbered: the named one takes number 0 without showing it,
        // so the unnamed one becomes "1.png".
        co_await TakeScreenshot("cover.png");
        co_await TakeScreenshot();
        events.push_back("end " + DescribeCurrentRun());
    }
};

class SimulatorTest : public HeadlessScreenFixture {
protected:
    engine::SceneManager* ScenesUnderTest() const override { return scenes; }

    void SetUp() override {
        ResetEngine();
        fake->systemLocale = "en_US";
        QuorvelSimulator::ResetReport();
    }
    void TearDown() override {
        // Scenes go first, while their manager and the application object still exist. The engine
        // application goes last of the owners, because `scenes` may point into it.
        if (scenes) scenes->UnloadAll();
        ownScenes.reset();
        scenes = nullptr;
        appHolder.reset();
        application.reset();
        // The switch is static, so left on it would carry over into the next test.
        QuorvelSimulator::SetCaptureSwitch(false);
        QuorvelSimulator::ResetReport();
        ResetEngine();
    }

    // The application object, "Start" and "Other" screens and the simulator
    // under the persistent root, made with the capture switch as given.
    void Open(bool captureOn) {
        // Comes before the simulator is added: with the switch on the simulator becomes
        // SimulatorLink::Current(), and with it off that stays null.
        QuorvelSimulator::SetCaptureSwitch(captureOn);
        if (application) {
            // A test that wants to see the quit makes the application before calling Open. The
            // others run on a manager owned by the fixture.
            scenes = &application->GetSceneManager();
        } else {
            ownScenes = std::make_unique<engine::SceneManager>();
            scenes = ownScenes.get();
        }
        app = CreateApp();
        ASSERT_NE(app, nullptr);
        scenes->Register(
            "Start", [](engine::Scene& s) { s.GetRoot()->AddChild("Canvas")->AddComponent<FakeStart>(); });
        scenes->Register(
            "Other", [](engine::Scene& s) { s.GetRoot()->AddChild("Canvas")->AddComponent<FakeOther>(); });
        // The persistent root outlives scene loads. Under a scene's own root the simulator would
        // go when the second run loads a fresh start screen.
        simulator = scenes->GetPersistentRoot()->AddChild("Simulator")->AddComponent<RecordingSimulator>();
        simulator->SetOutputFolder("out");
        // Returning true reports a successful write, so the shot counts in the report although no
        // file is made.
        simulator->SetScreenshotWriter([this](const std::string& path) {
            written.push_back(path);
            return true;
        });
    }
    void LoadStart() {
        // Load is followed by EndOfFrame, which carries out the switch of scenes, and by a frame
        // in which the new screen starts and the simulator gets to see it.
        scenes->Load("Start");
        scenes->EndOfFrame();
        Frame();
    }
    std::string Folder(const char* language, const char* resolution) const {
        // Version and package come from the application, so the expected paths hold whatever these
        // are. The closing slash lets a test append the file name.
        return "out/screenshots/v" + app->GetVersion() + "/" + app->GetAndroidPackageName() + "/" + language +
               "/" + resolution + "/";
    }

    engine::ScopedFakePlatform fake;
    std::unique_ptr<engine::Application> application;
    std::unique_ptr<engine::SceneManager> ownScenes;
    engine::SceneManager* scenes = nullptr;
    ZelviApp* app = nullptr;
    // Owned by the persistent root and valid while the scene manager lives.
    RecordingSimulator* simulator = nullptr;
    // The full paths handed to the writer, in the order of the shots.
    std::vector<std::string> written;
};

// The two runs differ in both resolution and language, so anything carried over from the first run
// would show in the entries of the second.
const std::vector<SimulationInfo> TWO_RUNS = {
    {SimulationInfo::_Type::Screenshots, "18:9", QuorvelLanguage::English},
    {SimulationInfo::_Type::Screenshots, "3:4", QuorvelLanguage::Russian},
};

TEST_F(SimulatorTest, WithCaptureOffNoQueuedRunEverStartsAndNoScreenReachesTheSimulator) {
    Open(false);
    // Queueing works with the switch off; the entries are kept but not started, which is why two
    // are still pending at the end.
    simulator->SetSimulations(TWO_RUNS);
    EXPECT_FALSE(QuorvelSimulator::IsAvailable());
    EXPECT_EQ(SimulatorLink::Current(), nullptr);

    LoadStart();
    Wait(2.0);
    // Even a start screen handed over by hand starts nothing.
    simulator->OnSceneLoaded(app->GetCurrentInterfaceScene());
    Wait(2.0);

    EXPECT_FALSE(simulator->IsRunningSimulation());
    // The simulator is not even told which screen is showing, neither by the load nor by the
    // direct call above.
    EXPECT_EQ(simulator->GetSceneInterface(), nullptr);
    EXPECT_TRUE(simulator->events.empty());
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(simulator->GetPendingSimulations().size(), 2u);
    EXPECT_EQ(QuorvelSimulator::GetReport().runsStarted, 0);
}

TEST_F(SimulatorTest, TwoQueuedRunsStartOneAfterTheOtherEachOnAFreshStartScreen) {
    Open(true);
    EXPECT_EQ(SimulatorLink::Current(), simulator);
    simulator->SetSimulations(TWO_RUNS);
    LoadStart();
    // The first start screen began the first run; the second waits.
    EXPECT_TRUE(simulator->IsRunningSimulation());
    // A run leaves the queue when it starts, not when it ends, so one of the two is left here.
    EXPECT_EQ(simulator->GetPendingSimulations().size(), 1u);
    // Long enough for both runs, including the fresh start screen loaded between them.
    Wait(3.0);

    // Strict alternation of begin and end proves that the runs do not overlap. The pending count
    // falls from 1 to 0, and the colon of the label becomes "~" in the folder, as "18:9" gives
    // "18~9".
    const std::vector<std::string> expected = {
        "begin en 18:9 folder=18~9 pending=1 language=" +
            std::to_string(static_cast<int>(QuorvelLanguage::English)),
        "end en 18:9",
        "begin ru 3:4 folder=3~4 pending=0 language=" +
            std::to_string(static_cast<int>(QuorvelLanguage::Russian)),
        "end ru 3:4",
    };
    EXPECT_EQ(simulator->events, expected);
    // The named shot counts: the unnamed one after it is number 1, and the
    // counter starts again with every run.
    const std::vector<std::string> shots = {Folder("en", "18~9") + "cover.png",
                                            Folder("en", "18~9") + "1.png", Folder("ru", "3~4") + "cover.png",
                                            Folder("ru", "3~4") + "1.png"};
    EXPECT_EQ(written, shots);
    EXPECT_FALSE(simulator->IsRunningSimulation());
    EXPECT_FALSE(simulator->HasPendingSimulations());
    EXPECT_EQ(QuorvelSimulator::GetReport().runsFinished, 2);
    // Two runs with one named and one unnamed shot each make 4.
    EXPECT_EQ(QuorvelSimulator::GetReport().screenshotsWritten, 4);
    EXPECT_TRUE(QuorvelSimulator::GetReport().failure.empty());
    EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(SimulatorTest, ARunOnAnUnexpectedScreenStopsTheCaptureAndQuitsWithAFailure) {
    application = std::make_unique<engine::Application>(engine::AppOptions{});
    Open(true);
    simulator->expectOtherScreen = true;
    // Without this the capture would end and leave the application running, with no exit code to
    // check.
    simulator->SetQuitWhenDone(true);
    simulator->SetSimulations(TWO_RUNS);
    LoadStart();
    Wait(2.0);

    // The single entry is the first run's "begin". One failed run gives up the whole capture, and
    // the remaining queue is dropped.
    EXPECT_EQ(simulator->events.size(), 1u) << "the second run must not start";
    EXPECT_FALSE(simulator->HasPendingSimulations());
    EXPECT_FALSE(simulator->IsRunningSimulation());
    const std::string& failure = QuorvelSimulator::GetReport().failure;
    // Looks for a part of the message, so text around it may change. It has to name the run, the
    // expected screen and the one found.
    EXPECT_NE(
        failure.find("run en 18:9 stopped: expected the other screen, found the screen of scene \"Start\""),
        std::string::npos)
        << failure;
    EXPECT_TRUE(application->IsQuitting());
    EXPECT_EQ(application->GetExitCode(), 1);
    EXPECT_TRUE(written.empty());
}

TEST_F(SimulatorTest, AnEmptyQueueEndsACaptureWithSuccessOnceItsRunsAreDone) {
    application = std::make_unique<engine::Application>(engine::AppOptions{});
    Open(true);
    simulator->SetQuitWhenDone(true);
    simulator->SetSimulations({TWO_RUNS[0]});
    LoadStart();
    // The queue is already empty here, since its single run has been taken off it. Quitting must
    // therefore wait for the running script as well as for an empty queue.
    EXPECT_FALSE(application->IsQuitting()) << "the run has only begun";
    Wait(2.0);
    EXPECT_TRUE(application->IsQuitting());
    EXPECT_EQ(application->GetExitCode(), 0);
    EXPECT_EQ(QuorvelSimulator::GetReport().runsFinished, 1);
}

TEST_F(SimulatorTest, AShotWhosePathWouldLeaveTheOutputFolderStopsTheRunAndWritesNothing) {
    Open(true);
    // The resolution label becomes the last piece of the folder. The slash in it is refused when
    // the path is built, before the writer is called.
    simulator->SetSimulations({{SimulationInfo::_Type::Screenshots, "../..", QuorvelLanguage::English}});
    LoadStart();
    Wait(2.0);
    EXPECT_TRUE(written.empty());
    EXPECT_NE(QuorvelSimulator::GetReport().failure.find("holds a path separator"), std::string::npos)
        << QuorvelSimulator::GetReport().failure;
}

TEST_F(SimulatorTest, VideoRunsQueuedAtStartUpHaveOneRunPerLanguageAndNoResolution) {
    Open(true);
    // Gives one run per language in the order passed, with an empty resolution.
    simulator->QueueVideoSimulations({QuorvelLanguage::Spanish, QuorvelLanguage::Turkish});
    const std::vector<SimulationInfo> expected = {
        {SimulationInfo::_Type::Videos, "", QuorvelLanguage::Spanish},
        {SimulationInfo::_Type::Videos, "", QuorvelLanguage::Turkish}};
    EXPECT_EQ(simulator->GetPendingSimulations(), expected);
    // Queueing alone starts nothing: no screen has been loaded in this test.
    EXPECT_FALSE(simulator->GetCurrentSimulation().has_value());
}

// ---------------------------------------------------------------- the band

class BandTest : public SimulatorTest {
protected:
    // Stands in for Open where the band is tested, as that needs the game's own simulator and not
    // the recording one. The inherited `simulator` stays null, so tests use the returned pointer.
    ZelviSimulator* MakeZelviSimulator() {
        QuorvelSimulator::SetCaptureSwitch(true);
        ownScenes = std::make_unique<engine::SceneManager>();
        scenes = ownScenes.get();
        app = CreateApp();
        // The scene is called "Start" but carries FakeOther, which does not add the start screen's
        // answer, so the band is tested apart from the runs.
        scenes->Register(
            "Start", [](engine::Scene& s) { s.GetRoot()->AddChild("Canvas")->AddComponent<FakeOther>(); });
        scenes->Load("Start");
        scenes->EndOfFrame();
        Frame();
        auto* made = scenes->GetPersistentRoot()->AddChild("Simulator")->AddComponent<ZelviSimulator>();
        // The function that builds a band; it has to be set before ShowBand is called.
        made->bandTemplate = &BuildScreenshotBand;
        return made;
    }
};

TEST_F(BandTest, ABandWithBothTextsShowsThemUnderTheCanvasAndAnEmptyTextLeavesItHidden) {
    ZelviSimulator* zelvi = MakeZelviSimulator();
    struct Case {
        QuorvelLanguage language;
        int band;
        bool visible;
        const char* title;
    };
    // A band is visible when title and description are both filled. The first Turkish row shows
    // that an empty text is not replaced by the English one, which exists for the same band. A
    // null title means that any filled title will do.
    const Case cases[] = {
        {QuorvelLanguage::English, 0, true, "ATTENTION"},
        {QuorvelLanguage::Russian, 1, true, nullptr},
        // Turkish has its own band 0 texts, and they are empty.
        {QuorvelLanguage::Turkish, 0, false, nullptr},
        // Band 1 of Turkish has a description but an empty title.
        {QuorvelLanguage::Turkish, 1, false, nullptr},
        {QuorvelLanguage::Turkish, 2, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.language)) + " band " + std::to_string(c.band));
        app->SetLanguage(c.language);
        zelvi->ShowBand(true, c.band);
        Frame();
        ScreenshotBandController* band = zelvi->GetCurrentBand();
        // A hidden band is still built and still current; it is merely inactive. That is why this
        // check holds for the invisible rows too.
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->GetElement()->GetParent(), Find("Canvas"));
        EXPECT_EQ(band->GetElement()->IsActiveInHierarchy(), c.visible);
        if (c.visible) {
            EXPECT_FALSE(band->textTitle->GetText().empty());
            EXPECT_FALSE(band->textDescription->GetText().empty());
        }
        if (c.title) {
            EXPECT_EQ(band->textTitle->GetText(), c.title);
        }
        // One band at a time: showing another replaces it.
        EXPECT_EQ(Find("Canvas")->GetComponentsInChildren<ScreenshotBandController>(true).size(), 1u);
    }
    // The loop ended on band 2, yet hiding with number 0 removes it: when hiding, whichever band
    // is current goes.
    zelvi->ShowBand(false, 0);
    Frame();
    EXPECT_EQ(zelvi->GetCurrentBand(), nullptr);
    EXPECT_TRUE(Find("Canvas")->GetComponentsInChildren<ScreenshotBandController>(true).empty());
}

// A screen built as every screen of the game is (canvas, safe area) with a
// header across its top: the caption must not cover it, and the screen must
// come back whole once the caption goes.
TEST_F(BandTest, ABandShowsTheWholeScreenBelowItAndTheScreenComesBackAsItWasAfterwards) {
    QuorvelSimulator::SetCaptureSwitch(true);
    ownScenes = std::make_unique<engine::SceneManager>();
    scenes = ownScenes.get();
    app = CreateApp();
    scenes->Register("Framed", [](engine::Scene& s) {
        ScreenFrame frame = BuildScreenFrame(s, engine::Color::White());
        frame.canvas->GetElement()->AddComponent<FakeOther>();
        engine::Element* header = frame.safeAreaPanel->AddChild("Header");
        // Anchored to both upper corners, so it spans the full width, and the offsets make it 200
        // high. It touches the top edge, where a caption laid over the screen would cover it.
        header->GetRectTransform().SetAnchors({0, 0}, {1, 0});
        header->GetRectTransform().SetOffsets({0, 0}, {0, 200});
    });
    scenes->Load("Framed");
    scenes->EndOfFrame();
    Frame();
    auto* zelvi = scenes->GetPersistentRoot()->AddChild("Simulator")->AddComponent<ZelviSimulator>();
    zelvi->bandTemplate = &BuildScreenshotBand;
    // These three are copies taken before the band appears, and the later checks compare against
    // them.
    const engine::Rect canvas = Find("Canvas")->GetRectTransform().GetWorldRect();
    const engine::Rect screen = Find("Canvas/SafeAreaPanel")->GetRectTransform().GetWorldRect();
    const engine::Rect header = Find("Canvas/SafeAreaPanel/Header")->GetRectTransform().GetWorldRect();
    ASSERT_GT(canvas.h, 0);

    app->SetLanguage(QuorvelLanguage::English);
    zelvi->ShowBand(true, 0);
    Frame();
    ASSERT_NE(zelvi->GetCurrentBand(), nullptr);
    const engine::Rect band = zelvi->GetCurrentBand()->GetElement()->GetRectTransform().GetWorldRect();
    const engine::Rect shown = Find("Canvas/SafeAreaPanel")->GetRectTransform().GetWorldRect();
    const engine::Rect shownHeader = Find("Canvas/SafeAreaPanel/Header")->GetRectTransform().GetWorldRect();
    EXPECT_GT(band.h, 0);
    EXPECT_GE(shownHeader.y, band.Bottom()) << "the header is below the caption";
    // Half a unit of tolerance absorbs rounding from the scaling.
    EXPECT_LE(shown.Bottom(), canvas.Bottom() + 0.5f) << "and the screen's foot still in the shot";
    EXPECT_GE(shown.x, canvas.x - 0.5f);
    EXPECT_LE(shown.Right(), canvas.Right() + 0.5f);
    // The same screen, smaller: its shape is kept, so nothing is squeezed.
    EXPECT_NEAR(shown.w / shown.h, screen.w / screen.h, 0.01f);
    // The header must shrink by the same factor as the screen. At a factor of 0.8, for example, a
    // height of 200 in 1920 becomes 160 in 1536, about 0.104 both times.
    EXPECT_NEAR(shownHeader.h / shown.h, header.h / screen.h, 0.01f);

    zelvi->ShowBand(false, 0);
    Frame();
    const engine::Rect back = Find("Canvas/SafeAreaPanel")->GetRectTransform().GetWorldRect();
    // Compared exactly, without tolerance: the screen has to return to its former values, and a
    // small drift from scaling back would fail here.
    EXPECT_EQ(back.x, screen.x);
    EXPECT_EQ(back.y, screen.y);
    EXPECT_EQ(back.w, screen.w);
    EXPECT_EQ(back.h, screen.h);
    // Nothing added for the shot may stay behind under the canvas.
    EXPECT_EQ(Find("Canvas/ScreenshotBackdrop"), nullptr);

    // A band the language has no texts for stays hidden and leaves the
    // screen as it is.
    app->SetLanguage(QuorvelLanguage::Turkish);
    zelvi->ShowBand(true, 0);
    Frame();
    const engine::Rect untouched = Find("Canvas/SafeAreaPanel")->GetRectTransform().GetWorldRect();
    EXPECT_EQ(untouched.y, screen.y);
    EXPECT_EQ(untouched.h, screen.h);
    zelvi->ShowBand(false, 0);
}

TEST(ZelviSimulatorScript, AnswersTheSecondChoiceExactlyAtItsFourScriptedSteps) {
    int second = 0;
    // Adds up the answers over all 2 x 4 x 4 = 32 combinations. With a sum of 4 and the four steps
    // below giving 1 each, the other 28 add up to nothing.
    for (int r = 0; r < 2; ++r)
        for (int t = 0; t < 4; ++t)
            for (int k = 0; k < 4; ++k) second += ZelviSimulator::GetScriptedAnswer(r, t, k);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(ZelviSimulator::GetScriptedAnswer(0, 0, 1), 1);
    EXPECT_EQ(ZelviSimulator::GetScriptedAnswer(0, 1, 2), 1);
    EXPECT_EQ(ZelviSimulator::GetScriptedAnswer(1, 1, 2), 1);
    EXPECT_EQ(ZelviSimulator::GetScriptedAnswer(1, 2, 3), 1);
    EXPECT_EQ(ZelviSimulator::GetScriptedAnswer(0, 0, 0), 0);
}

// ---------------------------------------------------------------- paths and plans

TEST(ScreenshotFolder, PiecesThatNameOnePlainFolderMakeTheTreeAndAnyOtherIsRefused) {
    struct Case {
        const char* out;
        const char* version;
        const char* package;
        const char* language;
        const char* resolution;
        const char* folder;  // nullptr: refused
    };
    // Each refused row spoils one piece and keeps the rest valid, so the refusal can be put down
    // to that piece. Empty, ".", ".." and both kinds of slash are refused, while an empty
    // resolution is allowed. An output folder with or without a closing slash gives the same path,
    // and an empty one gives a relative path.
    const Case cases[] = {
        {"", "1.4", "P", "es", "9~16", "screenshots/v1.4/P/es/9~16"},
        {"shots", "1.4", "P", "es", "18~9", "shots/screenshots/v1.4/P/es/18~9"},
        {"shots/", "1.4", "P", "es", "18~9", "shots/screenshots/v1.4/P/es/18~9"},
        // A run without a resolution label: an empty last piece.
        {"", "1.4", "P", "es", "", "screenshots/v1.4/P/es/"},
        {"", "1.4", "", "es", "9~16", nullptr},
        {"", "1.4", "..", "es", "9~16", nullptr},
        {"", "1.4", ".", "es", "9~16", nullptr},
        {"", "1.4", "com/zelvi", "es", "9~16", nullptr},
        {"", "1.4", "com\\zelvi", "es", "9~16", nullptr},
        {"", "1.4", "P", "..", "9~16", nullptr},
        {"", "1.4", "P", "", "9~16", nullptr},
        {"", "1.4", "P", "es", "..", nullptr},
        {"", "1.4", "P", "es", "9/16", nullptr},
        {"", "", "P", "es", "9~16", nullptr},
        {"", "1/4", "P", "es", "9~16", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.out) + "|" + c.version + "|" + c.package + "|" + c.language + "|" +
                     c.resolution);
        std::string problem;
        const std::string folder = QuorvelSimulator::MakeScreenshotFolder(c.out, c.version, c.package,
                                                                          c.language, c.resolution, problem);
        // The two results exclude each other: a folder comes with an empty problem, and a refusal
        // gives an empty folder and a reason.
        if (c.folder) {
            EXPECT_EQ(folder, c.folder);
            EXPECT_TRUE(problem.empty()) << problem;
        } else {
            EXPECT_EQ(folder, "");
            EXPECT_FALSE(problem.empty());
        }
    }
}

TEST(CapturePlan, ResolutionLabelsGivePhoneSizedOutputsAndOtherTextIsRefused) {
    struct Case {
        const char* label;
        int width, height;  // 0: refused
    };
    // The longer side follows from the ratio: 9:19.5 gives 1080 * 19.5 / 9 = 2340, and 3:4 gives
    // 1536 * 4 / 3 = 2048. The shorter side is 1080 for the long shapes and 1536 for 3:4 and 1:1.
    // "1:100" is well formed but still refused, so the shape is limited too.
    const Case cases[] = {
        {"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"3:4", 1536, 2048}, {"18:9", 2160, 1080},
        {"9:18", 1080, 2160}, {"1:1", 1536, 1536},    {"", 0, 0},          {"9", 0, 0},
        {"9:", 0, 0},         {":16", 0, 0},          {"a:b", 0, 0},       {"9:16:2", 0, 0},
        {"-9:16", 0, 0},      {"0:16", 0, 0},         {"9:16 ", 0, 0},     {".5:1", 0, 0},
        {"1:100", 0, 0},      {"9/16", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto size = CapturePlan::PixelSize(c.label);
        if (c.width == 0) {
            EXPECT_FALSE(size.has_value());
        } else {
            // Stops the test before an empty optional is read.
            ASSERT_TRUE(size.has_value());
            EXPECT_EQ(size->first, c.width);
            EXPECT_EQ(size->second, c.height);
        }
    }
    std::string problem;
    EXPECT_EQ(CapturePlan::ParseResolutions("9:16,3:4", problem), (std::vector<std::string>{"9:16", "3:4"}));
    EXPECT_TRUE(problem.empty());
    // One bad entry voids the whole list, with no valid part returned. The rows are an empty list,
    // a trailing comma, a duplicate and an unreadable label.
    for (const char* bad : {"", "9:16,", "9:16,9:16", "9:16,x"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(CapturePlan::ParseResolutions(bad, problem).empty());
        EXPECT_FALSE(problem.empty());
    }
}

TEST(CapturePlan, LanguagesAreTheirFolderCodesAndAllIsEveryLanguageWithTextsOfItsOwn) {
    std::string problem;
    EXPECT_EQ(CapturePlan::ParseLanguages("en,ja,zhHans", problem),
              (std::vector<QuorvelLanguage>{QuorvelLanguage::English, QuorvelLanguage::Japanese,
                                            QuorvelLanguage::SimplifiedChinese}));
    EXPECT_TRUE(problem.empty());
    const std::vector<QuorvelLanguage> all = CapturePlan::ParseLanguages("all", problem);
    EXPECT_EQ(all.size(), 30u);
    // Both are values of the language type, but "all" must leave them out.
    for (QuorvelLanguage language : {QuorvelLanguage::Unknown, QuorvelLanguage::Latvian})
        EXPECT_EQ(std::count(all.begin(), all.end(), language), 0);
    // "zh" reads as Simplified Chinese elsewhere, but its folder is "zhHans".
    for (const char* bad : {"", "xx", "en,en", "en,,ru", "../en", "EN", "zh", "en/ru"}) {
        SCOPED_TRACE(bad);
        // Codes must match exactly, including case, so "EN" fails. A duplicate or an empty entry
        // voids the list, and so does a path in place of a code.
        EXPECT_TRUE(CapturePlan::ParseLanguages(bad, problem).empty());
        EXPECT_FALSE(problem.empty());
    }
    CapturePlan plan;
    plan.languages = {QuorvelLanguage::English, QuorvelLanguage::Russian};
    plan.resolutions = {"9:16", "3:4"};
    // Languages form the outer loop and resolutions the inner one: en 9:16, en 3:4, ru 9:16, ru
    // 3:4. The two middle entries settle this, because the opposite nesting would swap them.
    const std::vector<SimulationInfo> runs = plan.MakeRuns();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1], (SimulationInfo{SimulationInfo::_Type::Screenshots, "3:4", QuorvelLanguage::English}));
    EXPECT_EQ(runs[2],
              (SimulationInfo{SimulationInfo::_Type::Screenshots, "9:16", QuorvelLanguage::Russian}));
}

}  // namespace
}  // namespace zelvi::testing
