#pragma once

#include "game/core/InterfaceScene.h"

namespace zelvi {

class AboutBlockManager;

// The about screen: the application's about list, a block's details in an
// overlay, and the way back to where the application says.
class InterfaceAbout : public InterfaceScene {
public:
    // Set in the scene.
    engine::Element* viewport = nullptr;
    AboutBlockManager* aboutBlockManager = nullptr;

    void OnSceneStart() override;
    // The back key closes the details overlay if it is open, else leaves.
    void OnSceneUpdate() override;
    // Loads the scene the application names for leaving the about screen.
    void OnClickBack();
};

}  // namespace zelvi
