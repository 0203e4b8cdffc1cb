/*
 * Runs coroutines cooperatively on behalf of the TaskList that started them. Start runs a task at
 * once up to its first wait; the wait is stored in the task's TaskRoot, and ResumeDue resumes the
 * innermost coroutine once it is over. A nested co_await moves the root's leaf down to the child,
 * and the child's normal end moves it back up. Lists own the roots while the scheduler holds plain
 * pointers, so a root is unregistered before it is freed, and a running root is only flagged until
 * its resume returns.
 */
#include "engine/tasks/Task.h"

#include <algorithm>
#include <iostream>

#include "engine/time/Time.h"

namespace engine {

namespace {

struct SchedulerState {
    std::vector<TaskRoot*> roots;  // start order; nullptr = removed during a pass
    bool iterating = false;
    std::uint64_t nextId = 1;
    // Roots whose list went away while they were running; destroyed as soon
    // as their resume returns.
    std::vector<std::unique_ptr<TaskRoot>> orphans;
    std::function<void(const std::string&)> errorHandler;
};

SchedulerState& Scheduler() {
    static SchedulerState state;
    return state;
}

// A wait does not end in the frame in which it began, even with its deadline already reached: one
// recorded in frame 7 can end in frame 8 at the earliest. A root with no wait is due immediately.
bool IsDue(const TaskRoot& root) {
    const TaskWait& w = root.wait;
    if (w.kind == TaskWait::Kind::None) return true;
    if (Time::FrameCount() <= w.frame) return false;
    switch (w.kind) {
        case TaskWait::Kind::None:
        case TaskWait::Kind::NextFrame:
            return true;
        case TaskWait::Kind::ScaledUntil:
            return Time::GetTime() >= w.deadline;
        case TaskWait::Kind::RealUntil:
            return Time::RealTimeSinceStartup() >= w.deadline;
        case TaskWait::Kind::Condition:
            return false;  // checked by the caller, which may poll
    }
    return true;
}

// Resumes the innermost coroutine of root; returns when it next suspends.
void ResumeRoot(TaskRoot& root) {
    // Must come before resume: the coroutine stores its next wait during that call, and clearing
    // afterwards would erase it.
    root.wait = TaskWait{};
    // While this is set, Stop and StopAll do not free the root, since its coroutine is still
    // executing.
    root.running = true;
    root.leaf.resume();
    root.running = false;
}

}  // namespace

// ---------------------------------------------------------------- Task

Task::Task(Task&& other) noexcept : handle(other.handle) {
    other.handle = {};
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Task::~Task() {
    if (handle) handle.destroy();
}

bool Task::IsDone() const {
    return handle && handle.promise().done;
}

Task::NestedAwaiter Task::operator co_await() && noexcept {
    return NestedAwaiter{handle};
}
Task::NestedAwaiter Task::operator co_await() & noexcept {
    return NestedAwaiter{handle};
}

// Passes the root down, makes the child the leaf and returns the child so that it runs at once. If
// A awaits B and B awaits C, the leaf is C, and a wait inside C holds up all three.
std::coroutine_handle<> Task::NestedAwaiter::await_suspend(Task::Handle parent) noexcept {
    TaskRoot* root = parent.promise().root;
    child.promise().root = root;
    child.promise().continuation = parent;
    if (root) root->leaf = child;
    return child;
}

// On success control goes back to the awaiting coroutine, which becomes the leaf again. After a
// failure the parent is not resumed; the noop handle returns to ResumeRoot, whose caller sees
// cancelRequested and removes the root.
std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.done = true;
    if (p.failed) {
        // The whole root ends; its frames are destroyed once it is back in
        // the scheduler's hands.
        if (p.root) p.root->cancelRequested = true;
        return std::noop_coroutine();
    }
    if (p.continuation) {
        if (p.root) p.root->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    failed = true;
    std::string message = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    TaskScheduler::ReportError("Task ended by an exception: " + message);
}

// ---------------------------------------------------------------- waits

void WaitAwaiter::await_suspend(Task::Handle h) noexcept {
    TaskRoot* root = h.promise().root;
    if (!root) return;
    root->wait = std::move(wait);
    // Stamped at suspension, not when the awaiter was made; IsDue and ResumeDue compare it with
    // the current frame.
    root->wait.frame = Time::FrameCount();
}

WaitAwaiter WaitSeconds(float seconds) {
    TaskWait w;
    w.kind = TaskWait::Kind::ScaledUntil;
    // The deadline is absolute: 2.5 seconds asked for at time 10 gives 12.5. A negative duration
    // counts as 0, which still waits for a later frame.
    w.deadline = Time::GetTime() + std::max(0.0f, seconds);
    return WaitAwaiter{std::move(w)};
}

WaitAwaiter WaitRealSeconds(float seconds) {
    TaskWait w;
    w.kind = TaskWait::Kind::RealUntil;
    w.deadline = Time::RealTimeSinceStartup() + std::max(0.0f, seconds);
    return WaitAwaiter{std::move(w)};
}

WaitAwaiter NextFrame() {
    TaskWait w;
    w.kind = TaskWait::Kind::NextFrame;
    return WaitAwaiter{std::move(w)};
}

WaitAwaiter WaitUntil(std::function<bool()> condition, float pollInterval) {
    TaskWait w;
    w.kind = TaskWait::Kind::Condition;
    w.condition = std::move(condition);
    w.pollInterval = std::max(0.0f, pollInterval);
    w.nextPoll = Time::RealTimeSinceStartup() + w.pollInterval;
    return WaitAwaiter{std::move(w)};
}

WaitAwaiter WaitForTask(TaskHandle handle, float pollInterval) {
    return WaitUntil([handle] { return !handle.IsRunning(); }, pollInterval);
}

bool TaskHandle::IsRunning() const {
    return id != 0 && TaskScheduler::IsRunningId(id);
}

// ---------------------------------------------------------------- TaskList

TaskList::~TaskList() {
    StopAll();
}

void TaskList::SetOwner(const TaskOwner* newOwner) {
    owner = newOwner;
    for (auto& root : roots) root->owner = newOwner;
}

TaskHandle TaskList::Start(Task task) {
    if (!task.IsValid() || task.IsDone()) return {};
    auto root = std::make_unique<TaskRoot>();
    TaskRoot* raw = root.get();
    raw->task = std::move(task);
    raw->task.GetHandle().promise().root = raw;
    raw->leaf = raw->task.GetHandle();
    raw->owner = owner;
    raw->list = this;
    raw->id = Scheduler().nextId++;
    roots.push_back(std::move(root));
    TaskScheduler::Register(raw);
    TaskHandle handle(raw->id);
    ResumeRoot(*raw);
    if (raw->IsDone() || raw->cancelRequested) Stop(handle);
    return handle;
}

void TaskList::Stop(TaskHandle handle) {
    auto it =
        std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r->id == handle.GetId(); });
    if (it == roots.end()) return;
    // Destroying a coroutine while it executes is undefined behaviour, so the running root stays
    // in place and the code that resumed it finishes the removal.
    if ((*it)->running) {
        (*it)->cancelRequested = true;
        return;
    }
    std::unique_ptr<TaskRoot> root = std::move(*it);
    roots.erase(it);
    TaskScheduler::Unregister(root.get());
    // root (and with it every nested coroutine frame) is destroyed here.
}

void TaskList::StopAll() {
    // Empties the list before anything is freed, so destructors of coroutine locals that call back
    // into it find no roots.
    std::vector<std::unique_ptr<TaskRoot>> taken = std::move(roots);
    roots.clear();
    for (auto& root : taken) {
        if (root->running) {
            root->cancelRequested = true;
            // The list may be gone when the resume returns; the null tells ResumeDue to look among
            // the orphans instead.
            root->list = nullptr;
            Scheduler().orphans.push_back(std::move(root));
        } else {
            TaskScheduler::Unregister(root.get());
        }
    }
}

std::size_t TaskList::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(roots.begin(), roots.end(), [](const auto& r) { return !r->cancelRequested; }));
}

// ---------------------------------------------------------------- scheduler

void TaskScheduler::Register(TaskRoot* root) {
    Scheduler().roots.push_back(root);
}

void TaskScheduler::Unregister(TaskRoot* root) {
    SchedulerState& s = Scheduler();
    auto it = std::find(s.roots.begin(), s.roots.end(), root);
    if (it == s.roots.end()) return;
    // ResumeDue walks by index, so during a pass the slot is nulled to keep later positions
    // unchanged.
    if (s.iterating)
        *it = nullptr;
    else
        s.roots.erase(it);
}

bool TaskScheduler::IsRunningId(std::uint64_t id) {
    for (TaskRoot* r : Scheduler().roots)
        if (r && r->id == id) return !r->cancelRequested && !r->IsDone();
    return false;
}

void TaskScheduler::ResumeDue() {
    SchedulerState& s = Scheduler();
    bool outer = !s.iterating;
    s.iterating = true;
    // Roots added during the pass lie beyond count and get their first check in a later pass;
    // Start has already run them once.
    const std::size_t count = s.roots.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskRoot* root = s.roots[i];
        if (!root || root->running || root->cancelRequested) continue;
        if (root->owner && !root->owner->CanRunTasks()) continue;
        if (root->wait.kind == TaskWait::Kind::Condition) {
            TaskWait& w = root->wait;
            if (Time::FrameCount() <= w.frame) continue;
            if (w.pollInterval > 0) {
                if (Time::RealTimeSinceStartup() < w.nextPoll) continue;
                // Counted from now, so a late frame causes one check and no burst of missed ones:
                // with interval 0.5, a check at 3.7 sets the next to 4.2.
                w.nextPoll = Time::RealTimeSinceStartup() + w.pollInterval;
            }
            bool met = true;
            try {
                met = !w.condition || w.condition();
            } catch (const std::exception& e) {
                ReportError(std::string("Task ended by an exception in its wait condition: ") + e.what());
                root->cancelRequested = true;
            } catch (...) {
                ReportError("Task ended by an exception in its wait condition");
                root->cancelRequested = true;
            }
            // Compares the slot without reading through root, which may already have been freed.
            if (s.roots[i] != root) continue;  // the condition stopped this task
            if (root->cancelRequested) {
                if (root->list) root->list->Stop(TaskHandle(root->id));
                continue;
            }
            if (!met) continue;
        } else if (!IsDue(*root)) {
            continue;
        }
        ResumeRoot(*root);
        // running is false again, so Stop now really frees the root, including that of a task
        // which asked to stop itself.
        if (root->IsDone() || root->cancelRequested) {
            if (root->list) {
                root->list->Stop(TaskHandle(root->id));
            } else {
                Unregister(root);
                auto it = std::find_if(s.orphans.begin(), s.orphans.end(),
                                       [&](const auto& o) { return o.get() == root; });
                if (it != s.orphans.end()) s.orphans.erase(it);
            }
        }
    }
    // Only the outermost pass compacts the slots; a nested one would shift positions under its
    // caller's index.
    if (outer) {
        s.iterating = false;
        s.roots.erase(std::remove(s.roots.begin(), s.roots.end(), nullptr), s.roots.end());
    }
}

// Gives real seconds until the earliest wait could end, or nothing when no eligible task has a
// foreseeable wake time. Overdue waits count as 0.
std::optional<double> TaskScheduler::SecondsUntilNextWake() {
    std::optional<double> best;
    auto consider = [&](double seconds) {
        seconds = std::max(0.0, seconds);
        if (!best || seconds < *best) best = seconds;
    };
    const double sinceFrameStart = std::max(0.0, Time::RealTimeNow() - Time::RealTimeSinceStartup());
    for (TaskRoot* root : Scheduler().roots) {
        if (!root || root->cancelRequested) continue;
        if (root->owner && !root->owner->CanRunTasks()) continue;
        const TaskWait& w = root->wait;
        switch (w.kind) {
            case TaskWait::Kind::None:
            case TaskWait::Kind::NextFrame:
                consider(0.0);
                break;
            case TaskWait::Kind::Condition:
                consider(w.pollInterval > 0 ? w.nextPoll - Time::RealTimeNow() : 0.0);
                break;
            case TaskWait::Kind::RealUntil:
                consider(w.deadline - Time::RealTimeNow());
                break;
            case TaskWait::Kind::ScaledUntil: {
                float scale = Time::GetTimeScale();
                // Turns scaled time into real time: 3 seconds left at scale 0.5 take 6, and 0.1
                // already spent in this frame leaves 5.9. At scale 0 the deadline comes no nearer,
                // so the wait is left out.
                if (scale > 0) consider((w.deadline - Time::GetTime()) / scale - sinceFrameStart);
                break;
            }
        }
    }
    return best;
}

std::size_t TaskScheduler::RunningCount() {
    std::size_t n = 0;
    // Ended or cancelled roots can still hold a slot during a pass, so they are filtered out.
    for (TaskRoot* r : Scheduler().roots)
        if (r && !r->cancelRequested && !r->IsDone()) ++n;
    return n;
}

void TaskScheduler::SetErrorHandler(std::function<void(const std::string&)> handler) {
    Scheduler().errorHandler = std::move(handler);
}

void TaskScheduler::ReportError(const std::string& message) {
    if (Scheduler().errorHandler)
        Scheduler().errorHandler(message);
    else
        std::cerr << message << "\n";
}

}  // namespace engine
