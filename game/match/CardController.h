#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "game/model/Card.h"

namespace engine {
class Button;
class Element;
class Text;
}  // namespace engine

namespace zelvi {

// The panel that shows one question card: its title, one button per choice,
// an instruction line and, on the game screen, a header and a progress
// counter. It only shows and recolours; the scene routes the choice buttons'
// clicks to whoever plays the card. The card editor's preview uses it too,
// without header and counter.
class CardController : public engine::Component {
public:
    // The colour of a choice label at rest, and while its button is pressed.
    static constexpr const char* LABEL_COLOR = "323232";
    // Where the choices area ends inside its anchors: this far above their
    // bottom, and this far below their top (the instruction line sits there).
    static constexpr float CHOICES_BOTTOM_MARGIN = 22;
    static constexpr float CHOICES_TOP_MARGIN = 180;

    // Set in the scene.
    engine::Text* info = nullptr;
    engine::Text* title = nullptr;
    engine::Text* textRound = nullptr;
    engine::Element* rectTransformChoices = nullptr;
    // Label i belongs to button i; at least Card::MAX_CHOICES of each.
    std::vector<engine::Text*> choiceTexts;
    std::vector<engine::Button*> choiceButtons;
    bool showHeaderAndRound = true;
    engine::Element* objectHeader = nullptr;

    // Shows or hides the header and the counter, and places the choices area.
    void OnStart() override;

    // The card last given to SetCard; nullptr before the first.
    const Card* GetCard() const { return Card_ ? &*Card_ : nullptr; }
    void SetCardValue(const Card& card) { Card_ = card; }

    // Shows a new card: title, one live button per choice tinted with the
    // colour of the player holding the device when pressed, the other
    // buttons hidden and dead. The instruction line and label colours stay.
    void SetCard(const Card& card, const engine::Color& currentPlayerColour);
    // Re-tints the panel for the player who now holds the device: the trip
    // player (no name) is asked for their own answer, a guessing player what
    // the named trip player chose.
    void UpdateCard(const engine::Color& currentPlayerColour,
                    const std::optional<std::string>& tripPlayerName);
    // "played/total" for the card about to be played.
    void UpdateProgress(int numRemainingCards);
    // The label of a pressed choice turns white (dark on a light player's
    // colour); on release it is dark again.
    void SelectCardOption(int index);
    void DeselectCardOption(int index);

    void ShowPanel(bool show);
    bool IsVisible() const;

private:
    std::optional<Card> Card_;
    // The fill of a pressed choice: the colour of the player holding the
    // device.
    engine::Color pressedColor = engine::Color::White();
};

}  // namespace zelvi
