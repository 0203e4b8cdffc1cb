/*
 * Three small scene helpers: an end-of-animation callback, a drag threshold scaled to pixel
 * density, and panel anchors computed from the safe area.
 */
#include "game/core/InterfaceSceneServices.h"

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Element.h"
#include "engine/scene/RectTransform.h"

namespace zelvi {

void QuorvelAnimationController::OnAnimationFinished() {
    if (onFinishCallback) onFinishCallback(GetElement());
}

ClickCorrector* ClickCorrector::_instance = nullptr;

ClickCorrector::~ClickCorrector() {
    // A duplicate that destroys itself must not clear the pointer to the surviving instance.
    if (_instance == this) _instance = nullptr;
}

void ClickCorrector::OnCreate() {
    if (_instance && _instance != this) {
        GetElement()->Destroy();
        return;
    }
    _instance = this;
    GetElement()->DontDestroyOnLoad();
}

int ClickCorrector::ComputeDragThreshold(float dotsPerInch) {
    if (!std::isfinite(dotsPerInch)) return 0;
    // Whole dots per inch first, then integer arithmetic, as the threshold
    // is a whole number of pixels.
    const double whole = std::trunc(static_cast<double>(dotsPerInch));
    // Beyond this bound the multiplication by 6 would overflow int, so the largest possible result
    // is returned instead.
    if (whole > static_cast<double>(std::numeric_limits<int>::max() / 6))
        return std::numeric_limits<int>::max() / 210;
    if (whole < 0) return 0;
    // Multiplying before dividing keeps the precision: 440.7 dpi gives 440 * 6 / 210 = 12, whereas
    // 6 / 210 alone would be 0.
    return static_cast<int>(whole) * 6 / 210;
}

void ClickCorrector::Initialize() {
    const float dpi = engine::Platform::Current().GetScreenDpi();
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) return;
    engine::Input::SetDragThreshold(ComputeDragThreshold(dpi));
}

void SafeAreaChecker::ApplySafeArea(engine::Rect area, engine::Vec2 screenSize) {
    lastSafeArea = area;
    // An output with no size yet (a window still opening) has no fractions.
    if (!safeAreaPanelRect || !(screenSize.x > 0) || !(screenSize.y > 0)) return;
    // For example, a 1000 x 1800 area at (0, 100) on a 1000 x 2000 output gives anchors (0, 0.05)
    // and (1, 0.95).
    safeAreaPanelRect->GetRectTransform().SetAnchors(
        {area.x / screenSize.x, area.y / screenSize.y},
        {(area.x + area.w) / screenSize.x, (area.y + area.h) / screenSize.y});
}

}  // namespace zelvi
