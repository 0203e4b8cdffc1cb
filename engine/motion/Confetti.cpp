/*
 * Draws random launch values for each piece once, then computes its rectangle from those values
 * and the current time whenever asked. Launch fills the particles, SetTime moves the clock or ends
 * the burst, and GetPieces and OnDraw share one walk, so both yield the same rectangles in the
 * same order. No position is carried from frame to frame, so time may also jump or run backwards
 * while the burst lasts.
 */
#include "engine/motion/Confetti.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Element.h"

namespace engine {

namespace {

// splitmix64: small, fast and the same on every platform, unlike the
// standard library's distributions.
class PieceRandom {
public:
    explicit PieceRandom(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) {
        // The top 24 bits fit a float exactly, so unit stays below 1.
        const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
        return lo + (hi - lo) * unit;
    }

private:
    std::uint64_t state;
};

constexpr float PI = 3.14159265f;
// The pieces shrink away over the last part of the burst.
constexpr float SHRINK_SECONDS = 0.5f;

}  // namespace

void Confetti::Launch(const std::vector<Color>& colors, std::uint64_t seed) {
    // The white fallback also keeps the palette non-empty for the modulo below.
    palette = colors.empty() ? std::vector<Color>{Color::White()} : colors;
    PieceRandom random(seed);
    particles.clear();
    particles.reserve(MAX_PIECES);
    // The order of the draws decides the look: adding or moving one changes what follows for the
    // same seed.
    for (int i = 0; i < MAX_PIECES; ++i) {
        Particle p{};
        const bool left = i % 2 == 0;
        p.delay = random.Range(0.0f, 0.3f);
        p.x0 = left ? random.Range(0.02f, 0.12f) : random.Range(0.88f, 0.98f);
        // Measured from straight up, with y growing downwards: 30 degrees at speed 2 from the left
        // gives vx = 1, vy = -1.73.
        const float angle = random.Range(4.0f, 44.0f) * PI / 180.0f;
        const float speed = random.Range(1.7f, 2.8f);
        p.vx = (left ? 1.0f : -1.0f) * std::sin(angle) * speed;
        p.vy = -std::cos(angle) * speed;
        p.drag = random.Range(2.0f, 2.6f);
        p.fall = random.Range(0.32f, 0.5f);
        p.sway = random.Range(0.008f, 0.03f);
        p.swayRate = random.Range(2.0f, 4.5f);
        p.spin = random.Range(6.0f, 14.0f);
        p.phase = random.Range(0.0f, 2 * PI);
        const bool tall = random.Range(0.0f, 1.0f) < 0.5f;
        const float longSide = random.Range(18.0f, 30.0f), shortSide = random.Range(9.0f, 14.0f);
        p.w = tall ? shortSide : longSide;
        p.h = tall ? longSide : shortSide;
        p.color = static_cast<int>(random.Next() % palette.size());
        particles.push_back(p);
    }
    time = 0;
    running = true;
    MarkDirty();
}

void Confetti::SetTime(float seconds) {
    if (!running) return;
    time = std::max(0.0f, seconds);
    if (time >= DURATION) {
        Stop();
        return;
    }
    MarkDirty();
}

void Confetti::Stop() {
    if (!running && particles.empty()) return;
    running = false;
    particles.clear();
    MarkDirty();
}

template <typename Fn>
void Confetti::ForEachPiece(Fn&& fn) const {
    if (!running) return;
    const Rect area = GetRectTransform().GetWorldRect();
    if (area.IsEmpty()) return;
    const float s = GetRectTransform().GetWorldScale().y;
    const float H = area.h;
    // Full size until 2.5 s, half at 2.75 s, nothing at 3 s.
    const float shrink = std::clamp((DURATION - time) / SHRINK_SECONDS, 0.0f, 1.0f);
    for (const Particle& p : particles) {
        const float t = time - p.delay;
        if (t <= 0) continue;
        // Air drag pulls the speed from its launch value towards a slow
        // fall: v(t) = fall + (v0 - fall)·e^(-kt), integrated.
        const float decay = std::exp(-p.drag * t);
        // The integral of e^(-kt); it levels off at 1 / drag, which bounds the sideways flight.
        const float gone = (1.0f - decay) / p.drag;
        // Sideways travel scales with the height too, so launch angles hold in any aspect ratio.
        // The sway grows from zero, so a piece starts exactly at its cannon.
        const float x = area.x + p.x0 * area.w +
                        H * (p.vx * gone + p.sway * std::sin(p.swayRate * t + p.phase) * (1.0f - decay));
        const float y = area.y + 1.02f * H + H * (p.fall * t + (p.vy - p.fall) * gone);
        // Stays within 0.2 to 1, so turning alone never hides a piece.
        const float turn = 0.2f + 0.8f * std::fabs(std::cos(p.spin * t + p.phase));
        const float w = p.w * s * turn * shrink, h = p.h * s * shrink;
        if (w <= 0.5f || h <= 0.5f) continue;
        const RectF r{x - w / 2, y - h / 2, w, h};
        if (r.Right() < area.x || r.x > area.Right() || r.Bottom() < area.y || r.y > area.Bottom()) continue;
        fn(r, palette[static_cast<std::size_t>(p.color)]);
    }
}

std::vector<Confetti::Piece> Confetti::GetPieces() const {
    std::vector<Piece> pieces;
    ForEachPiece([&](const RectF& r, const Color& c) { pieces.push_back({r, c}); });
    return pieces;
}

void Confetti::OnDraw(Renderer& renderer) {
    ForEachPiece([&](const RectF& r, const Color& c) { renderer.FillRect(r, c); });
}

}  // namespace engine
