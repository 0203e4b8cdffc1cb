#include "engine/motion/Tweener.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"

namespace engine {

namespace {

// A wait this short on the scaled clock ends at the next frame while the
// clock runs and never while it is stopped, so a paused animation lets the
// loop sleep.
constexpr float NEXT_FRAME = 1e-4f;
// Rounds of onEnd starting new tweens that FinishAll follows.
constexpr int MAX_FINISH_ROUNDS = 16;

}  // namespace

bool Tweener::Sample(Running& r, double now) {
    const double elapsed = now - r.startedAt - r.tween.delay;
    if (elapsed < 0) return false;
    if (!r.begun) {
        r.begun = true;
        if (r.tween.onStart) r.tween.onStart();
    }
    const float t = r.tween.duration > 0 ? static_cast<float>(elapsed / r.tween.duration) : 1.0f;
    if (r.tween.apply) r.tween.apply(Eased(r.tween.ease, t));
    return t >= 1.0f;
}

void Tweener::Play(Tween tween) {
    Running r{std::move(tween), Time::GetTime(), false};
    if (r.tween.apply) r.tween.apply(0.0f);
    if (Sample(r, r.startedAt)) {
        // Nothing to wait for: a tween without duration ends where it starts.
        if (r.tween.onEnd) r.tween.onEnd();
        return;
    }
    running.push_back(std::move(r));
    MarkDirty();
    if (!task.IsRunning()) task = StartTask(Run());
}

Task Tweener::Run() {
    // Only keeps the frames coming (or lets the loop sleep through a delay);
    // OnUpdate moves the tweens, before any task of the frame runs, so a
    // task that asks whether they have ended hears this frame's answer.
    while (!running.empty()) {
        const double now = Time::GetTime();
        double wait = 3600;
        for (const Running& r : running)
            wait = std::min(wait, r.begun ? 0.0 : r.startedAt + r.tween.delay - now);
        co_await WaitSeconds(std::max(NEXT_FRAME, static_cast<float>(wait)));
    }
}

void Tweener::OnUpdate() {
    if (!running.empty()) Step();
}

void Tweener::Step() {
    stepping = true;
    const double now = Time::GetTime();
    // Tweens that the callbacks start land in `running` meanwhile and are
    // kept after the ones of this pass.
    std::vector<Running> current;
    current.swap(running);
    std::vector<Running> kept;
    for (Running& r : current) {
        if (Sample(r, now)) {
            if (r.tween.onEnd) r.tween.onEnd();
        } else {
            kept.push_back(std::move(r));
        }
    }
    for (Running& r : running) kept.push_back(std::move(r));
    running.swap(kept);
    stepping = false;
    if (finishRequested) {
        finishRequested = false;
        FinishAll();
    }
}

void Tweener::FinishAll() {
    if (stepping) {
        finishRequested = true;
        return;
    }
    for (int round = 0; round < MAX_FINISH_ROUNDS && !running.empty(); ++round) {
        std::vector<Running> current;
        current.swap(running);
        for (Running& r : current) {
            if (r.tween.apply) r.tween.apply(1.0f);
            if (r.tween.onEnd) r.tween.onEnd();
        }
    }
    running.clear();
    StopTask(task);
    MarkDirty();
}

float Tweener::GetSecondsLeft() const {
    const double now = Time::GetTime();
    double left = 0;
    for (const Running& r : running)
        left = std::max(left, r.startedAt + r.tween.delay + r.tween.duration - now);
    return static_cast<float>(std::max(0.0, left));
}

void Tweener::OnPointerDown(PointerEventData&) {
    FinishAll();
}

void Tweener::OnDestroy() {
    running.clear();
}

}  // namespace engine
