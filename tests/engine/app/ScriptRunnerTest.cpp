/*
 * Runs whole scripts through a headless Application and checks the exit code, the captured output
 * and the state left behind. Most tests go through RunScript, which writes the script to a
 * temporary folder and runs it on a small scene of labels and click counters; tests needing other
 * options or scenes build the Application themselves. Exit code 0 means every line passed, 1 that
 * a line failed, and 2 that the run could not begin; other codes come from the screens. Clock,
 * input and preferences are shared by the whole process, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/ScriptTargets.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// A label: shows a text, describes itself.
class Label : public Component {
public:
    explicit Label(std::string shown) : text(std::move(shown)) {}
    // This is the text that "text:" targets and expect-text work with, so it follows each change
    // of the member.
    std::optional<std::string> GetDisplayText() const override { return text; }
    std::string Describe() const override { return "[Label \"" + text + "\"]"; }
    std::string text;
};

// A tappable area counting its clicks into its label.
class Tapper : public Component, public PointerClickHandler {
public:
    bool IsRaycastTarget() const override { return true; }
    void OnPointerClick(PointerEventData&) override {
        ++clicks;
        // The label is looked up on every click and may be missing: the overlay in a later test
        // has none, and then only the count changes.
        if (Label* l = GetElement()->GetComponentInChildren<Label>())
            l->text = "Taps " + std::to_string(clicks);
    }
    std::string Describe() const override { return "[Tapper]"; }
    int clicks = 0;
};

// Gives "key back" something to end. It asks for code 0, so a 1 after it can only come from the
// script.
class BackQuits : public Component {
public:
    void OnUpdate() override {
        if (Input::BackReleased()) Application::RequestQuit(0);
    }
};

// Both anchors sit on one corner of the parent, so the offsets are plain distances from it and the
// size does not follow the parent. {50, 50, 200, 100} gives offsets 50, 50 and 250, 150. A child's
// rectangle counts from its own parent: a Caption at 0, 0 fills its button.
Element* Box(Element* parent, const std::string& name, Rect r) {
    Element* e = parent->AddChild(name);
    e->GetRectTransform().SetAnchors({0, 0}, {0, 0});
    e->GetRectTransform().SetOffsets({r.x, r.y}, {r.x + r.w, r.y + r.h});
    return e;
}

// Names and positions here are relied on by the scripts below: two Captions for the "#2" targets,
// one inactive element, and one without a pointer handler. Moving a box also changes what the tap
// test hits.
void BuildTestScene(Scene& scene) {
    Element* panel = Box(scene.GetRoot(), "Panel", {0, 0, 500, 500});
    panel->AddComponent<BackQuits>();
    Element* button = Box(panel, "Button", {50, 50, 200, 100});
    button->AddComponent<Tapper>();
    Box(button, "Caption", {0, 0, 200, 100})->AddComponent<Label>("Taps 0");
    Element* other = Box(panel, "Other", {50, 200, 200, 100});
    other->AddComponent<Tapper>();
    Box(other, "Caption", {0, 0, 200, 100})->AddComponent<Label>("Other");
    Element* hidden = Box(panel, "Hidden", {300, 50, 100, 100});
    hidden->AddComponent<Label>("Secret");
    hidden->SetActive(false);
    Box(panel, "Plain", {300, 300, 100, 100});  // takes no pointer
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::ResetForTesting();
        Input::ResetForTesting();
        PreferenceStore::Instance().ResetForTesting();
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override { PreferenceStore::Instance().ResetForTesting(); }
    // Runs a script on the test scene; returns the exit code.
    int RunScript(const std::string& script, const std::function<void(Application&)>& prepare = {}) {
        // The stream is a temporary, closed at the end of the statement that writes it, so the
        // file is complete before the run opens it.
        std::filesystem::path path = folder / "test.zscript";
        std::ofstream(path) << script;
        AppOptions options;
        options.headless = true;
        options.seed = 7;
        // The window is as large as the Panel, so a window fraction times 500 is a scene
        // coordinate.
        options.width = 500;
        options.height = 500;
        options.dataDir = (folder / "data").string();
        options.scriptPath = path.string();
        Application app(options);
        app.GetSceneManager().Register("Test", &BuildTestScene);
        // Called after the test scene is registered and before the run starts: the place to add
        // persistent objects or read the clock.
        if (prepare) prepare(app);
        // Only the run itself is captured. Both texts are kept in members so that a failing check
        // can print them.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = app.Run("Test");
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return code;
    }
    // A folder of its own: the same test may run at once in another build.
    testsupport::TempFolder temp{"zelvi-script-test"};
    // Initialised from temp, so it must stay declared after it.
    std::filesystem::path folder = temp.path;
    std::string out, err;
};

TEST_F(ScriptRunnerTest, ClicksReachTheTargetAndExpectationsPass) {
    // The first click turns the caption into "Taps 1", which is how the second line finds it; that
    // click lands on the caption yet counts on the button around it. expect-text on a button reads
    // the label inside it. "#2" picks the second match in tree order, the caption of Other.
    // expect-gone accepts both an inactive element and one that does not exist.
    EXPECT_EQ(RunScript("click Panel/Button\n"
                        "click text:Taps 1\n"
                        "expect-text name:Button Taps 2\n"
                        "expect-text Panel/Button/Caption Taps 2\n"
                        "expect-text name:Caption#2 Other\n"
                        "expect name:Other\n"
                        "expect-gone Panel/Hidden\n"
                        "expect-gone text:Secret\n"
                        "expect-gone name:Nothing\n"),
              0)
        << err;
}

TEST_F(ScriptRunnerTest, DumpListsActiveElementsWithTheirBrackets) {
    // The root is not listed, and Hidden is left out because it is inactive. Panel has a component
    // but no bracket, as BackQuits does not describe itself.
    ASSERT_EQ(RunScript("dump\n"), 0) << err;
    EXPECT_EQ(out,
              "Panel\n"
              "  Button [Tapper]\n"
              "    Caption [Label \"Taps 0\"]\n"
              "  Other [Tapper]\n"
              "    Caption [Label \"Other\"]\n"
              "  Plain\n");
}

struct FailingLine {
    const char* line;
    const char* message;
};

class FailingLines : public ScriptRunnerTest, public ::testing::WithParamInterface<FailingLine> {};

TEST_P(FailingLines, StopTheRunWithTheLineAndTheReason) {
    EXPECT_EQ(RunScript(std::string("expect name:Button\n") + GetParam().line + "\nclick name:Button\n"), 1);
    EXPECT_NE(err.find(std::string("test.zscript:2: ") + GetParam().message), std::string::npos) << err;
}

// A path can find an inactive element and then says so, whereas a name is matched among active
// ones only. Match numbers start at 1: "#0" is malformed, while "#3" is well formed but exceeds
// the two captions found.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingLines,
    ::testing::Values(FailingLine{"click name:Nowhere", "click: no active element named \"Nowhere\""},
                      FailingLine{"click Panel/Nowhere", "click: no element at the path \"Panel/Nowhere\""},
                      FailingLine{"click Panel/Hidden", "click: \"Panel/Hidden\" is not active"},
                      FailingLine{"click name:Caption#3",
                                  "click: no active element named \"Caption\" (found 2, wanted #3)"},
                      FailingLine{"click name:Caption#0", "click: bad match number in \"name:Caption#0\""},
                      FailingLine{"expect Panel/Hidden", "expect: \"Panel/Hidden\" is not active"},
                      FailingLine{"expect-gone name:Other", "expect-gone: \"name:Other\" is still active"},
                      FailingLine{"expect-text name:Button Taps 9",
                                  "expect-text: \"name:Button\" shows \"Taps 0\", not \"Taps 9\""},
                      FailingLine{"expect-text Panel/Plain x", "expect-text: \"Panel/Plain\" shows no text"},
                      FailingLine{"type name:Button Ann", "type: \"name:Button\" does not take text input"},
                      FailingLine{"screenshot /proc/no/such/dir/x.png", "screenshot: cannot write"}));

TEST_F(ScriptRunnerTest, AClickOnNothingIsANoteNotAFailure) {
    EXPECT_EQ(RunScript("click name:Plain\n"
                        "click Panel\n"
                        "expect-text name:Button Taps 0\n"),
              0)
        << err;
    // Plain spans 300 to 400 both ways, so the click goes to 350, 350, where there is no handler.
    EXPECT_NE(err.find("test.zscript:1: note: nothing at the centre of \"name:Plain\" takes the pointer"),
              std::string::npos)
        << err;
}

// Times 500, the taps are at 150, 100 and 55, 145 (both in Button), then 450, 450 and the two
// extreme corners (nothing), then 150, 250 (Other). That makes two taps and one.
TEST_F(ScriptRunnerTest, TapsLandWhereTheyPointAndMissesAreHarmless) {
    // Button spans 50..250 x 50..150 of the 500 x 500 window; Other 50..250 x 200..300.
    EXPECT_EQ(RunScript("tap 0.3 0.2\n"
                        "tap 0.11 0.29\n"
                        "tap 0.9 0.9\n"
                        "tap 0 0\n"
                        "tap 1 1\n"
                        "tap 0.3 0.5\n"
                        "expect-text name:Button Taps 2\n"
                        "expect-text name:Other Taps 1\n"),
              0)
        << err;
}

TEST_F(ScriptRunnerTest, ACoveredTargetIsClickedWhereTheFingerLands) {
    // An overlay over the button takes the tap, as it would for a user.
    auto addOverlay = [](Application& app) {
        // The overlay reaches down to 180 and so covers the button's centre at 150, 100. It takes
        // the click but has no label, which leaves "Taps 0" on the button. Being covered is a
        // note, so the run still ends with 0.
        app.SetPersistentBuilder([](Element& root) {
            Box(&root, "Overlay", {0, 0, 500, 180})->AddComponent<Tapper>();
        });
    };
    EXPECT_EQ(RunScript("click name:Button\nexpect-text name:Button Taps 0\n", addOverlay), 0) << err;
    EXPECT_NE(err.find("is covered by \"Overlay\""), std::string::npos) << err;
}

TEST_F(ScriptRunnerTest, TinySizesAreRaisedAndStillDraw) {
    // Nothing in the test creates the "shots" folder; the screenshot command has to make it.
    std::filesystem::path shot = folder / "shots" / "tiny.png";
    EXPECT_EQ(RunScript("size 20 20\n"
                        "screenshot " +
                        shot.string() +
                        "\n"
                        "click name:Button\n"
                        "size 5000 3000\n"
                        "click name:Button\n"
                        "expect-text name:Button Taps 2\n"),
              0)
        << err;
    // The button counted both clicks, one in the window raised to 50 x 50 and one at 5000 x 3000,
    // so targets are hit at either extreme.
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_NE(err.find("note: sizes below 50 are raised to it"), std::string::npos);
}

TEST_F(ScriptRunnerTest, BackQuitsAndLaterLinesFail) {
    EXPECT_EQ(RunScript("key back\n"), 0) << err;
    // Quitting on the last line is a normal end. With a line still to come it is a failure, even
    // though the program asked for code 0.
    EXPECT_EQ(RunScript("key back\nexpect name:Button\n"), 1);
    EXPECT_NE(err.find("test.zscript:2: the program has already quit (at line 1)"), std::string::npos) << err;
}

// `type` empties the field in one step, however long its text, and then
// types through the field's own filters: one change for the clearing and
// one for the typing, never one per character.
TEST_F(ScriptRunnerTest, TypeClearsALongFieldInOneStep) {
    // Static, because the callback below captures nothing; cleared, because it would otherwise
    // keep entries when the test is repeated in one process.
    static std::vector<std::string> changes;
    changes.clear();
    auto prepare = [](Application& app) {
        app.GetSceneManager().Register("Field", [](Scene& s) {
            Element* e = Box(s.GetRoot(), "Field", {50, 50, 400, 100});
            auto* image = e->AddComponent<Image>();
            auto* field = e->AddComponent<InputField>();
            field->SetTargetGraphic(image);
            field->SetTextComponent(Box(e, "Text", {0, 0, 400, 100})->AddComponent<Text>());
            // Set before the callback is attached, so this first text is not among the recorded
            // changes.
            field->SetText(std::string(20000, 'x'));
            field->onValueChanged = [](const std::string& value) { changes.push_back(value); };
        });
    };
    std::filesystem::path path = folder / "field.zscript";
    std::ofstream(path)
        << "type name:Field Bob\nexpect-text name:Field Bob\ntype name:Field\nexpect-text name:Field \n";
    AppOptions options;
    options.headless = true;
    options.width = 500;
    options.height = 500;
    options.dataDir = (folder / "data").string();
    options.scriptPath = path.string();
    Application app(options);
    prepare(app);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run("Field"), 0);
    err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(err.empty()) << err;
    // The first type command gives "" for the clearing and "Bob" for the typing. The second has no
    // text to type, so its clearing is the only change.
    EXPECT_EQ(changes, (std::vector<std::string>{"", "Bob", ""}));
}

// A folder opens as a stream that reads nothing, like an empty script: it
// must not pass as a run with nothing to do.
TEST_F(ScriptRunnerTest, AScriptThatIsAFolderOrMissingIsRefused) {
    const std::filesystem::path paths[] = {folder, folder / "missing.zscript"};
    for (const std::filesystem::path& path : paths) {
        SCOPED_TRACE(path.string());
        AppOptions options;
        options.headless = true;
        options.dataDir = (folder / "data").string();
        options.scriptPath = path.string();
        Application app(options);
        app.GetSceneManager().Register("Test", &BuildTestScene);
        testing::internal::CaptureStderr();
        // Code 2 keeps an unreadable script apart from one that was read and failed at a line,
        // which gives 1.
        EXPECT_EQ(app.Run("Test"), 2);
        err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Cannot read the script " + path.string()), std::string::npos) << err;
    }
}

TEST_F(ScriptRunnerTest, WaitsAdvanceTheVirtualClockAtSixtyFramesASecond) {
    double before = 0;
    // Read after the Application is built and before it runs, so the difference covers the run
    // alone.
    auto measure = [&](Application&) { before = Time::GetTime(); };
    EXPECT_EQ(RunScript("wait 2\nframes 30\n", measure), 0);
    // 2 s of waiting plus 30 frames at 1/60 s make 2.5 s; the tolerance of 0.1 s is six frames,
    // room for those around the script.
    EXPECT_NEAR(Time::GetTime() - before, 2.5, 0.1);
}

// Starts first and writes to the store; the screen reads it when it starts.
class AppObject : public Component {
public:
    // The -1 stands for "no screen has started", which differs from the stored 41.
    static inline int seenByScreen = -1;
    void OnStart() override { PreferenceStore::Instance().SetInt("misc/numappstarts", 41); }
};
class Screen : public Component {
public:
    // Reads once, at its own start: if the screen started before the persistent object, the 41
    // would not be there yet.
    void OnStart() override {
        AppObject::seenByScreen = PreferenceStore::Instance().GetInt("misc/numappstarts");
    }
};

TEST_F(ScriptRunnerTest, PersistentObjectsStartFirstAndTheStoreIsFlushed) {
    auto prepare = [](Application& app) {
        app.SetPersistentBuilder([](Element& root) { root.AddChild("App")->AddComponent<AppObject>(); });
        app.GetSceneManager().Register("WithScreen", [](Scene& s) {
            BuildTestScene(s);
            s.GetRoot()->AddChild("Controller")->AddComponent<Screen>();
        });
    };
    std::filesystem::path path = folder / "s.zscript";
    std::ofstream(path) << "expect name:App\n";
    AppOptions options;
    options.headless = true;
    options.dataDir = (folder / "data").string();
    options.scriptPath = path.string();
    {
        // The Application is destroyed at the end of this block, before the store is reset and
        // opened again from the same folder. The second read therefore depends on what the run
        // wrote to disk.
        Application app(options);
        prepare(app);
        EXPECT_EQ(app.Run("WithScreen"), 0);
    }
    EXPECT_EQ(AppObject::seenByScreen, 41);
    PreferenceStore::Instance().ResetForTesting();
    ASSERT_TRUE(PreferenceStore::Instance().Open((folder / "data").string()));
    EXPECT_EQ(PreferenceStore::Instance().GetInt("misc/numappstarts"), 41) << "flushed to disk";
}

TEST_F(ScriptRunnerTest, AnUnknownFirstSceneEndsTheRunAtOnce) {
    SetLogToStderr(false);
    // A run with a registered scene comes first, for contrast: it ends with 0.
    int code = RunScript("dump\n", [](Application&) {});
    SetLogToStderr(true);
    EXPECT_EQ(code, 0);
    AppOptions options;
    options.headless = true;
    // The override wins over the name given to Run. "Test" is registered and would start, so the
    // code 2 below comes from "Missing".
    options.sceneOverride = "Missing";
    options.dataDir = (folder / "data").string();
    Application app(options);
    app.GetSceneManager().Register("Test", &BuildTestScene);
    SetLogToStderr(false);
    EXPECT_EQ(app.Run("Test"), 2);
    // Logging is a process-wide switch, so it is turned back on for the tests that follow.
    SetLogToStderr(true);
}

TEST_F(ScriptRunnerTest, HeadlessRunWithoutScriptEndsWhenNothingIsLeftToHappen) {
    AppOptions options;
    options.headless = true;
    options.dataDir = (folder / "data").string();
    Application app(options);
    // A screen that waits ten seconds, then quits with a code of its own.
    class Waiter : public Component {
    public:
        void OnStart() override {
            // The lambda object is gone once this statement ends, while the task lives on for ten
            // seconds. That works because it captures nothing; a captured variable would dangle
            // after the wait.
            StartTask([]() -> Task {
                co_await WaitSeconds(10.0f);
                Application::RequestQuit(3);
            }());
        }
    };
    app.GetSceneManager().Register("Wait",
                                   [](Scene& s) { s.GetRoot()->AddChild("W")->AddComponent<Waiter>(); });
    // Code 3 shows that a pending wait counts as something left to happen: the run did not end
    // before the task resumed.
    EXPECT_EQ(app.Run("Wait"), 3);
    // The virtual clock jumps to the wait's end: a few frames, where a clock
    // paced at 60 frames a second would run 600 (counted, not timed, so a
    // busy machine cannot fail it).
    EXPECT_LT(Time::FrameCount(), 60) << "the virtual clock jumps";
    EXPECT_GE(Time::GetTime(), 10.0);
}

}  // namespace
}  // namespace engine
