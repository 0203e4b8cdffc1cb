/*
 * Builds the element tree of the match configuration screen in code and wires it to one
 * InterfaceMatchConfig on the canvas. Build adds that component first; the helpers then hang the
 * header, list, cards and buttons in place, store the elements the screen needs in its fields and
 * bind the clicks to its methods. Player rows and the add button are not made here but handed over
 * as templates, which the screen calls when it needs one. In this layout y 0 is the top edge and
 * offsets grow downwards, so whatever is anchored to the bottom has negative offsets.
 */
#include "game/setup/MatchConfigScene.h"

#include <memory>
#include <string>

#include "engine/render/Icons.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/InterfaceScene.h"
#include "game/look/Look.h"
#include "game/match/ListEdgeFades.h"
#include "game/match/MarkOutline.h"
#include "game/setup/ColorChooser.h"
#include "game/setup/InterfaceMatchConfig.h"
#include "game/text/TextProvider.h"

namespace zelvi {

namespace {

using look::BACKDROP_COLOR;
using look::CARD_RADIUS;
using look::COLUMN_WIDTH;
using look::DIM_COLOR;
using look::FIELD_COLOR;
using look::HEADER_HEIGHT;
using look::MARGIN;
using look::MUTED_COLOR;
using look::SOFT_RED;

// Channels are bytes over 255: 0xE3 is 227, and 227 / 255 is about 0.89, a light grey.
constexpr engine::Color TRACK_COLOR{0xE3 / 255.0f, 0xE1 / 255.0f, 0xE6 / 255.0f, 1.0f};
constexpr engine::Color CARD_SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.10f};

// The row is taller than the controls centred in it: the 100 swatch leaves 25 free above and
// below, the 120 delete button 15. A larger control needs a higher row.
constexpr float PLAYER_ROW_HEIGHT = 150;
constexpr float ROW_GAP = 22;
constexpr float SWATCH_SIZE = 100;
constexpr float ICON_BUTTON = 120;
constexpr float ADD_HEIGHT = 130;

// Heights of the blocks below the player list. Build adds them up from the bottom edge, so raising
// one of them shortens the list and moves nothing off the screen's foot.
constexpr float PLAY_HEIGHT = 160;
constexpr float CARDS_HEIGHT = 170;
constexpr float ROUNDS_HEIGHT = 330;
constexpr float SECTION_GAP = 32;
constexpr float PLAYERS_TITLE_HEIGHT = 90;
// The player list's window starts this far below the caption, and rows
// scrolled past either edge fade out over FADE_HEIGHT, so a row cut by the
// edge reads as part of a scrolled list rather than as a row under the
// caption.
constexpr float LIST_TOP_GAP = 14;
// Must stay the height of a fade only: the window itself is placed by LIST_TOP_GAP, and the fades
// lie over its edges.
constexpr float FADE_HEIGHT = 56;

// Sets the handle's width and corner radius, and also how far the slider is drawn in at both ends.
constexpr float SLIDER_HANDLE = 76;
// The smallest area a finger can hit reliably: 48 dp, 3 px each on the
// 1080 px wide reference screen. Small controls keep their look and get an
// invisible area this large around them.
constexpr float TOUCH_TARGET = 144;
// Bounds of the rounds slider. With whole numbers switched on it can stand on 1, 2 and so on up to
// 10, so a match of no rounds cannot be chosen.
constexpr int MIN_ROUNDS = 1;
constexpr int MAX_ROUNDS = 10;

// The icons drawn on this screen, rasterised once per build of the screen.
struct Icons {
    // The pixel sizes are larger than the icons are laid out, which leaves detail for screens
    // wider than the reference: the trash shows at 120 - 2 * 32 = 56, the pencil at 46 - 2 * 10 =
    // 26.
    std::shared_ptr<engine::Sprite> trash = engine::Sprite::FromEmbedded(engine::icons::TRASH, 128, 128);
    std::shared_ptr<engine::Sprite> plus = engine::Sprite::FromEmbedded(engine::icons::PLUS, 128, 128);
    std::shared_ptr<engine::Sprite> pencil = engine::Sprite::FromEmbedded(engine::icons::PENCIL, 96, 96);
};

// Lays the sprite over the whole parent, less `inset` on each side. The parent therefore decides
// the icon's size, and the aspect ratio is kept when that area is not square.
engine::Image* AddSpriteIcon(engine::Element& parent, const std::shared_ptr<engine::Sprite>& sprite,
                             engine::Color color, float inset) {
    engine::Element* icon = parent.AddChild("Icon");
    icon->GetRectTransform().SetStretch(inset, inset, inset, inset);
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    image->SetColor(color);
    // The icon is decoration on top of a button, so it leaves the touch to the element under it.
    image->SetRaycastTarget(false);
    return image;
}

// Makes `element` a button that tints `target` while it is hovered or pressed; with a null target
// nothing is tinted. A lower pressedShade gives a darker press; the pale pills use 0.9 for a
// gentler one. The click handler is left to the caller.
engine::Button* MakeButton(engine::Element& element, engine::Image* target, float pressedShade = 0.85f) {
    auto* button = element.AddComponent<engine::Button>();
    engine::ColorBlock colors;
    colors.highlightedColor = {0.96f, 0.96f, 0.96f, 1};
    colors.selectedColor = engine::Color::White();
    colors.pressedColor = {pressedShade, pressedShade, pressedShade, 1};
    button->SetColors(colors);
    button->SetTargetGraphic(target);
    return button;
}

// A white rounded card with a soft shadow.
engine::Image* AddCardLook(engine::Element& element) {
    // The image comes back as a raycast target. The callers switch that off, since a card is a
    // background and the controls on it take their own touches.
    auto* image = element.AddComponent<engine::Image>();
    image->SetColor(engine::Color::White());
    image->SetCornerRadius(CARD_RADIUS);
    image->SetShadow(CARD_SHADOW_COLOR, 24, {0, 6});
    return image;
}

// One player: the colour swatch (which opens the chooser), the name field
// and the delete button.
engine::Element* BuildPlayerRow(engine::Element& parent, const Icons& icons) {
    // No handlers are bound here, because a row does not know its index; that is left to the
    // screen. The screen looks up the parts of a row by child name (FindRowChild), so a child
    // renamed here must be renamed there too.
    engine::Element* row = parent.AddChild("PlayerRow");
    // The list's layout group sets the heights of its children and does not stretch them, so the
    // row's height has to come from this preferred height.
    row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(PLAYER_ROW_HEIGHT);
    AddCardLook(*row)->SetRaycastTarget(false);

    engine::Element* color = row->AddChild("Colour");
    // The arguments are anchor, position, size and pivot: the swatch's left edge sits 28 inside
    // the row, and it is centred vertically.
    color->GetRectTransform().SetFixed({0, 0.5f}, {28, 0}, {SWATCH_SIZE, SWATCH_SIZE}, {0, 0.5f});
    auto* swatch = color->AddComponent<engine::Image>();
    // A radius of half the size makes the square a circle. No colour is set, as it belongs to the
    // player and not to the template.
    swatch->SetCornerRadius(SWATCH_SIZE / 2);
    MakeButton(*color, nullptr);
    // A light player colour gets a ring in a darker shade, so it shows on
    // the white row.
    AddMarkOutline(*color, engine::Color::White(), 5);
    // A small white badge with a pencil tells the swatch can be changed; it
    // reads on every palette colour. The swatch keeps its own colour, so the
    // button tints nothing.
    engine::Element* badge = color->AddChild("Badge");
    // Anchored to the swatch's lower right corner and pushed 6 beyond it, so the badge overlaps
    // the edge and leaves most of the colour visible.
    badge->GetRectTransform().SetFixed({1, 1}, {6, 6}, {46, 46}, {1, 1});
    auto* badgeImage = badge->AddComponent<engine::Image>();
    badgeImage->SetCornerRadius(23);
    badgeImage->SetShadow({0, 0, 0, 0.25f}, 6, {0, 2});
    badgeImage->SetRaycastTarget(false);
    AddSpriteIcon(*badge, icons.pencil, LABEL_COLOR, 10);

    // The field fills what the two buttons leave. It starts at 28 + 100 + 28 = 156 and ends 120 +
    // 12 = 132 before the right edge, exactly where the delete button begins. Changing the swatch
    // or button position means changing these sums.
    constexpr float fieldLeft = 28 + SWATCH_SIZE + 28;
    constexpr float fieldRight = ICON_BUTTON + 12;
    engine::InputField* field =
        look::AddTextField(*row, "InputField", "MatchConfigPlayerPlaceholder", 50, FIELD_COLOR);
    field->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 1});
    field->GetElement()->GetRectTransform().SetOffsets({fieldLeft, 22}, {-fieldRight, -22});

    engine::Element* remove = row->AddChild("Delete");
    remove->GetRectTransform().SetFixed({1, 0.5f}, {-12, 0}, {ICON_BUTTON, ICON_BUTTON}, {1, 0.5f});
    auto* removeImage = remove->AddComponent<engine::Image>();
    // White on the white row, so the round shape shows only when a press tints it. The image also
    // gives the button its full 120 square to hit, around a much smaller icon.
    removeImage->SetColor(engine::Color::White());
    removeImage->SetCornerRadius(ICON_BUTTON / 2);
    MakeButton(*remove, removeImage);
    AddSpriteIcon(*remove, icons.trash, MUTED_COLOR, 32);
    return row;
}

// The add button: a soft pill in the game's colour after the last row.
engine::Element* BuildAddButton(engine::Element& parent, const Icons& icons) {
    // The root is what the list lays out, with its height as a preferred height; the button inside
    // just fills it.
    engine::Element* root = parent.AddChild("AddPlayer");
    root->AddComponent<engine::LayoutElement>()->SetPreferredHeight(ADD_HEIGHT);
    engine::Element* buttonElement = root->AddChild("Button");
    buttonElement->GetRectTransform().SetStretch();
    auto* fill = buttonElement->AddComponent<engine::Image>();
    fill->SetColor(SOFT_RED);
    fill->SetCornerRadius(ADD_HEIGHT / 2);
    MakeButton(*buttonElement, fill, 0.9f);

    // The plus and the label side by side, centred together.
    engine::Element* content = buttonElement->AddChild("Content");
    content->GetRectTransform().SetStretch(60, 0, 60, 0);
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row->SetSpacing(22);
    // The plus takes its preferred 56 and the label the width of its text, with 22 between them,
    // and the pair is centred. Forcing the children to expand in width would share out the spare
    // room and pull the two apart.
    row->SetChildControlWidth(true);
    row->SetChildControlHeight(true);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(true);
    engine::Element* plus = content->AddChild("Plus");
    // The height is forced to that of the pill, so this box is 56 by 130; the icon keeps its
    // aspect ratio and is not stretched to fit.
    plus->AddComponent<engine::LayoutElement>()->SetPreferredWidth(56);
    AddSpriteIcon(*plus, icons.plus, GAME_COLOR, 0);
    look::AddCatalogueText(
        *content, "Label", "MatchConfigAddPlayer",
        look::FormText(48, engine::FontStyle::Bold, GAME_COLOR, engine::HorizontalAlign::Center));
    return root;
}

// The header: the game's colour across the whole width, back and the
// title inside the column.
void BuildHeader(engine::Element& panel, InterfaceMatchConfig& screen) {
    engine::Element* header = panel.AddChild("Header");
    header->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    header->GetRectTransform().SetOffsets({0, 0}, {0, HEADER_HEIGHT});
    auto* fill = header->AddComponent<engine::Image>();
    fill->SetColor(GAME_COLOR);
    fill->SetShadow({0, 0, 0, 0.22f}, 20, {0, 4});

    engine::Element* column = header->AddChild("Column");
    column->GetRectTransform().SetAnchors({0.5f, 0}, {0.5f, 1});
    // A column of fixed width around the middle, the same as the one Build makes for the content,
    // so the header lines up with the cards on wide screens.
    column->GetRectTransform().SetOffsets({-COLUMN_WIDTH / 2, 0}, {COLUMN_WIDTH / 2, 0});

    engine::Button* backButton = look::AddBackButton(*column, HEADER_HEIGHT / 2);
    backButton->onClick = [&screen] { screen.ClickBack(); };

    engine::Text* title =
        look::AddCatalogueText(*column, "Title", "MatchConfigTitle",
                               look::FormText(70, engine::FontStyle::Display, engine::Color::White(),
                                              engine::HorizontalAlign::Center));
    look::PlaceHeaderTitle(*title, HEADER_HEIGHT);
}

// `bottom` is the height kept free for the blocks below. The list takes everything between the
// caption and that line, so it is the part that grows or shrinks with the screen.
void BuildPlayersList(engine::Element& column, InterfaceMatchConfig& screen, float bottom) {
    engine::Text* title = look::AddCatalogueText(column, "PlayersTitle", "MatchConfigPlayers",
                                                 look::FormText(44, engine::FontStyle::Bold, MUTED_COLOR));
    // The caption runs from 24 to 24 + 90 - 20 = 94 below the header. The list's window starts at
    // 90 + 14 = 104, which leaves 10 between them.
    title->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    title->GetElement()->GetRectTransform().SetOffsets(
        {MARGIN + 12, HEADER_HEIGHT + 24}, {-MARGIN, HEADER_HEIGHT + 24 + PLAYERS_TITLE_HEIGHT - 20});

    engine::Element* list = column.AddChild("PlayersList");
    list->GetRectTransform().SetStretch(0, HEADER_HEIGHT + PLAYERS_TITLE_HEIGHT + LIST_TOP_GAP, 0, bottom);
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);

    engine::Element* viewport = list->AddChild("Viewport");
    viewport->GetRectTransform().SetStretch();
    scroll->SetViewport(viewport);

    // Pinned to the top of the viewport with its pivot there, so the content grows downwards as
    // rows are added and the first row stays put. It starts with no height; the size fitter below
    // sets that from the rows.
    engine::Element* container = viewport->AddChild("Container");
    container->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    container->GetRectTransform().SetPivot({0.5f, 0});
    container->GetRectTransform().SetOffsets({0, 0}, {0, 0});
    auto* layout = container->AddComponent<engine::VerticalLayoutGroup>();
    // Room around the rows for their shadows, inside the mask.
    layout->SetPadding({MARGIN, MARGIN, 16, 40});
    layout->SetSpacing(ROW_GAP);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    // Without the fitter the content would keep its zero height and there would be nothing to
    // scroll. Two rows and the add button give 16 + 150 + 22 + 150 + 22 + 130 + 40 = 530.
    container->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(container);

    // The fades take the same colour as the frame's backdrop in Build; with any other they would
    // show as bands across the list.
    AddListEdgeFades(*list, viewport, container, BACKDROP_COLOR, FADE_HEIGHT);

    screen.scrollRect = scroll;
    screen.viewport = viewport;
    screen.container = container;
}

// Rounds: the title and the number, the slider, and what a round is.
void BuildRoundsCard(engine::Element& column, InterfaceMatchConfig& screen, float bottom) {
    engine::Element* card = column.AddChild("RoundsCard");
    card->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    // Anchored to the column's bottom edge: the card's lower side is `bottom` above it and its
    // upper side ROUNDS_HEIGHT higher.
    card->GetRectTransform().SetOffsets({MARGIN, -bottom - ROUNDS_HEIGHT}, {-MARGIN, -bottom});
    AddCardLook(*card)->SetRaycastTarget(false);

    engine::Text* title = look::AddCatalogueText(*card, "RoundsTitle", "MatchConfigRounds",
                                                 look::FormText(48, engine::FontStyle::Bold, LABEL_COLOR));
    title->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    // The title stops 200 before the right edge, where the number's box begins, so a long
    // translation cannot run into the number.
    title->GetElement()->GetRectTransform().SetOffsets({48, 30}, {-200, 110});

    engine::Text* number = look::AddText(
        *card, "NumRounds",
        look::FormText(76, engine::FontStyle::Display, GAME_COLOR, engine::HorizontalAlign::Right));
    number->GetElement()->GetRectTransform().SetAnchors({1, 0}, {1, 0});
    number->GetElement()->GetRectTransform().SetOffsets({-200, 24}, {-48, 116});
    screen.textNumRounds = number;

    engine::Element* sliderElement = card->AddChild("SliderRounds");
    sliderElement->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    // Drawn in by half a handle at each end, 48 + 38 = 86, because the handle's centre travels the
    // full width. At the lowest value its left side then stands at 48, in line with the title.
    sliderElement->GetRectTransform().SetOffsets({48 + SLIDER_HANDLE / 2, 126},
                                                 {-48 - SLIDER_HANDLE / 2, 206});
    auto* slider = sliderElement->AddComponent<engine::Slider>();
    slider->SetWholeNumbers(true);
    slider->SetMinValue(MIN_ROUNDS);
    slider->SetMaxValue(MAX_ROUNDS);
    engine::ColorBlock sliderColors;
    sliderColors.highlightedColor = engine::Color::White();
    sliderColors.selectedColor = engine::Color::White();
    sliderColors.pressedColor = {0.92f, 0.92f, 0.92f, 1};
    slider->SetColors(sliderColors);

    engine::Element* track = sliderElement->AddChild("Track");
    track->GetRectTransform().SetAnchors({0, 0.5f}, {1, 0.5f});
    track->GetRectTransform().SetOffsets({0, -9}, {0, 9});
    auto* trackImage = track->AddComponent<engine::Image>();
    trackImage->SetColor(TRACK_COLOR);
    trackImage->SetCornerRadius(9);
    trackImage->SetRaycastTarget(false);
    engine::Element* fill = track->AddChild("Fill");
    // Only the offsets are cleared here. How far the fill reaches along the track follows the
    // slider's value.
    fill->GetRectTransform().SetOffsets({0, 0}, {0, 0});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->SetColor(GAME_COLOR);
    fillImage->SetCornerRadius(9);
    fillImage->SetRaycastTarget(false);
    slider->SetFillRect(fill);

    engine::Element* handleArea = sliderElement->AddChild("HandleArea");
    handleArea->GetRectTransform().SetStretch();
    engine::Element* handle = handleArea->AddChild("Handle");
    // The slider is 206 - 126 = 80 high; taking 2 off at the top and bottom leaves 76, the same as
    // the width, so the half-size radius gives a circle.
    handle->GetRectTransform().SetOffsets({-SLIDER_HANDLE / 2, 2}, {SLIDER_HANDLE / 2, -2});
    auto* handleImage = handle->AddComponent<engine::Image>();
    handleImage->SetColor(engine::Color::White());
    handleImage->SetCornerRadius(SLIDER_HANDLE / 2);
    handleImage->SetShadow({0, 0, 0, 0.28f}, 12, {0, 3});
    // The handle sticks out of the slider at both ends; it takes the finger
    // there too and hands it to the slider.
    engine::Element* dot = handle->AddChild("Dot");
    // An inset of 22 on each side leaves a dot 76 - 44 = 32 across.
    dot->GetRectTransform().SetStretch(22, 22, 22, 22);
    auto* dotImage = dot->AddComponent<engine::Image>();
    dotImage->SetColor(GAME_COLOR);
    dotImage->SetCornerRadius(20);
    dotImage->SetRaycastTarget(false);
    // The handle is smaller than a fingertip; a clear square around it
    // takes the touch and hands it to the slider.
    engine::Element* handleHit = handle->AddChild("HandleHitArea");
    handleHit->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {TOUCH_TARGET, TOUCH_TARGET}, {0.5f, 0.5f});
    // Clear, but still an image: it is what the touch hits. It reaches (144 - 76) / 2 = 34 beyond
    // the handle on every side.
    handleHit->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
    slider->SetHandleRect(handle);
    slider->SetTargetGraphic(handleImage);
    // Bound after the range is set, so a change of value caused by setting the range does not
    // reach the screen while its sliderRounds is still null.
    slider->onValueChanged = [&screen](float) { screen.OnSliderRoundsChanged(); };
    screen.sliderRounds = slider;

    engine::Text* description =
        look::AddCatalogueText(*card, "RoundsDescription", "MatchConfigRoundsDescription",
                               look::FormText(36, engine::FontStyle::Regular, MUTED_COLOR));
    description->SetWrap(true);
    // The text wraps in a box 330 - 216 - 24 = 90 high. A longer translation shrinks from 36 down
    // to 24 at the least to fit.
    description->SetBestFit(true, 24);
    description->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 1});
    description->GetElement()->GetRectTransform().SetOffsets({48, 216}, {-48, -24});
}

// Cards: how many are selected for play, and the way to the card groups.
void BuildCardsCard(engine::Element& column, InterfaceMatchConfig& screen, float bottom) {
    engine::Element* card = column.AddChild("CardsCard");
    card->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    card->GetRectTransform().SetOffsets({MARGIN, -bottom - CARDS_HEIGHT}, {-MARGIN, -bottom});
    AddCardLook(*card)->SetRaycastTarget(false);

    engine::Text* title = look::AddCatalogueText(*card, "CardsTitle", "MatchConfigCards",
                                                 look::FormText(36, engine::FontStyle::Bold, MUTED_COLOR));
    title->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    // Both texts of this card end 330 before the right edge. The button takes up 36 + 270 = 306
    // there, which leaves a gap of 24.
    title->GetElement()->GetRectTransform().SetOffsets({48, 24}, {-330, 80});

    engine::Text* count =
        look::AddText(*card, "NumSelectedCards", look::FormText(46, engine::FontStyle::Regular, LABEL_COLOR));
    count->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    count->GetElement()->GetRectTransform().SetOffsets({48, 78}, {-330, 146});
    screen.textNumSelectedCards = count;

    // The pill is drawn 110 high; the button itself, a clear area around
    // it, is a full touch target tall.
    engine::Element* change = card->AddChild("ButtonEditCards");
    change->GetRectTransform().SetFixed({1, 0.5f}, {-36, 0}, {270, TOUCH_TARGET}, {1, 0.5f});
    change->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
    engine::Element* pill = change->AddChild("Pill");
    pill->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {270, 110}, {0.5f, 0.5f});
    auto* changeImage = pill->AddComponent<engine::Image>();
    changeImage->SetColor(SOFT_RED);
    changeImage->SetCornerRadius(55);
    changeImage->SetRaycastTarget(false);
    // The touch lands on the clear area while the tint goes to the pill, so the press shows on the
    // part that can be seen.
    MakeButton(*change, changeImage, 0.9f)->onClick = [&screen] { screen.OnClickEditCards(); };
    engine::Text* label = look::AddCatalogueText(
        *change, "Label", "MatchConfigCardsChange",
        look::FormText(44, engine::FontStyle::Bold, GAME_COLOR, engine::HorizontalAlign::Center));
    // The label is a child of the button and not of the pill; added after the pill, it is drawn
    // over it.
    label->GetElement()->GetRectTransform().SetStretch(20, 0, 20, 0);
}

void BuildPlayButton(engine::Element& column, InterfaceMatchConfig& screen) {
    engine::Element* play = column.AddChild("ButtonPlay");
    play->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    // The lowest block of the column, MARGIN above its bottom edge; the positions of the others in
    // Build start from its top.
    play->GetRectTransform().SetOffsets({MARGIN, -MARGIN - PLAY_HEIGHT}, {-MARGIN, -MARGIN});
    auto* fill = play->AddComponent<engine::Image>();
    fill->SetColor(GAME_COLOR);
    fill->SetCornerRadius(PLAY_HEIGHT / 2);
    fill->SetShadow({0.45f, 0.05f, 0.1f, 0.35f}, 26, {0, 8});
    // The button does not follow the state of the rows: the players are checked when ClickOk runs,
    // not while they are being typed.
    MakeButton(*play, fill)->onClick = [&screen] { screen.ClickOk(); };
    engine::Text* label =
        look::AddCatalogueText(*play, "Label", "StartPlay",
                               look::FormText(66, engine::FontStyle::Display, engine::Color::White(),
                                              engine::HorizontalAlign::Center));
    label->GetElement()->GetRectTransform().SetStretch(40, 0, 40, 0);
}

}  // namespace

// Order matters here: the screen component comes before the helpers that fill its fields, and the
// overlays come last so that they cover everything else.
void MatchConfigScene::Build(engine::Scene& scene) {
    ScreenFrame frame = BuildScreenFrame(scene, BACKDROP_COLOR);
    engine::Element* canvasElement = frame.canvas->GetElement();
    // On the canvas itself, so the screen hears the back key before the
    // overlays below it do.
    auto* screen = canvasElement->AddComponent<InterfaceMatchConfig>();
    screen->SetMainCanvas(frame.canvas);
    screen->canvas = canvasElement;

    // Shared, because both templates are called after Build has returned. Each holds its own
    // reference, so the sprites last as long as either template does and are not rasterised again
    // for every row.
    auto icons = std::make_shared<Icons>();
    BuildHeader(*frame.safeAreaPanel, *screen);

    engine::Element* column = frame.safeAreaPanel->AddChild("Column");
    column->GetRectTransform().SetAnchors({0.5f, 0}, {0.5f, 1});
    column->GetRectTransform().SetOffsets({-COLUMN_WIDTH / 2, 0}, {COLUMN_WIDTH / 2, 0});
    // The header's shadow falls over the column, so the header is drawn
    // after it.
    frame.safeAreaPanel->FindChild("Header")->SetAsLastSibling();

    // Each value is the distance from the bottom edge at which the next block up begins, gap
    // included: MARGIN + 192 for the cards, MARGIN + 394 for the rounds and MARGIN + 756 for the
    // end of the list. A new block needs its own step in this chain.
    const float playTop = MARGIN + PLAY_HEIGHT + SECTION_GAP;
    const float cardsTop = playTop + CARDS_HEIGHT + SECTION_GAP;
    const float roundsTop = cardsTop + ROUNDS_HEIGHT + SECTION_GAP;
    BuildPlayersList(*column, *screen, roundsTop);
    BuildRoundsCard(*column, *screen, cardsTop);
    BuildCardsCard(*column, *screen, playTop);
    BuildPlayButton(*column, *screen);

    // The icons are captured by value, as a shared pointer; a reference to the local would dangle
    // by the time the first row is made.
    screen->inputWrapperTemplate = [icons](engine::Element& parent) {
        return BuildPlayerRow(parent, *icons);
    };
    screen->addButtonTemplate = [icons](engine::Element& parent) { return BuildAddButton(parent, *icons); };

    // The overlay layer: the dimming background, then each chooser above it.
    engine::Element* overlays = canvasElement->AddChild("Overlays");
    // A child of the canvas and not of the safe area panel, so the dimming also covers the margins
    // outside the safe area.
    overlays->GetRectTransform().SetStretch();
    engine::Element* background = overlays->AddChild("OverlayBackground");
    background->GetRectTransform().SetStretch();
    // The image stays a raycast target, so while it is shown it also keeps touches from the
    // controls behind it.
    background->AddComponent<engine::Image>()->SetColor(DIM_COLOR);
    // Starts hidden; left active it would dim and block the screen before a chooser is opened.
    background->SetActive(false);
    screen->transformParentOverlays = overlays;
    screen->overlayBackground = background;
    screen->colorChooserTemplate = ColorChooserTemplate();
    screen->fontTitleOverlayChooseColor = engine::FontStyle::Display;
}

}  // namespace zelvi
