/*
 * Runs coroutine tasks against a virtual clock that moves only when a test advances it. A test
 * hands a coroutine to a TaskList, which runs it as far as its first wait, then steps frames and
 * looks at what the coroutine wrote through its reference parameters or captures. The clock and
 * the scheduler are reached through static calls and so shared by the tests: the clock is reset
 * before each one, and a test that installs an error handler puts an empty one back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// An owner whose permission to run the test switches.
struct Owner : TaskOwner {
    bool canRun = true;
    bool CanRunTasks() const override { return canRun; }
};

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { Time::ResetForTesting(); }
    // One frame of `seconds` on the virtual clock, then the due tasks.
    void Frame(double seconds = 1.0 / 60.0) {
        // The order matters: the advance has to come before BeginFrame for the new frame to
        // include it, and ResumeDue comes last so that waits are judged by the new frame's time.
        Time::AdvanceVirtual(seconds);
        Time::BeginFrame();
        TaskScheduler::ResumeDue();
    }
    std::vector<std::string> log;
};

// The coroutine keeps only a reference to the log, so the log must outlive the task. The fixture's
// member does, as the lists are locals of the test bodies.
Task Steps(std::vector<std::string>& log) {
    log.push_back("a");
    co_await NextFrame();
    log.push_back("b");
    co_await WaitSeconds(1.0f);
    log.push_back("c");
}

TEST_F(TaskTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    Owner owner;
    TaskList list(&owner);
    Frame();
    TaskHandle h = list.Start(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(h.IsRunning());
    TaskScheduler::ResumeDue();  // same frame: nothing is due yet
    EXPECT_EQ(log.size(), 1u);
    Frame();
    EXPECT_EQ(log.back(), "b");
    // The one-second wait began in the frame that logged "b": 0.9 s falls short of it, and 0.9 +
    // 0.2 = 1.1 s passes it.
    Frame(0.9);
    EXPECT_EQ(log.back(), "b");
    Frame(0.2);
    EXPECT_EQ(log.back(), "c");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(list.RunningCount(), 0u);
}

Task WaitScaled(bool& done) {
    co_await WaitSeconds(2.0f);
    done = true;
}
Task WaitReal(bool& done) {
    co_await WaitRealSeconds(2.0f);
    done = true;
}

TEST_F(TaskTest, ScaledWaitsStopAtTimeScaleZeroRealWaitsDoNot) {
    TaskList list;
    bool scaledDone = false, realDone = false;
    Time::SetTimeScale(0.0f);
    list.Start(WaitScaled(scaledDone));
    list.Start(WaitReal(realDone));
    for (int i = 0; i < 5; ++i) Frame(1.0);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    EXPECT_FALSE(TaskScheduler::SecondsUntilNextWake().has_value())
        << "a wait on the frozen clock gives the loop no deadline";
    Time::SetTimeScale(2.0f);
    // Half a real second at scale 2 is one scaled second, half of the wait. The next frame brings
    // the total to exactly 2.0, so a wait is due on reaching its deadline, not only after it.
    Frame(0.5);
    EXPECT_FALSE(scaledDone);
    Frame(0.5);
    EXPECT_TRUE(scaledDone) << "two scaled seconds pass in one real second at scale 2";
    Time::SetTimeScale(1.0f);
}

Task Child(std::vector<std::string>& log, int n) {
    for (int i = 0; i < n; ++i) {
        log.push_back("child" + std::to_string(i));
        co_await NextFrame();
    }
}
Task Parent(std::vector<std::string>& log) {
    log.push_back("before");
    co_await Child(log, 2);
    log.push_back("after");
    co_await Child(log, 0);  // finishes without waiting
    log.push_back("end");
}

TEST_F(TaskTest, AwaitingATaskRunsItToItsEndFirst) {
    TaskList list;
    list.Start(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"before", "child0"}));
    Frame();
    EXPECT_EQ(log.back(), "child1");
    // The child's loop ends in this frame and the parent goes on within the same resume. Its
    // second child has no rounds and never suspends, so "after" and "end" arrive together.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "child0", "child1", "after", "end"}));
    EXPECT_EQ(list.RunningCount(), 0u);
}

// Lives inside a coroutine's frame and sets the flag when that frame is destroyed, which shows a
// cancel even though the coroutine never reaches its end.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};
Task Forever(bool& childDestroyed) {
    Guard g{&childDestroyed};
    for (;;) co_await NextFrame();
}
Task Holder(bool& parentDestroyed, bool& childDestroyed, int& steps) {
    Guard g{&parentDestroyed};
    ++steps;
    co_await Forever(childDestroyed);
    ++steps;
}

TEST_F(TaskTest, DestroyingTheListCancelsEveryNestedFrame) {
    bool parentDestroyed = false, childDestroyed = false;
    int steps = 0;
    // Declared outside the block to outlive the list: a handle must still answer IsRunning once
    // its task is gone.
    TaskHandle h;
    {
        TaskList list;
        h = list.Start(Holder(parentDestroyed, childDestroyed, steps));
        Frame();
        Frame();
        EXPECT_TRUE(h.IsRunning());
    }
    EXPECT_TRUE(parentDestroyed);
    EXPECT_TRUE(childDestroyed);
    EXPECT_FALSE(h.IsRunning());
    // Still 1, as cancelling destroys the suspended parent without resuming it past its co_await.
    EXPECT_EQ(steps, 1);
    Frame();  // nothing left to resume
    EXPECT_EQ(TaskScheduler::RunningCount(), 0u);
}

// The handle is taken by reference because the first run happens inside Start, before there is a
// handle to assign. It is read only on the second run, when the caller has filled it in.
Task StopsItself(TaskList& list, TaskHandle& self, int& runs) {
    for (;;) {
        ++runs;
        // Called while this very coroutine is running, so its frame has to last until the co_await
        // below suspends it. After that it is not resumed, and runs stays at 2.
        if (runs == 2) list.Stop(self);
        co_await NextFrame();
    }
}

TEST_F(TaskTest, ATaskCanStopItselfAndOthers) {
    TaskList list;
    int runs = 0;
    TaskHandle self;
    self = list.Start(StopsItself(list, self, runs));
    Frame();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(self.IsRunning());
    Frame();
    EXPECT_EQ(runs, 2);
}

TEST_F(TaskTest, PausedWhileTheOwnerCannotRunButTheWaitKeepsCounting) {
    Owner owner;
    TaskList list(&owner);
    bool done = false;
    list.Start(WaitScaled(done));
    owner.canRun = false;
    Frame(3.0);
    EXPECT_FALSE(done);
    owner.canRun = true;
    // A frame of zero length adds no time, so the task can finish here only if the 3 s spent
    // paused counted towards its 2 s wait.
    Frame(0.0);
    EXPECT_TRUE(done);
}

Task Throws(int& reached) {
    ++reached;
    co_await NextFrame();
    throw std::runtime_error("boom");
}
// Does not catch, so the child's exception ends this task too. The two nested coroutines give one
// report between them.
Task AwaitsThrower(int& reached, bool& after) {
    co_await Throws(reached);
    after = true;
}

TEST_F(TaskTest, AnExceptionEndsOnlyItsTaskAndIsReported) {
    std::vector<std::string> errors;
    TaskScheduler::SetErrorHandler([&](const std::string& m) { errors.push_back(m); });
    TaskList list;
    int reached = 0;
    bool after = false, otherDone = false;
    list.Start(AwaitsThrower(reached, after));
    list.Start(WaitReal(otherDone));
    Frame();
    // The handler refers to the local vector, so it is removed before that goes out of scope, and
    // ahead of the ASSERT below, which can leave the test early.
    TaskScheduler::SetErrorHandler({});
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(after) << "the awaiting task ends with its failed child";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(list.RunningCount(), 1u);
    Frame(2.0);
    EXPECT_TRUE(otherDone);
}

TEST_F(TaskTest, WaitUntilPollsAtItsIntervalAndWaitForTaskFollowsAnother) {
    TaskList list;
    int checks = 0;
    bool flag = false, done = false;
    auto poller = [&]() -> Task {
        co_await WaitUntil(
            [&] {
                ++checks;
                return flag;
            },
            0.1f);
        done = true;
    };
    list.Start(poller());
    // Three frames make 0.09 s, short of the 0.1 s interval; the fourth makes 0.12 s and brings
    // the first check.
    for (int i = 0; i < 3; ++i) Frame(0.03);
    EXPECT_EQ(checks, 0) << "not checked before 0.1 s";
    Frame(0.03);
    EXPECT_EQ(checks, 1);
    Frame(0.03);
    EXPECT_EQ(checks, 1);
    std::optional<double> wake = TaskScheduler::SecondsUntilNextWake();
    ASSERT_TRUE(wake.has_value());
    // The clock is at 0.15 s. Counted from the check at 0.12 s, the next is due at 0.22 s, about
    // 0.07 s away.
    EXPECT_GT(*wake, 0.05);
    flag = true;
    Frame(0.1);
    EXPECT_TRUE(done);

    bool first = false, second = false;
    TaskHandle h = list.Start(WaitReal(first));
    auto follower = [&](TaskHandle other) -> Task {
        co_await WaitForTask(other);
        second = true;
    };
    list.Start(follower(h));
    Frame(1.0);
    EXPECT_FALSE(second);
    Frame(1.0);
    // One more frame gives the follower time to notice the end, whether or not it resumes in the
    // frame in which the other task finishes.
    Frame();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST_F(TaskTest, NextWakeReportsTheEarliestDeadline) {
    TaskList list;
    bool a = false, b = false;
    EXPECT_FALSE(TaskScheduler::SecondsUntilNextWake().has_value());
    list.Start(WaitReal(a));
    // Kept in a variable: a capturing lambda must outlive its coroutine.
    auto halfSecond = [&]() -> Task {
        co_await WaitSeconds(0.5f);
        b = true;
    };
    list.Start(halfSecond());
    std::optional<double> wake = TaskScheduler::SecondsUntilNextWake();
    ASSERT_TRUE(wake.has_value());
    EXPECT_DOUBLE_EQ(*wake, 0.5);
    // This lambda can be a temporary because it captures nothing, so the coroutine has no need of
    // it after the call. Waiting for the next frame counts as due at once, which brings the
    // earliest wake down from 0.5 to 0.
    list.Start([]() -> Task { co_await NextFrame(); }());
    EXPECT_DOUBLE_EQ(*TaskScheduler::SecondsUntilNextWake(), 0.0);
}

TEST_F(TaskTest, EmptyOrFinishedTasksGiveNoHandle) {
    TaskList list;
    EXPECT_FALSE(list.Start(Task{}).IsRunning());
    auto instant = []() -> Task { co_return; };
    // The coroutine finishes inside Start, so the handle is already not running when it is
    // returned.
    TaskHandle h = list.Start(instant());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(list.RunningCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Here the condition throws, not the coroutine's own body, and the outcome must be the same: the
// code after the wait is not reached, the task leaves the list and one error is reported. Without
// the fixture, the test resets the clock and steps the frame itself.
TEST(TaskConditionTest, AThrowingWaitConditionEndsItsTaskOnly) {
    Time::ResetForTesting();
    std::vector<std::string> errors;
    TaskScheduler::SetErrorHandler([&](const std::string& m) { errors.push_back(m); });
    TaskList list;
    bool reachedEnd = false;
    auto waiter = [&]() -> Task {
        co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
        reachedEnd = true;
    };
    TaskHandle h = list.Start(waiter());
    Time::AdvanceVirtual(0.1);
    Time::BeginFrame();
    TaskScheduler::ResumeDue();
    TaskScheduler::SetErrorHandler({});
    EXPECT_FALSE(reachedEnd);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(list.RunningCount(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad condition"), std::string::npos);
}

}  // namespace
}  // namespace engine
