/*
 * Lays out the feedback screen as one centred column, a picture above two cards with a button
 * each, and connects the buttons to an InterfaceFeedback component on the canvas. The image
 * element is created without a sprite; InterfaceFeedback picks one when the scene starts and may
 * call back to FeedbackPicture for it. That picture is shared through a weak reference, so its
 * lifetime is that of the images showing it.
 */
#include "game/info/FeedbackScene.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/info/InfoLook.h"
#include "game/info/InterfaceFeedback.h"

namespace zelvi {

using namespace infolook;

namespace {

constexpr const char* PICTURE_PATH = "assets/pictures/feedback.svg";
// At four bytes a pixel, 720 by 720 comes to 2,073,600 bytes.
constexpr int PICTURE_PIXELS = 720;
constexpr float PICTURE_SIZE = 560;
constexpr float BUTTON_WIDTH = 640;
constexpr float BUTTON_HEIGHT = 140;

// A card with a sentence and its button under it.
engine::Button* AddAction(engine::Element& parent, const char* name, const char* descriptionKey,
                          const char* buttonName, const char* buttonKey, engine::Color fill,
                          engine::Color labelColor) {
    engine::Element* card = AddCard(parent, name);
    auto* layout = card->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({56, 56, 48, 52});
    layout->SetSpacing(36);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // Children keep their preferred widths instead of filling the card, which is why the sentence
    // and the button each get a LayoutElement below.
    layout->SetChildForceExpandWidth(false);
    engine::Text* description = look::AddCatalogueText(*card, "Description", descriptionKey, {.size = 42});
    description->SetLineSpacing(1.1f);
    // The card is as wide as the column less the page margins, and 112 is its own left and right
    // padding of 56 each. The sentence therefore wraps exactly at the card's inner width; change
    // the padding and this number together.
    description->GetElement()->AddComponent<engine::LayoutElement>()->SetPreferredWidth(
        COLUMN_WIDTH - 2 * SIDE_PADDING - 112);
    engine::Button* button =
        look::AddCatalogueButton(*card, buttonName, buttonKey, {.fill = fill, .labelColor = labelColor});
    auto* size = button->GetElement()->AddComponent<engine::LayoutElement>();
    size->SetPreferredWidth(BUTTON_WIDTH);
    size->SetPreferredHeight(BUTTON_HEIGHT);
    return button;
}

}  // namespace

std::shared_ptr<engine::Sprite> FeedbackScene::FeedbackPicture() {
    // Rasterised when a screen shows it and let go with the last holder: at
    // this size it is 2 MB of pixels that most runs never show.
    static std::weak_ptr<engine::Sprite> cached;
    // Locking first takes a strong reference, so a picture found here cannot be released before it
    // is returned. An expired one gives null and is decoded again.
    std::shared_ptr<engine::Sprite> picture = cached.lock();
    if (picture == nullptr) {
        picture = engine::Sprite::FromEmbedded(PICTURE_PATH, PICTURE_PIXELS, PICTURE_PIXELS);
        cached = picture;
    }
    return picture;
}

void FeedbackScene::Build(engine::Scene& scene) {
    InfoPage page = BuildInfoPage(scene, "AppName");
    auto* screen = page.canvasElement->AddComponent<InterfaceFeedback>();
    screen->SetMainCanvas(page.canvasElement->GetComponent<engine::Canvas>());
    page.back->onClick = [screen] { screen->OnClickBack(); };

    // The picture, then the two actions, as one block in the middle of the
    // room under the header.
    engine::Element* body = page.column->AddChild("Body");
    body->GetRectTransform().SetStretch(SIDE_PADDING, HEADER_HEIGHT + 24, SIDE_PADDING, 40);
    auto* layout = body->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(44);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Unlike inside the cards, the children are stretched, so both cards take the full width
    // between the margins.
    layout->SetChildForceExpandWidth(true);

    engine::Element* pictureElement = body->AddChild("ImageFeedback");
    auto* picture = pictureElement->AddComponent<engine::Image>();
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    // The image has no sprite to take a size from at this point, so the layout reserves the height
    // explicitly.
    pictureElement->AddComponent<engine::LayoutElement>()->SetPreferredHeight(PICTURE_SIZE);

    engine::Button* rate = AddAction(*body, "RateCard", "FeedbackRateDesc", "ButtonRate", "FeedbackRate",
                                     GAME_COLOR, engine::Color::White());
    rate->onClick = [screen] { screen->OnRate(); };
    engine::Button* contact = AddAction(*body, "ContactCard", "FeedbackContactDesc", "ButtonContact",
                                        "FeedbackContact", SOFT_PINK, GAME_COLOR);
    contact->onClick = [screen] { screen->OnContact(); };

    // Handed over last but still before the scene starts; with a null image OnSceneStart would
    // show no picture.
    screen->imageFeedback = picture;
}

}  // namespace zelvi
