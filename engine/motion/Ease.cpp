#include "engine/motion/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Eased(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever the curve's arithmetic gives there.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::OutBack: {
            // About a tenth beyond the end at the peak.
            constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(3.14159265f * t);
    }
    return t;
}

}  // namespace engine
