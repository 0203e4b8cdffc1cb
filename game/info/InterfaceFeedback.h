#pragma once

#include "game/core/InterfaceScene.h"

namespace engine {
class Image;
}

namespace zelvi {

// The feedback screen: the application's feedback picture and two actions,
// rating the application or writing to its makers. Either one ends the
// start screen's invitation for good.
class InterfaceFeedback : public InterfaceScene {
public:
    // Set in the scene.
    engine::Image* imageFeedback = nullptr;

    void OnSceneStart() override;
    void OnSceneUpdate() override;

    // Bound in the scene.
    void OnRate();
    void OnContact();
    void OnClickBack();
    // The start screen stops inviting feedback (persisted), and the screen
    // is left.
    void RemoveFeedbackHeart();
};

}  // namespace zelvi
