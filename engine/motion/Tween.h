#pragma once

#include <functional>

#include "engine/motion/Ease.h"

namespace engine {

// One change over time, played by a Tweener on the scaled clock: after
// `delay` seconds, `apply` hears the eased progress from 0 to 1 over
// `duration` seconds, once a frame. `apply` hears 0 as soon as it is played
// (so the start holds through the delay) and exactly 1 at its end, whether
// it ran there or was finished early.
struct Tween {
    float delay = 0.0f;
    float duration = 0.3f;
    Ease ease = Ease::OutCubic;
    std::function<void(float)> apply{};
    // When it starts moving, after its delay. A tween finished before that
    // never hears it: a sound that belongs to the moment stays unplayed.
    std::function<void()> onStart{};
    // At its end, reached or finished early.
    std::function<void()> onEnd{};
};

}  // namespace engine
