/*
 * Builds the chooser's element tree in code and wires its parts together. BuildColorChooser makes
 * the card from the shared overlay frame, sizes it to the palette and gives the chooser two
 * templates, one for the grid page and one for a single swatch. Neither runs here: the chooser
 * calls them when its page is loaded, once for the page and once per colour. The pointers set on
 * the components are how the chooser finds its parts, so a new part needs its pointer set here
 * too.
 */
#include <memory>

#include "engine/render/Icons.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/model/Colors.h"
#include "game/setup/ColorChooser.h"
#include "game/widgets/OverlayTabController.h"

namespace zelvi {

namespace {

constexpr engine::Color BORDER_COLOR{0xE2 / 255.0f, 0xE2 / 255.0f, 0xE6 / 255.0f, 1.0f};
constexpr engine::Color RING_SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.18f};
constexpr engine::Color TAKEN_COLOR{0x9A / 255.0f, 0x9A / 255.0f, 0xA2 / 255.0f, 1.0f};

// Five round swatches to a row fill the card's body exactly.
constexpr int COLUMNS = Colors::DISPLAY_COLUMNS;
// With five columns, the cells, gaps and padding take 5 * 144 + 4 * 34 + 2 * 14 = 884, which is
// CARD_WIDTH less 48 on each side. Changing one of these sizes alone breaks the exact fit.
constexpr float CELL = 144;
constexpr float GAP = 34;
// Room inside the scroll mask for the swatches' shadows.
constexpr float GRID_PADDING = 14;
// The colour is inset by this much on each side, which leaves the ring visible around it: 144 - 2
// * 8 = 128 across.
constexpr float BORDER_WIDTH = 8;
// The frame's parts above and below its body: padding, title and gap on
// top; padding, buttons and padding below.
constexpr float FRAME_ABOVE_BODY = 48 + 120 + 24;
// This and the height above the body, 246 and 192, repeat measures of the frame, which is built
// elsewhere. They have to be changed together with it, or the body no longer fits the grid.
constexpr float FRAME_BELOW_BODY = 48 * 2 + 150;
constexpr float CARD_WIDTH = 980;
constexpr float BODY_BOTTOM_ROOM = 24;

engine::Element* BuildSwatch(engine::Element& parent, const std::shared_ptr<engine::Sprite>& tick,
                             const std::shared_ptr<engine::Sprite>& cross) {
    // The children are added from back to front: ring, colour, tick, cross.
    engine::Element* swatch = parent.AddChild("Swatch");
    auto* item = swatch->AddComponent<OverlayChooseColorItem>();
    auto* toggle = swatch->AddComponent<engine::Toggle>();
    item->toggle = toggle;

    // A soft grey ring under the colour; left out on faded swatches.
    engine::Element* border = swatch->AddChild("Border");
    border->GetRectTransform().SetStretch();
    auto* borderImage = border->AddComponent<engine::Image>();
    borderImage->SetColor(BORDER_COLOR);
    // Half the cell size, 72 of 144, turns the square into a circle.
    borderImage->SetCornerRadius(CELL / 2);
    borderImage->SetShadow(RING_SHADOW_COLOR, 14, {0, 5});
    // The ring, tick and cross all refuse pointer hits, so a press in the middle of a swatch
    // reaches the colour and not the marks lying over it.
    borderImage->SetRaycastTarget(false);
    item->border = borderImage;

    engine::Element* color = swatch->AddChild("Colour");
    color->GetRectTransform().SetStretch(BORDER_WIDTH, BORDER_WIDTH, BORDER_WIDTH, BORDER_WIDTH);
    auto* colorImage = color->AddComponent<engine::Image>();
    colorImage->SetCornerRadius(CELL / 2);
    item->imageBackground = colorImage;

    engine::Element* mark = swatch->AddChild("Checkmark");
    // Insets of 40 leave a tick of 144 - 80 = 64 across.
    mark->GetRectTransform().SetStretch(40, 40, 40, 40);
    auto* markImage = mark->AddComponent<engine::Image>();
    markImage->SetSprite(tick);
    markImage->SetPreserveAspect(true);
    markImage->SetRaycastTarget(false);
    item->imageCheckmark = markImage;

    // A colour that another player has is crossed out as well as faded.
    engine::Element* taken = swatch->AddChild("Taken");
    taken->GetRectTransform().SetStretch(46, 46, 46, 46);
    auto* takenImage = taken->AddComponent<engine::Image>();
    takenImage->SetSprite(cross);
    takenImage->SetPreserveAspect(true);
    takenImage->SetColor(TAKEN_COLOR);
    takenImage->SetRaycastTarget(false);
    item->markTaken = taken;

    // The press darkens the colour a little; a faded swatch keeps the fading
    // it was given and nothing more.
    engine::ColorBlock colors;
    colors.highlightedColor = engine::Color::White();
    colors.selectedColor = engine::Color::White();
    colors.pressedColor = {0.85f, 0.85f, 0.85f, 1};
    colors.disabledColor = engine::Color::White();
    toggle->SetColors(colors);
    toggle->SetTargetGraphic(colorImage);
    // The tick is handed to the toggle as its graphic. The swatch component sets only the tick's
    // colour, not whether it shows.
    toggle->SetGraphic(markImage);
    // The captured item sits on the same element as the toggle, so both go when the swatch is
    // destroyed.
    toggle->onValueChanged = [item](bool value) { item->OnValueChanged(value); };
    return swatch;
}

engine::Element* BuildPalette(engine::Element& parent) {
    engine::Element* palette = parent.AddChild("Palette");
    engine::RectTransform& rt = palette->GetRectTransform();
    // Spans the width of its parent, while the height is left at zero for the fitter below, which
    // takes it from the grid's rows.
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 0});
    rt.SetOffsets({0, 0}, {0, 0});
    auto* grid = palette->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({CELL, CELL});
    grid->SetSpacing({GAP, GAP});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, COLUMNS);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    grid->SetPadding({GRID_PADDING, GRID_PADDING, GRID_PADDING, GRID_PADDING});
    auto* fitter = palette->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* group = palette->AddComponent<engine::ToggleGroup>();
    // Tapping the selected swatch must not clear the selection. The group still starts with none
    // on until the chooser selects one.
    group->SetAllowSwitchOff(false);
    // The chooser looks for this component to find the group, and uses the group's element as the
    // parent of the swatches.
    palette->AddComponent<OverlayChooseColorPaletteController>()->toggleGroupPaletteGrid = group;
    return palette;
}

}  // namespace

engine::Element* BuildColorChooser(engine::Element& parent) {
    OverlayTabFrame frame = BuildOverlayTabFrame(parent, {});
    // The screen hands its own dimming background to the chooser.
    frame.background->SetActive(false);
    frame.background->Destroy();

    engine::Element* card = frame.controller->GetElement();
    card->SetName("ColorChooser");
    // Tall enough for the whole player palette without scrolling.
    const int rows = (Colors::NUM_PLAYER_COLORS + COLUMNS - 1) / COLUMNS;
    // The row count above rounds up. As an example, 20 colours in five columns give 4 rows and a
    // grid of 4 * 144 + 3 * 34 + 28 = 706, so the card becomes 192 + 706 + 24 + 246 = 1168 high; a
    // 21st colour would add a whole row.
    const float gridHeight = rows * CELL + (rows - 1) * GAP + 2 * GRID_PADDING;
    card->GetRectTransform().SetSizeDelta(
        {CARD_WIDTH, FRAME_ABOVE_BODY + gridHeight + BODY_BOTTOM_ROOM + FRAME_BELOW_BODY});

    auto* chooser = card->AddComponent<OverlayChoosePlayerColor>();
    // Being linked to the frame makes OK and back go through it and not through the chooser's own
    // closing path.
    chooser->overlayTabController = frame.controller;

    engine::Element* viewport = frame.body->AddChild("Viewport");
    viewport->GetRectTransform().SetStretch();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    // A row fits the width exactly, so there is nothing to scroll sideways. The scroll content is
    // set later, when the page is built.
    scroll->SetHorizontal(false);
    scroll->SetViewport(viewport);
    chooser->scrollRect = scroll;
    chooser->transformViewport = viewport;

    auto tick = engine::Sprite::FromEmbedded(engine::icons::TICK, 160, 160);
    auto cross = engine::Sprite::FromEmbedded(engine::icons::CROSS, 128, 128);
    // The lambda shares ownership of both sprites, so they are loaded once per chooser and live as
    // long as the template does.
    chooser->swatchTemplate = [tick, cross](engine::Element& p) { return BuildSwatch(p, tick, cross); };
    chooser->paletteTemplate = [](engine::Element& p) { return BuildPalette(p); };
    return card;
}

engine::Template ColorChooserTemplate() {
    return [](engine::Element& parent) { return BuildColorChooser(parent); };
}

}  // namespace zelvi
