/*
 * Turns each frame's touches into pinch, drag and fast swipe callbacks for one element. OnUpdate
 * converts the touches to layout units and hands them to ProcessTouches, a three-state machine
 * that tries a pinch first and otherwise follows the first finger. Positions are kept relative to
 * the element's centre, so a drag can be reported as a turn around it. Each followed frame adds a
 * timed point to gesturePoints, and on release the oldest of them gives the speed that decides
 * whether the drag was a swipe.
 */
#include "game/widgets/GestureController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "engine/time/Time.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

void GestureController::Start() {
    // Reset leaves the state alone, so it is set separately.
    Reset();
    state = GestureState::Other;
}

void GestureController::OnUpdate() {
    // Output pixels to the parent's layout units, where this element's
    // rectangle and the zone bounds live.
    const engine::Element* parent = GetElement()->GetParent();
    const engine::Vec2 scale = parent ? parent->GetRectTransform().GetWorldScale() : engine::Vec2{1, 1};
    // Divides per axis: at a scale of 2, pixel 300 becomes 150. An axis with scale 0 is passed
    // through undivided to avoid a division by zero.
    auto toLayout = [&](engine::Vec2 p) {
        return engine::Vec2{scale.x != 0 ? p.x / scale.x : p.x, scale.y != 0 ? p.y / scale.y : p.y};
    };
    std::vector<GestureTouch> touches;
    for (const engine::Input::Touch& t : engine::Input::GetTouches()) {
        GestureTouch touch;
        touch.position = toLayout(t.position);
        touch.deltaPosition = toLayout(t.delta);
        switch (t.phase) {
            case engine::Input::Touch::Phase::Began:
                touch.phase = GestureTouch::Phase::Began;
                break;
            case engine::Input::Touch::Phase::Moved:
                touch.phase = GestureTouch::Phase::Moved;
                break;
            case engine::Input::Touch::Phase::Stationary:
                touch.phase = GestureTouch::Phase::Stationary;
                break;
            case engine::Input::Touch::Phase::Ended:
                touch.phase = GestureTouch::Phase::Ended;
                break;
        }
        touches.push_back(touch);
    }
    // Converted with the same scale as the touches, since PointerPosition subtracts one from the
    // other.
    const engine::Vec2 centre = toLayout(GetElement()->GetRectTransform().GetWorldRect().Center());
    ProcessTouches(touches, centre, engine::Time::RealTimeSinceStartup());
}

void GestureController::Reset() {
    lastPosition = currentPosition = {0, 0};
    isPressed = false;
    gesturePoints.clear();
}

void GestureController::ProcessTouches(const std::vector<GestureTouch>& touches, engine::Vec2 centre,
                                       double now) {
    switch (state) {
        case GestureState::Other:
            // CheckZoom also fires OnZoom, so it must be called just once per frame. When it
            // claims the frame, drag handling is skipped.
            if (CheckZoom(touches)) {
                state = GestureState::DoingZoom;
            } else {
                CheckDragAndSwipe(touches, centre, now);
            }
            break;
        case GestureState::DoingZoom:
            if (!CheckZoom(touches)) state = GestureState::CleaningZoom;
            break;
        case GestureState::CleaningZoom:
            // After a pinch nothing else counts until every finger is up.
            if (touches.empty()) {
                state = GestureState::Other;
                // Drops the press and points left from a drag begun before the pinch, so the next
                // touch starts afresh.
                Reset();
            }
            break;
    }
}

// True means two fingers are down and someone listens, even if they moved too little to report;
// otherwise a still pinch would end the zoom state. Without OnZoom, two fingers are handled as a
// drag of the first.
bool GestureController::CheckZoom(const std::vector<GestureTouch>& touches) {
    if (!OnZoom || touches.size() != 2) return false;
    const GestureTouch& a = touches[0];
    const GestureTouch& b = touches[1];
    // Rebuilds last frame's distance by taking each finger's delta off its position. Fingers going
    // from 90 to 100 apart report -10: spreading is negative, closing positive.
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Length();
    const float now = (a.position - b.position).Length();
    if (std::fabs(before - now) >= ZoomMinThreshold) OnZoom(before - now);
    return true;
}

// Relative to the centre with y flipped: centre (200, 300) and touch (250, 260) give (50, 40).
engine::Vec2 GestureController::PointerPosition(const std::vector<GestureTouch>& touches,
                                                engine::Vec2 centre) const {
    const engine::Vec2 screen = touches.empty() ? engine::Vec2{0, 0} : touches[0].position;
    return {screen.x - centre.x, centre.y - screen.y};
}

void GestureController::CheckDragAndSwipe(const std::vector<GestureTouch>& touches, engine::Vec2 centre,
                                          double now) {
    const bool began = !touches.empty() && touches[0].phase == GestureTouch::Phase::Began;
    const bool ended = !touches.empty() && touches[0].phase == GestureTouch::Phase::Ended;
    if (began) {
        if (OnTouchBegin) OnTouchBegin();
        isPressed = true;
        // Both positions start at the touch, so the first move is measured from there and not from
        // an older place.
        lastPosition = currentPosition = PointerPosition(touches, centre);
        return;
    }
    if (ended) {
        isPressed = false;
        if (OnTouchEnd) OnTouchEnd();
        float strength = 0.0f;
        // Uses the position of the last followed frame; the place of the release itself is not
        // read.
        if (CheckFastSwipe(now, strength)) {
            // The strength is already computed, so the state can be cleared before the callback
            // runs. OnFastSwipe is set here, as CheckFastSwipe fails without it.
            Reset();
            OnFastSwipe(strength);
        }
        return;
    }
    if (!isPressed) return;
    // A finger that vanished without an end (the system took the touch away)
    // leaves nothing to follow; jumping to a made-up position would report a
    // wild turn.
    if (touches.empty() || !IsCurrentPositionInDragZone()) {
        Reset();
        return;
    }
    lastPosition = currentPosition;
    currentPosition = PointerPosition(touches, centre);
    // Recorded even when the finger rests, so holding still before the release lowers the measured
    // speed.
    AddDragPoint(currentPosition, now);
    const float angle = QuorvelTools::SignedAngle(lastPosition, currentPosition);
    const engine::Vec2 movement = currentPosition - lastPosition;
    if (OnSlowDrag && movement.Length() > DragMinThreshold) OnSlowDrag(angle, movement);
}

// Measures the turn from the oldest remembered point to the last position, per second. At least
// three points are needed; on false, proportion is left untouched.
bool GestureController::CheckFastSwipe(double now, float& proportion) {
    if (gesturePoints.size() <= 2 || !OnFastSwipe) return false;
    // Copied, not referenced, because the next line destroys the element.
    const auto [t0, p0] = gesturePoints.front();
    gesturePoints.pop_front();
    const double elapsed = now - t0;
    // Two readings at one instant have no speed.
    if (!(elapsed > 0.0)) return false;
    const double speed = QuorvelTools::SignedAngle(p0, currentPosition) / elapsed;
    if (std::fabs(speed) < MinSpeedToSpin) return false;
    // Maps the speed to 0..1 between the two limits and then restores its sign. With limits of 100
    // and 500, a speed of -300 gives (300 - 100) / 400 = 0.5, returned as -0.5; beyond 500 it
    // stays at 1. The limits must differ.
    const double magnitude = (std::min<double>(std::fabs(speed), MaxSpeedToSpin) - MinSpeedToSpin) /
                             (MaxSpeedToSpin - MinSpeedToSpin);
    proportion = static_cast<float>(speed < 0 ? -magnitude : magnitude);
    return true;
}

void GestureController::AddDragPoint(engine::Vec2 position, double now) {
    gesturePoints.emplace_back(now, position);
    // Points are appended in time order, so the expired ones are all at the front. With a memory
    // of 0.5 s, at time 10 those before 9.5 are dropped.
    while (!gesturePoints.empty() && now - GESTURE_MEMORY_SECONDS > gesturePoints.front().first) {
        gesturePoints.pop_front();
    }
}

// Bounds are exclusive and measured from the element's centre.
bool GestureController::IsCurrentPositionInDragZone() const {
    switch (ZoneType) {
        case WorkingZoneType::Round: {
            const float distance = currentPosition.Length();
            return WorkingZoneMin < distance && distance < WorkingZoneMax;
        }
        case WorkingZoneType::Square: {
            // Both coordinates inside the band: the four corner squares of
            // the ring between the two squares, not the whole ring.
            const float ax = std::fabs(currentPosition.x);
            const float ay = std::fabs(currentPosition.y);
            // With a band of 50 to 100, (70, 60) is inside, but (70, 10) is not, because its y is
            // below the minimum.
            return WorkingZoneMin < ax && ax < WorkingZoneMax && WorkingZoneMin < ay && ay < WorkingZoneMax;
        }
    }
    return false;
}

}  // namespace zelvi
