#pragma once

#include <memory>

#include "game/core/SceneNames.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace zelvi {

// Builds the feedback screen: the feedback picture, then the invitation to
// rate the game and the one to write to its makers, each with its button.
class FeedbackScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::FEEDBACK;
    static void Build(engine::Scene& scene);
    // The game's feedback picture, decoded on demand and shared while held.
    static std::shared_ptr<engine::Sprite> FeedbackPicture();
};

}  // namespace zelvi
