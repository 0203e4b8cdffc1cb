#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/FontCollection.h"
#include "engine/scene/Template.h"
#include "game/core/InterfaceScene.h"
#include "game/core/SceneNames.h"
#include "game/model/MatchSettings.h"

namespace engine {
class Button;
class Element;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine

namespace zelvi {

// The match configuration screen: one row per player (name field, colour
// button, delete button), an add button after the last row, the rounds
// slider and the number of cards selected for play. The players live in the
// rows themselves; settings are made from the rows only when needed.
//
// Whatever way the screen is left, the rows and rounds are first stored as
// the application's match settings and saved, valid or not; a match starts
// only with settings that pass validation.
class InterfaceMatchConfig : public InterfaceScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::MATCH_CONFIG;
    static constexpr const char* SCENE_START = SceneNames::START;
    static constexpr const char* SCENE_GAME = SceneNames::GAME;
    static constexpr const char* SCENE_GROUPLIST = SceneNames::GROUP_LIST;
    // A match needs more than one player.
    static constexpr int MIN_PLAYERS = 2;
    // Rounds of a first match, when none are saved.
    static constexpr int DEFAULT_ROUNDS = 3;
    static constexpr int MAXIMUM_NUMBER_OF_PLAYERS = 20;

    void OnCreate() override;
    void OnSceneStart() override;
    void OnSceneUpdate() override;

    // Bound in the scene.
    void ClickOk();
    void ClickBack();
    void OnClickEditCards();
    void OnSliderRoundsChanged();

    // Rows.
    int GetNumPlayers() const { return static_cast<int>(inputWrappers.size()); }
    const std::vector<engine::Element*>& GetInputWrappers() const { return inputWrappers; }
    engine::InputField* GetInputField(int row) const;
    engine::Image* GetColourImage(int row) const;
    engine::Button* GetColourButton(int row) const;
    engine::Button* GetDeleteButton(int row) const;
    engine::Element* GetAddButton() const { return addButton; }

    // A new row after the last, with a colour no row has yet; nullptr when
    // the screen already holds the most players a match can have.
    engine::Element* AddInputWrapper(bool setFocus);
    // The add button's action: a new focused row, scrolled into view.
    void AddPlayer();
    // Puts the add button after the last row and shows it.
    void AddButtonAdd();
    // Removes player `index`: the later players move up one row and the last
    // row element goes, so every row keeps the index its handlers know.
    void DeletePlayer(int index);
    void AdjustInputWrapperButtons();
    void ButtonAddShow(bool show);
    void ButtonDeleteShow(int row, bool show);
    void UpdateAddButtonVisibility();

    // Stores the rows and rounds as the application's match settings and
    // saves them, errors or not.
    void SavePlayersData();
    // The colours of the rows in row order, leaving out those equal to
    // exceptThisColour.
    std::vector<engine::Color> GetUsedColours(
        std::optional<engine::Color> exceptThisColour = std::nullopt) const;
    // A random colour of allColors that usedColors does not hold.
    static engine::Color GetRandomFreeColour(const std::vector<engine::Color>& allColors,
                                             const std::vector<engine::Color>& usedColors);
    // The palette colours a new row may get after a row of `previous`
    // (none for the first row): free, lively and unlike `previous`, so the
    // rows read as distinct colours one after another. While no such colour
    // is free the rule relaxes, first the liveliness, then the likeness, so
    // there is always a choice. The new row then takes one at random.
    static std::vector<engine::Color> GetNewRowColorCandidates(const std::vector<engine::Color>& palette,
                                                               const std::vector<engine::Color>& usedColors,
                                                               std::optional<engine::Color> previous);
    // The slider's value without its fraction.
    int GetNumRounds() const;
    // Settings made from the rows; errorMessages gets the text of every
    // problem found, in the order they are reported.
    MatchSettings GetCurrentSettings(std::vector<std::string>& errorMessages) const;
    void UpdateNumCardsText();
    static int GetMaximumNumberOfPlayers() { return MAXIMUM_NUMBER_OF_PLAYERS; }

    // Opens the colour chooser for a row.
    void ClickShowPalette(int index);
    // A colour chooser is open on this screen.
    bool IsColorChooserOpen() const;

    // Set in the scene.
    engine::Element* canvas = nullptr;
    engine::Element* container = nullptr;
    engine::Element* viewport = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Template inputWrapperTemplate;
    engine::Template addButtonTemplate;
    engine::Slider* sliderRounds = nullptr;
    engine::Text* textNumRounds = nullptr;
    engine::Text* textNumSelectedCards = nullptr;
    engine::Element* transformParentOverlays = nullptr;
    engine::Template colorChooserTemplate;
    engine::Element* overlayBackground = nullptr;
    engine::FontStyle fontTitleOverlayChooseColor = engine::FontStyle::Display;

private:
    engine::Element* FindRowChild(int row, const char* name) const;
    bool IsMessageBoxOpen() const;

    std::vector<engine::Element*> inputWrappers;
    engine::Element* addButton = nullptr;
};

}  // namespace zelvi
