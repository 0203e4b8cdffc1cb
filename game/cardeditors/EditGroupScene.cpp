/*
 * Builds the group editor's element tree and wires it to an InterfaceEditGroup component on the
 * canvas. Build places the sections from the top down, deriving each offset from the section
 * above, and hands the screen its title field, list container and row template. No card rows are
 * made here: the screen runs the template for each card when it starts, and BuildCardRow then
 * gives a CardItemController its texts and its click. The button callbacks hold the raw screen
 * pointer, so that component must live as long as the buttons do.
 */
#include "game/cardeditors/EditGroupScene.h"

#include <memory>

#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/cardeditors/CardEditorsLook.h"
#include "game/cardeditors/CardItemController.h"
#include "game/cardeditors/InterfaceEditGroup.h"
#include "game/core/InterfaceScene.h"
#include "game/look/Look.h"

namespace zelvi {

using namespace cardeditorslook;

namespace {

constexpr float NAME_CARD_HEIGHT = 250;
constexpr float CARD_CAPTION_HEIGHT = 76;
constexpr float CARD_ROW_HEIGHT = 150;
constexpr float CARD_ROW_GAP = 18;
// Sizes the switch and also enters the question's left inset, so changing it moves both together.
constexpr float CARD_SWITCH_SIZE = 84;
constexpr float COUNT_WIDTH = 110;

// One card: the switch, the question and "x<answers>"; the row opens it.
engine::Element* BuildCardRow(engine::Element& parent, const Icons& icons) {
    const ItemRow<CardItemController> item =
        BuildItemRow<CardItemController>(parent, "CardRow", CARD_ROW_HEIGHT, icons, CARD_SWITCH_SIZE);
    engine::Element* row = item.row;
    engine::Button* open = item.button;
    CardItemController* controller = item.controller;
    open->onClick = [controller] { controller->OnClick(); };

    engine::Text* question = AddText(*row, "Question", 40, engine::FontStyle::Regular, LABEL_COLOR);
    // The question is text typed by a user, so anything in it that looks like markup is shown
    // literally.
    question->SetRichText(false);
    question->SetWrap(true);
    question->SetBestFit(true, 26);
    // The left inset of 28 + 84 + 28 = 140 clears the switch; the right inset of 110 + 20 = 130
    // stops where the count begins, so the two texts cannot overlap.
    question->GetElement()->GetRectTransform().SetStretch(28 + CARD_SWITCH_SIZE + 28, 16, COUNT_WIDTH + 20,
                                                          16);
    controller->textQuestion = question;

    engine::Text* count =
        AddText(*row, "NumAnswers", 40, engine::FontStyle::Bold, MUTED_COLOR, engine::HorizontalAlign::Right);
    count->GetElement()->GetRectTransform().SetAnchors({1, 0}, {1, 1});
    // Measured from the row's right edge, the count runs from 130 to 36 inside it, which leaves 94
    // units for its text.
    count->GetElement()->GetRectTransform().SetOffsets({-COUNT_WIDTH - 20, 0}, {-36, 0});
    controller->textNumAnswers = count;
    return row;
}

}  // namespace

void EditGroupScene::Build(engine::Scene& scene) {
    ScreenFrame frame = BuildScreenFrame(scene, BACKDROP_COLOR);
    engine::Element* canvasElement = frame.canvas->GetElement();
    auto* screen = canvasElement->AddComponent<InterfaceEditGroup>();
    screen->SetMainCanvas(frame.canvas);
    screen->transformCanvas = canvasElement;
    screen->transformSafeAreaPanel = frame.safeAreaPanel;

    // Shared ownership, because the row template below keeps a copy and runs after Build has
    // returned; a plain local captured by reference would dangle by then.
    auto icons = std::make_shared<Icons>();
    engine::Element* column = AddColumn(*frame.safeAreaPanel, "Column");
    engine::Element* header =
        BuildHeader(*frame.safeAreaPanel, "EditGroupTitle", [screen] { screen->OnClickContinue(); });
    AddHeaderButton(*header, "ButtonDelete", icons->trash, [screen] { screen->OnClickDelete(); });

    // The group's name.
    const float nameTop = HEADER_HEIGHT + SECTION_GAP;
    engine::Element* nameCard = column->AddChild("NameCard");
    nameCard->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    nameCard->GetRectTransform().SetOffsets({MARGIN, nameTop}, {-MARGIN, nameTop + NAME_CARD_HEIGHT});
    AddCardLook(*nameCard)->SetRaycastTarget(false);
    engine::Text* nameCaption = AddCatalogueText(*nameCard, "NameCaption", "EditGroupGroupName", 36,
                                                 engine::FontStyle::Bold, MUTED_COLOR);
    nameCaption->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    nameCaption->GetElement()->GetRectTransform().SetOffsets({48, 24}, {-48, 90});
    engine::InputField* title = look::AddTextField(*nameCard, "InputTitle", "EditGroupTitlePlaceholder", 46,
                                                   FIELD_COLOR, EDITOR_TITLE_LIMIT);
    // Of the card's 250 units the field gets 250 - 100 - 28 = 122, starting 10 below the caption,
    // which ends at 90.
    title->GetElement()->GetRectTransform().SetStretch(36, 100, 36, 28);
    screen->inputTitle = title;

    // The cards.
    const float captionTop = nameTop + NAME_CARD_HEIGHT + SECTION_GAP;
    engine::Text* listCaption =
        AddCatalogueText(*column, "ListCaption", "EditGroupList", 40, engine::FontStyle::Bold, MUTED_COLOR);
    listCaption->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    // The caption is 76 - 16 = 60 high, leaving a gap of 16 above the list, which starts at
    // captionTop + 76.
    listCaption->GetElement()->GetRectTransform().SetOffsets(
        {MARGIN + 12, captionTop}, {-MARGIN, captionTop + CARD_CAPTION_HEIGHT - 16});

    engine::Element* list = column->AddChild("CardList");
    list->GetRectTransform().SetStretch(0, captionTop + CARD_CAPTION_HEIGHT, 0, FOOT_HEIGHT + SECTION_GAP);
    ScrollList scroll = BuildScrollList(*list, CARD_ROW_GAP);
    screen->transformContainer = scroll.container;
    screen->cardItemTemplate = [icons](engine::Element& parent) { return BuildCardRow(parent, *icons); };

    // The foot and the header share OnClickContinue, so leaving by either one stores the edits
    // first.
    engine::Element* actions = BuildFoot(*column, [screen] { screen->OnClickContinue(); });
    AddActionButton(*actions, "ButtonAddCard", "EditGroupAddCard", icons->plus,
                    [screen] { screen->OnClickAddNewCard(); });
    AddActionButton(*actions, "ButtonCopyGroup", "EditGroupCopy", icons->copy,
                    [screen] { screen->OnClickCopyGroup(); });
}

}  // namespace zelvi
