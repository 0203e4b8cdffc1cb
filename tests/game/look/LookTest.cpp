/*
 * Checks the helpers that build the shared look by adding elements under a bare root and reading
 * their components back. No scene or frame loop runs, so a test that depends on a component's
 * start or on layout triggers it by hand. The drawings are checked by counting pixels, and the
 * picture's placement by comparing rectangles. The text language is state that outlives a single
 * test, so the fixture sets it to English before and after each one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTools.h"
#include "game/look/Look.h"
#include "game/text/QuorvelLanguage.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;

class LookTest : public ::testing::Test {
protected:
    void SetUp() override { TextProvider::SetLanguageWithoutApp(L::English); }
    // The catalogue test switches to Spanish; without this, later tests in the same process would
    // inherit it.
    void TearDown() override { TextProvider::SetLanguageWithoutApp(L::English); }

    // GoogleTest makes a new fixture for each test, so a name looked up here is never one left by
    // an earlier test.
    engine::Element root{"Root"};
};

TEST_F(LookTest, TheColorHandedToTheFrameworkIsTheColorTheScreensDraw) {
    // The game's colour is kept twice, as a hex string and as a colour value, and the two have to
    // be changed together.
    EXPECT_EQ(QuorvelColorTools::StringToColor(GAME_COLOR_HEX), GAME_COLOR);
}

TEST_F(LookTest, ATextTakesEveryPartOfItsLookAndNoTaps) {
    engine::Text* text = look::AddText(root, "Caption",
                                       {.size = 46,
                                        .font = engine::FontStyle::Bold,
                                        .color = GAME_COLOR,
                                        .align = engine::HorizontalAlign::Left,
                                        .vertical = engine::VerticalAlign::Top,
                                        .wrap = false,
                                        .minSize = 23},
                                       "Hello");
    ASSERT_EQ(text->GetElement(), root.FindChild("Caption"));
    EXPECT_EQ(text->GetText(), "Hello");
    EXPECT_EQ(text->GetFontSize(), 46);
    EXPECT_EQ(text->GetFontStyle(), engine::FontStyle::Bold);
    EXPECT_EQ(text->GetColor(), GAME_COLOR);
    EXPECT_FALSE(text->GetWrap());
    // Giving a smallest size is what turns on shrinking to fit: here the text may go from 46 down
    // to 23. The plain text below gives none and stays fixed.
    EXPECT_TRUE(text->GetBestFit());
    EXPECT_FALSE(text->IsRaycastTarget());

    // Empty options bring out the defaults, which many of the values above were chosen to differ
    // from.
    engine::Text* plain = look::AddText(root, "Plain", {});
    EXPECT_EQ(plain->GetColor(), LABEL_COLOR);
    EXPECT_TRUE(plain->GetWrap());
    EXPECT_FALSE(plain->GetBestFit()) << "without a smallest size the text keeps its size";
}

TEST_F(LookTest, ACatalogueTextFollowsTheLanguage) {
    engine::Text* text = look::AddCatalogueText(root, "Yes", "Yes", {});
    EXPECT_EQ(text->GetText(), "Yes");
    ASSERT_NE(text->GetElement()->GetComponent<TextProvider>(), nullptr);
    TextProvider::SetLanguageWithoutApp(L::Spanish);
    // Nothing starts components here, so OnStart is called by hand after the change of language to
    // have the text fetched again.
    text->GetElement()->GetComponent<TextProvider>()->OnStart();
    EXPECT_EQ(text->GetText(), "Sí");
}

TEST_F(LookTest, AButtonIsAPillWithALabelThatKeepsItsInset) {
    look::ButtonLook pill{
        .fill = look::CANCEL_FILL, .labelColor = GAME_COLOR, .labelInset = 24, .minSize = 28};
    engine::Button* button = look::AddCatalogueButton(root, "ButtonCancel", "ConfirmCancel", pill);
    auto* image = button->GetElement()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor(), look::CANCEL_FILL);
    // A radius of half the height turns each end into a half circle, so the radius has to follow
    // any change of BUTTON_HEIGHT.
    EXPECT_FLOAT_EQ(image->GetCornerRadius(), look::BUTTON_HEIGHT / 2);
    engine::Element* label = button->GetElement()->FindChild("Label");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), TextProvider::GetText("ConfirmCancel"));
    EXPECT_EQ(text->GetColor(), GAME_COLOR);
    EXPECT_FALSE(text->GetWrap());
    EXPECT_EQ(label->GetRectTransform().GetOffsetMin().x, 24);
    // The right offset is counted from the right edge, so an inset of 24 appears as -24. With 24
    // on both sides the label is 48 narrower than its button.
    EXPECT_EQ(label->GetRectTransform().GetOffsetMax().x, -24);
    // A button's label is bold text unless its look names the display face
    // (a screen's step forward).
    EXPECT_EQ(text->GetFontStyle(), engine::FontStyle::Bold);
    pill.font = engine::FontStyle::Display;
    engine::Button* main = look::AddButton(root, "ButtonMain", "Continue", pill);
    EXPECT_EQ(main->GetElement()->FindChild("Label")->GetComponent<engine::Text>()->GetFontStyle(),
              engine::FontStyle::Display);
}

TEST_F(LookTest, DarkeningColorsKeepTheFillAtRestAndWhenSelectedAndItsAlphaAlways) {
    // The alpha of 0.5 is deliberate test data: a helper that forced it to 1, or darkened it along
    // with the colour, would be caught below.
    const engine::Color fill{0.8f, 0.4f, 0.2f, 0.5f};
    const engine::ColorBlock colors = look::DarkeningColors(fill);
    EXPECT_EQ(colors.normalColor, fill);
    EXPECT_EQ(colors.selectedColor, fill);
    // Red stands in for the brightness: 0.8 at rest, less when highlighted and less again when
    // pressed.
    EXPECT_LT(colors.pressedColor.r, colors.highlightedColor.r);
    EXPECT_LT(colors.highlightedColor.r, fill.r);
    EXPECT_FLOAT_EQ(colors.pressedColor.a, fill.a);
    EXPECT_FLOAT_EQ(colors.highlightedColor.a, fill.a);
}

TEST_F(LookTest, TheBackButtonIsTheSameDiscAtTheLeftOfAnyHeader) {
    engine::Button* back = look::AddBackButton(root, 110);
    ASSERT_EQ(back->GetElement(), root.FindChild("ButtonBack"));
    const engine::RectTransform& rt = back->GetElement()->GetRectTransform();
    EXPECT_EQ(rt.GetSizeDelta(), (engine::Vec2{look::HEADER_BUTTON_SIZE, look::HEADER_BUTTON_SIZE}));
    EXPECT_EQ(rt.GetAnchorMin(), (engine::Vec2{0, 0}));
    // With this pivot the position names the middle of the disc's left edge. The 110 passed in is
    // therefore the height of its centre, and the inset is the distance to its left side.
    EXPECT_EQ(rt.GetPivot(), (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(rt.GetAnchoredPosition(), (engine::Vec2{look::HEADER_BUTTON_INSET, 110}));
    // Translucent white: it suits the game's red and every player's colour.
    EXPECT_EQ(back->GetColors().normalColor, look::HeaderButtonColors().normalColor);
    EXPECT_LT(back->GetColors().normalColor.a, 0.5f);
    engine::Element* icon = back->GetElement()->FindChild("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<engine::Image>()->GetColor(), engine::Color::White());
    // The game screen's way back, its pause menu, looks the same.
    engine::Button* menu = look::AddBackButton(root, 110, engine::icons::MENU, "ButtonMenu");
    EXPECT_EQ(menu->GetElement()->GetRectTransform().GetSizeDelta(), rt.GetSizeDelta());
    EXPECT_EQ(menu->GetColors().normalColor, back->GetColors().normalColor);
}

// Our drawings decode with the engine's SVG rasteriser and are not empty.
TEST_F(LookTest, EveryPictureDrawsSomething) {
    for (const char* path : {look::PICTURE_START, look::PICTURE_HANDOVER, look::PICTURE_RANKING}) {
        SCOPED_TRACE(path);
        auto sprite = engine::Sprite::FromEmbedded(path, 400, 400);
        ASSERT_NE(sprite, nullptr);
        SDL_Surface* surface = sprite->GetSurface();
        ASSERT_NE(surface, nullptr);
        int opaque = 0;
        // SDL asks for a lock before the pixels of some surfaces are read directly, and each lock
        // needs its unlock after the loop.
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            // Rows are stepped by pitch, not by width, since a surface may pad its rows. The cast
            // below reads four bytes for each pixel, so it relies on a 32-bit format.
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                uint8_t r, g, b, a;
                SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], surface->format, &r, &g, &b, &a);
                // The comparison adds 1 or 0, so faint pixels, such as soft edges, do not count as
                // drawn.
                opaque += a > 200;
            }
        }
        SDL_UnlockSurface(surface);
        // A fifth of the picture at least is drawn, and not all of it.
        EXPECT_GT(opaque, surface->w * surface->h / 5);
        // For a surface of 400 by 400 the count must lie above 32000 and below 160000; a picture
        // that filled its whole square would fail here.
        EXPECT_LT(opaque, surface->w * surface->h);
    }
}

// A picture between two siblings: as large as the room allows up to its own
// size, where its alignment puts it, and hidden where the room is too small
// or while the element it goes with is hidden.
TEST_F(LookTest, APictureTakesTheRoomBetweenItsNeighboursOrHides) {
    engine::Element* frame = root.AddChild("Frame");
    frame->GetRectTransform().SetFixed({0, 0}, {0, 0}, {1080, 1920}, {0, 0});
    engine::Element* top = frame->AddChild("Top");
    // Top reaches from y 100 to 1000, so the room for the picture begins at 1000 in every case.
    top->GetRectTransform().SetFixed({0, 0}, {0, 100}, {1080, 900}, {0, 0});
    engine::Element* bottom = frame->AddChild("Bottom");
    engine::Element* with = frame->AddChild("With");
    look::PictureInRoom* place = look::AddPicture(*frame, "Picture", look::PICTURE_HANDOVER, {600, 300});
    place->above = top;
    place->below = bottom;
    // The gap is kept on both sides, so it takes 60 from the room in all.
    place->gap = 30;
    engine::Element* picture = frame->FindChild("Picture");
    auto* image = picture->GetComponent<engine::Image>();
    struct Case {
        const char* name;
        float bottomTop;  // where `bottom` begins
        float align;
        bool withShown;
        bool shown;
        float y, h;  // the picture's rectangle in the frame
    };
    // With bottom at 1600 the room is 600 - 60 = 540, enough for the full 300: centred it starts
    // at 1030 + 120 = 1150, and with align 1 it ends at 1570 and starts at 1270. At 1260 only 260
    // - 60 = 200 is left, so the picture shrinks to that and starts at 1030. At 1200 the remaining
    // 140 is too little and it hides.
    const Case cases[] = {
        {"roomy, centred", 1600, 0.5f, true, true, 1000 + 30 + (600 - 60 - 300) / 2.0f, 300},
        {"roomy, at the bottom", 1600, 1, true, true, 1600 - 30 - 300, 300},
        {"smaller than the picture", 1260, 0.5f, true, true, 1030, 200},
        {"too small", 1200, 0.5f, true, false, 0, 0},
        {"its element hidden", 1600, 0.5f, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bottom->GetRectTransform().SetFixed({0, 0}, {0, c.bottomTop}, {1080, 200}, {0, 0});
        with->SetActive(c.withShown);
        place->onlyWith = with;
        place->align = c.align;
        // After the first pass the neighbours have this case's rectangles, so the second places
        // the picture by them and not by those of the case before.
        engine::LayoutNow(root);
        engine::LayoutNow(root);
        EXPECT_EQ(place->IsShown(), c.shown);
        EXPECT_EQ(image->IsEnabled(), c.shown);
        // A hidden picture has no rectangle worth checking; the zeros in those cases are only
        // fillers.
        if (!c.shown) continue;
        // The picture's rectangle and the frame's share their parent's units.
        const engine::Rect f = frame->GetRectTransform().GetLocalRect();
        const engine::Rect r = picture->GetRectTransform().GetLocalRect();
        EXPECT_NEAR(r.y - f.y, c.y, 0.5f);
        EXPECT_NEAR(r.h, c.h, 0.5f);
        // The picture is 600 by 300, so it must stay twice as wide as high when it shrinks: a
        // height of 200 gives a width of 400.
        EXPECT_NEAR(r.w, c.h * 2, 0.5f);
        // Whatever its size, the picture stays centred across the frame, whose middle is 1080 / 2
        // = 540.
        EXPECT_NEAR(r.x - f.x + r.w / 2, 540, 0.5f);
    }
}

TEST_F(LookTest, TheDimCoversItsParentAndTakesTaps) {
    engine::Element* dim = look::AddDim(root, "OverlayDim");
    auto* image = dim->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor(), look::DIM_COLOR);
    // Being a raycast target is what lets the dim catch taps instead of leaving them to what it
    // covers.
    EXPECT_TRUE(image->IsRaycastTarget());
    EXPECT_EQ(dim->GetRectTransform().GetAnchorMin(), (engine::Vec2{0, 0}));
    // Anchors at opposite corners tie the dim to its parent's size, so it needs no size of its
    // own.
    EXPECT_EQ(dim->GetRectTransform().GetAnchorMax(), (engine::Vec2{1, 1}));
}

}  // namespace
}  // namespace zelvi
