#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// The first screen's start reads a key and writes it: what a game's first
// screen does with its settings, before anything is drawn.
class ReadsTheStoreAtStart : public Component {
public:
    static inline bool wasOpen = false;
    static inline std::string seen;
    void OnStart() override {
        PreferenceStore& store = PreferenceStore::Instance();
        wasOpen = store.IsOpen();
        seen = store.GetString("start/key", "none");
        store.SetString("start/key", "written");
        Application::RequestQuit(0);
    }
};

int RunFirstScreen(const std::string& dataDir) {
    PreferenceStore::Instance().ResetForTesting();
    AppOptions options;
    options.headless = true;
    options.audio = "none";
    options.dataDir = dataDir;
    Application app(options);
    app.GetSceneManager().Register(
        "First", [](Scene& s) { s.GetRoot()->AddChild("S")->AddComponent<ReadsTheStoreAtStart>(); });
    ReadsTheStoreAtStart::wasOpen = false;
    ReadsTheStoreAtStart::seen.clear();
    const int code = app.Run("First");
    PreferenceStore::Instance().ResetForTesting();
    Time::ResetForTesting();
    return code;
}

// The store opens while SDL starts and the screen is made; the first
// screen still finds it open, and what it wrote is there the next run.
TEST(StartUpTest, TheStoreIsOpenWhenTheFirstScreenStarts) {
    testsupport::TempFolder data("zelvi-start-up");
    const char* expected[] = {"none", "written"};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        EXPECT_EQ(RunFirstScreen(data.File("data")), 0);
        EXPECT_TRUE(ReadsTheStoreAtStart::wasOpen);
        EXPECT_EQ(ReadsTheStoreAtStart::seen, expected[run]);
    }
}

// A data folder that cannot be made (a file is in its way): one report,
// and the run goes on with settings that last only for it.
TEST(StartUpTest, AStoreThatCannotOpenIsReportedOnceAndTheRunGoesOn) {
    testsupport::TempFolder data("zelvi-start-up");
    std::ofstream(data.File("file")) << "in the way";
    LogRecorder log;
    EXPECT_EQ(RunFirstScreen(data.File("file") + "/data"), 0);
    EXPECT_FALSE(ReadsTheStoreAtStart::wasOpen);
    EXPECT_EQ(ReadsTheStoreAtStart::seen, "none");
    const auto& lines = log.GetLines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.starts_with("No preference store on disk in "); }),
        1);
}

}  // namespace
}  // namespace engine
