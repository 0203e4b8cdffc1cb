#pragma once

// The game screen's own look: its palette and sizes and the pieces its
// builders share (the card, the round header buttons, the scrolling lists,
// the colour that follows a player). What every screen shares is in
// game/look/Look.h.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"
#include "game/match/ReadableColor.h"

namespace zelvi::gamelook {

constexpr engine::Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Captions: dark enough to read at 4.5:1 on the card, the background and
// the fills.
inline constexpr engine::Color MUTED_COLOR = Hex(0x6B676A);
inline constexpr engine::Color BACKGROUND = Hex(0xF3EFF0);
inline constexpr engine::Color CHOICE_FILL = Hex(0xF1EDEE);
inline constexpr engine::Color CHOICE_HOVER = Hex(0xE7E1E3);
inline constexpr engine::Color SOFT_FILL = Hex(0xF4E6E8);
inline constexpr engine::Color SHADOW{0, 0, 0, 0.16f};
inline constexpr engine::Color OK_COLOR = Hex(0x1E9E5A);
inline constexpr engine::Color WRONG_COLOR = Hex(0xD8433F);
inline constexpr engine::Color TROPHY_COLOR = Hex(0xE9A800);

inline constexpr float HEADER_HEIGHT = 230;
// The header title's box: one line of its 58-unit display face and a little.
inline constexpr float HEADER_TITLE_BOX = 96;
inline constexpr float MARGIN = 44;
inline constexpr float CARD_WIDTH = 992;
inline constexpr float CARD_RADIUS = 56;
// The question card grows no taller than this; on taller screens it is
// centred, as tall as on a phone.
inline constexpr float MAX_CARD_HEIGHT = 1720;
inline constexpr float BUTTON_HEIGHT = look::BUTTON_HEIGHT;
inline constexpr float CHOICE_HEIGHT = 148;
inline constexpr float CHOICE_GAP = 26;
// Rows scrolled past the edges of a list fade out over this height.
inline constexpr float LIST_FADE = 48;
inline constexpr int ICON_PIXELS = 144;

// The look of a text on this screen: it wraps, and shrinks to half its size
// (never below 20) before it is cut.
look::TextLook Style(int size, engine::FontStyle font, engine::Color color,
                     engine::HorizontalAlign align = engine::HorizontalAlign::Center,
                     engine::VerticalAlign vertical = engine::VerticalAlign::Middle);

// A pill button of this screen: its fill darkens as it is pressed, and a
// controller may recolour it through its colours.
look::ButtonLook PillLook(engine::Color fill, engine::Color labelColor);
// The same for the one step forward of a card or overlay (Continue, Resume),
// its label in the display face as on the other screens' main buttons.
look::ButtonLook MainPillLook(engine::Color fill, engine::Color labelColor);

// A white rounded card with a soft shadow.
engine::Element* AddCard(engine::Element& parent, const std::string& name);
// A vertical list that scrolls inside `area`; returns the content element
// that the rows go under.
engine::Element* AddScrollList(engine::Element& area, float spacing);

// Keeps what is drawn on a player-coloured surface readable: white on dark
// colours, the label colour on light ones (a yellow or mint player).
class ContrastFollower : public engine::Component {
public:
    engine::Image* background = nullptr;
    std::vector<engine::Graphic*> graphics;
    // Round buttons on the surface: a translucent disc of the same colour.
    std::vector<engine::Button*> buttons;

    void OnUpdate() override {
        if (!background || (applied && background->GetColor() == last)) return;
        applied = true;
        last = background->GetColor();
        const engine::Color fg = TextColorOn(last, LABEL_COLOR);
        for (engine::Graphic* g : graphics) {
            engine::Color c = fg;
            c.a = g->GetColor().a;
            g->SetColor(c);
        }
        for (engine::Button* b : buttons) {
            engine::ColorBlock colors = b->GetColors();
            const auto withAlpha = [&](float a) { return engine::Color{fg.r, fg.g, fg.b, a}; };
            colors.normalColor = colors.selectedColor = withAlpha(0.2f);
            colors.highlightedColor = withAlpha(0.3f);
            colors.pressedColor = withAlpha(0.42f);
            b->SetColors(colors);
        }
    }

private:
    engine::Color last;
    bool applied = false;
};

// Gives `target` (a card inside this element) the height it wants, up to
// the room between the margins, at the top of that room or centred in it:
// a tall phone then shows a card of the right size instead of a card with
// an empty half. Placed before the target's own rectangle is worked out, so
// the card is right in the frame it is first drawn.
class FitCardHeight : public engine::Component {
public:
    engine::Element* target = nullptr;
    std::function<float()> wantedHeight;
    float marginTop = 0, marginBottom = 0;
    bool centred = true;
    // While `roomAboveWith` is active the card goes down, as far as the room
    // lets it, until `roomAbove` is free above it (for a picture there).
    float roomAbove = 0;
    const engine::Element* roomAboveWith = nullptr;

    void OnLayout() override {
        if (!target || !wantedHeight) return;
        const float room =
            std::max(0.0f, GetElement()->GetRectTransform().GetLocalRect().h - marginTop - marginBottom);
        const float height = std::clamp(wantedHeight(), 0.0f, room);
        float top = marginTop + (centred ? (room - height) / 2 : 0);
        if (roomAboveWith != nullptr && roomAboveWith->IsActiveSelf())
            top = std::max(top, std::min(marginTop + roomAbove, marginTop + room - height));
        engine::RectTransform& rt = target->GetRectTransform();
        const engine::Vec2 min = rt.GetAnchorMin(), max = rt.GetAnchorMax();
        rt.SetAnchors({min.x, 0}, {max.x, 0});
        rt.SetOffsets({rt.GetOffsetMin().x, top}, {rt.GetOffsetMax().x, top + height});
    }
};

// The rows under a list's content element that show.
int ActiveRows(const engine::Element* content);
// The height of `rows` list rows of `rowHeight` with `spacing` between them.
float ListHeight(int rows, float rowHeight, float spacing);
// The icon image of a round button.
engine::Image* IconOf(engine::Button* button);

}  // namespace zelvi::gamelook
