/*
 * Checks that coroutine tasks started by a component follow the life of that component. A task
 * begins in OnStart and takes one step per frame while its element is active, its component
 * enabled and its scene loaded. The fixture advances a virtual clock before each frame, and the
 * tests read step counters, the scheduler's count of running tasks and a flag raised when a
 * coroutine frame is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Lives as a local inside an endless coroutine, so its destructor runs only when the coroutine
// frame itself is destroyed. The bool it points to must outlive that frame.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// Counts its steps, one per frame, while it exists.
class Stepper : public Component {
public:
    void OnStart() override { StartTask(Run()); }
    Task Run() {
        Guard g{frameDestroyed};
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    int steps = 0;
    bool* frameDestroyed = &ownFlag;
    bool ownFlag = false;
};

class ComponentTaskTest : public ::testing::Test {
protected:
    void SetUp() override { Time::ResetForTesting(); }
    void Frame(double seconds = 1.0 / 60.0) {
        Time::AdvanceVirtual(seconds);
        scenes.RunFrame();
    }
    SceneManager scenes;
};

TEST_F(ComponentTaskTest, TasksEndWithTheirComponentsElement) {
    Element* e = scenes.GetActiveScene().GetRoot()->AddChild("E");
    auto* stepper = e->AddComponent<Stepper>();
    bool frameDestroyed = false;
    // Set before the first frame, because Run() copies the pointer into its guard when it starts.
    stepper->frameDestroyed = &frameDestroyed;
    Frame();
    Frame();
    EXPECT_EQ(stepper->steps, 2);
    EXPECT_EQ(TaskScheduler::RunningCount(), 1u);
    e->Destroy();
    // Update and ResumeDue are called by hand, without EndOfFrame, to look at the moment when the
    // element is doomed but its memory still exists.
    scenes.Update();
    TaskScheduler::ResumeDue();
    EXPECT_EQ(stepper->steps, 2) << "a doomed element's tasks do not run any more";
    EXPECT_FALSE(frameDestroyed);
    scenes.EndOfFrame();
    EXPECT_TRUE(frameDestroyed) << "the coroutine frame went with the component";
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

TEST_F(ComponentTaskTest, TasksPauseWhileTheElementIsInactive) {
    Element* e = scenes.GetActiveScene().GetRoot()->AddChild("E");
    auto* stepper = e->AddComponent<Stepper>();
    Frame();
    EXPECT_EQ(stepper->steps, 1);
    e->SetActive(false);
    Frame();
    Frame();
    EXPECT_EQ(stepper->steps, 1);
    e->SetActive(true);
    Frame();
    EXPECT_EQ(stepper->steps, 2);
    stepper->SetEnabled(false);
    Frame();
    EXPECT_EQ(stepper->steps, 2);
}

TEST_F(ComponentTaskTest, ASceneLoadCancelsTheOldScenesTasks) {
    int builds = 0;
    scenes.Register("A", [&](Scene& s) {
        ++builds;
        s.GetRoot()->AddChild("E")->AddComponent<Stepper>();
    });
    scenes.Load("A");
    Frame();
    Frame();
    EXPECT_EQ(TaskScheduler::RunningCount(), 1u);
    scenes.Load("A");
    // The old scene still runs during this frame and is replaced at its end, which cancels its
    // task. The new stepper gets its OnStart one frame later.
    Frame();
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u) << "the new scene's stepper has not started yet";
    Frame();
    EXPECT_EQ(TaskScheduler::RunningCount(), 1u);
    EXPECT_EQ(builds, 2);
}

TEST_F(ComponentTaskTest, UpdatesRunBeforeTasksAndDestroysAfterBoth) {
    std::vector<std::string> order;
    class Probe : public Component {
    public:
        std::vector<std::string>* order = nullptr;
        void OnStart() override { StartTask(Run()); }
        Task Run() {
            for (;;) {
                co_await NextFrame();
                order->push_back("task");
            }
        }
        void OnUpdate() override { order->push_back("update"); }
        void OnDestroy() override { order->push_back("destroy"); }
    };
    Element* e = scenes.GetActiveScene().GetRoot()->AddChild("E");
    e->AddComponent<Probe>()->order = &order;
    Frame();  // start, update
    order.clear();
    e->Destroy();  // as a click handler would, before the frame's updates
    Frame();
    const std::vector<std::string> expected{"destroy"};
    EXPECT_EQ(order, expected) << "a doomed element neither updates nor runs tasks";
    order.clear();
    Element* f = scenes.GetActiveScene().GetRoot()->AddChild("F");
    f->AddComponent<Probe>()->order = &order;
    Frame();
    Frame();
    // In the first frame the task suspends before its first push, so only the update is recorded.
    // The second frame records the update and then the resumed task.
    const std::vector<std::string> running{"update", "update", "task"};
    EXPECT_EQ(order, running);
    f->Destroy();  // while `order` still exists
    // The manager belongs to the fixture and outlives the local vector, so the OnDestroy that
    // writes to it is forced here.
    scenes.EndOfFrame();
}

}  // namespace
}  // namespace engine
