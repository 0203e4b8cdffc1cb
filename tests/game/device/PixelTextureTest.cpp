/*
 * Checks how PixelTexture orders its rows, treats coordinates outside the picture and blends at
 * its edges.
 */
#include <gtest/gtest.h>

#include "game/device/PixelTexture.h"

namespace zelvi {
namespace {

TEST(PixelTextureTest, RowsAreStoredTopFirstWithYFromTheBottom) {
    PixelTexture texture(2, 3);
    texture.SetPixel(1, 0, {9, 8, 7, 6});  // bottom-right
    ASSERT_EQ(texture.GetRowsTopDown().size(), 6u);
    // The stored row is height - 1 - y, here 3 - 1 - 0 = 2, so the pixel is the last of the six.
    EXPECT_EQ(texture.GetRowsTopDown()[2 * 2 + 1], (PixelColor{9, 8, 7, 6}));
    EXPECT_EQ(texture.GetPixel(1, 0), (PixelColor{9, 8, 7, 6}));
}

TEST(PixelTextureTest, OutsideReadsAreTransparentAndWritesIgnored) {
    PixelTexture texture(2, 2);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        texture.SetPixel(x, y, {255, 255, 255, 255});
        EXPECT_EQ(texture.GetPixel(x, y), PixelColor{});
    }
    for (const PixelColor& p : texture.GetRowsTopDown()) EXPECT_EQ(p, PixelColor{});
    EXPECT_EQ(PixelTexture(-3, 2).GetWidth(), 0);
    EXPECT_EQ(PixelTexture(0, 0).GetPixelBilinear(0.5f, 0.5f), PixelColor{});
}

TEST(PixelTextureTest, WrapModeDecidesWhatTheEdgeBlendsWith) {
    PixelTexture texture(2, 1);
    texture.SetPixel(0, 0, {0, 0, 0, 255});
    texture.SetPixel(1, 0, {200, 0, 0, 255});
    EXPECT_EQ(texture.GetWrapMode(), TextureWrapMode::Clamp);
    // u 0 lies half a texel left of the first centre (0 * 2 - 0.5 = -0.5). Clamp repeats the edge
    // texel there, so the blend stays at 0.
    EXPECT_EQ(texture.GetPixelBilinear(0.0f, 0.5f).r, 0);
    texture.SetWrapMode(TextureWrapMode::Repeat);
    // Half way between the left texel and the right one wrapped round.
    EXPECT_EQ(texture.GetPixelBilinear(0.0f, 0.5f).r, 100);
}

}  // namespace
}  // namespace zelvi
