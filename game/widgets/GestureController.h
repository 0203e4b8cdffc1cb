#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace zelvi {

// One finger on the screen in one frame, in the same units as the centre
// handed to ProcessTouches (y grows downwards, like every screen position).
struct GestureTouch {
    enum class Phase { Began, Moved, Stationary, Ended };
    engine::Vec2 position;
    // How far the finger moved since the previous frame.
    engine::Vec2 deltaPosition;
    Phase phase = Phase::Stationary;
};

// Turns raw touches into gestures around a centre point, for a wheel or dial
// the user turns with one finger: a two-finger pinch, touch begin and end, a
// slow circular drag and a fast spin released at the end of a touch. Drags
// and spins are angles around the centre. A gesture with no action set is
// not looked for (pinch, spin) or not reported (the others).
//
// Positions are kept relative to the centre with y pointing up, so a
// positive angle is a counter-clockwise turn as the user sees it.
//
// As a component, its per-frame step feeds ProcessTouches with the frame's
// touches, the centre of its own element and the real time, all in the
// layout units of the element's parent (so the zone bounds and thresholds
// set in the scene are reference pixels); tests may feed it directly.
class GestureController : public engine::Component {
public:
    enum class GestureState { DoingZoom = 0, CleaningZoom = 1, Other = 2 };
    enum class WorkingZoneType { Square = 0, Round = 1 };

    // Angular speeds in degrees per second: below the first a release is no
    // spin; at the second and above the spin has full strength.
    static constexpr float MinSpeedToSpin = 180.0f;
    static constexpr float MaxSpeedToSpin = 720.0f;
    // How far back the remembered drag points reach, in seconds.
    static constexpr double GESTURE_MEMORY_SECONDS = 0.2;

    void OnStart() override { Start(); }
    void OnUpdate() override;

    // Start step: a fresh recogniser, not in a pinch.
    void Start();
    void Reset();

    // One frame. `touches` in screen order (the first is the one followed);
    // `centre` the carrier's position in the same units; `now` real seconds
    // since start-up, unaffected by the time scale.
    void ProcessTouches(const std::vector<GestureTouch>& touches, engine::Vec2 centre, double now);

    bool IsCurrentPositionInDragZone() const;

    bool IsPressed() const { return isPressed; }
    GestureState GetState() const { return state; }
    engine::Vec2 GetCurrentPosition() const { return currentPosition; }
    engine::Vec2 GetLastPosition() const { return lastPosition; }
    // (real time, position) of the last 0.2 s, oldest first.
    const std::deque<std::pair<double, engine::Vec2>>& GetGesturePoints() const { return gesturePoints; }

    std::function<void()> OnTouchBegin;
    std::function<void()> OnTouchEnd;
    // Spin strength in [-1, 1]; positive counter-clockwise.
    std::function<void(float)> OnFastSwipe;
    // Degrees turned in this step and the movement of this step.
    std::function<void(float, engine::Vec2)> OnSlowDrag;
    // Change of the distance between two fingers, positive when they close.
    std::function<void(float)> OnZoom;

    // Inner and outer bound of the zone in which a drag is followed.
    float WorkingZoneMin = 0.0f;
    float WorkingZoneMax = 0.0f;
    WorkingZoneType ZoneType = WorkingZoneType::Round;
    // Smallest distance change reported as a pinch.
    float ZoomMinThreshold = 0.0f;
    // Smallest movement per step reported as a drag.
    float DragMinThreshold = 0.0f;

private:
    bool CheckZoom(const std::vector<GestureTouch>& touches);
    void CheckDragAndSwipe(const std::vector<GestureTouch>& touches, engine::Vec2 centre, double now);
    bool CheckFastSwipe(double now, float& proportion);
    void AddDragPoint(engine::Vec2 position, double now);
    engine::Vec2 PointerPosition(const std::vector<GestureTouch>& touches, engine::Vec2 centre) const;

    GestureState state = GestureState::Other;
    bool isPressed = false;
    engine::Vec2 lastPosition;
    engine::Vec2 currentPosition;
    std::deque<std::pair<double, engine::Vec2>> gesturePoints;
};

}  // namespace zelvi
