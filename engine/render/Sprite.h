#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// An image that can be drawn: pixels kept in memory (so it outlives any one
// renderer), a texture made on first draw, and optional nine-slice borders.
// On a software renderer the texture is itself a copy of the pixels in
// memory, so an embedded image lets go of its own once it has one and
// decodes them again should it need them (a tint, another renderer).
class Sprite {
public:
    // Takes ownership of the surface (converted to 32-bit RGBA with alpha).
    explicit Sprite(SDL_Surface* surface, Borders borders = {});
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // From PNG, JPEG or SVG bytes. SVG is rasterised to fit width x height
    // pixels (keeping its aspect ratio) when both are positive, else at its
    // own size, so icons stay sharp at any screen size. nullptr (and a log line)
    // when the bytes are not an image.
    static std::shared_ptr<Sprite> FromBytes(std::string_view bytes, int width = 0, int height = 0);
    static std::shared_ptr<Sprite> FromFile(const std::string& path, int width = 0, int height = 0);
    // An embedded file ("assets/icons/tick.svg"), see GetEmbeddedFile. One
    // sprite per (path, size) while anything holds it: every image that
    // shows the same icon at the same size shares its pixels and its tinted
    // copies, so callers must not change its borders.
    static std::shared_ptr<Sprite> FromEmbedded(std::string_view path, int width = 0, int height = 0);
    // Starts decoding an embedded image on a worker thread, so that the
    // FromEmbedded of the same (path, size) that follows finds its pixels
    // made meanwhile (it waits for one still being decoded). Images are
    // decoded in the order asked, by up to two workers. Without threads (the
    // browser) it does nothing. A decode that fails is done again by
    // FromEmbedded, which reports it.
    static void DecodeAhead(std::string_view path, int width = 0, int height = 0);
    // Waits for the decodes asked ahead and lets go of those nobody took.
    static void DropDecodedAhead();
    // Waits for the decodes asked ahead; how many wait to be taken (tests).
    static std::size_t FinishDecodingAhead();
    // A plain white sprite, for untextured images and tests.
    static std::shared_ptr<Sprite> White(int width, int height);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    const Borders& GetBorders() const { return borders; }
    void SetBorders(Borders value) { borders = value; }
    // The pixels (32-bit ARGB); decoded again if they were let go.
    SDL_Surface* GetSurface() const;
    // Whether the sprite holds its pixels now, beside any texture (tests).
    bool HoldsPixels() const { return surface != nullptr; }

    // The texture for this renderer, made or remade as needed.
    SDL_Texture* GetTexture(Renderer& renderer);
    // A texture that draws the sprite multiplied by tint: the plain texture
    // with colour and alpha modulation on a GPU; on a software renderer a
    // copy with the tint baked in, because software blits that modulate are
    // several times slower. A shared sprite drawn in a few colours in one
    // frame keeps one copy per colour (at most MAX_TINTS); copies no longer
    // drawn make room first, so a fading sprite holds one.
    SDL_Texture* GetTexture(Renderer& renderer, Color tint);

    static constexpr std::size_t MAX_TINTS = 8;

    // Embedded images never drawn and made before the last two frames begun
    // (frame: the number of the last one) let go of their pixels; they
    // decode them when they are first drawn. An image made for a part of a
    // screen that does not show yet (the final ranking's picture, made with
    // the game screen) holds nothing until then. Images that have been drawn
    // keep what they hold: one that fades in again (a tint is made from the
    // pixels) must not decode again each time.
    static void LetGoOfIdlePixels(uint64_t frame);
    // Tinted copies held now (software renderer), for tests.
    std::size_t GetTintedCount() const { return tinted.size(); }

private:
    // Changed by GetSurface() when pixels that were let go come back.
    mutable SDL_Surface* surface = nullptr;
    int width = 0, height = 0;
    // Where the pixels can be decoded from again: embedded bytes, which
    // live as long as the program (empty for any other sprite).
    std::string_view source;
    int sourceWidth = 0, sourceHeight = 0;
    // The renderer's frame this sprite was made in, and whether it has been
    // drawn since.
    uint64_t madeFrame = 0;
    bool drawn = false;
    Borders borders;
    SDL_Texture* texture = nullptr;
    uint64_t textureSerial = 0;
    struct Tinted {
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0;
        Color32 color;
        uint64_t frame = 0;  // the renderer's frame that last drew it
    };
    std::vector<Tinted> tinted;
};

}  // namespace engine
