#pragma once

#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"

namespace zelvi {

// Builds the game screen: the header in the colour of the player holding the
// device, the card panel, the trip result, the hand-over overlay, the score
// overlay and the match menu, wired to the match manager.
class GameScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::GAME;
    static void Build(engine::Scene& scene);
};

}  // namespace zelvi
