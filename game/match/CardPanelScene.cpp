#include "game/match/CardPanelScene.h"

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
    look::AddImage(*round, SOFT_FILL, 35)->SetRaycastTarget(false);
    engine::Text* textRound =
        look::AddText(*round, "TextRound", Style(38, engine::FontStyle::Bold, GAME_COLOR));
    textRound->GetElement()->GetRectTransform().SetStretch();
    textRound->SetWrap(false);
    controller->textRound = textRound;

    engine::Text* title = look::AddText(*card, "Title", Style(70, engine::FontStyle::Display, LABEL_COLOR));
    engine::RectTransform& trt = title->GetElement()->GetRectTransform();
    trt.SetAnchors({0, 0}, {1, 0.3f});
    trt.SetOffsets({56, 130}, {-56, 10});
    title->SetBestFit(true, 30);
    title->SetLineSpacing(1.05f);
    controller->title = title;

    // The instruction line fills the room the choices area leaves at its top.
    engine::Text* info = look::AddText(*card, "Info", Style(46, engine::FontStyle::Bold, GAME_COLOR));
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
