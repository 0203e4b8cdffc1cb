/*
 * Builds the settings screen's element tree and keeps its card of languages fitted to the rows it
 * holds. Build places the parts once, top to bottom in a column, and connects them to the
 * InterfaceSettings component on the canvas, which the buttons call back. It creates no language
 * rows itself: the list's controller receives LanguageRowTemplate, which makes one row under a
 * given parent. LanguageCardFit, added last because it needs pointers to finished elements, then
 * recomputes the card and bottom row on layout from the rows present. Both placements share the
 * constants below, so a changed size must go through them.
 */
#include "game/setup/SettingsScene.h"

#include <algorithm>

#include "engine/render/Icons.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/InterfaceScene.h"
#include "game/core/LanguageToggleController.h"
#include "game/core/ZelviLanguageGroupController.h"
#include "game/setup/InterfaceSettings.h"
#include "game/setup/StartSceneLook.h"
#include "game/text/TextProvider.h"

namespace zelvi {

using namespace startlook;

namespace {

// Vertical offsets grow downward, measured from the column's top: header to 240, caption from 280,
// card from 380.
constexpr float SETTINGS_HEADER_HEIGHT = 240;
constexpr float SIDE_PADDING = 56;
constexpr float CAPTION_TOP = SETTINGS_HEADER_HEIGHT + 40;
constexpr float CARD_TOP = CAPTION_TOP + 100;
constexpr float ABOUT_HEIGHT = 150;
constexpr float ABOUT_BOTTOM = 70;
// Room kept free below the card when it is at its tallest: 70 under the bottom row, 150 for the
// row and a gap of 50, so 270.
constexpr float CARD_BOTTOM = ABOUT_BOTTOM + ABOUT_HEIGHT + 50;
constexpr float CARD_INSET = 20;
// The bottom row: the sound switch on the left, the about button on the
// right, of nearly equal width: the about text is the longer one in most
// languages ("Про застосунок", "このアプリについて"), and the switch's label
// is short ("Âm thanh" the longest).
constexpr float BOTTOM_ROW_WIDTH = 968;
// The two widths add up to 940 of the row's 968, which leaves a gap of 28 between the switch card
// and the button. Widening either one eats into that gap.
constexpr float SOUND_WIDTH = 490;
constexpr float ABOUT_WIDTH = 450;
constexpr float ABOUT_LABEL_INSET = 40;

// LanguageCardFit multiplies these two to predict the list's height, so the rows and the list's
// layout group must keep using the same values.
constexpr float ROW_HEIGHT = 124;
constexpr float ROW_SPACING = 6;
constexpr float MARK_SIZE = 64;
constexpr float MARK_RIGHT = 36;

// A square image whose corner radius is half its side, centred in the parent. It takes no
// raycasts, so a press on the mark is left to the row behind it.
engine::Image* AddCircle(engine::Element& parent, const char* name, float size, engine::Color color) {
    engine::Element* element = parent.AddChild(name);
    element->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = element->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetCornerRadius(size / 2);
    image->SetRaycastTarget(false);
    return image;
}

// The round mark at the right end of a row.
engine::Element* AddMarkHolder(engine::Element& row, const char* name) {
    engine::Element* holder = row.AddChild(name);
    holder->GetRectTransform().SetFixed({1, 0.5f}, {-MARK_RIGHT, 0}, {MARK_SIZE, MARK_SIZE}, {1, 0.5f});
    return holder;
}

// Builds one row: the toggle sits on the row itself with the white background as its target, and
// LanguageToggleController is given the toggle, the label and the label's button. The row sets
// neither its text nor a toggle group.
engine::Element* BuildLanguageRow(engine::Element& parent) {
    engine::Element* row = parent.AddChild("LanguageRow");
    row->GetRectTransform().SetSizeDelta({COLUMN_WIDTH - 2 * SIDE_PADDING - 2 * CARD_INSET, ROW_HEIGHT});
    auto* size = row->AddComponent<engine::LayoutElement>();
    // The height is given to the layout group as a preference as well as in the size above,
    // because the list's fitter sizes itself from preferred heights.
    size->SetPreferredHeight(ROW_HEIGHT);
    auto* background = row->AddComponent<engine::Image>();
    background->SetColor(engine::Color::White());
    background->SetCornerRadius(32);
    auto* toggle = row->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(background);

    // Drawn in this order: the empty ring, then (while on) the highlight
    // that covers it with the filled mark, then the label.
    engine::Element* ring = AddMarkHolder(*row, "Ring");
    // The ring is two discs: a translucent one of 64 under a white one of 54, leaving an edge 5
    // wide. The inner disc has to match the row's background to look hollow.
    AddCircle(*ring, "RingOuter", MARK_SIZE, {0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 0.28f});
    AddCircle(*ring, "RingInner", MARK_SIZE - 10, engine::Color::White());

    engine::Element* selected = row->AddChild("Selected");
    selected->GetRectTransform().SetStretch();
    auto* highlight = selected->AddComponent<engine::Image>();
    highlight->SetColor(SOFT_PINK);
    highlight->SetCornerRadius(32);
    highlight->SetRaycastTarget(false);
    // The highlight's element is stretched over the whole row, so the same holder placement inside
    // it lands exactly on the ring.
    engine::Element* check = AddMarkHolder(*selected, "Check");
    AddCircle(*check, "CheckFill", MARK_SIZE, GAME_COLOR);
    AddIcon(*check, "CheckTick", engine::icons::TICK, engine::Color::White(), 40);
    toggle->SetGraphic(highlight);

    engine::Element* labelElement = row->AddChild("Label");
    // The right inset is 36 + 64 + 28 = 128, so a long language name stops 28 short of the round
    // mark.
    labelElement->GetRectTransform().SetStretch(40, 0, MARK_RIGHT + MARK_SIZE + 28, 0);
    auto* label = labelElement->AddComponent<engine::Text>();
    label->SetFontSize(50);
    label->SetColor(LABEL_COLOR);
    label->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    label->SetWrap(false);
    label->SetBestFit(true, 30);
    // The label's own press turns the row on; its text is the target.
    label->SetRaycastTarget(true);
    auto* labelButton = labelElement->AddComponent<engine::Button>();

    auto* controller = row->AddComponent<LanguageToggleController>();
    controller->toggle = toggle;
    controller->textLabel = label;
    controller->buttonLabel = labelButton;
    return row;
}

// The language card is as tall as its rows (up to the room there is, where
// the list scrolls) and the about button sits right under it, so a tall
// window shows one block and no empty card.
class LanguageCardFit : public engine::Component {
public:
    // Elements owned by the scene tree, set by Build after this component is added. The card,
    // sound and about elements must be children of the column that holds this component, since
    // their offsets are computed from its height.
    engine::Element* card = nullptr;
    engine::Element* list = nullptr;
    engine::Element* about = nullptr;
    engine::Element* sound = nullptr;

    void OnLayout() override {
        // A layout pass may come before all four pointers are set; the placements made by Build
        // then stay as they are.
        if (!card || !list || !about || !sound) return;
        int rows = 0;
        // Inactive rows are left out, so hiding a row also shortens the card.
        for (const auto& child : list->GetChildren())
            if (child->IsActiveSelf()) ++rows;
        const float room = GetElement()->GetRectTransform().GetLocalRect().h - CARD_TOP - CARD_BOTTOM;
        // Three rows want 3 * 124 + 2 * 6 + 2 * 20 = 424. With no rows yet the card takes all the
        // room, which also avoids counting a negative number of gaps.
        const float wanted = rows > 0 ? rows * ROW_HEIGHT + (rows - 1) * ROW_SPACING + 2 * CARD_INSET : room;
        // In a column 1920 high the room is 1920 - 380 - 270 = 1270, so ten rows, wanting 1334,
        // are cut to 1270 and the list scrolls. The lower bound keeps a very short window from
        // giving the card a negative height.
        const float height = std::max(0.0f, std::min(wanted, room));
        // Build stretched the card between top and bottom; anchoring both edges to the top lets
        // the height be set directly.
        card->GetRectTransform().SetAnchors({0, 0}, {1, 0});
        card->GetRectTransform().SetOffsets({SIDE_PADDING, CARD_TOP}, {-SIDE_PADDING, CARD_TOP + height});
        // This comes to 50 below the card's lower edge. When the card fills its room in a column
        // 1920 high, the row starts at 1700 and ends at 1850, the same 70 above the bottom that
        // Build gave it.
        const float rowTop = CARD_TOP + height + CARD_BOTTOM - ABOUT_BOTTOM - ABOUT_HEIGHT;
        sound->GetRectTransform().SetFixed({0.5f, 0}, {-BOTTOM_ROW_WIDTH / 2, rowTop},
                                           {SOUND_WIDTH, ABOUT_HEIGHT}, {0, 0});
        about->GetRectTransform().SetFixed({0.5f, 0}, {BOTTOM_ROW_WIDTH / 2, rowTop},
                                           {ABOUT_WIDTH, ABOUT_HEIGHT}, {1, 0});
    }
};

// The sound switch: a card with its label and a sliding switch that is
// grey with the knob on the left when off, in the game's colour with the
// knob on the right when on. The whole card toggles it.
engine::Toggle* BuildSoundRow(engine::Element& column) {
    engine::Element* row = column.AddChild("SoundRow");
    row->GetRectTransform().SetFixed({0.5f, 1}, {-BOTTOM_ROW_WIDTH / 2, -ABOUT_BOTTOM},
                                     {SOUND_WIDTH, ABOUT_HEIGHT}, {0, 1});
    auto* background = row->AddComponent<engine::Image>();
    background->SetColor(engine::Color::White());
    background->SetCornerRadius(ABOUT_HEIGHT / 2);
    background->SetShadow(SHADOW_COLOR, 24, {0, 8});
    auto* toggle = row->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(background);

    constexpr float TRACK_W = 132, TRACK_H = 72, KNOB = 56, RIGHT = 40;
    // Makes one complete picture of the switch, track and knob, for a fixed state. Nothing slides:
    // the two states are separate pictures in the same place.
    auto addSwitch = [&](engine::Element& parent, const char* name, engine::Color track, bool knobRight) {
        engine::Element* holder = parent.AddChild(name);
        holder->GetRectTransform().SetFixed({1, 0.5f}, {-RIGHT, 0}, {TRACK_W, TRACK_H}, {1, 0.5f});
        auto* trackImage = holder->AddComponent<engine::Image>();
        trackImage->SetColor(track);
        trackImage->SetCornerRadius(TRACK_H / 2);
        trackImage->SetRaycastTarget(false);
        engine::Element* knob = holder->AddChild("Knob");
        // With a track of 72 and a knob of 56 the inset is 8, the same above, below and at the end
        // where the knob rests.
        const float inset = (TRACK_H - KNOB) / 2;
        knob->GetRectTransform().SetFixed({knobRight ? 1.0f : 0.0f, 0.5f}, {knobRight ? -inset : inset, 0},
                                          {KNOB, KNOB}, {knobRight ? 1.0f : 0.0f, 0.5f});
        auto* knobImage = knob->AddComponent<engine::Image>();
        knobImage->SetColor(engine::Color::White());
        knobImage->SetCornerRadius(KNOB / 2);
        knobImage->SetRaycastTarget(false);
        return trackImage;
    };
    addSwitch(*row, "SwitchOff", {0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 0.28f}, false);
    // Only the "on" picture is handed to the toggle as its graphic. It is added after the "off"
    // one, so it is drawn over it, and the "off" one stays in place underneath.
    toggle->SetGraphic(addSwitch(*row, "SwitchOn", GAME_COLOR, true));

    engine::Element* labelElement = row->AddChild("Label");
    // Insets of 44 on the left and 40 + 132 + 24 = 196 on the right leave 250 of the card's 490
    // for the text.
    labelElement->GetRectTransform().SetStretch(44, 0, RIGHT + TRACK_W + 24, 0);
    auto* label = labelElement->AddComponent<engine::Text>();
    label->SetFontSize(54);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetColor(LABEL_COLOR);
    label->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    label->SetWrap(false);
    label->SetBestFit(true, 30);
    // Unlike a language row's label, this one takes no raycasts, so a press on the text goes to
    // the card's own toggle.
    label->SetRaycastTarget(false);
    look::KeepInLanguage(label, "SettingsSound");
    return toggle;
}

}  // namespace

engine::Template SettingsScene::LanguageRowTemplate() {
    return [](engine::Element& parent) { return BuildLanguageRow(parent); };
}

void SettingsScene::Build(engine::Scene& scene) {
    ScreenFrame frame = BuildScreenFrame(scene, PAGE_COLOR);
    engine::Element* canvasElement = frame.canvas->GetElement();
    auto* screen = canvasElement->AddComponent<InterfaceSettings>();
    screen->SetMainCanvas(frame.canvas);

    // The header band runs edge to edge, behind the safe area.
    engine::Element* band = canvasElement->AddChild("HeaderBand");
    // It is added after the safe area panel, so it has to be moved to the front of the sibling
    // order to be drawn behind the title and the back button.
    band->SetAsFirstSibling();
    band->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    // The top edge lies 200 above the canvas, so the colour continues past the upper edge.
    band->GetRectTransform().SetOffsets({0, -200}, {0, SETTINGS_HEADER_HEIGHT});
    auto* bandImage = band->AddComponent<engine::Image>();
    bandImage->SetColor(GAME_COLOR);
    bandImage->SetRaycastTarget(false);

    engine::Element* column = AddColumn(*frame.safeAreaPanel, "Column");

    engine::Text* title = look::AddText(
        *column, "Title", {.size = 76, .font = engine::FontStyle::Display, .color = engine::Color::White()});
    title->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    title->GetElement()->GetRectTransform().SetOffsets(
        {look::HEADER_TITLE_INSET, 40}, {-look::HEADER_TITLE_INSET, SETTINGS_HEADER_HEIGHT - 20});
    title->SetWrap(false);
    title->SetBestFit(true, 40);
    look::KeepInLanguage(title, "SettingsTitle");

    // The centre height is (240 + 20) / 2 = 130, the middle of the title's box, which runs from 40
    // to 220.
    engine::Button* back = look::AddBackButton(*column, (SETTINGS_HEADER_HEIGHT + 20) / 2);
    // The callback keeps a plain pointer to the screen component, so that component must live as
    // long as the button can be pressed.
    back->onClick = [screen] { screen->ClickBack(); };

    engine::Text* caption = look::AddText(*column, "LanguageCaption",
                                          {.size = 46,
                                           .font = engine::FontStyle::Bold,
                                           .color = MUTED_LABEL_COLOR,
                                           .align = engine::HorizontalAlign::Left});
    caption->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    caption->GetElement()->GetRectTransform().SetOffsets({SIDE_PADDING + 24, CAPTION_TOP},
                                                         {-SIDE_PADDING, CAPTION_TOP + 80});
    caption->SetWrap(false);
    caption->SetBestFit(true, 28);
    look::KeepInLanguage(caption, "SettingsLanguage");

    engine::Element* card = column->AddChild("LanguageCard");
    // A starting placement for the time before the first fit; LanguageCardFit replaces it.
    card->GetRectTransform().SetStretch(SIDE_PADDING, CARD_TOP, SIDE_PADDING, CARD_BOTTOM);
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->SetColor(engine::Color::White());
    cardImage->SetCornerRadius(48);
    cardImage->SetShadow(SHADOW_COLOR, 36, {0, 10});
    cardImage->SetRaycastTarget(false);

    // The list scrolls when a window is too short for every language.
    engine::Element* viewport = card->AddChild("LanguageScroll");
    viewport->GetRectTransform().SetStretch(CARD_INSET, CARD_INSET, CARD_INSET, CARD_INSET);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    engine::Element* list = viewport->AddChild("LanguageList");
    engine::RectTransform& listRt = list->GetRectTransform();
    listRt.SetAnchors({0, 0}, {1, 0});
    // The pivot is on the top edge, so the list grows downward from the viewport's top as rows are
    // added. The height of 100 below is only a start, since the fitter sets it from the rows.
    listRt.SetPivot({0.5f, 0});
    listRt.SetOffsets({0, 0}, {0, 100});
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(ROW_SPACING);
    auto* fitter = list->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(list);
    auto* toggleGroup = list->AddComponent<engine::ToggleGroup>();
    auto* languages = list->AddComponent<ZelviLanguageGroupController>();
    languages->toggleGroup = toggleGroup;
    languages->languageToggleTemplate = LanguageRowTemplate();
    screen->languageGroupController = languages;

    look::ButtonLook aboutLook = startlook::PillLook(engine::Color::White(), GAME_COLOR, 54);
    aboutLook.labelInset = ABOUT_LABEL_INSET;
    engine::Button* about = look::AddCatalogueButton(*column, "ButtonAbout", "AboutTitle", aboutLook);
    // Right edge at 484 from the centre, left edge at 34; the sound card ends at 6.
    // LanguageCardFit later moves both cards but keeps these horizontal positions.
    about->GetElement()->GetRectTransform().SetFixed({0.5f, 1}, {BOTTOM_ROW_WIDTH / 2, -ABOUT_BOTTOM},
                                                     {ABOUT_WIDTH, ABOUT_HEIGHT}, {1, 1});
    // Relies on the catalogue button having its Image on the button's own element.
    about->GetElement()->GetComponent<engine::Image>()->SetShadow(SHADOW_COLOR, 24, {0, 8});
    about->onClick = [screen] { screen->ClickAbout(); };

    // Must be set before the fit below, which reads the sound row's element back through this
    // pointer.
    screen->soundToggle = BuildSoundRow(*column);

    auto* fit = column->AddComponent<LanguageCardFit>();
    fit->sound = screen->soundToggle->GetElement();
    fit->card = card;
    fit->list = list;
    fit->about = about->GetElement();
}

}  // namespace zelvi
