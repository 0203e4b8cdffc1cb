/*
 * Builds the frame shared by the information screens and the white card they place in it.
 * BuildInfoPage layers a coloured band on the canvas, then a centred column holding the title and
 * back button, and returns pointers to them. The caller still has to give the back button its
 * handler and add content below HEADER_HEIGHT.
 */
#include "game/info/InfoLook.h"

#include "engine/render/Icons.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/InterfaceScene.h"

namespace zelvi::infolook {

namespace {
constexpr float TITLE_INSET = look::HEADER_TITLE_INSET;
}  // namespace

InfoPage BuildInfoPage(engine::Scene& scene, const char* titleKey) {
    InfoPage page;
    ScreenFrame frame = BuildScreenFrame(scene, PAGE_COLOR);
    page.canvasElement = frame.canvas->GetElement();

    // The header band runs edge to edge, behind the safe area.
    engine::Element* band = page.canvasElement->AddChild("HeaderBand");
    // The frame's own children already exist, so the band is moved to the front of the order to be
    // drawn beneath them.
    band->SetAsFirstSibling();
    band->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    // The band hangs from the top edge, running from 200 above it to 240 below.
    band->GetRectTransform().SetOffsets({0, -200}, {0, HEADER_HEIGHT});
    auto* bandImage = band->AddComponent<engine::Image>();
    bandImage->SetColor(GAME_COLOR);
    bandImage->SetRaycastTarget(false);

    page.column = frame.safeAreaPanel->AddChild("Column");
    engine::RectTransform& rt = page.column->GetRectTransform();
    rt.SetAnchors({0.5f, 0}, {0.5f, 1});
    rt.SetOffsets({-COLUMN_WIDTH / 2, 0}, {COLUMN_WIDTH / 2, 0});

    const look::TextLook titleLook{.size = 76,
                                   .font = engine::FontStyle::Display,
                                   .color = engine::Color::White(),
                                   .wrap = false,
                                   .minSize = 40};
    // Without a key the title is an empty label that the caller fills, with no TextProvider
    // attached to it.
    page.title = titleKey != nullptr ? look::AddCatalogueText(*page.column, "Title", titleKey, titleLook)
                                     : look::AddText(*page.column, "Title", titleLook);
    page.title->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    // Clear of the back button on the left, and as far from the right edge.
    page.title->GetElement()->GetRectTransform().SetOffsets({TITLE_INSET, 40},
                                                            {-TITLE_INSET, HEADER_HEIGHT - 20});

    // This gives 130, the middle of the title box, which spans 40 to 220.
    page.back = look::AddBackButton(*page.column, (HEADER_HEIGHT + 20) / 2);
    return page;
}

engine::Element* AddCard(engine::Element& parent, const std::string& name, float radius) {
    engine::Element* card = parent.AddChild(name);
    auto* image = card->AddComponent<engine::Image>();
    image->SetColor(engine::Color::White());
    image->SetCornerRadius(radius);
    image->SetShadow(SHADOW_COLOR, 36, {0, 10});
    // The card takes no taps itself; a caller that makes it a button has to turn this on again.
    image->SetRaycastTarget(false);
    return card;
}

}  // namespace zelvi::infolook
