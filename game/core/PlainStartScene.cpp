/*
 * Builds a full-screen coloured background with a centred title, and asks the program to quit when
 * the back key is released. The quit check sits in a component on the canvas element, so it lives
 * and goes with the screen.
 */
#include "game/core/PlainStartScene.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zelvi {

namespace {

// The screen's controller: the back key leaves the program.
class PlainStartController : public engine::Component {
public:
    void OnUpdate() override {
        if (engine::Input::BackReleased()) engine::Application::RequestQuit(0);
    }
};

}  // namespace

void PlainStartScene::Build(engine::Scene& scene) {
    engine::Element* canvasElement = scene.GetRoot()->AddChild("Canvas");
    canvasElement->AddComponent<engine::Canvas>();
    canvasElement->AddComponent<PlainStartController>();

    engine::Element* background = canvasElement->AddChild("Background");
    background->GetRectTransform().SetStretch();
    auto* image = background->AddComponent<engine::Image>();
    engine::Color appColor;
    // The colour is kept as hex text; ParseHex fills appColor through its second argument, so it
    // must run before SetColor.
    engine::Color::ParseHex(APP_COLOR, appColor);
    image->SetColor(appColor);

    engine::Element* title = background->AddChild("Title");
    // Insets of 60 at the left and right keep the title off the screen's edges.
    title->GetRectTransform().SetStretch(60, 0, 60, 0);
    auto* text = title->AddComponent<engine::Text>();
    text->SetText("Zelvi");
    text->SetFontStyle(engine::FontStyle::Display);
    text->SetFontSize(220);
    text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    text->SetColor(engine::Color::White());
    text->SetRaycastTarget(false);
}

}  // namespace zelvi
