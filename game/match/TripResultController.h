#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/model/Card.h"
#include "game/model/Player.h"

namespace engine {
class Button;
class Element;
class Image;
class Text;
}  // namespace engine

namespace zelvi {

// One row of the trip result: a guessing player's name, with the choice
// they made when it was wrong, and a right or wrong icon.
class TripResultPlayerController : public engine::Component {
public:
    // The longest line shown whole; longer ones are cut to fit it with "...".
    static constexpr int MAX_LINE_CHARS = 30;
    static constexpr const char* ELLIPSIS = "...";

    // Found among the row's children ("PlayerName", "IconOk", "IconWrong")
    // when the row is created.
    engine::Text* textPlayerName = nullptr;
    engine::Element* iconOk = nullptr;
    engine::Element* iconWrong = nullptr;

    void OnCreate() override;
    void UpdateItem(bool correct, const std::string& playerName, const std::string& answer);

    // "Name" for a right guess, "Name (answer)" for a wrong one, cut to
    // MAX_LINE_CHARS, counted in UTF-16 code units, never splitting a
    // character.
    static std::string FormatLine(bool correct, const std::string& playerName, const std::string& answer);
};

// The result of a trip: the question, the trip player's answer, and one row
// per guessing player in the order they guessed.
class TripResultController : public engine::Component {
public:
    // Set in the scene.
    engine::Text* title = nullptr;
    engine::Text* question = nullptr;
    engine::Text* answer = nullptr;
    engine::Image* panelImage = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Element* contentPlayerList = nullptr;
    engine::Template rowTemplate;

    // One row for every player but the trip player, for the players of the
    // application's current match settings.
    void OnCreate() override;
    void Initialize(int numPlayers);
    void UpdatePanel(const std::vector<Player>& players, int tripPlayerIndex,
                     const std::vector<int>& tripAnswers, const Card& card);
    void ShowPanel(bool show);
    bool IsVisible() const;

    const std::vector<TripResultPlayerController*>& GetRows() const { return listTripResultPlayerController; }

private:
    std::vector<TripResultPlayerController*> listTripResultPlayerController;
};

}  // namespace zelvi
