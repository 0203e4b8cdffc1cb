#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class Image;
}  // namespace engine

namespace zelvi {

// The picture that hides the start screen while the application comes up.
// The game builds it (BuildStartCover, with the start screen) and hands it to
// the application object before its creation step.
// The application object shows it when it is created and arms it when the
// start screen first starts; on the next frame the cover hands itself to
// the start screen (the armed callback), which hides it.
class StartCoverController : public engine::Component {
public:
    // Set in the scene: the picture that covers the screen.
    engine::Image* imageCover = nullptr;
    // True while the cover waits to call back.
    bool makeChecks = false;
    // Run once, on the first frame after InitializeCallback.
    std::function<void()> callback;

    // Switches the picture on (it starts off, so a cover nobody shows
    // never hides anything).
    void Show();
    // Switches the whole cover off.
    void Hide();
    // Remembers the callback and waits for the next frame to run it.
    void InitializeCallback(std::function<void()> value);

    void OnUpdate() override;
};

}  // namespace zelvi
