#pragma once

#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"

namespace zelvi {

// The match configuration screen's element tree: a header with back and
// the title, the scrolling list of player rows with the add button after the
// last, a card with the rounds slider, a card with the number of selected
// cards and the button to the card groups, the play button, and the overlay
// layer for the colour chooser.
class MatchConfigScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::MATCH_CONFIG;

    // Builds the screen under scene.GetRoot().
    static void Build(engine::Scene& scene);
};

}  // namespace zelvi
