#include "game/match/GameScene.h"
#include "game/look/Look.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Icons.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/InterfaceScene.h"
#include "game/match/CardController.h"
#include "game/match/InterfaceGame.h"
#include "game/match/ListEdgeFades.h"
#include "game/match/MatchManager.h"
#include "game/match/MenuOverlayController.h"
#include "game/match/NextPlayerOverlayController.h"
#include "game/match/OverlayScoreController.h"
#include "game/match/ReadableColor.h"
#include "game/match/TripResultController.h"
#include "game/model/Card.h"
#include "game/text/TextProvider.h"

namespace zelvi {

namespace {

constexpr engine::Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

constexpr engine::Color MUTED_COLOR = Hex(0x8A8587);
constexpr engine::Color BACKGROUND = Hex(0xF3EFF0);
constexpr engine::Color CHOICE_FILL = Hex(0xF1EDEE);
constexpr engine::Color CHOICE_HOVER = Hex(0xE7E1E3);
constexpr engine::Color SOFT_FILL = Hex(0xF4E6E8);
constexpr engine::Color DIM_COLOR{0, 0, 0, 0.6f};
constexpr engine::Color SHADOW{0, 0, 0, 0.16f};
constexpr engine::Color ROUND_WHITE{1, 1, 1, 0.2f};
constexpr engine::Color OK_COLOR = Hex(0x1E9E5A);
constexpr engine::Color WRONG_COLOR = Hex(0xD8433F);
constexpr engine::Color TROPHY_COLOR = Hex(0xE9A800);

constexpr float HEADER_HEIGHT = 230;
constexpr float MARGIN = 44;
constexpr float CARD_WIDTH = 992;
constexpr float CARD_RADIUS = 56;
// The question card grows no taller than this; on taller screens it is
// centred, as tall as on a phone.
constexpr float MAX_CARD_HEIGHT = 1720;
constexpr float BUTTON_HEIGHT = 150;
constexpr float CHOICE_HEIGHT = 148;
constexpr float CHOICE_GAP = 26;
constexpr float ROUND_BUTTON = 128;
// Rows scrolled past the edges of a list fade out over this height.
constexpr float LIST_FADE = 48;
constexpr int ICON_PIXELS = 144;

engine::Text* AddText(engine::Element& parent, const std::string& name, int size, engine::FontStyle font,
                      engine::Color colour, engine::HorizontalAlign h = engine::HorizontalAlign::Center,
                      engine::VerticalAlign v = engine::VerticalAlign::Middle) {
    engine::Element* e = parent.AddChild(name);
    auto* text = e->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetFontStyle(font);
    text->SetColor(colour);
    text->SetAlignment(h, v);
    text->SetWrap(true);
    text->SetBestFit(true, std::max(20, size / 2));
    text->SetRaycastTarget(false);
    return text;
}

// A label whose text comes from the catalogue.
engine::Text* AddKeyText(engine::Element& parent, const std::string& name, const std::string& key, int size,
                         engine::FontStyle font, engine::Color colour) {
    engine::Text* text = AddText(parent, name, size, font, colour);
    text->SetText(TextProvider::GetText(key));
    text->GetElement()->AddComponent<TextProvider>(key);
    return text;
}

engine::Image* AddImage(engine::Element& e, engine::Color colour, float radius = 0) {
    auto* image = e.AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetCornerRadius(radius);
    return image;
}

// A white rounded card with a soft shadow.
engine::Element* AddCard(engine::Element& parent, const std::string& name) {
    engine::Element* card = parent.AddChild(name);
    engine::Image* image = AddImage(*card, engine::Color::White(), CARD_RADIUS);
    image->SetShadow(SHADOW, 36, {0, 10});
    return card;
}

// A pill button with a centred label; the button tints the white image.
engine::Button* AddPillButton(engine::Element& parent, const std::string& name, const std::string& key,
                              engine::Color fill, engine::Color labelColour) {
    engine::Element* e = parent.AddChild(name);
    engine::Image* image = AddImage(*e, engine::Color::White(), BUTTON_HEIGHT / 2);
    auto* button = e->AddComponent<engine::Button>();
    engine::ColorBlock colours;
    colours.normalColor = fill;
    colours.highlightedColor = fill * 0.94f;
    colours.highlightedColor.a = fill.a;
    colours.pressedColor = fill * 0.82f;
    colours.pressedColor.a = fill.a;
    colours.selectedColor = fill;
    button->SetColors(colours);
    button->SetTargetGraphic(image);
    engine::Text* label = AddKeyText(*e, "Label", key, 52, engine::FontStyle::Bold, labelColour);
    label->GetElement()->GetRectTransform().SetStretch(40, 0, 40, 0);
    label->SetWrap(false);
    return button;
}

// A round icon button for a coloured bar.
engine::Button* AddRoundButton(engine::Element& parent, const std::string& name, const char* icon) {
    engine::Element* e = parent.AddChild(name);
    engine::Image* image = AddImage(*e, engine::Color::White(), ROUND_BUTTON / 2);
    auto* button = e->AddComponent<engine::Button>();
    engine::ColorBlock colours;
    colours.normalColor = ROUND_WHITE;
    colours.highlightedColor = {1, 1, 1, 0.3f};
    colours.pressedColor = {1, 1, 1, 0.42f};
    colours.selectedColor = ROUND_WHITE;
    button->SetColors(colours);
    button->SetTargetGraphic(image);
    engine::Element* glyph = e->AddChild("Icon");
    glyph->GetRectTransform().SetStretch(30, 30, 30, 30);
    engine::Image* glyphImage = AddImage(*glyph, engine::Color::White());
    glyphImage->SetSprite(engine::Sprite::FromEmbedded(icon, ICON_PIXELS, ICON_PIXELS));
    glyphImage->SetPreserveAspect(true);
    glyphImage->SetRaycastTarget(false);
    return button;
}

// A vertical list that scrolls inside `area`; returns the content element
// that the rows go under.
engine::Element* AddScrollList(engine::Element& area, float spacing) {
    auto* scroll = area.AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetViewport(&area);
    engine::Element* content = area.AddChild("Content");
    engine::RectTransform& rt = content->GetRectTransform();
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 0});
    rt.SetOffsets({0, 0}, {0, 0});
    auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(spacing);
    list->SetChildControlHeight(true);
    list->SetChildForceExpandHeight(false);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    return content;
}

// Full-screen dimming that takes every tap behind an overlay.
engine::Element* AddDimmedOverlay(engine::Element& parent, const std::string& name) {
    engine::Element* root = parent.AddChild(name);
    root->GetRectTransform().SetStretch();
    AddImage(*root, DIM_COLOR);
    return root;
}

// A choice button: its label turns white while pressed.
class ChoiceButton : public engine::Button {
public:
    ChoiceButton(CardController* owner, int choice) : card(owner), index(choice) {}
    void OnPointerDown(engine::PointerEventData& data) override {
        engine::Button::OnPointerDown(data);
        if (IsPressed()) card->SelectCardOption(index);
    }
    void OnPointerUp(engine::PointerEventData& data) override {
        const bool wasPressed = IsPressed();
        engine::Button::OnPointerUp(data);
        if (wasPressed) card->DeselectCardOption(index);
    }

private:
    CardController* card;
    int index;
};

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
            engine::ColorBlock colours = b->GetColors();
            const auto withAlpha = [&](float a) { return engine::Color{fg.r, fg.g, fg.b, a}; };
            colours.normalColor = colours.selectedColor = withAlpha(0.2f);
            colours.highlightedColor = withAlpha(0.3f);
            colours.pressedColor = withAlpha(0.42f);
            b->SetColors(colours);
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

    void OnLayout() override {
        if (!target || !wantedHeight) return;
        const float room =
            std::max(0.0f, GetElement()->GetRectTransform().GetLocalRect().h - marginTop - marginBottom);
        const float height = std::clamp(wantedHeight(), 0.0f, room);
        const float top = marginTop + (centred ? (room - height) / 2 : 0);
        engine::RectTransform& rt = target->GetRectTransform();
        const engine::Vec2 min = rt.GetAnchorMin(), max = rt.GetAnchorMax();
        rt.SetAnchors({min.x, 0}, {max.x, 0});
        rt.SetOffsets({rt.GetOffsetMin().x, top}, {rt.GetOffsetMax().x, top + height});
    }
};

// The rows under a list's content element that show.
int ActiveRows(const engine::Element* content) {
    int rows = 0;
    if (content)
        for (const auto& child : content->GetChildren())
            if (child->IsActiveSelf()) ++rows;
    return rows;
}

// The height of `rows` list rows of `rowHeight` with `spacing` between them.
float ListHeight(int rows, float rowHeight, float spacing) {
    return rows > 0 ? rows * rowHeight + (rows - 1) * spacing : 0;
}

engine::Image* IconOf(engine::Button* button) {
    engine::Element* icon = button->GetElement()->FindChild("Icon");
    return icon ? icon->GetComponent<engine::Image>() : nullptr;
}

// ------------------------------------------------------------------ header

struct Header {
    engine::Element* element = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::Button* menu = nullptr;
    engine::Button* ranking = nullptr;
};

Header BuildHeader(engine::Element& parent) {
    Header h;
    h.element = parent.AddChild("Header");
    engine::RectTransform& rt = h.element->GetRectTransform();
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetOffsets({0, 0}, {0, HEADER_HEIGHT});
    h.image = AddImage(*h.element, GAME_COLOR);
    h.image->SetShadow(SHADOW, 24, {0, 6});

    h.menu = AddRoundButton(*h.element, "ButtonMenu", engine::icons::MENU);
    h.menu->GetElement()->GetRectTransform().SetFixed({0, 0.5f}, {MARGIN, 0}, {ROUND_BUTTON, ROUND_BUTTON},
                                                      {0, 0.5f});
    h.ranking = AddRoundButton(*h.element, "ButtonRanking", engine::icons::TROPHY);
    h.ranking->GetElement()->GetRectTransform().SetFixed({1, 0.5f}, {-MARGIN, 0},
                                                         {ROUND_BUTTON, ROUND_BUTTON}, {1, 0.5f});

    h.text = AddText(*h.element, "HeaderText", 58, engine::FontStyle::Display, engine::Color::White());
    h.text->GetElement()->GetRectTransform().SetStretch(MARGIN + ROUND_BUTTON + 24, 24,
                                                        MARGIN + ROUND_BUTTON + 24, 24);
    h.text->SetBestFit(true, 26);

    auto* contrast = h.element->AddComponent<ContrastFollower>();
    contrast->background = h.image;
    contrast->graphics = {h.text, IconOf(h.menu), IconOf(h.ranking)};
    contrast->buttons = {h.menu, h.ranking};
    return h;
}

// -------------------------------------------------------------- card panel

}  // namespace

CardController* BuildCardPanel(engine::Element& parent, std::function<void(int)> onClickChoice) {
    engine::Element* panel = parent.AddChild("CardPanel");
    panel->GetRectTransform().SetStretch();
    auto* controller = panel->AddComponent<CardController>();

    engine::Element* card = AddCard(*panel, "Card");
    engine::RectTransform& crt = card->GetRectTransform();
    crt.SetAnchors({0.5f, 0}, {0.5f, 1});
    crt.SetOffsets({-CARD_WIDTH / 2, MARGIN}, {CARD_WIDTH / 2, -MARGIN});
    auto* fit = panel->AddComponent<FitCardHeight>();
    fit->target = card;
    fit->wantedHeight = [] { return MAX_CARD_HEIGHT; };
    fit->marginTop = fit->marginBottom = MARGIN;

    engine::Element* round = card->AddChild("Round");
    round->GetRectTransform().SetFixed({0.5f, 0}, {0, 40}, {220, 70}, {0.5f, 0});
    AddImage(*round, SOFT_FILL, 35)->SetRaycastTarget(false);
    engine::Text* textRound = AddText(*round, "TextRound", 38, engine::FontStyle::Bold, GAME_COLOR);
    textRound->GetElement()->GetRectTransform().SetStretch();
    textRound->SetWrap(false);
    controller->textRound = textRound;

    engine::Text* title = AddText(*card, "Title", 70, engine::FontStyle::Display, LABEL_COLOR);
    engine::RectTransform& trt = title->GetElement()->GetRectTransform();
    trt.SetAnchors({0, 0}, {1, 0.3f});
    trt.SetOffsets({56, 130}, {-56, 10});
    title->SetBestFit(true, 30);
    title->SetLineSpacing(1.05f);
    controller->title = title;

    // The instruction line fills the room the choices area leaves at its top.
    engine::Text* info = AddText(*card, "Info", 46, engine::FontStyle::Bold, GAME_COLOR);
    engine::RectTransform& irt = info->GetElement()->GetRectTransform();
    irt.SetAnchors({0, 0.3f}, {1, 0.3f});
    irt.SetOffsets({56, 20}, {-56, CardController::CHOICES_TOP_MARGIN - 10});
    info->SetBestFit(true, 24);
    controller->info = info;

    engine::Element* choices = card->AddChild("Choices");
    choices->GetRectTransform().SetAnchors({0, 0.3f}, {1, 1});
    choices->GetRectTransform().SetOffsets({48, 0}, {-48, 0});
    auto* list = choices->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(CHOICE_GAP);
    list->SetChildControlHeight(false);
    list->SetChildForceExpandHeight(false);
    list->SetChildAlignment(engine::TextAnchor::UpperCenter);
    controller->rectTransformChoices = choices;

    for (int i = 0; i < Card::MAX_CHOICES; ++i) {
        engine::Element* e = choices->AddChild("Choice" + std::to_string(i + 1));
        e->GetRectTransform().SetSizeDelta({0, CHOICE_HEIGHT});
        engine::Image* image = AddImage(*e, engine::Color::White(), 40);
        auto* button = e->AddComponent<ChoiceButton>(controller, i);
        engine::ColorBlock colours;
        colours.normalColor = CHOICE_FILL;
        colours.highlightedColor = CHOICE_HOVER;
        colours.pressedColor = GAME_COLOR;
        colours.selectedColor = GAME_COLOR;
        // A button the card does not use vanishes.
        colours.disabledColor = engine::Color::Clear();
        colours.fadeDuration = 0.06f;
        button->SetColors(colours);
        button->SetTargetGraphic(image);
        button->onClick = [onClickChoice, i] {
            if (onClickChoice) onClickChoice(i);
        };
        engine::Text* label = AddText(*e, "Label", 48, engine::FontStyle::Bold, LABEL_COLOR);
        label->GetElement()->GetRectTransform().SetStretch(44, 8, 44, 8);
        label->SetBestFit(true, 24);
        controller->choiceButtons.push_back(button);
        controller->choiceTexts.push_back(label);
    }
    return controller;
}

namespace {

// ------------------------------------------------------------- trip result

engine::Element* BuildResultRow(engine::Element& parent, const std::shared_ptr<engine::Sprite>& tick,
                                const std::shared_ptr<engine::Sprite>& cross) {
    engine::Element* row = parent.AddChild("ResultRow");
    row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(104);
    AddImage(*row, Hex(0xF7F4F5), 30)->SetRaycastTarget(false);

    const auto addIcon = [&](const std::string& name, engine::Color colour,
                             const std::shared_ptr<engine::Sprite>& sprite) {
        engine::Element* icon = row->AddChild(name);
        icon->GetRectTransform().SetFixed({0, 0.5f}, {24, 0}, {72, 72}, {0, 0.5f});
        AddImage(*icon, colour, 36)->SetRaycastTarget(false);
        engine::Element* glyph = icon->AddChild("Glyph");
        glyph->GetRectTransform().SetStretch(14, 14, 14, 14);
        engine::Image* g = AddImage(*glyph, engine::Color::White());
        g->SetSprite(sprite);
        g->SetPreserveAspect(true);
        g->SetRaycastTarget(false);
        return icon;
    };
    addIcon("IconOk", OK_COLOR, tick);
    addIcon("IconWrong", WRONG_COLOR, cross)->SetActive(false);

    engine::Text* name =
        AddText(*row, "PlayerName", 46, engine::FontStyle::Bold, LABEL_COLOR, engine::HorizontalAlign::Left);
    name->GetElement()->GetRectTransform().SetStretch(124, 0, 24, 0);
    name->SetWrap(false);
    name->SetBestFit(true, 24);
    row->AddComponent<TripResultPlayerController>();
    return row;
}

TripResultController* BuildTripResult(engine::Element& parent, MatchManager* manager) {
    engine::Element* root = parent.AddChild("TripResult");
    root->GetRectTransform().SetStretch(0, HEADER_HEIGHT, 0, 0);
    engine::Element* card = AddCard(*root, "Card");
    card->GetRectTransform().SetAnchors({0.5f, 0}, {0.5f, 1});
    card->GetRectTransform().SetOffsets({-CARD_WIDTH / 2, MARGIN}, {CARD_WIDTH / 2, -MARGIN});

    auto* controller = root->AddComponent<TripResultController>();

    engine::Element* band = card->AddChild("Panel");
    band->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    band->GetRectTransform().SetOffsets({24, 24}, {-24, 600});
    controller->panelImage = AddImage(*band, GAME_COLOR, CARD_RADIUS - 16);
    controller->panelImage->SetRaycastTarget(false);

    engine::Text* title = AddText(*band, "Title", 44, engine::FontStyle::Bold, {1, 1, 1, 0.92f});
    title->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    title->GetElement()->GetRectTransform().SetOffsets({48, 36}, {-48, 140});
    controller->title = title;

    engine::Text* question =
        AddText(*band, "Question", 54, engine::FontStyle::Display, engine::Color::White());
    question->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    question->GetElement()->GetRectTransform().SetOffsets({48, 150}, {-48, 380});
    question->SetBestFit(true, 26);
    controller->question = question;

    engine::Element* answerPill = band->AddChild("AnswerPill");
    answerPill->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    answerPill->GetRectTransform().SetOffsets({48, 404}, {-48, 540});
    AddImage(*answerPill, engine::Color::White(), 68)->SetRaycastTarget(false);
    engine::Text* answer = AddText(*answerPill, "Answer", 52, engine::FontStyle::Bold, LABEL_COLOR);
    answer->GetElement()->GetRectTransform().SetStretch(40, 8, 40, 8);
    answer->SetBestFit(true, 24);
    controller->answer = answer;

    engine::Text* heading = AddKeyText(*card, "ResultsHeading", "GameErrorsAndSuccesses", 40,
                                       engine::FontStyle::Bold, MUTED_COLOR);
    heading->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    heading->GetElement()->GetRectTransform().SetOffsets({48, 628}, {-48, 700});

    constexpr float listTop = 720, listBottom = 60 + BUTTON_HEIGHT + 30;
    constexpr float rowHeight = 104, rowGap = 18;
    engine::Element* listArea = card->AddChild("PlayerList");
    listArea->GetRectTransform().SetStretch(40, listTop, 40, listBottom);
    controller->contentPlayerList = AddScrollList(*listArea, rowGap);
    AddListEdgeFades(*listArea, listArea, controller->contentPlayerList, engine::Color::White(), LIST_FADE);
    // As tall as its rows, right under the header.
    auto* fit = root->AddComponent<FitCardHeight>();
    fit->target = card;
    fit->wantedHeight = [controller] {
        const int rows = std::max(1, ActiveRows(controller->contentPlayerList));
        return listTop + ListHeight(rows, rowHeight, rowGap) + listBottom;
    };
    fit->marginTop = fit->marginBottom = MARGIN;
    fit->centred = false;
    auto tick = engine::Sprite::FromEmbedded(engine::icons::TICK, 96, 96);
    auto cross = engine::Sprite::FromEmbedded(engine::icons::CROSS, 96, 96);
    controller->rowTemplate = [tick, cross](engine::Element& p) { return BuildResultRow(p, tick, cross); };

    engine::Button* next =
        AddPillButton(*card, "ButtonContinue", "Continue", GAME_COLOR, engine::Color::White());
    next->GetElement()->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    next->GetElement()->GetRectTransform().SetOffsets({60, -60 - BUTTON_HEIGHT}, {-60, -60});
    next->onClick = [manager] { manager->OnClickTripResults(); };
    controller->continueButton = next;

    auto* contrast = band->AddComponent<ContrastFollower>();
    contrast->background = controller->panelImage;
    contrast->graphics = {title, question,
                          next->GetElement()->FindChild("Label")->GetComponent<engine::Text>()};
    root->SetActive(false);
    return controller;
}

// --------------------------------------------------------- hand-over overlay

NextPlayerOverlayController* BuildNextPlayerOverlay(engine::Element& parent, MatchManager* manager,
                                                    InterfaceGame* game) {
    engine::Element* root = parent.AddChild("NextPlayerOverlay");
    root->GetRectTransform().SetStretch();
    engine::Image* backdrop = AddImage(*root, GAME_COLOR);
    // The whole overlay is one big button; its tint never changes.
    auto* tap = root->AddComponent<engine::Button>();
    engine::ColorBlock still;
    still.highlightedColor = still.pressedColor = still.selectedColor = engine::Color::White();
    tap->SetColors(still);
    tap->SetTargetGraphic(backdrop);
    tap->onClick = [manager] { manager->OnClickNextPlayerOverlay(); };
    auto* controller = root->AddComponent<NextPlayerOverlayController>();

    engine::Button* menu = AddRoundButton(*root, "ButtonMenu", engine::icons::MENU);
    menu->GetElement()->GetRectTransform().SetFixed({0, 0}, {MARGIN, (HEADER_HEIGHT - ROUND_BUTTON) / 2},
                                                    {ROUND_BUTTON, ROUND_BUTTON}, {0, 0});
    menu->onClick = [game] { game->ClickBack(); };
    engine::Button* ranking = AddRoundButton(*root, "ButtonRanking", engine::icons::TROPHY);
    ranking->GetElement()->GetRectTransform().SetFixed({1, 0}, {-MARGIN, (HEADER_HEIGHT - ROUND_BUTTON) / 2},
                                                       {ROUND_BUTTON, ROUND_BUTTON}, {1, 0});
    ranking->onClick = [manager] { manager->OnClickRanking(); };

    engine::Element* card = AddCard(*root, "Card");
    card->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, -40}, {920, 820});
    card->GetComponent<engine::Image>()->SetRaycastTarget(false);

    engine::Element* badge = card->AddChild("Badge");
    badge->GetRectTransform().SetFixed({0.5f, 0}, {0, 70}, {180, 180}, {0.5f, 0});
    engine::Image* badgeImage = AddImage(*badge, GAME_COLOR, 90);
    badgeImage->SetRaycastTarget(false);
    badgeImage->SetShadow(SHADOW, 20, {0, 6});
    controller->playerBadge = badgeImage;
    engine::Text* initial =
        AddText(*badge, "Initial", 100, engine::FontStyle::Display, engine::Color::White());
    initial->GetElement()->GetRectTransform().SetStretch(16, 8, 16, 16);
    initial->SetWrap(false);
    initial->SetBestFit(true, 40);
    controller->playerInitial = initial;
    auto* contrast = badge->AddComponent<ContrastFollower>();
    contrast->background = badgeImage;
    contrast->graphics = {initial};

    engine::Text* title = AddText(*card, "Title", 84, engine::FontStyle::Display, GAME_COLOR);
    title->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    title->GetElement()->GetRectTransform().SetOffsets({60, 280}, {-60, 480});
    title->SetBestFit(true, 30);
    controller->title = title;

    engine::Text* description = AddText(*card, "Description", 48, engine::FontStyle::Regular, LABEL_COLOR);
    description->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 1});
    description->GetElement()->GetRectTransform().SetOffsets({70, 500}, {-70, -60});
    description->SetBestFit(true, 24);
    description->SetLineSpacing(1.15f);
    controller->description = description;

    engine::Text* hint =
        AddKeyText(*root, "Hint", "GameRankingContinue", 46, engine::FontStyle::Bold, {1, 1, 1, 0.85f});
    hint->GetElement()->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    hint->GetElement()->GetRectTransform().SetOffsets({60, -260}, {-60, -140});
    root->SetActive(false);
    return controller;
}

// ------------------------------------------------------------ score overlay

constexpr float SCORE_LINE_HEIGHT = 112;
constexpr float SCORE_LINE_GAP = 16;

engine::Element* BuildScoreLine(engine::Element& parent, const std::shared_ptr<engine::Sprite>& trophy) {
    engine::Element* line = parent.AddChild("ScoreLine");
    line->AddComponent<engine::LayoutElement>()->SetPreferredHeight(SCORE_LINE_HEIGHT);
    constexpr engine::Color lineColour = Hex(0xF7F4F5);
    AddImage(*line, lineColour, 34)->SetRaycastTarget(false);
    auto* controller = line->AddComponent<PlayerScoreController>();
    controller->lineColour = lineColour;

    engine::Element* dot = line->AddChild("PlayerColour");
    dot->GetRectTransform().SetFixed({0, 0.5f}, {32, 0}, {56, 56}, {0, 0.5f});
    controller->imagePlayer = AddImage(*dot, GAME_COLOR, 28);
    controller->imagePlayer->SetRaycastTarget(false);

    engine::Text* name =
        AddText(*line, "PlayerName", 48, engine::FontStyle::Bold, LABEL_COLOR, engine::HorizontalAlign::Left);
    name->GetElement()->GetRectTransform().SetStretch(116, 0, 260, 0);
    name->SetWrap(false);
    name->SetBestFit(true, 24);
    controller->textName = name;

    engine::Element* cup = line->AddChild("Trophy");
    cup->GetRectTransform().SetFixed({1, 0.5f}, {-150, 0}, {76, 76}, {1, 0.5f});
    engine::Image* cupImage = AddImage(*cup, TROPHY_COLOR);
    cupImage->SetSprite(trophy);
    cupImage->SetPreserveAspect(true);
    cupImage->SetRaycastTarget(false);
    controller->trophy = cup;

    engine::Text* score =
        AddText(*line, "Score", 56, engine::FontStyle::Display, LABEL_COLOR, engine::HorizontalAlign::Right);
    score->GetElement()->GetRectTransform().SetAnchors({1, 0}, {1, 1});
    score->GetElement()->GetRectTransform().SetOffsets({-140, 0}, {-36, 0});
    score->SetWrap(false);
    controller->textScore = score;
    return line;
}

OverlayScoreController* BuildScoreOverlay(engine::Element& parent, MatchManager* manager) {
    engine::Element* root = AddDimmedOverlay(parent, "ScoreOverlay");
    auto* controller = root->AddComponent<OverlayScoreController>();
    controller->matchManager = manager;

    engine::Element* card = AddCard(*root, "Card");
    card->GetRectTransform().SetAnchors({0.5f, 0}, {0.5f, 1});
    card->GetRectTransform().SetOffsets({-CARD_WIDTH / 2, 120}, {CARD_WIDTH / 2, -120});

    auto trophy = engine::Sprite::FromEmbedded(engine::icons::TROPHY, ICON_PIXELS, ICON_PIXELS);

    engine::Element* current = card->AddChild("TitleCurrentPoints");
    current->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    current->GetRectTransform().SetOffsets({56, 56}, {-56, 300});
    AddKeyText(*current, "Title", "GameRankingTitle", 80, engine::FontStyle::Display, GAME_COLOR)
        ->GetElement()
        ->GetRectTransform()
        .SetStretch(0, 0, 0, 140);
    AddKeyText(*current, "Description", "GameScore", 40, engine::FontStyle::Regular, MUTED_COLOR)
        ->GetElement()
        ->GetRectTransform()
        .SetStretch(0, 120, 0, 0);
    controller->titleCurrentPoints = current;

    engine::Element* final = card->AddChild("TitleFinalPoints");
    final->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    final->GetRectTransform().SetOffsets({56, 56}, {-56, 300});
    engine::Element* bigCup = final->AddChild("FinalTrophy");
    bigCup->GetRectTransform().SetFixed({0.5f, 0}, {0, 0}, {150, 150}, {0.5f, 0});
    engine::Image* bigCupImage = AddImage(*bigCup, TROPHY_COLOR);
    bigCupImage->SetSprite(trophy);
    bigCupImage->SetPreserveAspect(true);
    bigCupImage->SetRaycastTarget(false);
    AddKeyText(*final, "Title", "FinalGameScore", 84, engine::FontStyle::Display, GAME_COLOR)
        ->GetElement()
        ->GetRectTransform()
        .SetStretch(0, 150, 0, 0);
    final->SetActive(false);
    controller->titleFinalPoints = final;

    constexpr float listTop = 330, listBottom = 60 + BUTTON_HEIGHT + 30;
    engine::Element* listArea = card->AddChild("Lines");
    listArea->GetRectTransform().SetStretch(40, listTop, 40, listBottom);
    controller->lineContainer = AddScrollList(*listArea, SCORE_LINE_GAP);
    AddListEdgeFades(*listArea, listArea, controller->lineContainer, engine::Color::White(), LIST_FADE);
    // As tall as its lines, in the middle of the screen.
    auto* fit = root->AddComponent<FitCardHeight>();
    fit->target = card;
    fit->wantedHeight = [controller] {
        const int lines = std::max(2, ActiveRows(controller->lineContainer));
        return listTop + ListHeight(lines, SCORE_LINE_HEIGHT, SCORE_LINE_GAP) + listBottom;
    };
    fit->marginTop = fit->marginBottom = 120;
    controller->lineTemplate = [trophy](engine::Element& p) { return BuildScoreLine(p, trophy); };

    engine::Button* ok = AddPillButton(*card, "ButtonOk", "Continue", GAME_COLOR, engine::Color::White());
    ok->GetElement()->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    ok->GetElement()->GetRectTransform().SetOffsets({60, -60 - BUTTON_HEIGHT}, {-60, -60});
    ok->onClick = [controller] { controller->OnOk(); };
    root->SetActive(false);
    return controller;
}

// -------------------------------------------------------------------- menu

MenuOverlayController* BuildMenu(engine::Element& parent) {
    engine::Element* root = AddDimmedOverlay(parent, "MenuOverlay");
    auto* controller = root->AddComponent<MenuOverlayController>();

    engine::Element* card = AddCard(*root, "Card");
    card->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {900, 860});

    engine::Element* title =
        AddKeyText(*card, "Title", "GameMenuTitle", 72, engine::FontStyle::Display, GAME_COLOR)->GetElement();
    title->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    title->GetRectTransform().SetOffsets({60, 60}, {-60, 260});

    const auto place = [](engine::Button* b, float top) {
        b->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
        b->GetElement()->GetRectTransform().SetOffsets({70, top}, {-70, top + BUTTON_HEIGHT});
    };
    engine::Button* resume =
        AddPillButton(*card, "ButtonResume", "GameMenuResume", GAME_COLOR, engine::Color::White());
    place(resume, 300);
    resume->onClick = [controller] { controller->ClickBack(); };
    engine::Button* restart = AddPillButton(*card, "ButtonRestart", "GameMenuRestart", SOFT_FILL, GAME_COLOR);
    place(restart, 300 + BUTTON_HEIGHT + 36);
    restart->onClick = [controller] { controller->ClickRestart(); };
    engine::Button* exit = AddPillButton(*card, "ButtonExit", "GameMenuExit", SOFT_FILL, GAME_COLOR);
    place(exit, 300 + 2 * (BUTTON_HEIGHT + 36));
    exit->onClick = [controller] { controller->ClickHome(); };
    root->SetActive(false);
    return controller;
}

}  // namespace

void GameScene::Build(engine::Scene& scene) {
    ScreenFrame frame = BuildScreenFrame(scene, BACKGROUND);
    engine::Element* canvasElement = frame.canvas->GetElement();
    // The screen's controller and the manager sit on the canvas, above every
    // overlay in the tree, so they hear each frame before the overlays do.
    auto* game = canvasElement->AddComponent<InterfaceGame>();
    game->SetMainCanvas(frame.canvas);
    auto* manager = canvasElement->AddComponent<MatchManager>();
    game->matchManager = manager;
    manager->interfaceGame = game;

    engine::Element& root = *frame.safeAreaPanel;
    Header header = BuildHeader(root);
    manager->headerImage = header.image;
    manager->headerText = header.text;
    header.menu->onClick = [game] { game->ClickBack(); };
    header.ranking->onClick = [manager] { manager->OnClickRanking(); };

    manager->cardController = BuildCardPanel(root, [manager](int index) { manager->OnClickChoice(index); });
    manager->cardController->GetElement()->GetRectTransform().SetStretch(0, HEADER_HEIGHT, 0, 0);
    manager->cardController->objectHeader = header.element;
    manager->cardController->GetElement()->SetActive(false);
    manager->tripResultController = BuildTripResult(root, manager);
    manager->nextPlayerOverlayController = BuildNextPlayerOverlay(root, manager, game);
    manager->overlayScoreController = BuildScoreOverlay(root, manager);
    game->overlayScoreController = manager->overlayScoreController;
    manager->menuOverlayController = BuildMenu(root);
}

}  // namespace zelvi
