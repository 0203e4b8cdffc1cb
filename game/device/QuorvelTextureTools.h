#pragma once

#include <memory>
#include <string>

#include "game/device/ExifOrientation.h"
#include "game/device/PixelTexture.h"

namespace zelvi {

// Pictures that come from the device: loading an image file upright,
// resampling a region, saving, and wrapping a texture as a sprite. Every
// operation answers nullptr or false on failure and never throws; nothing is
// shown to the user. The work is pixel by pixel and meant for single pictures
// the user picks, not for every frame.
class QuorvelTextureTools {
public:
    // Decodes the PNG or JPEG file at filePath and turns it upright for the
    // given orientation. The result clamps at its edges. nullptr when the file
    // is missing or unreadable, is neither PNG nor JPEG by its signature,
    // declares a size beyond MAX_IMAGE_SIDE or MAX_IMAGE_BYTES (checked
    // before decoding), or does not decode.
    static std::shared_ptr<PixelTexture> LoadTexture(const std::string& filePath,
                                                     ExifOrientation orientation);
    // The same, with the orientation read from the file's own EXIF block
    // (pictures straight from a camera).
    static std::shared_ptr<PixelTexture> LoadTextureUpright(const std::string& filePath);

    // A new texture turned or mirrored as the orientation asks; `source`
    // itself when there is nothing to do (none, 0, 1 or an unknown value).
    // The source is never changed.
    static std::shared_ptr<PixelTexture> ApplyExifOrientation(const std::shared_ptr<PixelTexture>& source,
                                                              ExifOrientation orientation);

    // A width × height texture showing the region [uMin, uMax] × [vMin, vMax]
    // of the source (0..1 over the whole source, v up), sampled bilinearly;
    // where the region reaches outside 0..1 the pixels are `background`, so
    // the same call crops, rescales and letterboxes. A target one pixel wide
    // (or high) samples the middle of the region's range. nullptr for no
    // source or a size below 1.
    static std::shared_ptr<PixelTexture> CreateTexture(int width, int height,
                                                       const std::shared_ptr<PixelTexture>& source,
                                                       PixelColor background, float uMin, float uMax,
                                                       float vMin, float vMax);

    // Writes the texture as a PNG file, replacing an existing file only once
    // the new one is complete. false for no source or any failure.
    static bool SaveTextureAsPng(const std::shared_ptr<PixelTexture>& source, const std::string& filePath);
    // The same as JPEG, quality 0..100 (transparency is dropped).
    static bool SaveTextureAsJpg(const std::shared_ptr<PixelTexture>& source, const std::string& filePath,
                                 int quality = 90);

    // A sprite over the whole texture with the given pivot (fractions of its
    // size). nullptr for no texture or an empty one.
    static std::unique_ptr<PixelSprite> TextureToSprite(const std::shared_ptr<PixelTexture>& texture,
                                                        float pivotX, float pivotY);
};

}  // namespace zelvi
