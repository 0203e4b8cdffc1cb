#include "game/match/CardPanelScene.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/match/CardController.h"
#include "game/match/GameSceneLook.h"
#include "game/model/Card.h"

namespace zelvi {

using namespace gamelook;

namespace {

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

// The share of the card above the choices area: the round and the title.
constexpr float TITLE_SHARE = 0.3f;
// Choices grow up to this height where the screen has room for it.
constexpr float MAX_CHOICE_HEIGHT = 196;
// Room under the last choice, inside the card.
constexpr float CARD_BOTTOM_PAD = 30;

// On a tall screen a card of fixed-height choices leaves its lower part
// empty. The shown choices take the height the room allows (between the
// usual and the largest height), and the card is only as tall as its
// content, centred by FitCardHeight. The unused choices fold to nothing.
// Returns the card height wanted.
float FitChoicesToRoom(const engine::Element& panel, CardController& controller) {
    int shown = 0;
    for (const engine::Text* label : controller.choiceTexts) shown += label->GetElement()->IsActiveSelf();
    shown = std::max(shown, 1);
    // The card never grows past MAX_CARD_HEIGHT, so neither may the choices
    // sized for it: on a tall phone five of the largest choices would
    // otherwise run out of the bottom of a card stopped at that height.
    const float room = std::min(panel.GetRectTransform().GetLocalRect().h - 2 * MARGIN, MAX_CARD_HEIGHT);
    const float around =
        CardController::CHOICES_TOP_MARGIN + CardController::CHOICES_BOTTOM_MARGIN + CARD_BOTTOM_PAD;
    // The list keeps a gap after a folded choice too.
    const float gaps = CHOICE_GAP * static_cast<float>(controller.choiceButtons.size() - 1);
    const float height = std::clamp(((1 - TITLE_SHARE) * room - around - gaps) / static_cast<float>(shown),
                                    CHOICE_HEIGHT, MAX_CHOICE_HEIGHT);
    for (size_t i = 0; i < controller.choiceButtons.size(); ++i) {
        const bool used = controller.choiceTexts[i]->GetElement()->IsActiveSelf();
        engine::RectTransform& rt = controller.choiceButtons[i]->GetElement()->GetRectTransform();
        const float wanted = used ? height : 0;
        if (rt.GetSizeDelta().y != wanted) rt.SetSizeDelta({rt.GetSizeDelta().x, wanted});
    }
    return (static_cast<float>(shown) * height + gaps + around) / (1 - TITLE_SHARE);
}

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
    fit->wantedHeight = [panel, controller] {
        return std::min(MAX_CARD_HEIGHT, FitChoicesToRoom(*panel, *controller));
    };
    fit->marginTop = fit->marginBottom = MARGIN;

    engine::Element* round = card->AddChild("Round");
    round->GetRectTransform().SetFixed({0.5f, 0}, {0, 40}, {220, 70}, {0.5f, 0});
    look::AddImage(*round, SOFT_FILL, 35)->SetRaycastTarget(false);
    engine::Text* textRound =
        look::AddText(*round, "TextRound", Style(38, engine::FontStyle::Bold, GAME_COLOR));
    textRound->GetElement()->GetRectTransform().SetStretch();
    textRound->SetWrap(false);
    controller->textRound = textRound;

    engine::Text* title = look::AddText(*card, "Title", Style(70, engine::FontStyle::Display, LABEL_COLOR));
    engine::RectTransform& trt = title->GetElement()->GetRectTransform();
    trt.SetAnchors({0, 0}, {1, TITLE_SHARE});
    trt.SetOffsets({56, 130}, {-56, 10});
    title->SetBestFit(true, 30);
    title->SetLineSpacing(1.05f);
    controller->title = title;

    // The instruction line fills the room the choices area leaves at its top.
    engine::Text* info = look::AddText(*card, "Info", Style(46, engine::FontStyle::Bold, GAME_COLOR));
    engine::RectTransform& irt = info->GetElement()->GetRectTransform();
    irt.SetAnchors({0, TITLE_SHARE}, {1, TITLE_SHARE});
    irt.SetOffsets({56, 20}, {-56, CardController::CHOICES_TOP_MARGIN - 10});
    info->SetBestFit(true, 24);
    controller->info = info;

    engine::Element* choices = card->AddChild("Choices");
    choices->GetRectTransform().SetAnchors({0, TITLE_SHARE}, {1, 1});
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
        engine::Image* image = look::AddImage(*e, engine::Color::White(), 40);
        auto* button = e->AddComponent<ChoiceButton>(controller, i);
        engine::ColorBlock colors;
        colors.normalColor = CHOICE_FILL;
        colors.highlightedColor = CHOICE_HOVER;
        colors.pressedColor = GAME_COLOR;
        colors.selectedColor = GAME_COLOR;
        // A button the card does not use vanishes.
        colors.disabledColor = engine::Color::Clear();
        colors.fadeDuration = 0.06f;
        button->SetColors(colors);
        button->SetTargetGraphic(image);
        button->onClick = [onClickChoice, i] {
            if (onClickChoice) onClickChoice(i);
        };
        engine::Text* label = look::AddText(*e, "Label", Style(48, engine::FontStyle::Bold, LABEL_COLOR));
        label->GetElement()->GetRectTransform().SetStretch(44, 8, 44, 8);
        label->SetBestFit(true, 24);
        controller->choiceButtons.push_back(button);
        controller->choiceTexts.push_back(label);
    }
    return controller;
}

}  // namespace zelvi
