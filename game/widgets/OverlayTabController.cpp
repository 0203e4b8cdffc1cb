/*
 * Runs a tabbed choice overlay and builds its default look. BuildOverlayTabFrame creates the
 * elements, gives the controller its pointers to the title, tab row, body and tabs, and binds the
 * buttons. Initialize then sets the title and loads the first page through LoadTab, which
 * highlights a tab and has the owner fill the body. Taps on tabs pass through OnTabClick, which
 * drops a tap on the tab already shown. The back button, the back key and OK all end in OnClose,
 * whose closed flag lets the closing run only once.
 */
#include "game/widgets/OverlayTabController.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"
#include "game/text/TextProvider.h"

namespace zelvi {

void OverlayTabController::Initialize(std::function<void(int)> onTabLoaded, int initialTabIndex,
                                      engine::FontStyle titleFont, engine::Element* background,
                                      const std::string& titleText) {
    // Stored before LoadTab below, which calls it at once: the owner's loader already runs inside
    // Initialize, so whatever it uses must be ready by then.
    onTabLoadedCallback = std::move(onTabLoaded);
    overlayBackground = background;
    if (textTitle) {
        textTitle->SetFontStyle(titleFont);
        textTitle->SetText(titleText);
    }
    int index = initialTabIndex;
    // In the frame built below, the body's top offset is 130 + 24 = 154; setting it to 0 gives the
    // body the room of the hidden row. If either element is unset, neither is touched, but page 0
    // is loaded all the same.
    if (initialTabIndex == -1) {
        if (tabHeader && rectTransformBody) {
            tabHeader->SetActive(false);
            // The body's top edge (y grows downwards, so the minimum offset)
            // moves up onto its anchor, where the tab row was.
            engine::RectTransform& body = rectTransformBody->GetRectTransform();
            body.SetOffsetMin({body.GetOffsetMin().x, 0});
        }
        index = 0;
    }
    LoadTab(index);
}

// An index with no entry in tabInfoList, such as 0 when there are no tabs, leaves every tab dimmed
// but is still passed to the owner, so a page without a tab can be loaded too.
void OverlayTabController::LoadTab(int tabIndex) {
    for (std::size_t i = 0; i < tabInfoList.size(); ++i) {
        const bool shown = static_cast<int>(i) == tabIndex;
        // White replaces any colour the label and mark had; only the alpha tells the shown tab (1)
        // from the others (160 / 255, about 0.63).
        const engine::Color color{1, 1, 1, shown ? 1.0f : INACTIVE_TAB_ALPHA};
        const TabInfo& tab = tabInfoList[i];
        if (tab.text) tab.text->SetColor(color);
        if (tab.activeImage) tab.activeImage->SetColor(color);
        if (tab.activeBorder) tab.activeBorder->SetActive(shown);
    }
    // The owner's loader runs before currentTabIndex changes, so GetCurrentTabIndex() called
    // inside it still gives the previous tab, or -1 during the first load.
    if (onTabLoadedCallback) onTabLoadedCallback(tabIndex);
    currentTabIndex = tabIndex;
}

void OverlayTabController::ReloadCurrentTab() {
    // Calls LoadTab directly because OnTabClick would ignore the index of the tab already shown.
    LoadTab(currentTabIndex);
}

void OverlayTabController::OnTabClick(int index) {
    if (closed || index == currentTabIndex) return;
    LoadTab(index);
}

void OverlayTabController::OnClickBack() {
    Cancel();
}

void OverlayTabController::Cancel() {
    if (closed) return;
    // The owner's action runs while the frame is still open. If that action closes the frame
    // itself, the OnClose() after it returns at its closed check.
    if (onCancelCallback) onCancelCallback();
    OnClose();
}

void OverlayTabController::OnClickOk() {
    if (closed) return;
    // Same order as in Cancel(): the owner can still read the choice from the body before the
    // frame is hidden and destroyed.
    if (onOkCallback) onOkCallback();
    OnClose();
}

void OverlayTabController::OnClose() {
    if (closed) return;
    // Set before anything is hidden, so a call that comes back here during the steps below does
    // nothing.
    closed = true;
    GetElement()->SetActive(false);
    // The background is not part of this element (the builder makes it a sibling of the card), so
    // it has to be hidden separately. It is only hidden, not destroyed.
    if (overlayBackground) overlayBackground->SetActive(false);
    GetElement()->Destroy();
}

void OverlayTabController::OnUpdate() {
    if (engine::Input::BackReleased()) Cancel();
}

// ---------------------------------------------------------------- the look

namespace {

constexpr engine::Color ACTIVE_TAB_FILL{1.0f, 1.0f, 1.0f, 0.18f};

constexpr float CARD_WIDTH = 980;
constexpr float CARD_HEIGHT = 1560;
constexpr float PADDING = 48;
constexpr float TITLE_HEIGHT = 120;
constexpr float TAB_HEIGHT = 130;
constexpr float BUTTON_HEIGHT = look::BUTTON_HEIGHT;

// A one-line label filling parent but for a little room at either side.
engine::Text* AddLabel(engine::Element& parent, const std::string& text, int size, engine::FontStyle style,
                       engine::Color color) {
    engine::Text* label = look::AddText(
        parent, "Label", {.size = size, .font = style, .color = color, .wrap = false, .minSize = 24}, text);
    label->GetElement()->GetRectTransform().SetStretch(16, 0, 16, 0);
    return label;
}

engine::Button* AddButton(engine::Element& parent, const std::string& name, const std::string& text,
                          engine::Color fill, engine::Color labelColor) {
    return look::AddButton(parent, name, text,
                           {.fill = fill, .labelColor = labelColor, .labelInset = 16, .minSize = 24});
}

}  // namespace

// Only builds and wires the elements: the title stays empty and no tab is highlighted until the
// owner calls Initialize(). The background is added before the card so that the card lies above
// it.
OverlayTabFrame BuildOverlayTabFrame(engine::Element& parent, const std::vector<std::string>& tabLabels) {
    OverlayTabFrame frame;
    frame.background = parent.AddChild("OverlayBackground");
    frame.background->GetRectTransform().SetStretch();
    frame.background->AddComponent<engine::Image>()->SetColor(look::DIM_COLOR);

    engine::Element* card = parent.AddChild("OverlayTab");
    card->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {CARD_WIDTH, CARD_HEIGHT});
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->SetColor(engine::Color::White());
    cardImage->SetCornerRadius(48);
    auto* controller = card->AddComponent<OverlayTabController>();
    frame.controller = controller;

    engine::Element* title = card->AddChild("Title");
    title->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    title->GetRectTransform().SetOffsets({PADDING, PADDING}, {-PADDING, PADDING + TITLE_HEIGHT});
    controller->textTitle = AddLabel(*title, "", 64, engine::FontStyle::Display, LABEL_COLOR);

    // The page holds the tab row and, below it, the body; a single-page
    // overlay hides the row and lets the body take the whole page.
    engine::Element* page = card->AddChild("Page");
    // The top inset is 48 + 120 + 24 = 192: padding, title and a gap of 24. The bottom inset is
    // the button height plus two paddings, one below the buttons and one between them and the
    // page. A change to the title or button height therefore moves the page along.
    page->GetRectTransform().SetStretch(PADDING, PADDING + TITLE_HEIGHT + 24, PADDING,
                                        PADDING * 2 + BUTTON_HEIGHT);

    engine::Element* header = page->AddChild("TabHeader");
    header->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    header->GetRectTransform().SetOffsets({0, 0}, {0, TAB_HEIGHT});
    auto* headerImage = header->AddComponent<engine::Image>();
    headerImage->SetColor(GAME_COLOR);
    headerImage->SetCornerRadius(TAB_HEIGHT / 2);
    controller->tabHeader = header;

    const float count = static_cast<float>(std::max<std::size_t>(tabLabels.size(), 1));
    for (std::size_t i = 0; i < tabLabels.size(); ++i) {
        engine::Element* tab = header->AddChild("Tab" + std::to_string(i));
        // Each tab takes an equal share of the row: with 4 tabs, tab 1 spans 0.25 to 0.5 of the
        // width. The inset of 8 on each side below leaves 16 between neighbours.
        tab->GetRectTransform().SetAnchors({static_cast<float>(i) / count, 0},
                                           {static_cast<float>(i + 1) / count, 1});
        tab->GetRectTransform().SetOffsets({8, 8}, {-8, -8});
        // The whole tab answers taps; the fill is clear until it is shown.
        auto* hit = tab->AddComponent<engine::Image>();
        hit->SetColor(engine::Color::Clear());
        auto* button = tab->AddComponent<engine::Button>();
        const int index = static_cast<int>(i);
        // The handler keeps a plain pointer to the controller, which sits on the card above this
        // tab in the tree.
        button->onClick = [controller, index] { controller->OnTabClick(index); };

        engine::Element* border = tab->AddChild("ActiveBorder");
        border->GetRectTransform().SetStretch();
        auto* borderImage = border->AddComponent<engine::Image>();
        borderImage->SetColor(ACTIVE_TAB_FILL);
        borderImage->SetCornerRadius(TAB_HEIGHT / 2);
        // The border and the mark lie over the tab's own image, so they must not catch the pointer
        // in its place.
        borderImage->SetRaycastTarget(false);

        engine::Element* mark = tab->AddChild("ActiveImage");
        mark->GetRectTransform().SetAnchors({0.3f, 1}, {0.7f, 1});
        // A bar 6 high, ending 8 above the tab's lower edge; the corner radius of 3 rounds its
        // ends fully. Its colour comes from LoadTab.
        mark->GetRectTransform().SetOffsets({0, -14}, {0, -8});
        auto* markImage = mark->AddComponent<engine::Image>();
        markImage->SetCornerRadius(3);
        markImage->SetRaycastTarget(false);

        engine::Text* label =
            AddLabel(*tab, tabLabels[i], 44, engine::FontStyle::Bold, engine::Color::White());
        // Entries must be added in tab order, since LoadTab matches the position in this list with
        // the index bound to the click.
        controller->tabInfoList.push_back({markImage, border, label});
    }

    engine::Element* body = page->AddChild("Body");
    body->GetRectTransform().SetStretch(0, TAB_HEIGHT + 24, 0, 0);
    controller->rectTransformBody = body;
    frame.body = body;

    engine::Element* buttons = card->AddChild("Buttons");
    buttons->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    buttons->GetRectTransform().SetOffsets({PADDING, -PADDING - BUTTON_HEIGHT}, {-PADDING, -PADDING});
    engine::Button* back = AddButton(*buttons, "ButtonBack", TextProvider::GetText("ConfirmCancel"),
                                     look::CANCEL_FILL, GAME_COLOR);
    back->GetElement()->GetRectTransform().SetAnchors({0, 0}, {0.5f, 1});
    // Each button gives up 20 at the middle, leaving a gap of 40 between them.
    back->GetElement()->GetRectTransform().SetOffsets({0, 0}, {-20, 0});
    engine::Button* ok = AddButton(*buttons, "ButtonOk", TextProvider::GetText("ConfirmAccept"), GAME_COLOR,
                                   engine::Color::White());
    ok->GetElement()->GetRectTransform().SetAnchors({0.5f, 0}, {1, 1});
    ok->GetElement()->GetRectTransform().SetOffsets({20, 0}, {0, 0});
    back->onClick = [controller] { controller->OnClickBack(); };
    ok->onClick = [controller] { controller->OnClickOk(); };
    return frame;
}

}  // namespace zelvi
