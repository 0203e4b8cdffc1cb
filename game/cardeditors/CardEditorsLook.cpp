/*
 * Builds the shared parts of the card editor screens: texts, icons, buttons, header, scrolling
 * list, foot and list rows. The larger builders are put together from the smaller ones, and they
 * hand back raw pointers to elements and components that belong to the scene tree. Positions count
 * downwards from the top, so an anchor y of 0 is the parent's top edge and 1 its bottom, and
 * offsets from the bottom are negative. Callers place what they get back, unless a builder here
 * already anchors it or a layout sizes it.
 */
#include "game/cardeditors/CardEditorsLook.h"

#include <utility>

#include "engine/render/Icons.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/look/Look.h"
#include "game/match/ListEdgeFades.h"
#include "game/text/TextProvider.h"

namespace zelvi::cardeditorslook {

namespace {}  // namespace

// Each Icons object creates its own eight sprites, so a screen builds one and passes it to the
// helpers that need it. The images take shared pointers to the sprites.
Icons::Icons()
    : plus(engine::Sprite::FromEmbedded(engine::icons::PLUS, 96, 96)),
      pencil(engine::Sprite::FromEmbedded(engine::icons::PENCIL, 96, 96)),
      trash(engine::Sprite::FromEmbedded(engine::icons::TRASH, 96, 96)),
      tick(engine::Sprite::FromEmbedded(engine::icons::TICK, 96, 96)),
      lock(engine::Sprite::FromEmbedded("assets/icons/lock.svg", 96, 96)),
      copy(engine::Sprite::FromEmbedded("assets/icons/copy.svg", 96, 96)),
      paste(engine::Sprite::FromEmbedded("assets/icons/paste.svg", 96, 96)),
      eye(engine::Sprite::FromEmbedded("assets/icons/eye.svg", 96, 96)) {}

engine::Text* AddText(engine::Element& parent, const std::string& name, int size, engine::FontStyle style,
                      engine::Color color, engine::HorizontalAlign align) {
    // The text stays on one line and may shrink to half its size, by integer division: 70 goes
    // down to 35, 45 to 22. A caller that wants several lines turns wrapping on afterwards.
    return look::AddText(
        parent, name,
        {.size = size, .font = style, .color = color, .align = align, .wrap = false, .minSize = size / 2});
}

engine::Text* AddCatalogueText(engine::Element& parent, const std::string& name, const std::string& key,
                               int size, engine::FontStyle style, engine::Color color,
                               engine::HorizontalAlign align) {
    return look::AddCatalogueText(
        parent, name, key,
        {.size = size, .font = style, .color = color, .align = align, .wrap = false, .minSize = size / 2});
}

engine::Image* AddIcon(engine::Element& parent, const std::shared_ptr<engine::Sprite>& sprite,
                       engine::Color color, float inset) {
    engine::Element* icon = parent.AddChild("Icon");
    // The inset is taken off all four sides, so 0 fills the parent, and an inset of 12 in a parent
    // 60 wide leaves an icon 36 wide.
    icon->GetRectTransform().SetStretch(inset, inset, inset, inset);
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    image->SetColor(color);
    // The icon lies on top of a button or toggle; it must not take touches, or presses on it would
    // miss the control beneath.
    image->SetRaycastTarget(false);
    return image;
}

// Adds the button to the element, with `target` as the graphic its state colours act on. The
// target may have any fill, as white stands for its normal look and the lower shades only darken
// it.
engine::Button* MakeButton(engine::Element& element, engine::Image* target, float pressedShade) {
    auto* button = element.AddComponent<engine::Button>();
    engine::ColorBlock colors;
    colors.highlightedColor = {0.96f, 0.96f, 0.96f, 1};
    colors.selectedColor = engine::Color::White();
    colors.pressedColor = {pressedShade, pressedShade, pressedShade, 1};
    // A disabled button keeps its normal look; a caller that wants it to seem inactive has to show
    // that itself.
    colors.disabledColor = engine::Color::White();
    button->SetColors(colors);
    button->SetTargetGraphic(target);
    return button;
}

engine::Image* AddCardLook(engine::Element& element) {
    auto* image = element.AddComponent<engine::Image>();
    image->SetColor(engine::Color::White());
    image->SetCornerRadius(CARD_RADIUS);
    image->SetShadow({0, 0, 0, 0.10f}, 24, {0, 6});
    return image;
}

engine::Element* AddColumn(engine::Element& parent, const std::string& name) {
    engine::Element* column = parent.AddChild(name);
    // Both anchors sit at the middle of the parent and the offsets go half the column's width to
    // each side. Extra width in the parent therefore becomes empty space left and right, while the
    // height follows the parent from top to bottom.
    column->GetRectTransform().SetAnchors({0.5f, 0}, {0.5f, 1});
    column->GetRectTransform().SetOffsets({-COLUMN_WIDTH / 2, 0}, {COLUMN_WIDTH / 2, 0});
    return column;
}

engine::Element* BuildHeader(engine::Element& panel, const std::string& titleKey,
                             std::function<void()> onBack) {
    engine::Element* header = panel.AddChild("Header");
    header->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    header->GetRectTransform().SetOffsets({0, 0}, {0, HEADER_HEIGHT});
    auto* fill = header->AddComponent<engine::Image>();
    fill->SetColor(GAME_COLOR);
    fill->SetShadow({0, 0, 0, 0.22f}, 20, {0, 4});
    // The coloured fill spans the whole panel, but the title and buttons go into a column of the
    // same width as the screen's content, so they line up with it on wide outputs.
    engine::Element* column = AddColumn(*header, "Column");
    engine::Text* title = AddCatalogueText(*column, "Title", titleKey, 70, engine::FontStyle::Display,
                                           engine::Color::White(), engine::HorizontalAlign::Center);
    // Room at both ends for a header button.
    look::PlaceHeaderTitle(*title, HEADER_HEIGHT);
    look::AddBackButton(*column, HEADER_HEIGHT / 2)->onClick = std::move(onBack);
    return column;
}

engine::Button* AddHeaderButton(engine::Element& headerColumn, const std::string& name,
                                const std::shared_ptr<engine::Sprite>& icon, std::function<void()> onClick) {
    // The same disc as the back button at the other end.
    engine::Element* element = headerColumn.AddChild(name);
    // Anchor and pivot are both the middle of the right edge, so the negative x moves the whole
    // disc inwards by the inset.
    element->GetRectTransform().SetFixed({1, 0.5f}, {-look::HEADER_BUTTON_INSET, 0},
                                         {look::HEADER_BUTTON_SIZE, look::HEADER_BUTTON_SIZE}, {1, 0.5f});
    auto* image = element->AddComponent<engine::Image>();
    image->SetColor(engine::Color::White());
    image->SetCornerRadius(look::HEADER_BUTTON_SIZE / 2);
    auto* button = element->AddComponent<engine::Button>();
    button->SetColors(look::HeaderButtonColors());
    button->SetTargetGraphic(image);
    button->onClick = std::move(onClick);
    // Half the difference between disc and icon on each side centres the icon at its intended
    // size.
    AddIcon(*element, icon, engine::Color::White(), (look::HEADER_BUTTON_SIZE - look::HEADER_ICON_SIZE) / 2);
    return button;
}

// The area holds the scroll component, the viewport inside it clips, and the container inside that
// carries the rows and moves. Rows must go under the container, not under the area or the
// viewport, or they are neither laid out nor scrolled.
ScrollList BuildScrollList(engine::Element& area, float spacing) {
    ScrollList list;
    list.scroll = area.AddComponent<engine::ScrollRect>();
    list.scroll->SetHorizontal(false);
    list.scroll->SetVertical(true);
    list.viewport = area.AddChild("Viewport");
    list.viewport->GetRectTransform().SetStretch();
    list.scroll->SetViewport(list.viewport);

    list.container = list.viewport->AddChild("Container");
    // The container starts at the viewport's top edge with no height of its own; the size fitter
    // below supplies it. With the pivot at the top, added rows make it grow downwards and the
    // first row stays in place.
    list.container->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    list.container->GetRectTransform().SetPivot({0.5f, 0});
    list.container->GetRectTransform().SetOffsets({0, 0}, {0, 0});
    auto* layout = list.container->AddComponent<engine::VerticalLayoutGroup>();
    // Room around the rows for their shadows, inside the mask.
    layout->SetPadding({MARGIN, MARGIN, 20, 40});
    layout->SetSpacing(spacing);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    // Rows keep their preferred heights instead of sharing out spare space. A row therefore needs
    // a height from its content or from a LayoutElement, as AddListRow gives it.
    layout->SetChildForceExpandHeight(false);
    list.container->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    list.scroll->SetContent(list.container);
    // Rows out of view are not drawn; their shadows reach this far.
    list.container->AddComponent<engine::CullOutsideClip>(64.0f);
    AddListEdgeFades(area, list.viewport, list.container, BACKDROP_COLOR, FADE_HEIGHT);
    return list;
}

engine::Button* AddActionButton(engine::Element& parent, const std::string& name, const std::string& labelKey,
                                const std::shared_ptr<engine::Sprite>& icon, std::function<void()> onClick) {
    engine::Element* element = parent.AddChild(name);
    auto* fill = element->AddComponent<engine::Image>();
    fill->SetColor(SOFT_RED);
    fill->SetCornerRadius(ACTION_HEIGHT / 2);
    engine::Button* button = MakeButton(*element, fill, 0.9f);
    button->onClick = std::move(onClick);

    // The icon and the label side by side, centred together.
    engine::Element* content = element->AddChild("Content");
    // Keeps the icon and label 28 clear of the pill's round ends.
    content->GetRectTransform().SetStretch(28, 0, 28, 0);
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row->SetSpacing(16);
    row->SetChildControlWidth(true);
    row->SetChildControlHeight(true);
    // Children take only the width they ask for, so the spare width stays outside the pair and the
    // centre alignment can hold them together.
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(true);
    engine::Element* iconHolder = content->AddChild("IconHolder");
    // The row's layout sets its children's widths, and the holder has no content that would ask
    // for one, so it states the icon's 48 itself. The icon fills the holder, and its preserved
    // aspect stops it from stretching to the pill's height.
    auto* iconLayout = iconHolder->AddComponent<engine::LayoutElement>();
    iconLayout->SetPreferredWidth(48);
    AddIcon(*iconHolder, icon, GAME_COLOR, 0);
    engine::Text* label = AddCatalogueText(*content, "Label", labelKey, 40, engine::FontStyle::Bold,
                                           GAME_COLOR, engine::HorizontalAlign::Center);
    // Raises the smallest size to 24; AddCatalogueText would allow a size of 40 to shrink to 20.
    label->SetBestFit(true, 24);
    return button;
}

engine::Button* AddMainButton(engine::Element& parent, const std::string& name, const std::string& labelKey,
                              std::function<void()> onClick) {
    engine::Element* element = parent.AddChild(name);
    auto* fill = element->AddComponent<engine::Image>();
    fill->SetColor(GAME_COLOR);
    fill->SetCornerRadius(MAIN_BUTTON_HEIGHT / 2);
    fill->SetShadow({0.45f, 0.05f, 0.1f, 0.35f}, 26, {0, 8});
    engine::Button* button = MakeButton(*element, fill);
    button->onClick = std::move(onClick);
    engine::Text* label = AddCatalogueText(*element, "Label", labelKey, 60, engine::FontStyle::Display,
                                           engine::Color::White(), engine::HorizontalAlign::Center);
    label->GetElement()->GetRectTransform().SetStretch(40, 0, 40, 0);
    return button;
}

engine::Element* AddButtonRow(engine::Element& parent, const std::string& name) {
    engine::Element* row = parent.AddChild(name);
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(20);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    // Buttons stretch to fill the row, so a single button takes its full width, and no caller has
    // to set widths.
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(true);
    return row;
}

engine::Element* BuildFoot(engine::Element& column, std::function<void()> onContinue) {
    engine::Element* actions = AddButtonRow(column, "Actions");
    actions->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    // Measured up from the column's bottom, the row spans MARGIN + 298 to MARGIN + 178 and the
    // main pill MARGIN + 150 to MARGIN, which leaves the section gap of 28 between them.
    // FOOT_HEIGHT is the sum of these parts, so a change to one height moves the row with it.
    actions->GetRectTransform().SetOffsets({MARGIN, -FOOT_HEIGHT}, {-MARGIN, -FOOT_HEIGHT + ACTION_HEIGHT});
    engine::Button* next = AddMainButton(column, "ButtonContinue", "Continue", std::move(onContinue));
    next->GetElement()->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    next->GetElement()->GetRectTransform().SetOffsets({MARGIN, -MARGIN - MAIN_BUTTON_HEIGHT},
                                                      {-MARGIN, -MARGIN});
    return actions;
}

engine::Element* AddListRow(engine::Element& parent, const std::string& name, float height) {
    engine::Element* row = parent.AddChild(name);
    // The list's layout controls its children's heights, so the height is given as a preference
    // and not as a rectangle, which the layout would overwrite.
    row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
    return row;
}

SelectionSwitch AddSelectionSwitch(engine::Element& parent, const Icons& icons, float size) {
    SelectionSwitch result;
    engine::Element* element = parent.AddChild("Selected");
    element->GetRectTransform().SetFixed({0, 0.5f}, {28, 0}, {size, size}, {0, 0.5f});
    result.background = element->AddComponent<engine::Image>();
    // Half the side as corner radius turns the square into a circle.
    result.background->SetCornerRadius(size / 2);
    result.toggle = element->AddComponent<engine::Toggle>();
    engine::ColorBlock colors;
    colors.highlightedColor = engine::Color::White();
    colors.selectedColor = engine::Color::White();
    colors.pressedColor = {0.85f, 0.85f, 0.85f, 1};
    result.toggle->SetColors(colors);
    result.toggle->SetTargetGraphic(result.background);
    // An inset of a fifth on each side leaves the tick three fifths of the mark: at size 80 the
    // inset is 16 and the tick 48.
    engine::Image* tick = AddIcon(*element, icons.tick, engine::Color::White(), size * 0.2f);
    // As the toggle's graphic, the tick shows with the on state. The background is only the press
    // target here; its colour comes from the row's controller.
    result.toggle->SetGraphic(tick);
    return result;
}

}  // namespace zelvi::cardeditorslook
