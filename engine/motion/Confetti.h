#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

// A burst of paper confetti over its element: two cannons at the bottom
// corners shoot a fixed number of pieces up and across; air slows them, they
// tumble (their width swings as they turn) and drift down out of the
// rectangle, shrinking away at the end. Every piece is a plain filled
// rectangle, cheap in software.
//
// Where a piece is follows from its launch values and the time alone, so a
// burst looks the same at any frame rate, and the same every run for one
// seed. Something else drives the time (SetTime); a tween does.
class Confetti : public Component {
public:
    static constexpr int MAX_PIECES = 160;
    // Seconds from launch until nothing is left.
    static constexpr float DURATION = 3.0f;

    // A new burst in these colours (none: white), its pieces drawn from a
    // generator of its own seeded with seed; at time 0.
    void Launch(const std::vector<Color>& colors, std::uint64_t seed);
    // Moves the burst to `seconds` after its launch; from DURATION on it is
    // over and holds no pieces.
    void SetTime(float seconds);
    // Ends the burst at once.
    void Stop();
    // Launched, not stopped, and its time before DURATION.
    bool IsRunning() const { return running; }
    float GetTime() const { return time; }

    struct Piece {
        RectF rect;  // output pixels
        Color color;
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    // The pieces the next draw shows, inside the element's rectangle.
    std::vector<Piece> GetPieces() const;

    void OnDraw(Renderer& renderer) override;

private:
    struct Particle {
        float delay;           // seconds after launch it leaves its cannon
        float x0;              // cannon, fraction of the width
        float vx, vy;          // launch speed, heights per second
        float drag;            // per second
        float fall;            // settling speed downwards, heights per second
        float sway, swayRate;  // heights, radians per second
        float spin;            // radians per second
        float phase;           // radians
        float w, h;            // layout units
        int color;
    };
    template <typename Fn>
    void ForEachPiece(Fn&& fn) const;

    std::vector<Particle> particles;
    std::vector<Color> palette;
    float time = 0;
    bool running = false;
};

}  // namespace engine
