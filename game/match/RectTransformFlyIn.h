#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/tasks/Task.h"

namespace engine {
class Canvas;
}

namespace zelvi {

// Slides its panel in from one edge of the screen, or back out beyond it.
// Every frame the panel sits at outside + (inside - outside) × transition,
// outside being worked out again each frame so that a resized window is
// followed. Positions are the panel's pivot in output pixels.
// BeginTransition runs its own short slide; anything else (a tween on the
// scaled clock) may drive `transition` instead and call ApplyTransition.
class RectTransformFlyIn : public engine::Component {
public:
    enum class Sides { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    static constexpr int STEPS = 20;
    static constexpr float TOTAL_TIME = 0.1f;

    // Set in the scene.
    Sides side = Sides::Left;
    // 0 fully outside, 1 fully inside; clamped when applied.
    float transition = 0;

    // Remembers where the panel was laid out: its inside position.
    void OnCreate() override;
    void OnUpdate() override;
    // Also placed in the layout pass, from the size of this very pass: a
    // panel shown for the first time has had no size before it.
    void OnLayout() override;

    // Slides in (forward) or out; onEnd, when given, runs at the end.
    void BeginTransition(bool forward, std::function<void()> onEnd = {});
    // How far the panel must move from inside to be just beyond its edge.
    engine::Vec2 GetDifferenceToOutside() const;
    void CalculateOutside();

    engine::Vec2 GetInside() const;
    engine::Vec2 GetOutside() const { return outside; }
    // Puts the panel where the transition says, now.
    void ApplyTransition();

private:
    engine::Task DoTransition(bool forward, std::function<void()> onEnd);
    engine::Canvas* FindRootCanvas() const;

    // The panel's anchored position when inside, in its parent's units.
    engine::Vec2 insideAnchored;
    engine::Vec2 outside;
    engine::TaskHandle running;
};

}  // namespace zelvi
