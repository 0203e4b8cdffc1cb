#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Records every lifecycle call of every recorder, in order, as "Name.Event".
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        ++updates;
        if (logUpdates) Note("update");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const std::string& event) {
        if (journal) journal->push_back(tag + "." + event);
    }
    std::string tag;
    int updates = 0;
    bool logUpdates = false;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::ResetForTesting();
        journal = &events;
    }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> events;
};

TEST_F(SceneManagerTest, LoadBuildsTheSceneAtTheEndOfTheFrame) {
    SceneManager scenes;
    scenes.Register("A", [](Scene& s) { s.GetRoot()->AddChild("Panel")->AddComponent<Recorder>("A"); });
    ASSERT_TRUE(scenes.Load("A"));
    EXPECT_EQ(scenes.GetActiveSceneName(), "");
    EXPECT_EQ(scenes.Find("Panel"), nullptr);
    scenes.RunFrame();
    EXPECT_EQ(scenes.GetActiveSceneName(), "A");
    ASSERT_NE(scenes.Find("Panel"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"A.create", "A.enable"}));
    scenes.RunFrame();
    EXPECT_EQ(events.back(), "A.start");
}

TEST_F(SceneManagerTest, UnregisteredNameIsLoggedAndChangesNothing) {
    SceneManager scenes;
    scenes.Register("A", [](Scene& s) { s.GetRoot()->AddChild("Panel"); });
    scenes.Load("A");
    scenes.RunFrame();
    std::vector<std::string> logged;
    LogCallback old = SetLogCallback([&](LogLevel, const std::string& line) { logged.push_back(line); });
    SetLogToStderr(false);
    EXPECT_FALSE(scenes.Load("Nowhere"));
    scenes.RunFrame();
    SetLogToStderr(true);
    SetLogCallback(old);
    EXPECT_EQ(scenes.GetActiveSceneName(), "A");
    EXPECT_NE(scenes.Find("Panel"), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Nowhere"), std::string::npos);
}

TEST_F(SceneManagerTest, OldSceneIsDestroyedBeforeTheNewOneIsCreated) {
    SceneManager scenes;
    scenes.Register("A", [](Scene& s) { s.GetRoot()->AddChild("X")->AddComponent<Recorder>("A"); });
    scenes.Register("B", [](Scene& s) { s.GetRoot()->AddChild("Y")->AddComponent<Recorder>("B"); });
    scenes.Load("A");
    scenes.RunFrame();
    scenes.RunFrame();
    events.clear();
    scenes.Load("B");
    scenes.RunFrame();
    const std::vector<std::string> expected{"A.disable", "A.destroy", "B.create", "B.enable"};
    EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace engine
