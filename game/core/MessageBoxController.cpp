/*
 * Shows a modal message and closes it once, whichever way it is answered. BuildMessageBox makes
 * the elements under a parent, puts the controller on the root and hands it the text and the two
 * button panels; the caller then picks one panel through an Initialize method. Button presses and
 * the back key all end in Hide, and the closed flag it sets keeps a later press in the same frame
 * from acting again.
 */
#include "game/core/MessageBoxController.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"
#include "game/text/TextProvider.h"

namespace zelvi {

void MessageBoxController::InitializeAccept(const std::string& text) {
    SetText(text);
    // One panel is shown and the other hidden, since both lie in the same strip at the bottom of
    // the card.
    if (objectAcceptPanel) objectAcceptPanel->SetActive(true);
    if (objectCancelAcceptPanel) objectCancelAcceptPanel->SetActive(false);
}

void MessageBoxController::InitializeAcceptCancel(const std::string& text, std::function<void()> onAccept) {
    SetText(text);
    // Kept until the box closes: OnAccept moves it out and runs it, while a cancel or the back key
    // drops it unrun in Hide.
    onAcceptCallback = std::move(onAccept);
    if (objectCancelAcceptPanel) objectCancelAcceptPanel->SetActive(true);
    if (objectAcceptPanel) objectAcceptPanel->SetActive(false);
}

void MessageBoxController::SetText(const std::string& text) {
    if (textMessage) textMessage->SetText(text);
}

std::string MessageBoxController::GetText() const {
    return textMessage ? textMessage->GetText() : std::string();
}

void MessageBoxController::OnAccept() {
    if (closed) return;
    // Taken before closing: the action may open another box or leave the
    // screen, and must find this one already gone.
    std::function<void()> action = std::move(onAcceptCallback);
    Hide();
    if (action) action();
}

void MessageBoxController::OnCancel() {
    Hide();
}

void MessageBoxController::Hide() {
    if (closed) return;
    closed = true;
    // Releases whatever the action captured at once, instead of when the element is destroyed at
    // the end of the frame.
    onAcceptCallback = nullptr;
    GetElement()->Destroy();
}

void MessageBoxController::OnUpdate() {
    if (engine::Input::BackReleased()) Hide();
}

// ---------------------------------------------------------------- the look

namespace {

constexpr float CARD_WIDTH = 920;
constexpr float CARD_HEIGHT = 640;
constexpr float CARD_RADIUS = 48;
constexpr float PADDING = 64;
constexpr float BUTTON_HEIGHT = look::BUTTON_HEIGHT;
constexpr float BUTTON_GAP = 40;

engine::Button* AddButton(engine::Element& panel, const std::string& name, const std::string& label,
                          engine::Color fill, engine::Color labelColor) {
    return look::AddButton(panel, name, label,
                           {.fill = fill, .labelColor = labelColor, .labelInset = 24, .minSize = 28});
}

// A panel along the bottom of the card.
engine::Element* AddButtonPanel(engine::Element& card, const std::string& name) {
    engine::Element* panel = card.AddChild(name);
    engine::RectTransform& rt = panel->GetRectTransform();
    // Y grows downwards here: both anchors sit on the bottom edge, and the negative offsets lift
    // the panel by PADDING. With a card of 920 and a padding of 64 the panel is 920 - 128 = 792
    // wide.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetOffsets({PADDING, -PADDING - BUTTON_HEIGHT}, {-PADDING, -PADDING});
    return panel;
}

}  // namespace

engine::Element* BuildMessageBox(engine::Element& parent) {
    engine::Element* root = parent.AddChild("MessageBox");
    root->GetRectTransform().SetStretch();
    // The dimmed background takes every tap, so nothing behind the box can
    // be pressed while it is open.
    auto* dim = root->AddComponent<engine::Image>();
    dim->SetColor(look::DIM_COLOR);
    auto* controller = root->AddComponent<MessageBoxController>();

    engine::Element* card = root->AddChild("Card");
    card->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {CARD_WIDTH, CARD_HEIGHT});
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->SetColor(engine::Color::White());
    cardImage->SetCornerRadius(CARD_RADIUS);

    engine::Element* message = card->AddChild("TextMessage");
    // The bottom inset leaves room for the button panel, with one PADDING below it and one between
    // it and the message.
    message->GetRectTransform().SetStretch(PADDING, PADDING, PADDING, PADDING * 2 + BUTTON_HEIGHT);
    auto* text = message->AddComponent<engine::Text>();
    text->SetFontSize(50);
    text->SetColor(LABEL_COLOR);
    text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    text->SetWrap(true);
    text->SetBestFit(true, 26);
    text->SetRaycastTarget(false);
    controller->textMessage = text;

    const std::string acceptLabel = TextProvider::GetText("ConfirmAccept");
    const std::string cancelLabel = TextProvider::GetText("ConfirmCancel");

    engine::Element* acceptPanel = AddButtonPanel(*card, "AcceptPanel");
    engine::Button* acceptOnly =
        AddButton(*acceptPanel, "ButtonAccept", acceptLabel, GAME_COLOR, engine::Color::White());
    // Shares of the panel's width: from 0.2 to 0.8 of 792 gives a centred button about 475 wide.
    acceptOnly->GetElement()->GetRectTransform().SetAnchors({0.2f, 0}, {0.8f, 1});
    acceptOnly->GetElement()->GetRectTransform().SetOffsets({0, 0}, {0, 0});
    controller->objectAcceptPanel = acceptPanel;

    engine::Element* bothPanel = AddButtonPanel(*card, "CancelAcceptPanel");
    engine::Button* cancel =
        AddButton(*bothPanel, "ButtonCancel", cancelLabel, look::CANCEL_FILL, GAME_COLOR);
    cancel->GetElement()->GetRectTransform().SetAnchors({0, 0}, {0.5f, 1});
    // Half the gap comes off each button at the middle, so the two are 792 / 2 - 20 = 376 wide
    // with 40 between them.
    cancel->GetElement()->GetRectTransform().SetOffsets({0, 0}, {-BUTTON_GAP / 2, 0});
    engine::Button* accept =
        AddButton(*bothPanel, "ButtonAccept", acceptLabel, GAME_COLOR, engine::Color::White());
    accept->GetElement()->GetRectTransform().SetAnchors({0.5f, 0}, {1, 1});
    accept->GetElement()->GetRectTransform().SetOffsets({BUTTON_GAP / 2, 0}, {0, 0});
    controller->objectCancelAcceptPanel = bothPanel;
    // Hidden until InitializeAcceptCancel asks for it; otherwise both panels would overlap in a
    // box that is not yet initialized.
    bothPanel->SetActive(false);

    // The handlers hold a bare pointer to the controller, which sits on the root above the buttons
    // and goes together with them.
    acceptOnly->onClick = [controller] { controller->OnAccept(); };
    accept->onClick = [controller] { controller->OnAccept(); };
    cancel->onClick = [controller] { controller->OnCancel(); };
    return root;
}

engine::Template MessageBoxTemplate() {
    return [](engine::Element& parent) { return BuildMessageBox(parent); };
}

}  // namespace zelvi
