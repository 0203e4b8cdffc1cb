#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Sprite;
class TextLayout;

// Whether an OpenGL driver of that GL_RENDERER name draws on the CPU
// (llvmpipe, softpipe...): a window then draws with SDL's software renderer.
bool IsCpuGlRenderer(std::string_view glRendererName);

// A rectangle in output pixels, y growing downwards.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    // The overlap of two rectangles; empty (w or h <= 0) when they do not meet.
    RectF Intersect(const RectF& o) const;
    bool IsEmpty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const RectF&, const RectF&) = default;
};

// Borders of a nine-slice sprite, in the sprite's own pixels.
struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool IsZero() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

// Draws one frame at a time into a window or, without a window, into a
// software surface. All coordinates are output pixels. Owns the SDL renderer;
// textures made for sprites and texts belong to it and are remade when a new
// renderer takes over.
class Renderer {
public:
    // Into a window: a GPU renderer when the driver has one, else SDL's
    // software renderer. nullptr (and a log line) when neither can be made.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window);
    // Into an offscreen surface of width x height pixels (headless runs,
    // tests, benchmarks). Needs no video driver.
    static std::unique_ptr<Renderer> CreateForSurface(int width, int height);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The most recent renderer created, nullptr when none is alive.
    static Renderer* Instance();

    // A surface renderer gets a new surface of that size (contents lost); a
    // window renderer follows its window, so this only refreshes the size.
    bool Resize(int width, int height);
    int GetOutputWidth() const { return outputWidth; }
    int GetOutputHeight() const { return outputHeight; }
    bool IsHeadless() const { return surface != nullptr; }
    // Drawing on the CPU (headless, or a window without a GPU driver).
    bool IsSoftware() const { return software; }

    // Starts a frame: clears to the colour and drops every clip rectangle.
    void BeginFrame(Color clear);
    // Shows the frame (window) or keeps it in the surface (headless).
    void Present();

    // Writes what has been drawn so far as a PNG file. False (and a log
    // line) when reading the pixels or writing the file fails. A GPU window
    // forgets its frame when it presents it; with SetKeepLastFrame(true) the
    // presented frame is kept and a screenshot taken after Present() shows it.
    bool SaveScreenshot(const std::string& path);
    // The same frame as a new opaque 32-bit surface (bytes R, G, B, A) that
    // the caller frees; nullptr when the pixels cannot be read.
    SDL_Surface* CopyFrame();
    // Keeps a copy of every presented frame of a window (scripted runs that
    // take screenshots); it costs a read-back per frame, so it is off by
    // default. Surfaces always keep their frame.
    void SetKeepLastFrame(bool keep);
    // The colour of one output pixel of the current frame (tests, scripts).
    Color32 ReadPixel(int x, int y);

    // Primitives. Colours with alpha blend over what is there.
    void FillRect(const RectF& rect, Color color);
    // Anti-aliased corners; the radius is clamped to half the shorter side.
    void FillRoundedRect(const RectF& rect, float radius, Color color);
    void FillCircle(float centerX, float centerY, float radius, Color color);
    // A soft shadow of a rounded rectangle: full colour inside, fading out
    // over blur pixels across its edge (cards lifted off the background).
    // cover: an opaque rounded rectangle (coverRadius corners) that is
    // filled right after; the parts of the shadow it paints over are not
    // drawn, as they are most of its cost in software.
    void FillShadow(const RectF& rect, float radius, float blur, Color color, const RectF* cover = nullptr,
                    float coverRadius = 0);
    // The whole sprite (or the part src, in sprite pixels) stretched to dst,
    // multiplied by tint (alpha included).
    void DrawSprite(Sprite& sprite, const RectF& dst, Color tint, const RectF* src = nullptr);
    // Corners keep their size (times borderScale), edges stretch along one
    // axis, the centre along both. Uses the sprite's own borders.
    void DrawNineSlice(Sprite& sprite, const RectF& dst, Color tint, float borderScale = 1.0f);
    // A laid-out text with its top-left corner at (x, y), each glyph's colour
    // multiplied by tint.
    void DrawText(TextLayout& layout, float x, float y, Color tint = Color::White());

    // Clipping for scroll views: each pushed rectangle is intersected with the
    // one below it; drawing outside the top one is cut away.
    void PushClip(const RectF& rect);
    void PopClip();
    // The current clip, or the whole output when nothing is pushed.
    RectF GetClip() const;

    // Counts drawing calls since BeginFrame (tests, benchmarks).
    int GetDrawCallCount() const { return drawCalls; }
    // Frames begun so far (caches that keep what the current frame uses).
    uint64_t GetFrameNumber() const { return frameNumber; }

    // Corner discs are baked once per radius and colour and kept while they
    // fit this many bytes. Discs drawn in one frame only (the steps of a
    // fade) go first, then the least recently drawn; what the frame being
    // drawn and the one before use always stays, so a screen drawn again
    // never bakes the same disc twice however many it shows.
    static constexpr size_t CORNER_CACHE_BYTES = 1024 * 1024;
    // Bytes of pixels held by baked corner discs now, and how many discs
    // and shadows were baked in this renderer's life (tests).
    size_t GetCornerCacheBytes() const;
    uint64_t GetShapesBaked() const { return shapesBaked; }

    // For drawing with SDL directly: the frame is cleared first if it was
    // still waiting for its clear (BeginFrame).
    SDL_Renderer* GetSdlRenderer();
    // Serial number of this renderer; textures cached for an older serial are
    // remade.
    uint64_t GetSerial() const { return serial; }

private:
    struct Token {};

public:
    explicit Renderer(Token) {}

private:
    void ApplyClip();
    void FlushClear();
    void FillRects(const SDL_Rect* rects, int count, Color color);
    SDL_Texture* GetCircleTexture(int radius, Color32 color);
    // clearRing: how many rows and columns along the texture's edges are
    // wholly transparent.
    SDL_Texture* GetShadowTexture(int radius, int blur, Color32 color, int* clearRing);

    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    int outputWidth = 0;
    int outputHeight = 0;
    uint64_t serial = 0;
    int drawCalls = 0;
    uint64_t frameNumber = 0;
    bool software = false;
    bool keepLastFrame = false;
    bool presented = false;     // the current frame went to the window
    bool clearPending = false;  // BeginFrame's clear is not done yet
    Color clearColor;
    SDL_Surface* lastFrame = nullptr;
    std::vector<RectF> clips;
    // What a baked shape costs and how it has been drawn.
    struct ShapeUse {
        size_t bytes;
        uint64_t frame;   // the frame that last drew it
        uint32_t frames;  // how many frames drew it
        void MarkDrawn(uint64_t now) {
            if (frame != now) ++frames;
            frame = now;
        }
    };
    struct CircleTexture {
        int radius;
        Color32 color;
        SDL_Texture* texture;
        ShapeUse use;
    };
    std::vector<CircleTexture> circleTextures;
    struct ShadowTexture {
        int radius, blur;
        Color32 color;
        SDL_Texture* texture;
        int clearRing;
        ShapeUse use;
    };
    std::vector<ShadowTexture> shadowTextures;
    // Make room for one more disc of that many bytes (see
    // CORNER_CACHE_BYTES), or one more shadow.
    void TrimCornerCache(size_t bytes);
    void TrimShadowCache();
    uint64_t shapesBaked = 0;
};

}  // namespace engine
