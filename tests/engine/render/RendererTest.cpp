#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShapeMasks.h"
#include "engine/render/Sprite.h"
#include "engine/resources/EmbeddedFiles.h"
#include "tests/support/CaseRow.h"

namespace engine {
namespace {

const Color32 WHITE{255, 255, 255, 255};
const Color32 BLACK{0, 0, 0, 255};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateForSurface(200, 100);
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame(Color::Black());
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, SurfaceRendererHasTheAskedSizeAndClears) {
    EXPECT_EQ(renderer->GetOutputWidth(), 200);
    EXPECT_EQ(renderer->GetOutputHeight(), 100);
    EXPECT_TRUE(renderer->IsHeadless());
    EXPECT_EQ(Renderer::Instance(), renderer.get());
    EXPECT_EQ(renderer->ReadPixel(0, 0), BLACK);
    EXPECT_EQ(renderer->ReadPixel(199, 99), BLACK);
    EXPECT_EQ(renderer->ReadPixel(200, 0), (Color32{0, 0, 0, 0}));  // outside
}

TEST_F(RendererTest, FilledRectanglesBlendTheirAlpha) {
    renderer->FillRect({10, 10, 20, 20}, Color::White());
    renderer->FillRect({40, 10, 20, 20}, {1, 1, 1, 0.5f});
    EXPECT_EQ(renderer->ReadPixel(10, 10), WHITE);
    EXPECT_EQ(renderer->ReadPixel(29, 29), WHITE);
    EXPECT_EQ(renderer->ReadPixel(30, 30), BLACK);
    EXPECT_NEAR(renderer->ReadPixel(50, 20).r, 128, 2);
}

TEST_F(RendererTest, TranslucentFillsBlendExactlyAndKeepToTheClip) {
    // Over a known background, each channel is source * a + dest * (1 - a).
    struct Case {
        Color32 background, fill;
    };
    const Case cases[] = {
        {{0, 0, 0, 255}, {255, 255, 255, 128}},
        {{200, 100, 50, 255}, {10, 20, 250, 64}},
        {{255, 255, 255, 255}, {0x32, 0x32, 0x32, 200}},
        {{12, 34, 56, 255}, {200, 150, 100, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        renderer->BeginFrame(Color::FromColor32(c.background));
        renderer->PushClip({10, 10, 50, 50});
        renderer->FillRect({0, 0, 200, 100}, Color::FromColor32(c.fill));
        renderer->PopClip();
        const Color32 got = renderer->ReadPixel(30, 30);
        const auto mix = [&](int s, int d) { return (s * c.fill.a + d * (255 - c.fill.a)) / 255.0; };
        EXPECT_NEAR(got.r, mix(c.fill.r, c.background.r), 1.0);
        EXPECT_NEAR(got.g, mix(c.fill.g, c.background.g), 1.0);
        EXPECT_NEAR(got.b, mix(c.fill.b, c.background.b), 1.0);
        EXPECT_EQ(got.a, 255);
        EXPECT_EQ(renderer->ReadPixel(5, 30), c.background);  // outside the clip
        EXPECT_EQ(renderer->ReadPixel(100, 30), c.background);
    }
    // Drawing queued before a translucent fill lands under it, not over it.
    renderer->BeginFrame(Color::Black());
    auto sprite = Sprite::White(10, 10);
    renderer->DrawSprite(*sprite, {0, 0, 10, 10}, Color::White());
    renderer->FillRect({0, 0, 10, 10}, {0, 0, 0, 0.5f});
    EXPECT_NEAR(renderer->ReadPixel(5, 5).r, 128, 1);
}

TEST_F(RendererTest, RoundedCornersAreAntiAliased) {
    renderer->FillRoundedRect({0, 0, 200, 100}, 40, Color::White());
    EXPECT_EQ(renderer->ReadPixel(0, 0), BLACK);     // cut away
    EXPECT_EQ(renderer->ReadPixel(100, 50), WHITE);  // inside
    EXPECT_EQ(renderer->ReadPixel(100, 0), WHITE);   // straight edge
    EXPECT_EQ(renderer->ReadPixel(0, 50), WHITE);
    // Along the corner's diagonal the edge is a ramp of greys, not a step.
    int greys = 0;
    for (int i = 0; i < 40; ++i) {
        const uint8_t v = renderer->ReadPixel(i, i).r;
        greys += v > 10 && v < 245;
    }
    EXPECT_GE(greys, 1);
    // The corner is round: its point at 45 degrees is white, the box corner black.
    EXPECT_EQ(renderer->ReadPixel(40 - 28 + 2, 40 - 28 + 2), WHITE);
    EXPECT_EQ(renderer->ReadPixel(199, 99), BLACK);
}

TEST_F(RendererTest, ClipRectanglesNestAndCutDrawing) {
    renderer->PushClip({0, 0, 100, 100});
    renderer->PushClip({50, 0, 100, 50});  // intersected: 50..100 x 0..50
    EXPECT_EQ(renderer->GetClip(), (RectF{50, 0, 50, 50}));
    renderer->FillRect({0, 0, 200, 100}, Color::White());
    EXPECT_EQ(renderer->ReadPixel(49, 10), BLACK);
    EXPECT_EQ(renderer->ReadPixel(60, 10), WHITE);
    EXPECT_EQ(renderer->ReadPixel(120, 10), BLACK);
    EXPECT_EQ(renderer->ReadPixel(60, 60), BLACK);
    renderer->PushClip({150, 0, 10, 10});  // no overlap: nothing at all
    renderer->FillRect({0, 0, 200, 100}, {1, 0, 0, 1});
    EXPECT_EQ(renderer->ReadPixel(155, 5), BLACK);
    EXPECT_EQ(renderer->ReadPixel(60, 10), WHITE);
    renderer->PopClip();
    renderer->PopClip();
    renderer->PopClip();
    renderer->FillRect({150, 60, 10, 10}, Color::White());
    EXPECT_EQ(renderer->ReadPixel(155, 65), WHITE);
}

TEST_F(RendererTest, SpritesAreTintedAndNineSliceKeepsCorners) {
    // A 9 x 9 sprite: white with a 3-pixel black frame.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 9, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF000000u);
    SDL_Rect inner{3, 3, 3, 3};
    SDL_FillRect(s, &inner, 0xFFFFFFFFu);
    Sprite sprite(s, Borders{3, 3, 3, 3});
    renderer->BeginFrame(Color::White());
    renderer->DrawNineSlice(sprite, {0, 0, 200, 100}, Color::White(), 2);
    // Borders stay 6 pixels wide however large the rectangle.
    EXPECT_EQ(renderer->ReadPixel(5, 50), BLACK);
    EXPECT_EQ(renderer->ReadPixel(7, 50), WHITE);
    EXPECT_EQ(renderer->ReadPixel(100, 94), BLACK);
    EXPECT_EQ(renderer->ReadPixel(100, 92), WHITE);
    renderer->DrawSprite(sprite, {0, 0, 200, 100}, {1, 0, 0, 1});
    EXPECT_EQ(renderer->ReadPixel(100, 50), (Color32{255, 0, 0, 255}));
}

TEST_F(RendererTest, EachTintOfASpriteDrawsInItsOwnColor) {
    auto sprite = Sprite::White(8, 8);
    struct Case {
        Color tint;
        Color32 expected;  // over black
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, {255, 0, 0, 255}},        {{0, 0, 1, 1}, {0, 0, 255, 255}},
        {{1, 1, 1, 0.5f}, {128, 128, 128, 255}}, {{0.2f, 0.4f, 0.6f, 1}, {51, 102, 153, 255}},
        {{1, 0, 0, 1}, {255, 0, 0, 255}},  // back to an earlier tint
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        renderer->BeginFrame(Color::Black());
        renderer->DrawSprite(*sprite, {0, 0, 8, 8}, c.tint);
        const Color32 got = renderer->ReadPixel(4, 4);
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
    }
}

// The screenshot is encoded row by row from the frame itself: every channel
// lands in its own place and every row in its own line of the file.
TEST_F(RendererTest, ScreenshotKeepsEachChannelAndRowInPlace) {
    renderer->FillRect({0, 0, 200, 100}, Color{0.2f, 0.4f, 0.6f, 1});
    renderer->FillRect({0, 0, 50, 50}, Color{1, 0, 0, 1});
    renderer->FillRect({150, 50, 50, 50}, Color{0, 0, 1, 1});
    const std::string path = testing::TempDir() + "zelvi-renderer-channels.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(back, nullptr);
    struct Case {
        int x, y;
        Color32 expected;
    };
    const Case cases[] = {{10, 10, {255, 0, 0, 255}},
                          {190, 90, {0, 0, 255, 255}},
                          {190, 10, renderer->ReadPixel(190, 10)},
                          {10, 90, renderer->ReadPixel(10, 90)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
        const uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(back->pixels) +
                                                              c.y * back->pitch + c.x * 4);
        EXPECT_EQ((Color32{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                           static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)}),
                  c.expected);
    }
    EXPECT_NEAR(renderer->ReadPixel(10, 90).b, 153, 1);
    SDL_FreeSurface(back);
    std::remove(path.c_str());
}

TEST_F(RendererTest, ScreenshotWritesAReadablePngAndResizeStartsAfresh) {
    renderer->FillRect({0, 0, 100, 100}, Color::White());
    const std::string path = testing::TempDir() + "zelvi-renderer-test.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 200);
    EXPECT_EQ(back->h, 100);
    SDL_FreeSurface(back);
    std::remove(path.c_str());
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-folder/x.png"));

    // A sprite drawn before the resize is drawn again afterwards (its
    // texture is remade for the new renderer).
    auto sprite = Sprite::White(4, 4);
    renderer->DrawSprite(*sprite, {0, 0, 4, 4}, Color::White());
    const uint64_t serial = renderer->GetSerial();
    ASSERT_TRUE(renderer->Resize(64, 48));
    EXPECT_NE(renderer->GetSerial(), serial);
    EXPECT_EQ(renderer->GetOutputWidth(), 64);
    renderer->BeginFrame(Color::Black());
    renderer->DrawSprite(*sprite, {60, 40, 4, 4}, Color::White());
    EXPECT_EQ(renderer->ReadPixel(62, 42), WHITE);
}

TEST(ShapeCacheTest, BakedCornersStayWithinTheirBudgetButTheFrameKeepsWhatItDraws) {
    auto renderer = Renderer::CreateForSurface(400, 400);
    ASSERT_NE(renderer, nullptr);
    // Corners of radius 40 in 60 colours: 60 discs of 80 x 80 pixels in one
    // frame, more than the budget holds.
    const auto drawRound = [&](int shift) {
        renderer->BeginFrame(Color::White());
        for (int i = 0; i < 60; ++i) {
            const Color c = Color::FromColor32(Color32{static_cast<uint8_t>(i * 4 + shift), 40, 200, 255});
            renderer->FillRoundedRect(
                {static_cast<float>(i % 6) * 65, static_cast<float>(i / 6) * 38, 90, 90}, 40, c);
        }
        std::vector<Color32> pixels;
        for (int y = 0; y < 400; y += 3)
            for (int x = 0; x < 400; x += 3) pixels.push_back(renderer->ReadPixel(x, y));
        return pixels;
    };
    const std::vector<Color32> first = drawRound(0);
    EXPECT_EQ(renderer->GetShapesBaked(), 60u);
    EXPECT_GT(renderer->GetCornerCacheBytes(), Renderer::CORNER_CACHE_BYTES);
    // The same frame again bakes nothing and looks the same.
    EXPECT_TRUE(drawRound(0) == first);
    EXPECT_EQ(renderer->GetShapesBaked(), 60u);
    // Other colours: the discs of the last frame stay for one more frame,
    // then make room for new ones.
    drawRound(1);
    EXPECT_EQ(renderer->GetShapesBaked(), 120u);
    EXPECT_EQ(renderer->GetCornerCacheBytes(), 120u * 80 * 80 * 4);
    drawRound(2);
    EXPECT_EQ(renderer->GetShapesBaked(), 180u);
    EXPECT_EQ(renderer->GetCornerCacheBytes(), 120u * 80 * 80 * 4);
    EXPECT_TRUE(drawRound(0) == first);
}

TEST(ShapeCacheTest, WhatEveryFrameDrawsOutlivesShapesDrawnOnce) {
    auto renderer = Renderer::CreateForSurface(300, 300);
    ASSERT_NE(renderer, nullptr);
    // A disc and a shadow drawn in every frame beside a new large disc in
    // each (200 x 200 pixels: a handful fill the budget).
    for (int frame = 0; frame < 30; ++frame) {
        renderer->BeginFrame(Color::White());
        renderer->FillRoundedRect({10, 10, 60, 60}, 20, Color::FromColor32(Color32{200, 30, 30, 255}));
        renderer->FillShadow({100, 100, 80, 80}, 16, 12, Color::FromColor32(Color32{0, 0, 0, 90}));
        renderer->FillRoundedRect({0, 0, 200, 200}, 100,
                                  Color::FromColor32(Color32{static_cast<uint8_t>(frame), 90, 90, 255}));
        EXPECT_LE(renderer->GetCornerCacheBytes(), Renderer::CORNER_CACHE_BYTES);
    }
    // Two baked once, and one new disc per frame.
    EXPECT_EQ(renderer->GetShapesBaked(), 32u);
    // Covered for a while (an overlay fading in and out over them), they
    // stay: the fade's steps, each drawn once, make room first.
    for (int frame = 0; frame < 12; ++frame) {
        renderer->BeginFrame(Color::White());
        renderer->FillRoundedRect({0, 0, 200, 200}, 100,
                                  Color::FromColor32(Color32{90, 90, static_cast<uint8_t>(frame), 255}));
    }
    EXPECT_EQ(renderer->GetShapesBaked(), 44u);
    renderer->BeginFrame(Color::White());
    renderer->FillRoundedRect({10, 10, 60, 60}, 20, Color::FromColor32(Color32{200, 30, 30, 255}));
    renderer->FillShadow({100, 100, 80, 80}, 16, 12, Color::FromColor32(Color32{0, 0, 0, 90}));
    EXPECT_EQ(renderer->GetShapesBaked(), 44u);
}

TEST(ShapeCacheTest, AShadowAnimatedThroughItsSizesBakesEachSizeOnceOverManyTurns) {
    auto renderer = Renderer::CreateForSurface(400, 400);
    ASSERT_NE(renderer, nullptr);
    // A card rising in on every turn: its shadow grows through twelve sizes
    // while large discs fade elsewhere, each step in a colour of its own.
    for (int turn = 0; turn < 4; ++turn) {
        for (int step = 0; step < 12; ++step) {
            renderer->BeginFrame(Color::White());
            renderer->FillShadow({50, 50, 250, 250}, static_cast<float>(4 * step),
                                 static_cast<float>(step + 2), Color::FromColor32(Color32{0, 0, 0, 60}));
            renderer->FillRoundedRect(
                {0, 0, 200, 200}, 100,
                Color::FromColor32(Color32{static_cast<uint8_t>(turn), static_cast<uint8_t>(step), 90, 255}));
        }
    }
    // Every disc is new; the shadow's sizes are baked on the first turn only.
    EXPECT_EQ(renderer->GetShapesBaked(), 4u * 12 + 12);
}

TEST(SpriteTest, BrokenImageBytesGiveNoSprite) {
    EXPECT_EQ(Sprite::FromBytes("not an image"), nullptr);
    EXPECT_EQ(Sprite::FromBytes(""), nullptr);
    EXPECT_EQ(Sprite::FromFile("/nonexistent/file.png"), nullptr);
    EXPECT_EQ(Sprite::FromEmbedded("assets/no-such-icon.svg"), nullptr);
}

TEST(SpriteTest, SvgIsRasterisedToFitTheAskedSizeKeepingItsShape) {
    const char* svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' height='10' "
        "fill='#fff'/></svg>";
    auto sprite = Sprite::FromBytes(svg, 64, 32);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetWidth(), 32);
    EXPECT_EQ(sprite->GetHeight(), 32);
    auto large = Sprite::FromBytes(svg, 256, 256);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->GetWidth(), 256);
}

TEST(SpriteTest, AnEmbeddedImageAtOneSizeIsDecodedOnceWhileHeld) {
    auto first = Sprite::FromEmbedded("assets/icons/circle.svg", 64, 64);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Sprite::FromEmbedded("assets/icons/circle.svg", 64, 64), first);
    auto other = Sprite::FromEmbedded("assets/icons/circle.svg", 32, 32);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->GetWidth(), 32);
    EXPECT_NE(Sprite::FromEmbedded("assets/icons/tick.svg", 64, 64), first);
    // Once nothing holds it, it is gone: the next call decodes a new one.
    std::weak_ptr<Sprite> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
    auto again = Sprite::FromEmbedded("assets/icons/circle.svg", 64, 64);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetWidth(), 64);
}

// The pixels of a sprite, row by row, for comparing two decodes.
std::vector<uint32_t> PixelsOf(const Sprite& sprite) {
    std::vector<uint32_t> pixels;
    SDL_Surface* s = sprite.GetSurface();
    if (s == nullptr) return pixels;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        pixels.insert(pixels.end(), row, row + s->w);
    }
    return pixels;
}

// Images asked ahead are decoded on a worker; whichever point of that the
// FromEmbedded comes at (queued, decoding, done), it gives the one shared
// sprite with the pixels a plain decode has. Taken in the opposite order to
// the one asked, so the first are still queued when they are wanted.
TEST(SpriteTest, AnImageDecodedAheadIsTheSharedOneWithThePixelsOfAPlainDecode) {
    const char* const icons[] = {"assets/icons/circle.svg", "assets/icons/tick.svg", "assets/icons/cross.svg",
                                 "assets/icons/heart.svg", "assets/icons/gear.svg"};
    for (const char* icon : icons) Sprite::DecodeAhead(icon, 72, 72);
    Sprite::DecodeAhead(icons[0], 72, 72);  // asked twice, decoded once
    std::vector<std::shared_ptr<Sprite>> held;
    for (int i = 4; i >= 0; --i) {
        SCOPED_TRACE(icons[i]);
        std::shared_ptr<Sprite> ahead = Sprite::FromEmbedded(icons[i], 72, 72);
        ASSERT_NE(ahead, nullptr);
        EXPECT_EQ(Sprite::FromEmbedded(icons[i], 72, 72), ahead);
        std::shared_ptr<Sprite> plain = Sprite::FromBytes(GetEmbeddedFile(icons[i]), 72, 72);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(ahead->GetWidth(), plain->GetWidth());
        EXPECT_EQ(ahead->GetHeight(), plain->GetHeight());
        EXPECT_EQ(PixelsOf(*ahead), PixelsOf(*plain));
        held.push_back(ahead);
    }
    EXPECT_EQ(Sprite::FinishDecodingAhead(), 0u) << "every one was taken, none decoded twice";
    // Taken, it is no longer kept apart from the sprites that are alive: once
    // let go, the next call decodes anew.
    std::weak_ptr<Sprite> gone = held.back();
    held.clear();
    EXPECT_TRUE(gone.expired());
    EXPECT_NE(Sprite::FromEmbedded(icons[0], 72, 72), nullptr);
}

// A sprite drawn in software lets go of its pixels; one decoded ahead can
// still decode them again from its embedded bytes.
TEST(SpriteTest, AnImageDecodedAheadDecodesAgainAfterItsTextureIsMade) {
    Sprite::DecodeAhead("assets/icons/circle.svg", 40, 40);
    auto sprite = Sprite::FromEmbedded("assets/icons/circle.svg", 40, 40);
    ASSERT_NE(sprite, nullptr);
    auto renderer = Renderer::CreateForSurface(100, 50);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Color::Black());
    renderer->DrawSprite(*sprite, {0, 0, 40, 40}, Color::White());
    EXPECT_FALSE(sprite->HoldsPixels());
    renderer->DrawSprite(*sprite, {50, 0, 40, 40}, {1, 0, 0, 1});
    EXPECT_EQ(renderer->ReadPixel(20, 20), WHITE);
    EXPECT_EQ(renderer->ReadPixel(70, 20), (Color32{255, 0, 0, 255}));
}

// What cannot be decoded ahead is reported by the FromEmbedded that wants
// it, as without the decode ahead; one that nobody takes is let go.
TEST(SpriteTest, AFailedOrUntakenDecodeAheadChangesNothing) {
    Sprite::DecodeAhead("assets/no-such-icon.svg", 32, 32);
    EXPECT_EQ(Sprite::FromEmbedded("assets/no-such-icon.svg", 32, 32), nullptr);
    // Alive already: nothing to decode, the same sprite comes back.
    auto alive = Sprite::FromEmbedded("assets/icons/tick.svg", 32, 32);
    ASSERT_NE(alive, nullptr);
    Sprite::DecodeAhead("assets/icons/tick.svg", 32, 32);
    EXPECT_EQ(Sprite::FromEmbedded("assets/icons/tick.svg", 32, 32), alive);
    EXPECT_EQ(Sprite::FinishDecodingAhead(), 0u) << "the failed decode went to the call that wanted it";
    Sprite::DecodeAhead("assets/icons/cross.svg", 32, 32);
    Sprite::DecodeAhead("assets/icons/plus.svg", 32, 32);
    Sprite::DecodeAhead("assets/icons/plus.svg", 32, 32);
    EXPECT_EQ(Sprite::FinishDecodingAhead(), 2u) << "both made ahead, once each";
    Sprite::DropDecodedAhead();
    EXPECT_EQ(Sprite::FinishDecodingAhead(), 0u);
    auto after = Sprite::FromEmbedded("assets/icons/cross.svg", 32, 32);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetWidth(), 32);
}

// One sprite shown in several colours in the same frame (the start screen's
// bubbles share one circle) keeps a tinted copy per colour, so later frames
// reuse them; a copy no longer drawn is dropped before a new one is made.
TEST_F(RendererTest, TintedCopiesLastForTheColoursOfTheFrame) {
    auto sprite = Sprite::White(4, 4);
    const Color tints[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}};
    SDL_Texture* made[3] = {};
    for (int frame = 0; frame < 2; ++frame) {
        renderer->BeginFrame(Color::Black());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", tint " + std::to_string(i));
            renderer->DrawSprite(*sprite, {i * 10.0f, 0, 4, 4}, tints[i]);
            SDL_Texture* t = sprite->GetTexture(*renderer, tints[i]);
            if (frame == 0) made[i] = t;
            EXPECT_EQ(t, made[i]);
        }
        EXPECT_EQ(sprite->GetTintedCount(), 3u);
        EXPECT_EQ(renderer->ReadPixel(1, 1), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(renderer->ReadPixel(11, 1), (Color32{0, 255, 0, 255}));
        EXPECT_NEAR(renderer->ReadPixel(21, 1).b, 128, 1);
    }
    // A fade: a new colour in each frame holds one copy, not one per step.
    for (int step = 1; step <= 10; ++step) {
        renderer->BeginFrame(Color::Black());
        renderer->DrawSprite(*sprite, {0, 0, 4, 4}, {1, 1, 1, step / 11.0f});
        EXPECT_EQ(sprite->GetTintedCount(), 1u) << "step " << step;
    }
    // More colours in one frame than it keeps: each still draws in its own.
    renderer->BeginFrame(Color::Black());
    for (int i = 0; i < static_cast<int>(Sprite::MAX_TINTS) + 3; ++i) {
        SCOPED_TRACE("colour " + std::to_string(i));
        const float red = (i + 1) / 16.0f;
        renderer->DrawSprite(*sprite, {0, 10, 4, 4}, {red, 0, 0, 1});
        EXPECT_NEAR(renderer->ReadPixel(1, 11).r, std::lround(red * 255), 1);
        EXPECT_LE(sprite->GetTintedCount(), Sprite::MAX_TINTS);
    }
}

// On a software renderer the texture is the pixels' second copy: an embedded
// image lets go of its own and decodes them again when they are wanted.
TEST(SpriteTest, AnEmbeddedImageDrawnInSoftwareKeepsOnlyItsTexture) {
    auto sprite = Sprite::FromEmbedded("assets/icons/circle.svg", 40, 40);
    ASSERT_NE(sprite, nullptr);
    auto white = Sprite::White(40, 40);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("renderer " + std::to_string(run));
        auto renderer = Renderer::CreateForSurface(100, 50);
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame(Color::Black());
        renderer->DrawSprite(*sprite, {0, 0, 40, 40}, Color::White());
        renderer->DrawSprite(*white, {50, 0, 40, 40}, Color::White());
        EXPECT_FALSE(sprite->HoldsPixels());
        EXPECT_TRUE(white->HoldsPixels()) << "pixels made at run time have no other source";
        EXPECT_EQ(sprite->GetWidth(), 40);
        // The circle's middle is white, its corner empty.
        EXPECT_EQ(renderer->ReadPixel(20, 20), WHITE);
        EXPECT_EQ(renderer->ReadPixel(1, 1), BLACK);
        // A tint needs the pixels again: they come back as they were.
        renderer->DrawSprite(*sprite, {50, 0, 40, 40}, {1, 0, 0, 1});
        EXPECT_EQ(renderer->ReadPixel(70, 20), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(renderer->ReadPixel(51, 1), WHITE) << "outside the circle the white sprite shows";
        ASSERT_NE(sprite->GetSurface(), nullptr);
        EXPECT_EQ(sprite->GetSurface()->w, 40);
    }
}

// A sprite outlives its renderer: a second renderer tints it anew.
TEST(SpriteTest, AnEmbeddedImageNotDrawnLetsGoOfItsPixelsAndGetsThemBack) {
    auto renderer = Renderer::CreateForSurface(100, 50);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Color::Black());
    // Made for a screen that does not show it yet, and one drawn tinted in
    // every frame (a tint is made from the pixels).
    auto waiting = Sprite::FromEmbedded("assets/icons/circle.svg", 40, 40);
    auto fading = Sprite::FromEmbedded("assets/icons/circle.svg", 30, 30);
    ASSERT_NE(waiting, nullptr);
    ASSERT_NE(fading, nullptr);
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(waiting->HoldsPixels(), frame < 3)
            << "kept while its screen may still show it, then let go";
        renderer->DrawSprite(*fading, {60, 0, 30, 30}, {1, 1, 1, 0.2f + 0.2f * static_cast<float>(frame)});
        EXPECT_TRUE(fading->HoldsPixels());
        renderer->BeginFrame(Color::Black());
    }
    EXPECT_EQ(waiting->GetWidth(), 40);
    // One that has been drawn keeps them while it hides: fading in again
    // must not decode it again each time.
    for (int frame = 0; frame < 3; ++frame) renderer->BeginFrame(Color::Black());
    EXPECT_TRUE(fading->HoldsPixels());
    // Shown at last: decoded again, drawn as the sprite that kept them.
    renderer->DrawSprite(*waiting, {0, 0, 40, 40}, {1, 0, 0, 1});
    EXPECT_EQ(renderer->ReadPixel(20, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(renderer->ReadPixel(1, 1), BLACK);
    // A sprite made at run time has nothing to decode again from: it keeps
    // its pixels however long it waits.
    auto white = Sprite::White(10, 10);
    for (int frame = 0; frame < 3; ++frame) renderer->BeginFrame(Color::Black());
    EXPECT_TRUE(white->HoldsPixels());
}

TEST(SpriteTest, TintedCopiesFollowANewRenderer) {
    auto sprite = Sprite::White(4, 4);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("renderer " + std::to_string(run));
        auto renderer = Renderer::CreateForSurface(8, 8);
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame(Color::Black());
        renderer->DrawSprite(*sprite, {0, 0, 4, 4}, {0, 0, 1, 1});
        EXPECT_EQ(renderer->ReadPixel(1, 1), (Color32{0, 0, 255, 255}));
        EXPECT_EQ(sprite->GetTintedCount(), 1u);
    }
}

TEST(ColorTest, HexParsingAndEquality) {
    Color c;
    ASSERT_TRUE(Color::ParseHex("BF263C", c));
    EXPECT_EQ(c.ToColor32(), (Color32{0xBF, 0x26, 0x3C, 0xFF}));
    ASSERT_TRUE(Color::ParseHex("#3232327f", c));
    EXPECT_EQ(c.ToColor32(), (Color32{0x32, 0x32, 0x32, 0x7F}));
    for (const char* bad : {"", "12345", "GGGGGG", "#1234567", "1234567890"})
        EXPECT_FALSE(Color::ParseHex(bad, c)) << bad;
    char hex[9];
    Color::ToHex8({1, 0.5f, 0, 1}, hex);
    EXPECT_STREQ(hex, "FF8000FF");
    EXPECT_EQ((Color{0.5f, 0.5f, 0.5f, 1}), (Color{0.5f + 1e-6f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE((Color{0.5f, 0.5f, 0.5f, 1}) == (Color{0.5f + 1e-4f, 0.5f, 0.5f, 1}));
    EXPECT_EQ((Color{2, -1, 0.5f, 1}).ToColor32(), (Color32{255, 0, 128, 255}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The window path, on SDL's dummy video driver (no display needed): the
// renderer falls back to software and behaves like the headless one.
TEST(WindowRendererTest, DrawsIntoAWindowAndReadsTheFrameBeforePresenting) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 320, 240, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = Renderer::CreateForWindow(window);
        ASSERT_NE(renderer, nullptr);
        EXPECT_FALSE(renderer->IsHeadless());
        EXPECT_EQ(renderer->GetOutputWidth(), 320);
        EXPECT_EQ(renderer->GetOutputHeight(), 240);
        renderer->BeginFrame(Color::Black());
        renderer->FillRoundedRect({20, 20, 100, 100}, 20, Color::White());
        EXPECT_EQ(renderer->ReadPixel(70, 70), WHITE);
        EXPECT_EQ(renderer->ReadPixel(21, 21), BLACK);
        const std::string path = testing::TempDir() + "zelvi-window-test.png";
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        std::remove(path.c_str());
        renderer->Present();
        // Kept frames: a screenshot after presenting still shows the frame.
        renderer->SetKeepLastFrame(true);
        renderer->BeginFrame(Color::White());
        renderer->Present();
        // Whatever the back buffer holds after presenting (here: a black
        // rectangle) the screenshot is the presented white frame.
        renderer->FillRect({0, 0, 320, 240}, Color::Black());
        const std::string kept = testing::TempDir() + "zelvi-window-kept.png";
        ASSERT_TRUE(renderer->SaveScreenshot(kept));
        SDL_Surface* back = IMG_Load(kept.c_str());
        ASSERT_NE(back, nullptr);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
        EXPECT_EQ(static_cast<uint32_t*>(argb->pixels)[0] & 0xFFFFFFu, 0xFFFFFFu);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(back);
        std::remove(kept.c_str());
        renderer->SetKeepLastFrame(false);
        EXPECT_TRUE(renderer->Resize(0, 0));  // follows the window
        EXPECT_EQ(renderer->GetOutputWidth(), 320);
    }
    EXPECT_EQ(Renderer::CreateForWindow(nullptr), nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(ShadowTest, ShadowIsSolidInsideAndFadesOutsideTheEdge) {
    auto renderer = Renderer::CreateForSurface(300, 300);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Color::White());
    renderer->FillShadow({100, 100, 100, 100}, 20, 30, Color::Black());
    EXPECT_EQ(renderer->ReadPixel(150, 150), BLACK);  // well inside
    EXPECT_EQ(renderer->ReadPixel(150, 60), WHITE);   // beyond the blur
    // Across the top edge the shade falls steadily from dark to light.
    int previous = -1;
    for (int y = 130; y >= 75; y -= 5) {
        const int v = renderer->ReadPixel(150, y).r;
        EXPECT_GE(v, previous) << y;
        previous = v;
    }
    const int atEdge = renderer->ReadPixel(150, 100).r;
    EXPECT_GT(atEdge, 60);
    EXPECT_LT(atEdge, 200);
    // Small rectangles and huge radii do not break it.
    renderer->FillShadow({10, 10, 4, 4}, 100, 30, Color::Black());
    renderer->FillShadow({10, 10, 0, 0}, 0, 0, Color::Black());
}

TEST(ShadowTest, ExactlyThePixelsTheFadeReachesAreTouched) {
    // Across the left edge, at mid height: a pixel changes where the shadow
    // texture's column there has any alpha, and nowhere else (the fade ends
    // before the texture's edge, and that transparent ring is skipped).
    const int radius = 20, blur = 30, size = 2 * (radius + blur) + 64;
    std::vector<uint32_t> texture(static_cast<size_t>(size) * size);
    PaintShadow(texture.data(), size * 4, size, radius, blur, {0, 0, 0, 255});
    auto renderer = Renderer::CreateForSurface(300, 300);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Color::White());
    renderer->FillShadow({100, 100, 100, 100}, radius, blur, Color::Black());
    int inked = 0;
    for (int x = 40; x < 110; ++x) {
        SCOPED_TRACE(x);
        const int column = x - (100 - blur);  // the shadow's box starts blur pixels out
        const bool expectInk =
            column >= 0 && (texture[static_cast<size_t>(size / 2) * size + column] >> 24) != 0;
        EXPECT_EQ(renderer->ReadPixel(x, 150) != WHITE, expectInk);
        inked += expectInk;
    }
    EXPECT_GT(inked, blur / 2);
    EXPECT_LT(inked, 70 - 30 - 10);  // the box's outer pixels are left untouched
}

// Every pixel of the current frame, R, G, B, A.
std::vector<uint8_t> FramePixels(Renderer& renderer) {
    SDL_Surface* copy = renderer.CopyFrame();
    EXPECT_NE(copy, nullptr);
    if (copy == nullptr) return {};
    std::vector<uint8_t> bytes;
    for (int y = 0; y < copy->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(copy->pixels) + static_cast<size_t>(y) * copy->pitch;
        bytes.insert(bytes.end(), row, row + static_cast<size_t>(copy->w) * 4);
    }
    SDL_FreeSurface(copy);
    return bytes;
}

TEST(ShadowTest, AnOpaqueCoverLeavesTheSamePixelsAsDrawingTheWholeShadow) {
    // A card over its shadow: skipping the shadow's hidden parts must not
    // change a pixel, whatever the offset, the radii, the clip or a cover
    // larger or smaller than the shadow.
    struct Case {
        RectF card;
        float radius;
        struct {
            float x, y;
        } offset;
        float blur;
        float coverRadius;
        RectF clip;  // empty: none
    };
    const Case cases[] = {
        {{40, 50, 200, 150}, 24, {0, 10}, 18, 24, {}},
        {{40, 50, 200, 150}, 24, {0, 40}, 18, 24, {}},  // moved by more than the radius
        {{40, 50, 200, 150}, 0, {-7, 3}, 9, 0, {}},     // square corners
        {{40.4f, 50.6f, 199.3f, 150.5f}, 30.5f, {1.5f, 9.5f}, 20.5f, 30.5f, {}},
        {{100, 90, 30, 20}, 60, {0, 6}, 40, 60, {}},  // radius clamped by a small card
        {{40, 50, 200, 150}, 24, {0, 10}, 18, 24, {60, 0, 100, 120}},
        {{-30, -20, 200, 150}, 24, {0, 10}, 18, 24, {}},  // partly off the output
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        const RectF shadow{c.card.x + c.offset.x, c.card.y + c.offset.y, c.card.w, c.card.h};
        std::vector<uint8_t> frames[2];
        for (int covered = 0; covered < 2; ++covered) {
            auto renderer = Renderer::CreateForSurface(300, 260);
            ASSERT_NE(renderer, nullptr);
            renderer->BeginFrame(Color::FromColor32({230, 200, 180, 255}));
            if (!c.clip.IsEmpty()) renderer->PushClip(c.clip);
            renderer->FillShadow(shadow, c.radius, c.blur, {0, 0, 0, 0.3f}, covered ? &c.card : nullptr,
                                 c.coverRadius);
            renderer->FillRoundedRect(c.card, c.coverRadius, Color::White());
            frames[covered] = FramePixels(*renderer);
        }
        EXPECT_EQ(frames[0], frames[1]);
    }
}

TEST(RendererClearTest, TheClearWaitsForTheFirstDrawingAndOnlyAFullOpaqueFillReplacesIt) {
    // Each case is drawn after BeginFrame(clear): the frame must be what
    // clearing first and then drawing gives.
    const Color clear = Color::FromColor32({10, 20, 30, 255});
    const Color paint = Color::FromColor32({200, 100, 50, 255});
    struct Case {
        const char* what;
        std::function<void(Renderer&)> draw;
        Color32 topLeft, middle;
    };
    const Color32 c{10, 20, 30, 255}, p{200, 100, 50, 255};
    const Case cases[] = {
        {"nothing", [](Renderer&) {}, c, c},
        {"a full opaque fill",
         [&](Renderer& r) {
             r.FillRect({0, 0, 100, 80}, paint);
         },
         p, p},
        {"a larger opaque fill",
         [&](Renderer& r) {
             r.FillRect({-5, -5, 200, 200}, paint);
         },
         p, p},
        {"a partial fill",
         [&](Renderer& r) {
             r.FillRect({40, 30, 20, 20}, paint);
         },
         c, p},
        {"a clipped full fill",
         [&](Renderer& r) {
             r.PushClip({40, 30, 20, 20});
             r.FillRect({0, 0, 100, 80}, paint);
             r.PopClip();
         },
         c, p},
        {"a translucent full fill",
         [&](Renderer& r) {
             r.FillRect({0, 0, 100, 80}, {1, 1, 1, 0.5f});
         },
         {133, 138, 143, 255},
         {133, 138, 143, 255}},
        {"a rounded rectangle",
         [&](Renderer& r) {
             r.FillRoundedRect({0, 0, 100, 80}, 20, paint);
         },
         c, p},
        {"a shadow",
         [&](Renderer& r) {
             r.FillShadow({40, 30, 20, 20}, 4, 4, paint);
         },
         c, p},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto renderer = Renderer::CreateForSurface(100, 80);
        ASSERT_NE(renderer, nullptr);
        // A frame drawn before leaves nothing behind.
        renderer->BeginFrame(Color::White());
        renderer->Present();
        renderer->BeginFrame(clear);
        k.draw(*renderer);
        const Color32 corner = renderer->ReadPixel(0, 0), middle = renderer->ReadPixel(50, 40);
        EXPECT_NEAR(corner.r, k.topLeft.r, 1);
        EXPECT_NEAR(corner.g, k.topLeft.g, 1);
        EXPECT_NEAR(corner.b, k.topLeft.b, 1);
        EXPECT_EQ(corner.a, 255);
        EXPECT_NEAR(middle.r, k.middle.r, 1);
        EXPECT_NEAR(middle.g, k.middle.g, 1);
        EXPECT_NEAR(middle.b, k.middle.b, 1);
        // And the same after presenting (what a window shows).
        renderer->Present();
        EXPECT_EQ(renderer->ReadPixel(0, 0), corner);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(WindowRendererTest, OpenGlOnTheCpuIsToldFromAGpu) {
    struct Case {
        const char* name;
        bool cpu;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Apple Software Renderer", true},
        {"Microsoft Basic Render Driver", true},
        // GPU drivers, some of which name the compiler they were built with.
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1660/PCIe/SSE2", false},
        {"virgl (Intel(R) Xe Graphics)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsCpuGlRenderer(c.name), c.cpu);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(WindowRendererTest, HeadlessOpaqueFillsGiveThePixelsOfSdlsOwnFill) {
    // The headless renderer writes opaque fills itself; a window renderer
    // (software, on SDL's dummy driver) leaves them to SDL. Both frames must
    // be the same, clip and edges included. (Blends are left out: the
    // dummy window's surface has no alpha channel, which SDL's blits treat
    // otherwise.)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("fills", 0, 0, 160, 120, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const auto draw = [](Renderer& r) {
        r.BeginFrame(Color::FromColor32({9, 8, 7, 255}));
        r.FillRect({10, 10, 50, 40}, Color::FromColor32({200, 10, 30, 255}));
        r.FillRect({-20, 100, 400, 50}, Color::FromColor32({1, 2, 3, 255}));  // past the edges
        r.FillRect({30.4f, 20.6f, 80.5f, 10.2f}, Color::FromColor32({40, 250, 60, 255}));
        r.PushClip({50, 30, 40, 40});
        r.FillRect({0, 0, 160, 120}, Color::FromColor32({70, 80, 90, 255}));
        r.PushClip({200, 200, 10, 10});  // nothing left of the clip
        r.FillRect({0, 0, 160, 120}, Color::White());
        r.PopClip();
        r.PopClip();
        r.FillRect({90, 40, 60, 50}, Color::FromColor32({120, 0, 200, 255}));
        r.FillRect({95, 45, 1, 1}, Color::FromColor32({3, 4, 5, 255}));  // one pixel
    };
    std::vector<uint8_t> frames[2];
    {
        auto headless = Renderer::CreateForSurface(160, 120);
        ASSERT_NE(headless, nullptr);
        draw(*headless);
        frames[0] = FramePixels(*headless);
    }
    {
        auto windowed = Renderer::CreateForWindow(window);
        ASSERT_NE(windowed, nullptr);
        ASSERT_FALSE(windowed->IsHeadless());
        draw(*windowed);
        frames[1] = FramePixels(*windowed);
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    size_t differing = 0, first = frames[0].size();
    for (size_t i = 0; i < frames[0].size(); ++i) {
        if (frames[0][i] == frames[1][i]) continue;
        ++differing;
        first = std::min(first, i);
    }
    EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 % 160 << "," << first / 4 / 160;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
