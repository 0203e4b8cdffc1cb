#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A suspendable step sequence: a C++20 coroutine returning Task.
//
//   Task Blink(Image* image) {
//       for (;;) {
//           image->SetActive(false);
//           co_await WaitSeconds(0.5f);      // scaled clock: stops at time scale 0
//           image->SetActive(true);
//           co_await WaitRealSeconds(0.5f);  // real clock: ignores the time scale
//           co_await NextFrame();
//           co_await SlideIn(panel);          // another Task, run to its end
//       }
//   }
//   ...
//   StartTask(Blink(image));                  // from a Component
//
// A task runs at once up to its first wait when it is started, then the frame
// loop resumes it once per frame when its wait is over (after the per-frame
// updates). Root tasks belong to a TaskList (every Component has one) and are
// cancelled, their coroutine frames destroyed, when the list is destroyed or
// asked to stop them. A task whose owner cannot run tasks (an inactive
// element) is not resumed until it can again; its wait goes on counting.
// An exception that escapes a task ends that task only and is logged.
//
// A coroutine keeps references to its arguments' owners, not copies of
// them: make tasks member functions of their component or free functions
// taking what they need by value. Never start a lambda that captures
// anything (`[this]() -> Task {...}()`): the captures live in the lambda
// object, which is gone by the first wait.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle coroutine) : handle(coroutine) {}
    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Whether this object holds a coroutine.
    bool IsValid() const { return static_cast<bool>(handle); }
    // Whether the coroutine has run to its end (false for an empty Task).
    bool IsDone() const;

    // co_await on a Task runs it as a nested step of the awaiting task and
    // resumes the awaiting task when it has finished.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() && noexcept;
    NestedAwaiter operator co_await() & noexcept;

    Handle GetHandle() const { return handle; }

private:
    Handle handle{};
};

// What a root task is waiting for; shared by all the nested tasks of one root.
struct TaskWait {
    enum class Kind { None, NextFrame, ScaledUntil, RealUntil, Condition };
    Kind kind = Kind::None;
    double deadline = 0.0;            // ScaledUntil, RealUntil
    std::int64_t frame = 0;           // frame in which the wait began
    std::function<bool()> condition;  // Condition
    double pollInterval = 0.0;        // Condition: real seconds between checks; 0 = every frame
    double nextPoll = 0.0;
};

struct TaskRoot;
class TaskList;

struct Task::promise_type {
    TaskRoot* root = nullptr;
    std::coroutine_handle<> continuation{};
    bool done = false;
    bool failed = false;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

struct Task::NestedAwaiter {
    Task::Handle child;
    bool await_ready() noexcept { return !child || child.promise().done; }
    std::coroutine_handle<> await_suspend(Task::Handle parent) noexcept;
    void await_resume() noexcept {}
};

// The awaitables. Each may only be awaited inside a Task coroutine.
struct WaitAwaiter {
    TaskWait wait;
    bool await_ready() noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};
// Seconds on the scaled clock (never ends while the time scale is 0).
// Always lasts at least until the next frame.
WaitAwaiter WaitSeconds(float seconds);
// Seconds on the real clock, whatever the time scale.
WaitAwaiter WaitRealSeconds(float seconds);
// Until the next frame.
WaitAwaiter NextFrame();
// Until condition() is true, checked once per frame from the next frame on,
// or every pollInterval real seconds when that is positive (a waiting screen
// then lets the loop sleep between checks).
WaitAwaiter WaitUntil(std::function<bool()> condition, float pollInterval = 0.0f);

// The party that owns root tasks and says whether they may run now.
class TaskOwner {
public:
    virtual ~TaskOwner() = default;
    virtual bool CanRunTasks() const = 0;
};

// A root task in the scheduler.
struct TaskRoot {
    Task task;
    TaskWait wait;
    std::coroutine_handle<> leaf{};  // innermost suspended coroutine
    const TaskOwner* owner = nullptr;
    TaskList* list = nullptr;
    std::uint64_t id = 0;
    bool running = false;
    bool cancelRequested = false;
    bool IsDone() const { return task.IsDone(); }
};

// Names a started root task; stays safe to ask after the task has ended.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::uint64_t taskId) : id(taskId) {}
    // Whether the task is still running (started, not finished, not cancelled).
    bool IsRunning() const;
    std::uint64_t GetId() const { return id; }
    bool operator==(const TaskHandle&) const = default;

private:
    std::uint64_t id = 0;
};
// Until the task named by handle has ended.
WaitAwaiter WaitForTask(TaskHandle handle, float pollInterval = 0.0f);

// The root tasks of one owner. Destroying the list cancels its tasks.
class TaskList {
public:
    explicit TaskList(const TaskOwner* taskOwner = nullptr) : owner(taskOwner) {}
    ~TaskList();
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;

    void SetOwner(const TaskOwner* newOwner);
    // Runs task at once up to its first wait; an empty or finished task
    // gives an invalid handle.
    TaskHandle Start(Task task);
    // Cancels the task (destroys its coroutine frames). A task that stops
    // itself is destroyed as soon as it next suspends.
    void Stop(TaskHandle handle);
    void StopAll();
    // Number of tasks still running.
    std::size_t RunningCount() const;

private:
    friend class TaskScheduler;
    const TaskOwner* owner;
    std::vector<std::unique_ptr<TaskRoot>> roots;
};

// The one scheduler; the frame loop calls ResumeDue() once per frame.
class TaskScheduler {
public:
    // Resumes every root task whose wait is over, in start order. Tasks
    // started during the pass first run at their start and are resumed from
    // the next frame on.
    static void ResumeDue();
    // Real seconds from now until the earliest wait of a task that may run
    // can end: 0 when one needs the next frame, nullopt when none waits on
    // anything that time alone ends (nothing, or only the frozen scaled clock).
    static std::optional<double> SecondsUntilNextWake();
    // Number of root tasks running in the whole program.
    static std::size_t RunningCount();
    // Called with the message of an exception that escaped a task.
    static void SetErrorHandler(std::function<void(const std::string&)> handler);

private:
    friend class TaskList;
    friend class TaskHandle;
    friend struct Task::promise_type;
    static void Register(TaskRoot* root);
    static void Unregister(TaskRoot* root);
    static void ReportError(const std::string& message);
    static bool IsRunningId(std::uint64_t id);
};

}  // namespace engine
