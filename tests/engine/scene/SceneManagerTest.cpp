/*
 * Checks the order in which scenes and components are loaded, created, enabled, started, updated
 * and destroyed. Recorder components write their lifecycle calls to one journal, which the fixture
 * points at its own vector, and the tests compare that vector with the expected sequence. Load and
 * Destroy only make requests, which take effect at the end of the frame, so tests run whole frames
 * with RunFrame or call Update and EndOfFrame separately to look at the state in between.
 * Components built at the end of one frame start in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Records every lifecycle call of every recorder, in order, as "Name.Event".
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string recorderTag) : tag(std::move(recorderTag)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    // Updates are always counted but are journaled only on request, so that the expected event
    // lists stay free of entries repeated each frame.
    void OnUpdate() override {
        ++updates;
        if (logUpdates) Note("update");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const std::string& event) {
        // Outside a test the journal is null and events are dropped.
        if (journal) journal->push_back(tag + "." + event);
    }
    std::string tag;
    int updates = 0;
    bool logUpdates = false;
};

// Owns the vector behind the global journal. The managers are locals of the test bodies, so they
// are torn down while the vector still exists and their last events are recorded too. TearDown
// then clears the pointer before the vector goes away.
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
    // Load has only noted the request: until a frame ends, the unnamed initial scene stays active
    // and the builder has not run.
    EXPECT_EQ(scenes.GetActiveSceneName(), "");
    EXPECT_EQ(scenes.Find("Panel"), nullptr);
    scenes.RunFrame();
    EXPECT_EQ(scenes.GetActiveSceneName(), "A");
    ASSERT_NE(scenes.Find("Panel"), nullptr);
    // The builder ran at the end of that frame, after its starts and updates, so the component is
    // created and enabled but not yet started.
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
    // The callback captures a local vector, so the previous one must be put back before the test
    // returns. The checks come after that, so a failing ASSERT cannot leave the callback
    // installed.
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
    // A second frame lets A start, so that after the clear only the events of the switch are left.
    scenes.RunFrame();
    events.clear();
    scenes.Load("B");
    scenes.RunFrame();
    // B.start is missing because the new scene is built at the end of the frame and starts in the
    // next one.
    const std::vector<std::string> expected{"A.disable", "A.destroy", "B.create", "B.enable"};
    EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class LifecycleTest : public SceneManagerTest {};

TEST_F(LifecycleTest, PersistentTreeStartsBeforeTheScene) {
    SceneManager scenes;
    scenes.Register("First", [&](Scene& s) {
        // The builder adds the screen first and the application object
        // afterwards; the application object must still start first.
        s.GetRoot()->AddChild("Screen")->AddComponent<Recorder>("Screen");
        Element* app = s.GetRoot()->AddChild("App");
        app->AddComponent<Recorder>("App");
        // Moves App from the scene to the persistent tree, which is visited first whatever the
        // order of creation.
        app->DontDestroyOnLoad();
    });
    scenes.Load("First");
    scenes.RunFrame();
    events.clear();
    scenes.RunFrame();
    const std::vector<std::string> expected{"App.start", "Screen.start"};
    EXPECT_EQ(events, expected);
}

TEST_F(LifecycleTest, PersistentElementsSurviveLoads) {
    SceneManager scenes;
    int builds = 0;
    scenes.Register("A", [&](Scene& s) {
        ++builds;
        s.GetRoot()->AddChild("Screen");
    });
    Element* keeper = scenes.GetPersistentRoot()->AddChild("Keeper");
    auto* recorder = keeper->AddComponent<Recorder>("Keeper");
    scenes.Load("A");
    scenes.RunFrame();
    // Loading the name that is already active is not a no-op: the scene is torn down and built
    // again, hence two builds.
    scenes.Load("A");
    scenes.RunFrame();
    scenes.RunFrame();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(scenes.Find("Keeper"), keeper);
    EXPECT_NE(scenes.Find("Screen"), nullptr);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Keeper.destroy"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Keeper.start"), 1);
    // One update for each of the three frames, and a single start: the reloads neither pause nor
    // restart a persistent component.
    EXPECT_EQ(recorder->updates, 3);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneManager scenes;
    Element* root = scenes.GetActiveScene().GetRoot();
    Element* victim = root->AddChild("Victim");
    victim->AddChild("Child")->AddComponent<Recorder>("Child");
    // A component that destroys its own element during its update, like a
    // button removing its row, and keeps using itself afterwards.
    class SelfDestroyer : public Component {
    public:
        void OnUpdate() override {
            GetElement()->Destroy();
            stillHere = GetElement()->GetName() == "Victim";
        }
        bool stillHere = false;
    };
    auto* destroyer = victim->AddComponent<SelfDestroyer>();
    ElementRef ref(victim);
    // Only the update step runs, without the end of the frame, so the doomed element can be
    // inspected before it is deleted.
    scenes.Update();
    EXPECT_TRUE(destroyer->stillHere);
    EXPECT_TRUE(victim->IsDestroyed());
    // A reference stays valid until the actual deletion, even though searches by name already skip
    // the element.
    EXPECT_TRUE(ref);
    EXPECT_EQ(root->FindChild("Victim"), nullptr) << "a doomed element is not found any more";
    EXPECT_EQ(std::count(events.begin(), events.end(), "Child.destroy"), 0);
    scenes.EndOfFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(root->GetChildCount(), 0u);
    // Takes just the last two entries, since creation and enabling were journaled before them.
    const std::vector<std::string> tail(events.end() - 2, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Child.disable", "Child.destroy"}));
}

TEST_F(LifecycleTest, DestroyingTwiceOrParentAndChildIsHarmless) {
    SceneManager scenes;
    Element* root = scenes.GetActiveScene().GetRoot();
    Element* parent = root->AddChild("Parent");
    Element* child = parent->AddChild("Child");
    child->AddComponent<Recorder>("Child");
    // The child is doomed twice, by its own request and as part of its parent's subtree, yet its
    // component must hear OnDestroy once.
    child->Destroy();
    parent->Destroy();
    parent->Destroy();
    scenes.RunFrame();
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Child.destroy"), 1);
}

TEST_F(LifecycleTest, StartWaitsUntilTheElementIsActive) {
    SceneManager scenes;
    Element* hidden = scenes.GetActiveScene().GetRoot()->AddChild("Hidden");
    hidden->SetActive(false);
    auto* r = hidden->AddComponent<Recorder>("H");
    EXPECT_EQ(events, (std::vector<std::string>{"H.create"})) << "created even while inactive, not enabled";
    scenes.RunFrame();
    scenes.RunFrame();
    EXPECT_FALSE(r->IsStarted());
    EXPECT_EQ(r->updates, 0);
    hidden->SetActive(true);
    scenes.RunFrame();
    EXPECT_TRUE(r->IsStarted());
    // Start and the first update fall in the same frame, and the two frames spent inactive are not
    // made up for.
    EXPECT_EQ(r->updates, 1);
    const std::vector<std::string> expected{"H.create", "H.enable", "H.start"};
    EXPECT_EQ(events, expected);
}

TEST_F(LifecycleTest, ActiveChangesReachTheWholeSubtreeOnce) {
    SceneManager scenes;
    Element* a = scenes.GetActiveScene().GetRoot()->AddChild("A");
    Element* b = a->AddChild("B");
    Element* c = b->AddChild("C");
    c->AddComponent<Recorder>("C");
    Element* off = b->AddChild("Off");
    // Off is inactive by its own flag, so switching its ancestors never changes its effective
    // state and its recorder stays silent.
    off->SetActive(false);
    off->AddComponent<Recorder>("Off");
    events.clear();
    a->SetActive(false);
    EXPECT_FALSE(c->IsActiveInHierarchy());
    EXPECT_TRUE(c->IsActiveSelf());
    b->SetActive(false);  // already off in the hierarchy: nobody hears anything
    b->SetActive(true);
    a->SetActive(true);
    // C follows only its effective state. It changes when A is switched off and on, while
    // switching B under an inactive A changes nothing, which leaves one event of each kind.
    const std::vector<std::string> expected{"C.disable", "C.enable"};
    EXPECT_EQ(events, expected);
}

TEST_F(LifecycleTest, BuildScopeDelaysCreateUntilTheBuilderIsDone) {
    SceneManager scenes;
    // OnCreate reads a reference the builder sets after AddComponent.
    class NeedsTarget : public Component {
    public:
        void OnCreate() override { sawTarget = target != nullptr; }
        Element* target = nullptr;
        bool sawTarget = false;
    };
    // The target is set after AddComponent returns, so sawTarget can be true only if OnCreate
    // waits until the whole builder has finished.
    Template rowTemplate = [](Element& parent) {
        Element* row = parent.AddChild("Row");
        auto* c = row->AddComponent<NeedsTarget>();
        c->target = row->AddChild("Label");
        return row;
    };
    Element* list = scenes.GetActiveScene().GetRoot()->AddChild("List");
    Element* row = Instantiate(rowTemplate, *list);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetComponent<NeedsTarget>()->sawTarget);
    // An empty template builds nothing and yields null, so callers must check the result.
    EXPECT_EQ(Instantiate(Template{}, *list), nullptr);
    // Outside a scope OnCreate runs at once.
    auto* direct = list->AddChild("Direct")->AddComponent<NeedsTarget>();
    EXPECT_TRUE(direct->IsCreated());
    // OnCreate ran inside AddComponent, before a caller had a chance to set the target.
    EXPECT_FALSE(direct->sawTarget);
}

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartInTheNextFrame) {
    SceneManager scenes;
    Element* root = scenes.GetActiveScene().GetRoot();
    class Spawner : public Component {
    public:
        // Adds a component while the frame is already starting others. It must wait for the next
        // frame, and HasPendingWork has to report it so that another frame gets run.
        void OnStart() override { GetElement()->AddChild("Spawned")->AddComponent<Recorder>("Spawned"); }
    };
    root->AddChild("Spawner")->AddComponent<Spawner>();
    scenes.RunFrame();
    EXPECT_TRUE(scenes.HasPendingWork()) << "the spawned component waits to start";
    scenes.RunFrame();
    EXPECT_FALSE(scenes.HasPendingWork());
    EXPECT_NE(std::find(events.begin(), events.end(), "Spawned.start"), events.end());
}

TEST_F(LifecycleTest, UpdatesRunInHierarchyOrder) {
    SceneManager scenes;
    Element* root = scenes.GetActiveScene().GetRoot();
    Element* a = root->AddChild("A");
    a->AddComponent<Recorder>("A")->logUpdates = true;
    a->AddChild("A1")->AddComponent<Recorder>("A1")->logUpdates = true;
    root->AddChild("B")->AddComponent<Recorder>("B")->logUpdates = true;
    // This frame takes care of the starts. The journal is cleared after it, so the next frame
    // records updates alone.
    scenes.RunFrame();
    events.clear();
    scenes.RunFrame();
    // A parent comes before its children and a whole subtree before the next sibling, so A1
    // precedes B.
    const std::vector<std::string> expected{"A.update", "A1.update", "B.update"};
    EXPECT_EQ(events, expected);
}

TEST_F(LifecycleTest, DisabledComponentNeitherStartsNorUpdates) {
    SceneManager scenes;
    auto* r = scenes.GetActiveScene().GetRoot()->AddChild("E")->AddComponent<Recorder>("E");
    // Disabled before the first frame, so the start is postponed and not lost: it comes in the
    // first frame after enabling, together with one update.
    r->SetEnabled(false);
    scenes.RunFrame();
    EXPECT_FALSE(r->IsStarted());
    r->SetEnabled(true);
    scenes.RunFrame();
    EXPECT_TRUE(r->IsStarted());
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, TearingDownTheManagerDestroysEverythingOnce) {
    {
        SceneManager scenes;
        scenes.GetActiveScene().GetRoot()->AddChild("S")->AddComponent<Recorder>("S");
        scenes.GetPersistentRoot()->AddChild("P")->AddComponent<Recorder>("P");
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "S.destroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "P.destroy"), 1);
    // The destructor also clears the global instance, so no stale pointer is left for the next
    // test.
    EXPECT_EQ(SceneManager::Instance(), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SceneManagerTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    SceneManager scenes;
    class Thrower : public Component {
    public:
        void OnUpdate() override { throw std::runtime_error("broken"); }
    };
    Element* root = scenes.GetActiveScene().GetRoot();
    root->AddChild("Bad")->AddComponent<Thrower>();
    // Placed after the throwing element in hierarchy order, so its updates show that the exception
    // did not end the pass.
    auto* after = root->AddChild("Good")->AddComponent<Recorder>("Good");
    std::vector<std::string> logged;
    LogCallback old = SetLogCallback([&](LogLevel, const std::string& line) { logged.push_back(line); });
    SetLogToStderr(false);
    scenes.RunFrame();
    scenes.RunFrame();
    SetLogToStderr(true);
    SetLogCallback(old);
    EXPECT_EQ(after->updates, 2);
    // One line for each frame: the failing component is not disabled after its first exception but
    // runs and throws again.
    ASSERT_EQ(logged.size(), 2u);
    // The message is made of the callback's name, the element's name and the text of the
    // exception.
    EXPECT_EQ(logged[0], "OnUpdate of a component on \"Bad\" failed: broken");
}

}  // namespace
}  // namespace engine
