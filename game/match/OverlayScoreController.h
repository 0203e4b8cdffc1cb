#pragma once

#include <functional>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/model/Match.h"
#include "game/model/Player.h"

namespace engine {
class Element;
class Image;
class Text;
}  // namespace engine

namespace zelvi {

class MatchManager;

// One line of the score overlay: a player's name and colour, points, and a
// trophy for the winners at the end.
class PlayerScoreController : public engine::Component {
public:
    // Set in the scene.
    engine::Text* textName = nullptr;
    engine::Image* imagePlayer = nullptr;
    engine::Text* textScore = nullptr;
    engine::Element* trophy = nullptr;
    // The fill of the line behind the name.
    engine::Color lineColor = engine::Color::White();

    void InitializePlayerScore(const Player& player, int score);
    void UpdateScore(int score, bool showTrophy);
};

// The points so far during a match, or the final points with trophies for
// everyone sharing the highest score. Lines stay in player order.
class OverlayScoreController : public engine::Component {
public:
    // Set in the scene.
    engine::Element* lineContainer = nullptr;
    engine::Template lineTemplate;
    engine::Element* titleCurrentPoints = nullptr;
    engine::Element* titleFinalPoints = nullptr;
    MatchManager* matchManager = nullptr;

    // Makes the lines, at the latest when the overlay is first shown.
    void OnStart() override;
    void InitializeScores(Match& match, bool finish, std::function<void()> onOk);
    // Bound to the overlay's OK button.
    void OnOk();

    const std::vector<PlayerScoreController*>& GetLines() const { return playerScoreControllers; }

private:
    void CreateLines();

    std::function<void()> onOk;
    std::vector<PlayerScoreController*> playerScoreControllers;
    bool linesCreated = false;
};

}  // namespace zelvi
