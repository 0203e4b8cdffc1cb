/*
 * Builds the element tree of the catalogue screen and hands its parts to an InterfaceApps
 * component on the canvas. The list starts out empty: InterfaceApps fills it when the scene
 * starts, running one of the two slot templates for each entry it shows. A template builds a fresh
 * slot under the parent it is given and wires the slot's controller to its labels, icon and
 * button. The controller must be initialised afterwards, as the builders put no text or picture
 * in.
 */
#include "game/info/AppsScene.h"

#include "engine/render/Icons.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/info/InfoLook.h"
#include "game/info/InterfaceApps.h"
#include "game/info/SlotControllers.h"

namespace zelvi {

using namespace infolook;

namespace {

constexpr float SLOT_HEIGHT = 220;
constexpr float ICON_SIZE = 160;

engine::Element* BuildTextSlot(engine::Element& parent) {
    engine::Element* slot = parent.AddChild("SlotText");
    auto* layout = slot->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({24, 24, 20, 12});
    engine::Text* text = look::AddText(*slot, "Text",
                                       {.size = 44,
                                        .font = engine::FontStyle::Bold,
                                        .color = MUTED_LABEL_COLOR,
                                        .align = engine::HorizontalAlign::Left});
    slot->AddComponent<SlotTextController>()->text = text;
    return slot;
}

engine::Element* BuildAppSlot(engine::Element& parent) {
    engine::Element* slot = AddCard(parent, "SlotApp", 40);
    // The list stacks its slots by preferred height, so the fixed height is stated here; the name
    // and description insets below are worked out from the same constant.
    slot->AddComponent<engine::LayoutElement>()->SetPreferredHeight(SLOT_HEIGHT);
    auto* button = slot->AddComponent<engine::Button>();
    button->SetTargetGraphic(slot->GetComponent<engine::Image>());
    // AddCard turns raycasts off for its image. They are turned on again here because this image
    // is what the button is pressed through.
    slot->GetComponent<engine::Image>()->SetRaycastTarget(true);

    engine::Element* iconElement = slot->AddChild("Icon");
    iconElement->GetRectTransform().SetFixed({0, 0.5f}, {30, 0}, {ICON_SIZE, ICON_SIZE}, {0, 0.5f});
    auto* icon = iconElement->AddComponent<engine::Image>();
    icon->SetCornerRadius(32);
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);

    engine::Text* name = look::AddText(*slot, "Name",
                                       {.size = 46,
                                        .font = engine::FontStyle::Bold,
                                        .align = engine::HorizontalAlign::Left,
                                        .wrap = false,
                                        .minSize = 30});
    // The left inset of 220 clears the icon, which spans 30 to 190, and leaves 30 between them.
    // The bottom inset of 110 keeps the name in the upper half of the 220 high slot, with the
    // description in the lower half.
    name->GetElement()->GetRectTransform().SetStretch(ICON_SIZE + 60, 24, 30, SLOT_HEIGHT / 2);
    engine::Text* description = look::AddText(
        *slot, "Description",
        {.size = 34, .color = MUTED_LABEL_COLOR, .align = engine::HorizontalAlign::Left, .minSize = 22});
    description->GetElement()->GetRectTransform().SetStretch(ICON_SIZE + 60, SLOT_HEIGHT / 2, 30, 20);

    auto* controller = slot->AddComponent<SlotAppController>();
    controller->button = button;
    controller->imageIcon = icon;
    controller->textName = name;
    controller->textDescription = description;
    return slot;
}

}  // namespace

engine::Template AppsScene::SlotTextTemplate() {
    return [](engine::Element& parent) { return BuildTextSlot(parent); };
}

engine::Template AppsScene::SlotAppTemplate() {
    return [](engine::Element& parent) { return BuildAppSlot(parent); };
}

void AppsScene::Build(engine::Scene& scene) {
    InfoPage page = BuildInfoPage(scene, "AppName");
    auto* screen = page.canvasElement->AddComponent<InterfaceApps>();
    screen->SetMainCanvas(page.canvasElement->GetComponent<engine::Canvas>());
    // The handler keeps a plain pointer to the screen component, which sits on the same canvas
    // element as the button's page.
    page.back->onClick = [screen] { screen->ClickBack(); };

    engine::Element* room = page.column->AddChild("AppsRoom");
    room->GetRectTransform().SetStretch(SIDE_PADDING, HEADER_HEIGHT + 40, SIDE_PADDING, 40);
    engine::Element* viewport = room->AddChild("AppsScroll");
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    engine::Element* content = viewport->AddChild("AppsList");
    engine::RectTransform& contentRt = content->GetRectTransform();
    // Pinned to the top edge of the viewport at full width, with the pivot at the top so the list
    // grows downwards. The height of 100 is a starting value: the fitter below replaces it with
    // what the slots need.
    contentRt.SetAnchors({0, 0}, {1, 0});
    contentRt.SetPivot({0.5f, 0});
    contentRt.SetOffsets({0, 0}, {0, 100});
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(28);
    layout->SetPadding({0, 0, 0, 40});
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);

    // These must be set before the scene starts, since OnSceneStart builds the slots from them and
    // gives up when the content is null.
    screen->content = content;
    screen->rectTransformViewport = viewport;
    screen->slotTextTemplate = SlotTextTemplate();
    screen->slotAppTemplate = SlotAppTemplate();
    // The catalogue's icons: none ship with this game, whose list is empty.
}

}  // namespace zelvi
