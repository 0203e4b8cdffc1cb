/*
 * Builds the elements a captioned store shot needs: the band with its two texts, and the backdrop
 * that fills the canvas around a shrunken screen. Both use the same dark colour, so band and
 * surround read as one surface. The band's controller is handed its text components here and fills
 * them later; the backdrop is complete once built and takes its pivot and scale from the caller.
 */
#include "game/simulator/ScreenshotBandScene.h"

#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/simulator/ScreenshotBandController.h"

namespace zelvi {

namespace {

// Reference units (the 1080-wide layout).
// Low enough to leave most of a screen's header and content in view.
constexpr float BAND_HEIGHT = 350;
constexpr float SIDE_PADDING = 72;
constexpr float TITLE_TOP = 44;
constexpr float TITLE_HEIGHT = 130;
constexpr float DESCRIPTION_GAP = 6;
constexpr float BOTTOM_PADDING = 36;

// Darker than the game's colour, so the band stands apart from a start
// screen of the game's colour and from the white screens alike.
constexpr engine::Color BAND_COLOR{0x7E / 255.0f, 0x10 / 255.0f, 0x22 / 255.0f, 1.0f};
constexpr engine::Color DESCRIPTION_COLOR{1, 1, 1, 0.9f};

// Anchored to the band's top edge across its full width, so top and bottom are distances down from
// that edge. The title runs from 44 to 174 and the description from 180 to 314, which leaves the
// 36 units of bottom padding in a band 350 high.
engine::Text* AddBandText(engine::Element& band, const char* name, int size, engine::FontStyle font,
                          engine::Color color, bool wrap, float top, float bottom) {
    engine::Element* element = band.AddChild(name);
    engine::RectTransform& rect = element->GetRectTransform();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetOffsets({SIDE_PADDING, top}, {-SIDE_PADDING, bottom});
    auto* text = element->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetFontStyle(font);
    text->SetColor(color);
    text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    text->SetWrap(wrap);
    text->SetBestFit(true, size / 2);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

engine::Element* BuildScreenshotBackdrop(engine::Element& canvas, engine::Color screenColor,
                                         engine::Vec2 pivot, float scale) {
    engine::Element* backdrop = canvas.AddChild("ScreenshotBackdrop");
    backdrop->GetRectTransform().SetStretch();
    auto* fill = backdrop->AddComponent<engine::Image>();
    fill->SetColor(BAND_COLOR);
    fill->SetRaycastTarget(false);
    engine::Element* screen = backdrop->AddChild("ScreenBackground");
    engine::RectTransform& rect = screen->GetRectTransform();
    rect.SetStretch();
    // Pivot and scale must be the ones given to the screen's layers: the panel starts from the
    // same full-canvas rectangle and so ends up exactly behind them.
    rect.SetPivot(pivot);
    rect.SetScale(scale);
    auto* background = screen->AddComponent<engine::Image>();
    background->SetColor(screenColor);
    background->SetShadow({0, 0, 0, 0.4f}, 36, {0, 8});
    background->SetRaycastTarget(false);
    return backdrop;
}

engine::Element* BuildScreenshotBand(engine::Element& parent) {
    engine::Element* band = parent.AddChild("ScreenshotBand");
    engine::RectTransform& rect = band->GetRectTransform();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetOffsets({0, 0}, {0, BAND_HEIGHT});
    auto* background = band->AddComponent<engine::Image>();
    background->SetColor(BAND_COLOR);
    background->SetShadow({0, 0, 0, 0.35f}, 40, {0, 10});
    background->SetRaycastTarget(false);

    auto* controller = band->AddComponent<ScreenshotBandController>();
    controller->textTitle = AddBandText(*band, "BandTitle", 92, engine::FontStyle::Display,
                                        engine::Color::White(), false, TITLE_TOP, TITLE_TOP + TITLE_HEIGHT);
    controller->textDescription =
        AddBandText(*band, "BandDescription", 54, engine::FontStyle::Regular, DESCRIPTION_COLOR, true,
                    TITLE_TOP + TITLE_HEIGHT + DESCRIPTION_GAP, BAND_HEIGHT - BOTTOM_PADDING);
    // Hidden until InitializeBand finds its texts.
    band->SetActive(false);
    return band;
}

}  // namespace zelvi
