/*
 * Builds the card editor's screen: a header with back and delete buttons, a scrolling list of one
 * question field and the answer fields, a foot with the preview and continue buttons, and a hidden
 * preview overlay. Build creates the InterfaceEditCard component first, because the fields are
 * stored in it and the buttons call it. The back button and the continue button run the same
 * handler, so both leave the screen in the same way.
 */
#include "game/cardeditors/EditCardScene.h"

#include <memory>
#include <string>

#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/cardeditors/CardEditorsLook.h"
#include "game/cardeditors/InterfaceEditCard.h"
#include "game/cardeditors/OverlayEditCardPreviewController.h"
#include "game/core/InterfaceScene.h"
#include "game/look/Look.h"
#include "game/match/CardController.h"
#include "game/match/CardPanelScene.h"

namespace zelvi {

using namespace cardeditorslook;

namespace {

constexpr float CAPTION_HEIGHT = 70;
constexpr float FIELD_HEIGHT = 120;
constexpr float DESCRIPTION_HEIGHT = 170;
constexpr float HINT_HEIGHT = 150;

// The scroll list's layout takes child heights from their preferences, so each caption, field and
// description states its own here.
void AddFixedHeight(engine::Element& element, float height) {
    element.AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
}

engine::InputField* AddField(engine::Element& parent, const std::string& name,
                             const std::string& placeholderKey, int limit) {
    engine::InputField* field =
        look::AddTextField(parent, name, placeholderKey, 44, engine::Color::White(), limit);
    AddFixedHeight(*field->GetElement(), FIELD_HEIGHT);
    // The field's background image is expected on the field's own element, as look::AddTextField
    // makes it; the result is used without a null check.
    field->GetElement()->GetComponent<engine::Image>()->SetShadow({0, 0, 0, 0.08f}, 14, {0, 4});
    return field;
}

engine::Text* AddCaption(engine::Element& parent, const std::string& name, const std::string& key) {
    engine::Text* caption = AddCatalogueText(parent, name, key, 40, engine::FontStyle::Bold, MUTED_COLOR);
    AddFixedHeight(*caption->GetElement(), CAPTION_HEIGHT);
    return caption;
}

// The preview: the game screen's card panel over a dimmed screen, and the
// hint that a touch anywhere hides it.
void BuildPreview(engine::Element& canvas, InterfaceEditCard& screen) {
    engine::Element* overlay = canvas.AddChild("PreviewOverlay");
    // The overlay hangs on the canvas and not on the safe area's panel, so the dimming covers the
    // screen to its edges.
    overlay->GetRectTransform().SetStretch();
    auto* preview = overlay->AddComponent<OverlayEditCardPreviewController>();

    auto* dim = overlay->AddComponent<engine::Image>();
    dim->SetColor(PREVIEW_DIM_COLOR);
    auto* close = overlay->AddComponent<engine::Button>();
    engine::ColorBlock same;
    // The dimmed background is one large button that closes the preview. White in these states
    // keeps it from changing shade under a touch.
    same.highlightedColor = same.selectedColor = same.pressedColor = engine::Color::White();
    close->SetColors(same);
    close->SetTargetGraphic(dim);
    close->onClick = [preview] { preview->OnClose(); };

    engine::Element* area = AddColumn(*overlay, "PreviewArea");
    engine::Element* cardArea = area->AddChild("CardArea");
    // Leaves a strip of HINT_HEIGHT free at the bottom, where the hint goes.
    cardArea->GetRectTransform().SetStretch(0, 60, 0, HINT_HEIGHT);
    // The panel's callback passes a number, which the preview ignores: whatever it is, the preview
    // closes.
    CardController* card = BuildCardPanel(*cardArea, [preview](int) { preview->OnClose(); });
    card->showHeaderAndRound = false;
    // Without the counter its pill goes too: a preview is no round.
    if (engine::Element* panelCard = card->GetElement()->FindChild("Card")) {
        if (engine::Element* round = panelCard->FindChild("Round")) round->SetActive(false);
    }
    preview->cardController = card;

    engine::Text* hint =
        AddCatalogueText(*area, "TextFinish", "PreviewEditCardFinish", 44, engine::FontStyle::Bold,
                         engine::Color::White(), engine::HorizontalAlign::Center);
    hint->GetElement()->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    // The hint spans 150 to 30 above the column's bottom, so it is 120 high and stays inside the
    // strip kept free below the card.
    hint->GetElement()->GetRectTransform().SetOffsets({MARGIN, -HINT_HEIGHT}, {-MARGIN, -30});

    // Hidden only once it is fully built; it stays so until the screen opens the preview.
    overlay->SetActive(false);
    screen.overlayEditCardPreviewController = preview;
}

}  // namespace

void EditCardScene::Build(engine::Scene& scene) {
    ScreenFrame frame = BuildScreenFrame(scene, BACKDROP_COLOR);
    engine::Element* canvasElement = frame.canvas->GetElement();
    // The handlers below capture this component as a raw pointer. It sits on the canvas element,
    // above the buttons that hold them, so it belongs to the same tree as they do.
    auto* screen = canvasElement->AddComponent<InterfaceEditCard>();
    screen->SetMainCanvas(frame.canvas);
    screen->transformCanvas = canvasElement;

    // Needed only while building: no handler captures it, and the images are given shared pointers
    // to the sprites they show.
    auto icons = std::make_shared<Icons>();
    engine::Element* column = AddColumn(*frame.safeAreaPanel, "Column");
    engine::Element* header =
        BuildHeader(*frame.safeAreaPanel, "EditCardTitle", [screen] { screen->OnClickContinue(); });
    AddHeaderButton(*header, "ButtonDelete", icons->trash, [screen] { screen->OnClickDelete(); });

    // The question and the answers scroll when the screen is short.
    engine::Element* fields = column->AddChild("Fields");
    // The list runs from 8 below the header to a section gap above the foot, so no field rests
    // under the fixed buttons.
    fields->GetRectTransform().SetStretch(0, HEADER_HEIGHT + 8, 0, FOOT_HEIGHT + SECTION_GAP);
    ScrollList list = BuildScrollList(*fields, 20);

    AddCaption(*list.container, "QuestionCaption", "EditCardQuestion");
    screen->inputQuestion =
        AddField(*list.container, "InputQuestion", "EditCardPlaceholderQuestion", EDITOR_QUESTION_LIMIT);
    AddCaption(*list.container, "AnswersCaption", "EditCardAnswers");
    engine::Text* description = AddCatalogueText(*list.container, "Description", "EditCardDescription", 34,
                                                 engine::FontStyle::Regular, MUTED_COLOR);
    // Catalogue texts are made as single lines, so this longer one turns wrapping on. It may
    // shrink to 22 at the least to fit DESCRIPTION_HEIGHT, where the default would allow 17.
    description->SetWrap(true);
    description->SetBestFit(true, 22);
    AddFixedHeight(*description->GetElement(), DESCRIPTION_HEIGHT);
    for (int i = 0; i < InterfaceEditCard::NUM_ANSWERS; ++i) {
        // Names and catalogue keys count from 1 and the array from 0: the first pass stores
        // InputAnswer1, with the key EditCardPlaceholderAnswer1, in inputAnswers[0]. Raising
        // NUM_ANSWERS therefore also needs a new catalogue key.
        const std::string number = std::to_string(i + 1);
        screen->inputAnswers[i] = AddField(*list.container, "InputAnswer" + number,
                                           "EditCardPlaceholderAnswer" + number, EDITOR_ANSWER_LIMIT);
    }

    engine::Element* actions = BuildFoot(*column, [screen] { screen->OnClickContinue(); });
    AddActionButton(*actions, "ButtonPreview", "EditCardPreview", icons->eye,
                    [screen] { screen->OnClickPreview(); });

    // Comes last so that the overlay is the canvas's last child and lies over the header, the list
    // and the foot.
    BuildPreview(*canvasElement, *screen);
}

}  // namespace zelvi
