#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {
class Element;
}

namespace zelvi {

// Tells its owner when an animation of its element has ended; the fade
// overlays between screens use it. The animation calls OnAnimationFinished()
// at its end.
class QuorvelAnimationController : public engine::Component {
public:
    void InitializeAnimation(std::function<void(engine::Element*)> onFinish) {
        onFinishCallback = std::move(onFinish);
    }
    // Runs the stored action, if any, with this controller's element.
    void OnAnimationFinished();

private:
    std::function<void(engine::Element*)> onFinishCallback;
};

// Adapts the drag threshold (how far a pointer may move before a press
// becomes a drag) to the screen's pixel density, so a tap on a dense phone
// screen is not mistaken for a drag. One per process: a second copy made by a
// later scene destroys itself; the first survives every change of screen.
// The application object calls Instance()->Initialize() at every screen start.
class ClickCorrector : public engine::Component {
public:
    ~ClickCorrector() override;

    static ClickCorrector* Instance() { return _instance; }

    void OnCreate() override;
    // Sets the drag threshold from the platform's dots per inch. A density
    // the platform does not know (0, negative or not finite) leaves the
    // engine's default in place: a threshold of 0 would turn every tap with
    // the slightest jitter into a drag.
    void Initialize();

    // Pixels a press may move on a screen of that density: the whole dots per
    // inch × 6 / 210, rounded towards zero (0 for an infinite or undefined
    // density).
    static int ComputeDragThreshold(float dotsPerInch);

private:
    static ClickCorrector* _instance;
};

// Keeps a screen's panel inside the part of the display that nothing covers
// (notches, rounded corners, system bars). The screen hands it the safe area
// in output pixels (y downwards, like every rectangle here) and the output
// size; the panel's anchors become that area as fractions of the output.
class SafeAreaChecker : public engine::Component {
public:
    void ApplySafeArea(engine::Rect area, engine::Vec2 screenSize);
    engine::Rect GetLastSafeArea() const { return lastSafeArea; }

    // The panel to keep inside the safe area; set in the scene.
    engine::Element* safeAreaPanelRect = nullptr;

private:
    engine::Rect lastSafeArea;
};

}  // namespace zelvi
