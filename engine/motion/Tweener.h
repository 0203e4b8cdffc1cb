#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays tweens on the scaled clock: a time scale of 0 holds them (and the
// frame loop sleeps), a headless run's virtual clock moves them exactly.
// While any plays the Tweener wakes the loop once a frame; when the last
// ends it stops asking, so a still screen is drawn no more.
//
// With finishOnTap (the default) its element catches pointers while a tween
// plays: a tap anywhere on it finishes every tween at once and goes no
// further, so the press never lands on what lies below. Put it on an element
// above the content it animates. When nothing plays, taps pass through.
class Tweener : public Component, public PointerDownHandler, public PointerClickHandler {
public:
    bool finishOnTap = true;

    // Starts a tween; its apply hears its start value at once.
    void Play(Tween tween);
    // Every tween jumps to its end now (tweens that their onEnd starts too).
    void FinishAll();
    bool IsPlaying() const { return !running.empty(); }
    std::size_t GetPlayingCount() const { return running.size(); }
    // Scaled seconds until the last tween now playing ends.
    float GetSecondsLeft() const;

    bool IsRaycastTarget() const override { return finishOnTap && IsPlaying(); }
    void OnPointerDown(PointerEventData& data) override;
    // The release of a tap that finished the tweens is swallowed here.
    void OnPointerClick(PointerEventData&) override {}
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Running {
        Tween tween;
        double startedAt = 0;
        bool begun = false;
    };
    Task Run();
    // Moves every tween to the scaled clock's time; drops those that ended.
    void Step();
    // Samples one tween; true when it has reached its end.
    static bool Sample(Running& r, double now);

    std::vector<Running> running;
    TaskHandle task;
    bool stepping = false;
    bool finishRequested = false;
};

}  // namespace engine
