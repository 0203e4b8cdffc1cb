/*
 * Draws each embedded icon in white on a red strip, one cell per icon, and reads pixels back to
 * prove that a shape appeared.
 */
#include <gtest/gtest.h>

#include "engine/render/Icons.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

TEST(IconsTest, EveryIconIsEmbeddedAndDrawsSomethingInItsSquare) {
    // Eleven cells of 128 pixels. A twelfth icon would land outside the surface, so the width must
    // grow with the list.
    auto renderer = Renderer::CreateForSurface(11 * 128, 128);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Color::FromColor32({0xBF, 0x26, 0x3C, 0xFF}));
    int x = 0;
    for (const char* path : icons::ALL) {
        auto sprite = Sprite::FromEmbedded(path, 96, 96);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_EQ(sprite->GetWidth(), 96) << path;
        renderer->DrawSprite(*sprite, {static_cast<float>(x + 16), 16, 96, 96}, Color::White());
        // Some of the square is white (the shape), its corner is not.
        int white = 0;
        // The background's green is 0x26, so green above 200 means icon. Every second pixel gives
        // 48 x 48 samples.
        for (int py = 16; py < 112; py += 2)
            for (int px = x + 16; px < x + 112; px += 2) white += renderer->ReadPixel(px, py).g > 200;
        EXPECT_GT(white, 150) << path;
        EXPECT_LT(renderer->ReadPixel(x + 17, 17).g, 100) << path;
        x += 128;
    }
    renderer->SaveScreenshot("/tmp/zelvi-icons.png");
}

}  // namespace
}  // namespace engine
