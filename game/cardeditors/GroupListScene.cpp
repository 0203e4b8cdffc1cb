/*
 * Builds the group list's element tree and connects it to an InterfaceGroupList component on the
 * canvas. Build lays out the header, the scrolling list and the foot, then gives the screen the
 * container, the scroll view and a template that makes one row per call through BuildGroupRow.
 * Each row is built with both a pencil and a hidden lock; its GroupItemController later decides
 * whether it stands for the stock cards or a user group.
 */
#include "game/cardeditors/GroupListScene.h"

#include <memory>

#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/cardeditors/CardEditorsLook.h"
#include "game/cardeditors/GroupItemController.h"
#include "game/cardeditors/InterfaceGroupList.h"
#include "game/core/InterfaceScene.h"
#include "game/look/Look.h"

namespace zelvi {

using namespace cardeditorslook;

namespace {

constexpr float ROW_HEIGHT = 170;
constexpr float ROW_GAP = 22;
constexpr float SWITCH_SIZE = 96;
constexpr float EDIT_SIZE = 110;

// One group: the switch, the title over "selected/all", and the pencil that
// tells the row opens the group (a lock on the stock row, which does not).
engine::Element* BuildGroupRow(engine::Element& parent, const Icons& icons) {
    const ItemRow<GroupItemController> item =
        BuildItemRow<GroupItemController>(parent, "GroupRow", ROW_HEIGHT, icons, SWITCH_SIZE);
    engine::Element* row = item.row;
    engine::Button* edit = item.button;
    GroupItemController* controller = item.controller;
    edit->onClick = [controller] { controller->OnClickGroup(); };
    // The controller needs the button as well as the click, since it makes the stock row's button
    // non-interactive.
    controller->buttonEdit = edit;

    // Texts start at 28 + 96 + 32 = 156, clear of the switch. They end 110 + 40 = 150 from the
    // right edge; the icon covers 24 to 134 there, which leaves a gap of 16.
    constexpr float textLeft = 28 + SWITCH_SIZE + 32;
    constexpr float textRight = EDIT_SIZE + 40;
    engine::Text* title = AddText(*row, "Title", 48, engine::FontStyle::Bold, LABEL_COLOR);
    title->SetRichText(false);
    title->SetBestFit(true, 30);
    // The title takes the upper 60 percent of the row: 170 * 0.6 = 102, less the top inset of 22,
    // gives 80 units. The count below it gets the remaining 68 less 22, so 46.
    title->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0.6f});
    title->GetElement()->GetRectTransform().SetOffsets({textLeft, 22}, {-textRight, 0});
    controller->textTitle = title;
    engine::Text* hint = AddCatalogueText(*row, "EmptyTitle", "EditGroupTitlePlaceholder", 44,
                                          engine::FontStyle::Regular, MUTED_COLOR);
    // Has the same rectangle as the title, because it stands in for an empty one; the two are not
    // meant to show text together. It stays hidden until InitializeGroupItemUser finds an empty
    // title.
    hint->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0.6f});
    hint->GetElement()->GetRectTransform().SetOffsets({textLeft, 22}, {-textRight, 0});
    hint->GetElement()->SetActive(false);
    controller->emptyTitleHint = hint->GetElement();
    engine::Text* count = AddText(*row, "NumCards", 36, engine::FontStyle::Regular, MUTED_COLOR);
    count->GetElement()->GetRectTransform().SetAnchors({0, 0.6f}, {1, 1});
    count->GetElement()->GetRectTransform().SetOffsets({textLeft, 0}, {-textRight, -22});
    controller->textNumCards = count;

    engine::Element* pencil = row->AddChild("EditIcon");
    pencil->GetRectTransform().SetFixed({1, 0.5f}, {-24, 0}, {EDIT_SIZE, EDIT_SIZE}, {1, 0.5f});
    auto* pencilBack = pencil->AddComponent<engine::Image>();
    pencilBack->SetColor(SOFT_RED);
    // Half the size, 55, turns the square into a circle.
    pencilBack->SetCornerRadius(EDIT_SIZE / 2);
    // The icon's background takes no presses itself, so they can reach the row's button beneath
    // it.
    pencilBack->SetRaycastTarget(false);
    AddIcon(*pencil, icons.pencil, GAME_COLOR, 30);

    // Over the pencil, on the stock row only.
    engine::Element* lock = row->AddChild("LockIcon");
    // The same place and size as the pencil, and added after it, so that the lock covers it
    // completely when shown.
    lock->GetRectTransform().SetFixed({1, 0.5f}, {-24, 0}, {EDIT_SIZE, EDIT_SIZE}, {1, 0.5f});
    auto* lockBack = lock->AddComponent<engine::Image>();
    lockBack->SetColor(FIELD_COLOR);
    lockBack->SetCornerRadius(EDIT_SIZE / 2);
    lockBack->SetRaycastTarget(false);
    AddIcon(*lock, icons.lock, MUTED_COLOR, 32);
    // Hidden by default; InitializeGroupItemStock turns it on, and InitializeGroupItemUser turns
    // it off.
    lock->SetActive(false);
    controller->lockIcon = lock;
    return row;
}

}  // namespace

void GroupListScene::Build(engine::Scene& scene) {
    ScreenFrame frame = BuildScreenFrame(scene, BACKDROP_COLOR);
    engine::Element* canvasElement = frame.canvas->GetElement();
    auto* screen = canvasElement->AddComponent<InterfaceGroupList>();
    screen->SetMainCanvas(frame.canvas);
    screen->transformCanvas = canvasElement;

    // The template holds a copy of this pointer, which keeps the icons alive for rows that are
    // built after Build has returned.
    auto icons = std::make_shared<Icons>();
    engine::Element* column = AddColumn(*frame.safeAreaPanel, "Column");
    BuildHeader(*frame.safeAreaPanel, "GroupListTitle", [screen] { screen->OnClickContinue(); });

    engine::Element* list = column->AddChild("GroupList");
    // The insets leave room for the header above and the foot below, so the rows scroll between
    // them.
    list->GetRectTransform().SetStretch(0, HEADER_HEIGHT + 8, 0, FOOT_HEIGHT + SECTION_GAP);
    ScrollList scroll = BuildScrollList(*list, ROW_GAP);
    screen->transformContainer = scroll.container;
    screen->scrollRect = scroll.scroll;
    screen->groupItemTemplate = [icons](engine::Element& parent) { return BuildGroupRow(parent, *icons); };

    engine::Element* actions = BuildFoot(*column, [screen] { screen->OnClickContinue(); });
    AddActionButton(*actions, "ButtonAddGroup", "GroupListAddGroup", icons->plus,
                    [screen] { screen->OnClickAddNewGroup(); });
    AddActionButton(*actions, "ButtonPasteGroup", "GroupListPaste", icons->paste,
                    [screen] { screen->OnClickPasteGroup(); });
}

}  // namespace zelvi
