/*
 * Builds the about screen: a page with a scrolling list card, and a hidden overlay for long texts.
 * Build creates the manager on the canvas element and hands it the list content, the row template
 * and the overlay parts; the list itself stays empty until the manager's InitializeBlocks runs the
 * template once per block. From then on a tap goes from the row's button to its controller, and
 * from there to the manager when the block has details.
 */
#include "game/info/AboutScene.h"

#include "engine/render/Icons.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/info/AboutBlockController.h"
#include "game/info/AboutBlockManager.h"
#include "game/info/InfoLook.h"
#include "game/info/InterfaceAbout.h"

namespace zelvi {

using namespace infolook;

namespace {

constexpr float CARD_TOP = HEADER_HEIGHT + 48;
constexpr float CARD_BOTTOM = 56;
constexpr float ROW_PADDING_X = 44;
constexpr float ROW_PADDING_Y = 26;
constexpr int ROW_FONT_SIZE = 42;
constexpr int DETAILS_FONT_SIZE = 36;
constexpr float DETAILS_MARGIN = 40;
// Has to stay larger than the close button's lower edge: the button starts 24 down and is 110
// high, so it ends at 134 and the scrolling text begins 16 below it.
constexpr float DETAILS_HEADER = 150;
constexpr float CLOSE_SIZE = 110;

// Builds one row without any block data. The vertical layout makes the row's height follow its
// wrapped text plus 26 above and 26 below, so a text 100 high gives a row of 152.
engine::Element* BuildRow(engine::Element& parent) {
    engine::Element* row = parent.AddChild("AboutBlock");
    auto* layout = row->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({ROW_PADDING_X, ROW_PADDING_X, ROW_PADDING_Y, ROW_PADDING_Y});
    // The list gives every row its whole width. Said here, the list never
    // asks the text how wide it would be unwrapped, and the text's height
    // is measured at one width only (each new width shapes it again).
    row->AddComponent<engine::LayoutElement>()->SetPreferredWidth(0);
    // The whole row takes the tap; its pressed colour is a light tint.
    auto* background = row->AddComponent<engine::Image>();
    // Alpha 0 keeps the row invisible at rest, while the image is still there as the button's
    // target graphic.
    background->SetColor({1, 1, 1, 0});
    background->SetCornerRadius(28);
    auto* button = row->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);

    engine::Text* text =
        look::AddText(*row, "Text", {.size = ROW_FONT_SIZE, .align = engine::HorizontalAlign::Left});
    text->SetLineSpacing(1.1f);

    auto* controller = row->AddComponent<AboutBlockController>();
    // Both fields are set before the row is returned, because InitializeBlock reads them when it
    // puts the block's text on the row.
    controller->text = text;
    controller->linkColor = LINK_MARKUP_COLOR;
    // The plain pointer is enough: button and controller sit on the same row element and go away
    // together.
    button->onClick = [controller] { controller->OnClick(); };
    return row;
}

// The overlay: the screen dimmed and a white card with the text, which
// scrolls, and a close button.
engine::Element* BuildDetailsOverlay(engine::Element& canvasElement, AboutBlockManager& manager) {
    // The dim takes the pointer, so nothing behind it reacts.
    engine::Element* overlay = look::AddDim(canvasElement, "DetailsOverlay");

    engine::Element* column = overlay->AddChild("Column");
    // Both anchors lie on the horizontal middle and the offsets add half of COLUMN_WIDTH to each
    // side, so the width stays fixed while the height follows the screen.
    column->GetRectTransform().SetAnchors({0.5f, 0}, {0.5f, 1});
    column->GetRectTransform().SetOffsets({-COLUMN_WIDTH / 2, 0}, {COLUMN_WIDTH / 2, 0});
    engine::Element* card = AddCard(*column, "DetailsCard", 44);
    // The card keeps 40 free at the sides and 80 at the top and bottom.
    card->GetRectTransform().SetStretch(DETAILS_MARGIN, DETAILS_MARGIN + 40, DETAILS_MARGIN,
                                        DETAILS_MARGIN + 40);

    engine::Button* close = AddIconButton(*card, "ButtonCloseDetails", engine::icons::CROSS, GAME_COLOR,
                                          engine::Color::White(), CLOSE_SIZE, 52);
    close->GetElement()->GetRectTransform().SetFixed({1, 0}, {-28, 24}, {CLOSE_SIZE, CLOSE_SIZE}, {1, 0});
    close->onClick = [&manager] { manager.CloseDetailsOverlay(); };

    engine::Element* viewport = card->AddChild("DetailsScroll");
    viewport->GetRectTransform().SetStretch(0, DETAILS_HEADER, 0, 24);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    engine::Element* content = viewport->AddChild("DetailsContent");
    engine::RectTransform& contentRt = content->GetRectTransform();
    contentRt.SetAnchors({0, 0}, {1, 0});
    contentRt.SetPivot({0.5f, 0});
    // Pinned to the viewport's top edge at full width, so longer texts grow downwards. The height
    // of 100 is only a start value, which the fitter below replaces with the preferred height.
    contentRt.SetOffsets({0, 0}, {0, 100});
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({56, 56, 8, 56});
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);

    engine::Text* text = look::AddText(*content, "TextDetails",
                                       {.size = DETAILS_FONT_SIZE, .align = engine::HorizontalAlign::Left});
    // Licence texts are plain: a "<" in them is no markup.
    text->SetRichText(false);

    // The manager checks these pointers for null before use, so without them details would simply
    // not appear.
    manager.detailsOverlay = overlay;
    manager.scrollRectDetails = scroll;
    manager.textDetails = text;
    manager.buttonCloseDetails = close;
    // Hidden once everything is wired, so the screen starts with IsShowingDetailsOverlay false.
    overlay->SetActive(false);
    return overlay;
}

}  // namespace

engine::Template AboutScene::AboutBlockTemplate() {
    // Hands out a function, not a finished row, so each instantiation builds a new row with its
    // own controller.
    return [](engine::Element& parent) { return BuildRow(parent); };
}

void AboutScene::Build(engine::Scene& scene) {
    InfoPage page = BuildInfoPage(scene, "AboutTitle");
    auto* screen = page.canvasElement->AddComponent<InterfaceAbout>();
    screen->SetMainCanvas(page.canvasElement->GetComponent<engine::Canvas>());
    page.back->onClick = [screen] { screen->OnClickBack(); };

    engine::Element* card = AddCard(*page.column, "AboutCard");
    card->GetRectTransform().SetStretch(SIDE_PADDING, CARD_TOP, SIDE_PADDING, CARD_BOTTOM);
    // The list scrolls inside the card; the screen stretches it over the
    // card when it starts.
    engine::Element* viewport = card->AddChild("AboutScroll");
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    engine::Element* content = viewport->AddChild("AboutList");
    engine::RectTransform& contentRt = content->GetRectTransform();
    contentRt.SetAnchors({0, 0}, {1, 0});
    contentRt.SetPivot({0.5f, 0});
    contentRt.SetOffsets({0, 0}, {0, 100});
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({12, 12, 24, 24});
    layout->SetSpacing(2);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    // The height follows the rows: three rows of 100 with two gaps of 2 and a padding of 24 at
    // each end make 352.
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);

    auto* manager = page.canvasElement->AddComponent<AboutBlockManager>();
    manager->content = content;
    manager->aboutBlockTemplate = AboutBlockTemplate();
    // The manager has to exist by now, since the overlay's parts are written into it and its close
    // button refers to it.
    BuildDetailsOverlay(*page.canvasElement, *manager);

    screen->viewport = viewport;
    screen->aboutBlockManager = manager;
}

}  // namespace zelvi
