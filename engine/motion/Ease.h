#pragma once

namespace engine {

// How a transition spends its time. Every curve runs from 0 at t = 0 to
// exactly 1 at t = 1, so a finished or skipped transition lands on its end.
enum class Ease {
    Linear,
    // Fast start, gentle landing: things arriving.
    OutCubic,
    // Overshoots a little and settles back: a pop.
    OutBack,
    // Slow at both ends: a pulse.
    InOutSine,
};

// The eased progress for t in [0, 1] (clamped).
float Eased(Ease ease, float t);

}  // namespace engine
