#pragma once

#include <functional>

#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"

namespace zelvi {

class CardController;

// Builds the game screen: the header in the colour of the player holding the
// device, the card panel, the trip result, the hand-over overlay, the score
// overlay and the match menu, wired to the match manager.
class GameScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::GAME;
    static void Build(engine::Scene& scene);
};

// The card panel with the game's look, filling parent: the white card with
// the progress counter, the title, the instruction line and five choice
// buttons whose labels whiten while pressed. onClickChoice hears the index of
// a tapped choice. The card editor's preview can build it too and set
// showHeaderAndRound to false before it starts.
CardController* BuildCardPanel(engine::Element& parent, std::function<void(int)> onClickChoice);

}  // namespace zelvi
