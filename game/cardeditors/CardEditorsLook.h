#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/FontCollection.h"
#include "engine/scene/Element.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/look/Look.h"

namespace engine {
class Button;
class Image;
class InputField;
class ScrollRect;
class Sprite;
}  // namespace engine

namespace zelvi {

class InterfaceScene;

// The look the group list, the group editor and the card editor share: a
// header in the game's colour, white rounded cards on a soft backdrop, a
// scrolling list, soft pill buttons for the secondary actions and a full
// pill for the main one.
namespace cardeditorslook {

// The palette and sizes of the card-column screens, shared with the match
// settings.
using look::BACKDROP_COLOR;
using look::CARD_RADIUS;
using look::COLUMN_WIDTH;
using look::FIELD_COLOR;
using look::HEADER_HEIGHT;
using look::MARGIN;
using look::MUTED_COLOR;
using look::SOFT_RED;
// Darker than under a message box: the preview's card is the only thing to
// read, and the screen's own buttons under it must not compete.
inline constexpr engine::Color PREVIEW_DIM_COLOR{0.0f, 0.0f, 0.0f, 0.8f};

inline constexpr float MAIN_BUTTON_HEIGHT = 150;
inline constexpr float ACTION_HEIGHT = 120;
inline constexpr float SECTION_GAP = 28;
inline constexpr float FADE_HEIGHT = 48;
// How far up from the column's bottom the screen's foot (BuildFoot) reaches;
// what scrolls above it ends a section gap higher.
inline constexpr float FOOT_HEIGHT = MARGIN + MAIN_BUTTON_HEIGHT + SECTION_GAP + ACTION_HEIGHT;

// What the fields take. The question and answer fields take a little more
// than a card may hold, so that a text too long is told, not cut; a title
// takes what a shared group may carry.
inline constexpr int EDITOR_TITLE_LIMIT = 100;
inline constexpr int EDITOR_QUESTION_LIMIT = 200;
inline constexpr int EDITOR_ANSWER_LIMIT = 150;

// Icons of these screens, drawn white so that an image's colour tints them.
struct Icons {
    std::shared_ptr<engine::Sprite> plus, pencil, trash, tick, lock, copy, paste, eye;
    Icons();
};

engine::Text* AddText(engine::Element& parent, const std::string& name, int size, engine::FontStyle style,
                      engine::Color color, engine::HorizontalAlign align = engine::HorizontalAlign::Left);
// A label with the catalogue's text for the key, kept up to date by a text
// component.
engine::Text* AddCatalogueText(engine::Element& parent, const std::string& name, const std::string& key,
                               int size, engine::FontStyle style, engine::Color color,
                               engine::HorizontalAlign align = engine::HorizontalAlign::Left);
engine::Image* AddIcon(engine::Element& parent, const std::shared_ptr<engine::Sprite>& sprite,
                       engine::Color color, float inset);
engine::Button* MakeButton(engine::Element& element, engine::Image* target, float pressedShade = 0.85f);
// A white rounded card with a soft shadow.
engine::Image* AddCardLook(engine::Element& element);

// The screen's column: the reference width, centred on wider outputs.
engine::Element* AddColumn(engine::Element& parent, const std::string& name);
// The header across the whole width with the title of the key and the back
// button, which leaves the screen the way its continue button does; returns
// the header's column.
engine::Element* BuildHeader(engine::Element& panel, const std::string& titleKey,
                             std::function<void()> onBack);
// A round icon button at the right end of the header's column.
engine::Button* AddHeaderButton(engine::Element& headerColumn, const std::string& name,
                                const std::shared_ptr<engine::Sprite>& icon, std::function<void()> onClick);

// A vertical scrolling list filling `area`, whose rows go under the
// returned container (padded, laid out top to bottom, as tall as its rows).
struct ScrollList {
    engine::ScrollRect* scroll = nullptr;
    engine::Element* viewport = nullptr;
    engine::Element* container = nullptr;
};
ScrollList BuildScrollList(engine::Element& area, float spacing);

// A soft pill (icon and label) for a secondary action, sized by a layout.
engine::Button* AddActionButton(engine::Element& parent, const std::string& name, const std::string& labelKey,
                                const std::shared_ptr<engine::Sprite>& icon, std::function<void()> onClick);
// The full pill of the screen's main action, placed by the caller.
engine::Button* AddMainButton(engine::Element& parent, const std::string& name, const std::string& labelKey,
                              std::function<void()> onClick);
// A row of equal buttons, placed by the caller.
engine::Element* AddButtonRow(engine::Element& parent, const std::string& name);
// The foot of these screens, at the bottom of the column: the full
// "Continue" pill, and above it the returned row for the secondary actions.
engine::Element* BuildFoot(engine::Element& column, std::function<void()> onContinue);

// The selection switch of a row: a round mark with a tick, in the colour the
// row's controller gives its background image.
struct SelectionSwitch {
    engine::Toggle* toggle = nullptr;
    engine::Image* background = nullptr;
};
SelectionSwitch AddSelectionSwitch(engine::Element& parent, const Icons& icons, float size);

// A row of a group or card list: a white card of `height` that is one button
// as a whole, the item's controller, and the switch at its left that
// selects the item through the controller. The caller says what a click
// does and adds the row's texts.
template <class Controller>
struct ItemRow {
    engine::Element* row = nullptr;
    engine::Button* button = nullptr;
    Controller* controller = nullptr;
};
engine::Element* AddListRow(engine::Element& parent, const std::string& name, float height);
template <class Controller>
ItemRow<Controller> BuildItemRow(engine::Element& parent, const std::string& name, float height,
                                 const Icons& icons, float switchSize) {
    ItemRow<Controller> item;
    item.row = AddListRow(parent, name, height);
    item.button = MakeButton(*item.row, AddCardLook(*item.row), 0.92f);
    Controller* controller = item.row->template AddComponent<Controller>();
    item.controller = controller;
    SelectionSwitch selection = AddSelectionSwitch(*item.row, icons, switchSize);
    selection.toggle->onValueChanged = [controller](bool on) {
        controller->OnToggleSelectedValueChanged(on);
    };
    controller->toggleSelected = selection.toggle;
    controller->imageSelectedBackground = selection.background;
    return item;
}

}  // namespace cardeditorslook
}  // namespace zelvi
