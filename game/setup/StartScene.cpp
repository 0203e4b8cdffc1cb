#include "game/setup/StartScene.h"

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
#include "game/match/RectTransformFlyIn.h"
#include "game/setup/InterfaceStart.h"
#include "game/setup/StartSceneLook.h"
#include "game/text/TextProvider.h"

namespace zelvi {

using namespace startlook;

namespace {

// Vertical positions on the start screen, from the centre of the canvas, so
// taller screens keep the group together and add room above and below.
constexpr float LOGO_Y = -480;
constexpr float TITLE_Y = -200;
constexpr float DESCRIPTION_Y = 10;
constexpr float PLAY_Y = 330;
constexpr float HOWTO_Y = 540;

constexpr float TOP_BUTTON_SIZE = 150;
constexpr float TOP_MARGIN = 56;
constexpr float SIDE_MARGIN = 56;

// Gap between the top of the screen and the how-to sheet.
constexpr float SHEET_TOP = 220;
constexpr float SHEET_PADDING = 72;
constexpr float SHEET_BUTTON_HEIGHT = 160;

// The pixels of the one circle every bubble shows.
constexpr int BUBBLE_PIXELS = 256;
// The friends' picture, at its largest on the reference screen.
constexpr engine::Vec2 PICTURE_SIZE{1000, 360};

// A soft round blot of colour behind the content.
void AddBubble(engine::Element& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
               float size, engine::Color color) {
    engine::Element* bubble = parent.AddChild(name);
    bubble->GetRectTransform().SetFixed(anchor, position, {size, size});
    // A circle picture rather than a rounded rectangle: large round corners
    // on a wide window show a seam where the corner pieces meet. A faint
    // blot needs no sharp edge, so one small picture serves every bubble:
    // each colour of it is a copy in memory on a software screen.
    auto* image = bubble->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::FromEmbedded(engine::icons::CIRCLE, BUBBLE_PIXELS, BUBBLE_PIXELS));
    image->SetColor(color);
    image->SetRaycastTarget(false);
}

// The decoration behind everything and the game's name.
void BuildBackground(engine::Element& canvasElement) {
    engine::Element* background = canvasElement.AddChild("Background");
    background->SetAsFirstSibling();
    background->GetRectTransform().SetStretch();
    AddBubble(*background, "BubbleTop", {1, 0}, {-60, 140}, 620, {1, 1, 1, 0.07f});
    AddBubble(*background, "BubbleLeft", {0, 0.5f}, {-40, 120}, 360, {1, 1, 1, 0.05f});
    AddBubble(*background, "BubbleBottom", {0, 1}, {140, -120}, 760, {0, 0, 0, 0.06f});
    AddBubble(*background, "BubbleSmall", {1, 1}, {-170, -360}, 140, {1, 1, 1, 0.09f});

    engine::Element* column = AddColumn(*background, "Hero");
    // A card with a question mark: what the game is about, at a glance.
    engine::Element* back = column->AddChild("LogoBack");
    back->GetRectTransform().SetFixed({0.5f, 0.5f}, {46, LOGO_Y + 26}, {230, 230});
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->SetColor(WHITE_VEIL);
    backImage->SetCornerRadius(48);
    backImage->SetRaycastTarget(false);
    engine::Element* logo = column->AddChild("Logo");
    logo->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, LOGO_Y}, {230, 230});
    auto* logoImage = logo->AddComponent<engine::Image>();
    logoImage->SetColor(engine::Color::White());
    logoImage->SetCornerRadius(48);
    logoImage->SetShadow(SHADOW_COLOR, 36, {0, 14});
    logoImage->SetRaycastTarget(false);
    engine::Text* mark = look::AddText(
        *logo, "Mark", {.size = 180, .font = engine::FontStyle::Display, .color = GAME_COLOR}, "?");
    mark->GetElement()->GetRectTransform().SetStretch(0, 0, 0, 8);

    // The element keeps the name and place earlier builds gave it:
    // Canvas/Background/Title.
    engine::Element* titleElement = background->AddChild("Title");
    titleElement->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, TITLE_Y}, {960, 260});
    auto* title = titleElement->AddComponent<engine::Text>();
    title->SetText("Zelvi");
    title->SetFontStyle(engine::FontStyle::Display);
    title->SetFontSize(230);
    title->SetColor(engine::Color::White());
    title->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    title->SetWrap(false);
    title->SetBestFit(true, 120);
    title->SetRaycastTarget(false);
}

// The sheet that slides up from the bottom with the rules of the game.
engine::Element* BuildHowToOverlay(engine::Element& canvasElement, InterfaceStart* screen) {
    engine::Element* overlay = canvasElement.AddChild("HowToOverlay");
    overlay->GetRectTransform().SetStretch();
    auto* flyIn = overlay->AddComponent<RectTransformFlyIn>();
    flyIn->side = RectTransformFlyIn::Sides::Bottom;

    // The dimmed screen above the sheet takes every tap; a tap there closes
    // the sheet.
    engine::Element* dim = overlay->AddChild("HowToDim");
    dim->GetRectTransform().SetStretch();
    auto* dimImage = dim->AddComponent<engine::Image>();
    dimImage->SetColor({0.1f, 0, 0.02f, 0.45f});
    auto* dimButton = dim->AddComponent<engine::Button>();
    dimButton->SetTargetGraphic(nullptr);
    dimButton->onClick = [screen] { screen->ClickExitHowTo(); };

    engine::Element* column = AddColumn(*overlay, "HowToColumn");
    engine::Element* sheet = column->AddChild("HowToSheet");
    // The bottom corners are tucked below the screen's edge.
    sheet->GetRectTransform().SetStretch(0, SHEET_TOP, 0, -80);
    auto* sheetImage = sheet->AddComponent<engine::Image>();
    sheetImage->SetColor(engine::Color::White());
    sheetImage->SetCornerRadius(64);
    sheetImage->SetShadow({0, 0, 0, 0.25f}, 40, {0, -6});
    // Taps on the sheet stay on it (it has its own, empty, button).
    sheet->AddComponent<engine::Button>();

    engine::Element* handle = sheet->AddChild("Handle");
    handle->GetRectTransform().SetFixed({0.5f, 0}, {0, 28}, {140, 14});
    auto* handleImage = handle->AddComponent<engine::Image>();
    handleImage->SetColor({0.8f, 0.8f, 0.8f, 1});
    handleImage->SetCornerRadius(7);
    handleImage->SetRaycastTarget(false);

    engine::Text* title = look::AddText(*sheet, "HowToTitle",
                                        {.size = 72,
                                         .font = engine::FontStyle::Display,
                                         .color = GAME_COLOR,
                                         .align = engine::HorizontalAlign::Left});
    engine::RectTransform& titleRt = title->GetElement()->GetRectTransform();
    titleRt.SetAnchors({0, 0}, {1, 0});
    titleRt.SetOffsets({SHEET_PADDING, 80}, {-SHEET_PADDING - 150, 220});
    title->SetWrap(false);
    title->SetBestFit(true, 40);
    look::KeepInLanguage(title, "StartInstructions");

    engine::Button* close =
        AddIconButton(*sheet, "ButtonCloseHowTo", engine::icons::CROSS, SOFT_PINK, GAME_COLOR, 120, 60);
    close->GetElement()->GetRectTransform().SetFixed({1, 0}, {-SHEET_PADDING + 10, 90}, {120, 120}, {1, 0});
    close->onClick = [screen] { screen->ClickExitHowTo(); };

    engine::Element* divider = sheet->AddChild("Divider");
    divider->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    divider->GetRectTransform().SetOffsets({SHEET_PADDING, 250}, {-SHEET_PADDING, 254});
    auto* dividerImage = divider->AddComponent<engine::Image>();
    dividerImage->SetColor(SOFT_PINK);
    dividerImage->SetRaycastTarget(false);

    // The rules can be long in some languages: they scroll.
    engine::Element* viewport = sheet->AddChild("HowToScroll");
    viewport->GetRectTransform().SetStretch(SHEET_PADDING, 290, SHEET_PADDING,
                                            80 + SHEET_PADDING + SHEET_BUTTON_HEIGHT + 40);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    engine::Element* content = viewport->AddChild("HowToContent");
    engine::RectTransform& contentRt = content->GetRectTransform();
    contentRt.SetAnchors({0, 0}, {1, 0});
    contentRt.SetPivot({0.5f, 0});
    contentRt.SetOffsets({0, 0}, {0, 100});
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({0, 0, 20, 40});
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    engine::Text* body = look::AddText(
        *content, "HowToText", {.size = 50, .color = LABEL_COLOR, .align = engine::HorizontalAlign::Left});
    body->SetWrap(true);
    body->SetLineSpacing(1.18f);
    look::KeepInLanguage(body, "StartInstructionsDescription");

    engine::Button* done = look::AddCatalogueButton(
        *sheet, "ButtonHowToDone", "Continue", startlook::PillLook(GAME_COLOR, engine::Color::White(), 60));
    engine::RectTransform& doneRt = done->GetElement()->GetRectTransform();
    doneRt.SetAnchors({0, 1}, {1, 1});
    doneRt.SetOffsets({SHEET_PADDING, -80 - SHEET_PADDING - SHEET_BUTTON_HEIGHT},
                      {-SHEET_PADDING, -80 - SHEET_PADDING});
    done->GetElement()->GetComponent<engine::Image>()->SetShadow(SHADOW_COLOR, 24, {0, 8});
    done->GetElement()->FindChild("Label")->GetComponent<engine::Text>()->SetFontStyle(
        engine::FontStyle::Display);
    done->onClick = [screen] { screen->ClickExitHowTo(); };
    return overlay;
}

}  // namespace

void StartScene::DecodePicturesAhead() {
    engine::Sprite::DecodeAhead(look::PICTURE_START, static_cast<int>(PICTURE_SIZE.x),
                                static_cast<int>(PICTURE_SIZE.y));
    engine::Sprite::DecodeAhead(engine::icons::CIRCLE, BUBBLE_PIXELS, BUBBLE_PIXELS);
    for (const char* icon : {engine::icons::HEART, engine::icons::GEAR, engine::icons::CROSS})
        engine::Sprite::DecodeAhead(icon, look::ICON_PIXELS, look::ICON_PIXELS);
}

void StartScene::Build(engine::Scene& scene) {
    ScreenFrame frame = BuildScreenFrame(scene, GAME_COLOR);
    engine::Element* canvasElement = frame.canvas->GetElement();
    auto* screen = canvasElement->AddComponent<InterfaceStart>();
    screen->SetMainCanvas(frame.canvas);

    BuildBackground(*canvasElement);

    engine::Element* column = AddColumn(*frame.safeAreaPanel, "Column");

    engine::Button* heart = AddIconButton(*column, "FeedbackHeart", engine::icons::HEART, WHITE_GLASS,
                                          engine::Color::White(), TOP_BUTTON_SIZE, 76);
    heart->GetElement()->GetRectTransform().SetFixed({0, 0}, {SIDE_MARGIN, TOP_MARGIN},
                                                     {TOP_BUTTON_SIZE, TOP_BUTTON_SIZE}, {0, 0});
    heart->onClick = [screen] { screen->OnClickFeedback(); };
    screen->feedbackHeart = heart->GetElement();

    engine::Button* settings = AddIconButton(*column, "ButtonSettings", engine::icons::GEAR, WHITE_GLASS,
                                             engine::Color::White(), TOP_BUTTON_SIZE, 80);
    settings->GetElement()->GetRectTransform().SetFixed({1, 0}, {-SIDE_MARGIN, TOP_MARGIN},
                                                        {TOP_BUTTON_SIZE, TOP_BUTTON_SIZE}, {1, 0});
    settings->onClick = [screen] { screen->ClickSettings(); };

    engine::Text* description = look::AddText(*column, "Description", {.size = 60, .color = WHITE_TEXT_SOFT});
    description->GetElement()->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, DESCRIPTION_Y}, {860, 200});
    description->SetWrap(true);
    description->SetBestFit(true, 36);
    description->SetLineSpacing(1.1f);
    look::KeepInLanguage(description, "StartDescription");

    engine::Button* play = look::AddCatalogueButton(
        *column, "ButtonPlay", "StartPlay", startlook::PillLook(engine::Color::White(), GAME_COLOR, 88));
    play->GetElement()->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, PLAY_Y}, {760, 210});
    play->GetElement()->GetComponent<engine::Image>()->SetShadow(SHADOW_COLOR, 40, {0, 16});
    play->GetElement()->FindChild("Label")->GetComponent<engine::Text>()->SetFontStyle(
        engine::FontStyle::Display);
    play->onClick = [screen] { screen->ClickPlay(); };

    engine::Button* howTo =
        look::AddCatalogueButton(*column, "ButtonHowTo", "StartInstructions",
                                 startlook::PillLook(WHITE_GLASS, engine::Color::White(), 52));
    howTo->GetElement()->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, HOWTO_Y}, {760, 150});
    howTo->onClick = [screen] { screen->ClickEnterHowTo(); };

    // The friends the game is played with, peeking up from the bottom edge
    // under the buttons where the screen is tall enough.
    look::PictureInRoom* friends =
        look::AddPicture(*column, "StartPicture", look::PICTURE_START, PICTURE_SIZE);
    friends->above = howTo->GetElement();
    friends->gap = 40;
    friends->bottomInset = -40;
    friends->align = 1;

    screen->howToOverlay = BuildHowToOverlay(*canvasElement, screen);
}

}  // namespace zelvi
