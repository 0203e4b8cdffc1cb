#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/render/FontCollection.h"
#include "engine/render/Icons.h"
#include "engine/scene/Component.h"
#include "engine/scene/Element.h"
#include "engine/scene/Geometry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Element;
class Image;
class InputField;
}  // namespace engine

namespace zelvi {

// The game's own colour and the colour of its labels, shared by every screen.
inline constexpr engine::Color GAME_COLOR{0xBF / 255.0f, 0x26 / 255.0f, 0x3C / 255.0f, 1.0f};
// GAME_COLOR as the application object hands it to the framework.
inline constexpr const char* GAME_COLOR_HEX = "BF263C";
inline constexpr engine::Color LABEL_COLOR{0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 1.0f};

// The look the screens share: one palette, one set of sizes and one builder
// for each kind of element (a text, a catalogue text, an image, a pill
// button, the dimming under an overlay). A screen's own palette and layout
// stay with its builder; what two screens share lives here.
namespace look {

// Under every overlay and message box: it dims the screen and takes every tap.
inline constexpr engine::Color DIM_COLOR{0.0f, 0.0f, 0.0f, 0.55f};
// The fill of a cancel button beside a button in GAME_COLOR.
inline constexpr engine::Color CANCEL_FILL{0xF1 / 255.0f, 0xE4 / 255.0f, 0xE6 / 255.0f, 1.0f};
// The main pill buttons of every screen.
inline constexpr float BUTTON_HEIGHT = 150;

// The screens built as a column of white cards on a soft backdrop (the match
// settings and the card editors).
// Captions: as dark as needed to read at 4.5:1 on white, the backdrop, the
// fields and the soft red.
inline constexpr engine::Color MUTED_COLOR{0x68 / 255.0f, 0x68 / 255.0f, 0x6F / 255.0f, 1.0f};
inline constexpr engine::Color BACKDROP_COLOR{0xF4 / 255.0f, 0xF3 / 255.0f, 0xF6 / 255.0f, 1.0f};
inline constexpr engine::Color FIELD_COLOR{0xF2 / 255.0f, 0xF1 / 255.0f, 0xF4 / 255.0f, 1.0f};
inline constexpr engine::Color SOFT_RED{0xF8 / 255.0f, 0xE6 / 255.0f, 0xE9 / 255.0f, 1.0f};
// The content column: the reference width, centred on wider outputs (the
// canvas is never narrower than the reference width).
inline constexpr float COLUMN_WIDTH = 1080;
inline constexpr float MARGIN = 48;
inline constexpr float HEADER_HEIGHT = 200;
inline constexpr float CARD_RADIUS = 40;

// How a text looks. Designated initialisers name what differs:
//   look::AddText(parent, "Title", {.size = 64, .font = engine::FontStyle::Display});
struct TextLook {
    int size = 48;
    engine::FontStyle font = engine::FontStyle::Regular;
    engine::Color color = LABEL_COLOR;
    engine::HorizontalAlign align = engine::HorizontalAlign::Center;
    engine::VerticalAlign vertical = engine::VerticalAlign::Middle;
    bool wrap = true;
    // Best fit may shrink the text down to this size; 0 keeps its size.
    int minSize = 0;
};

// The one-line texts of the card-column screens: aligned left unless told,
// shrinking to half their size before they are cut.
TextLook FormText(int size, engine::FontStyle font, engine::Color color,
                  engine::HorizontalAlign align = engine::HorizontalAlign::Left);

// A text widget on a new child named `name`, not a target for taps.
engine::Text* AddText(engine::Element& parent, const std::string& name, const TextLook& look,
                      const std::string& text = "");
// Fills a text with the players' own words (a card's texts, their names): a
// tag they type ("<color=red>", "<b>") is shown as typed, never taken as
// markup.
void SetPlainText(engine::Text& text, const std::string& value);
// The same with the catalogue's text for `key`, filled now and kept in the
// interface language by a TextProvider, so a panel that starts hidden is
// right the moment it is first shown.
engine::Text* AddCatalogueText(engine::Element& parent, const std::string& name, const std::string& key,
                               const TextLook& look);
// Fills an existing text with the catalogue's text for `key` and keeps it in
// the language.
void KeepInLanguage(engine::Text* text, const std::string& key);

// An image on `element` in `colour`, its corners rounded by `radius`.
engine::Image* AddImage(engine::Element& element, engine::Color color, float radius = 0);

// How a pill button looks: its fill, a centred one-line label ("Label") that
// shrinks to fit, and how its colours change when it is pointed at, pressed
// or selected (multiplied into the fill).
struct ButtonLook {
    engine::Color fill = GAME_COLOR;
    engine::Color labelColor = engine::Color::White();
    int fontSize = 52;
    // Room kept free left and right of the label.
    float labelInset = 40;
    int minSize = 26;
    // The ends stay round for any height up to twice this.
    float cornerRadius = BUTTON_HEIGHT / 2;
    engine::ColorBlock colors{};
    // The step forward of a screen (PLAY, Continue) speaks in the display
    // face like the titles; other buttons in the bold text face.
    engine::FontStyle font = engine::FontStyle::Bold;
};

// Colours for a button whose image is white: `fill` at rest and when
// selected, a little darker when pointed at, darker when pressed. A
// controller can then recolour the button (a player's colour) through its
// colours alone.
engine::ColorBlock DarkeningColors(engine::Color fill);

engine::Button* AddButton(engine::Element& parent, const std::string& name, const std::string& label,
                          const ButtonLook& look);
// The same with the catalogue's text for `key` as its label, kept in the
// language.
engine::Button* AddCatalogueButton(engine::Element& parent, const std::string& name, const std::string& key,
                                   const ButtonLook& look);

// A full-screen child in DIM_COLOR that takes every tap behind an overlay.
engine::Element* AddDim(engine::Element& parent, const std::string& name);

// Icon sprites are rasterised at twice their usual on-screen size, so they
// stay sharp on large outputs.
inline constexpr int ICON_PIXELS = 192;

// An image of an embedded icon (engine/render/Icons.h), tinted, not a target
// for taps.
engine::Image* AddIcon(engine::Element& parent, const std::string& name, const char* iconPath,
                       engine::Color color, float size);
// A round button showing a tinted embedded icon.
engine::Button* AddIconButton(engine::Element& parent, const std::string& name, const char* iconPath,
                              engine::Color fill, engine::Color iconColor, float diameter, float iconSize);

// The round buttons of a coloured header: a disc of translucent white (so it
// suits any header colour, a player's too) with a white icon named "Icon".
inline constexpr float HEADER_BUTTON_SIZE = 130;
inline constexpr float HEADER_ICON_SIZE = 70;
// How far the header buttons sit from the sides of the content column.
inline constexpr float HEADER_BUTTON_INSET = 48;
// Room a header title keeps free at each end for a header button.
inline constexpr float HEADER_TITLE_INSET = HEADER_BUTTON_INSET + HEADER_BUTTON_SIZE + 32;
// Places a header's title between the header buttons, centred on a header
// `headerHeight` high. The wide display face would shrink a long title
// (Italian "Impostazioni della partita") to half size on one line; its box
// is a line and a half high, so such a title breaks into two lines at three
// quarters of the size instead, while a short one keeps one full-size line.
void PlaceHeaderTitle(engine::Text& title, float headerHeight);
engine::ColorBlock HeaderButtonColors();
engine::Button* AddHeaderButton(engine::Element& parent, const std::string& name, const char* iconPath);
// The way back of every screen, one look everywhere: a header button with
// the back arrow at the left of `parent`, its centre `centerY` below the
// parent's top. The game screen passes its menu icon: its way back is the
// pause menu.
engine::Button* AddBackButton(engine::Element& parent, float centerY,
                              const char* iconPath = engine::icons::BACK,
                              const std::string& name = "ButtonBack");

// Our own drawings (assets/pictures), for the start screen, the hand-over
// and the final ranking.
inline constexpr const char* PICTURE_START = "assets/pictures/start.svg";
inline constexpr const char* PICTURE_HANDOVER = "assets/pictures/handover.svg";
inline constexpr const char* PICTURE_RANKING = "assets/pictures/ranking.svg";

// Places a drawing in the free room between two of its siblings (or an edge
// of their parent), centred and as large as the room allows up to its own
// size, and hides it where the room is too small (a short desktop window),
// so it never covers a control. Sits on the parent, after any component
// that moves the siblings (FitCardHeight), so it follows them in the same
// layout pass.
class PictureInRoom : public engine::Component {
public:
    engine::Element* picture = nullptr;
    // The picture goes below `above` (nullptr: the parent's top plus
    // `topInset`) and above `below` (nullptr: the parent's bottom less
    // `bottomInset`).
    const engine::Element* above = nullptr;
    const engine::Element* below = nullptr;
    float topInset = 0, bottomInset = 0;
    float gap = 32;
    // Where in the room a picture smaller than it sits: 0 at the top, 0.5
    // in the middle, 1 at the bottom.
    float align = 0.5f;
    engine::Vec2 size{600, 300};
    // Below this height the picture is hidden.
    float minHeight = 160;
    // When set, the picture shows only while this element is active.
    const engine::Element* onlyWith = nullptr;

    void OnLayout() override;
    bool IsShown() const { return shown; }

private:
    bool shown = false;
};

// A drawing of assets/pictures on a new child of `parent`, placed by a
// PictureInRoom added to `parent` (returned, for its neighbours).
PictureInRoom* AddPicture(engine::Element& parent, const std::string& name, const char* path,
                          engine::Vec2 size);

// A text longer than its field is cut at the field's edge: a soft fade in
// the field's colour over the end where the text goes on tells that there
// is more, instead of half a letter. The fades reach a little past the ends
// of a text inset 30 from the field's sides (the field clips a few pixels
// outside the text).
void AddFieldOverflowFades(engine::Element& field, engine::Text* text, engine::Color fieldColor);

// A rounded text field on a new child named `name`, filled with `fill`: the
// player's words in LABEL_COLOR (shown as typed, never read as markup), the
// catalogue's placeholder for `placeholderKey` in MUTED_COLOR, both inset 30
// from the sides, a caret in GAME_COLOR and the overflow fades. A limit of 0
// takes text of any length.
engine::InputField* AddTextField(engine::Element& parent, const std::string& name,
                                 const std::string& placeholderKey, int fontSize, engine::Color fill,
                                 int characterLimit = 0);

}  // namespace look
}  // namespace zelvi
