#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace zelvi {

// The in-match menu: resume, back to the start screen, or a new match with
// the same players. It pauses nothing: the match's running step goes on
// waiting underneath.
class MenuOverlayController : public engine::Component {
public:
    void Show(bool show);
    bool IsVisible() const;

    void ClickBack();
    void ClickHome();
    void ClickRestart();

    // A back-key release hides the menu when it was already shown before
    // this frame, so the release that opened it does not close it again.
    void OnUpdate() override;

private:
    std::int64_t shownInFrame = -1;
};

}  // namespace zelvi
