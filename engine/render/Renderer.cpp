#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/ShapeMasks.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

uint64_t nextSerial = 1;
std::vector<Renderer*> liveRenderers;

SDL_Rect ToPixels(const RectF& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SetDrawColor(SDL_Renderer* renderer, Color c) {
    const Color32 b = c.ToColor32();
    SDL_SetRenderDrawColor(renderer, b.r, b.g, b.b, b.a);
}

void SetTextureTint(SDL_Texture* texture, Color c) {
    const Color32 b = c.ToColor32();
    SDL_SetTextureColorMod(texture, b.r, b.g, b.b);
    SDL_SetTextureAlphaMod(texture, b.a);
}

}  // namespace

RectF RectF::Intersect(const RectF& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(Right(), o.Right()), y1 = std::min(Bottom(), o.Bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RendererIsAlive(uint64_t serial) {
    for (Renderer* r : liveRenderers) {
        if (r->GetSerial() == serial) return true;
    }
    return false;
}

bool IsCpuGlRenderer(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer",
                            "basic render driver"}) {
        if (lower.find(cpu) != std::string::npos) return true;
    }
    return false;
}

namespace {

// The GL_RENDERER string of an OpenGL renderer just made (its context is
// current); empty for any other kind of renderer.
std::string GlRendererName(SDL_Renderer* sdl) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) != 0 || info.name == nullptr) return {};
    const std::string_view kind = info.name;
    if (kind != "opengl" && kind != "opengles2" && kind != "opengles") return {};
    if (SDL_GL_GetCurrentContext() == nullptr) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
    if (window == nullptr) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // An OpenGL that rasterises on the CPU (a machine or a virtual display
    // without a GPU) costs several times what SDL's own software renderer
    // does for the same 2D frame: every blend goes through generated
    // shaders and worker threads. Unless a driver was asked for by name,
    // such a renderer gives way to the software one, which then shows its
    // frames through the window system directly rather than through that
    // same OpenGL.
    if (sdl != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
        const std::string gl = GlRendererName(sdl);
        if (IsCpuGlRenderer(gl)) {
            LogInfo("OpenGL draws on the CPU here (" + gl + "); drawing in software");
            SDL_DestroyRenderer(sdl);
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (sdl == nullptr) {
        LogInfo(std::string("No GPU renderer (") + SDL_GetError() + "); drawing in software");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdl == nullptr) {
        LogError(std::string("Cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    auto r = std::make_unique<Renderer>(Token{});
    r->renderer = sdl;
    r->window = window;
    r->serial = nextSerial++;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    r->software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_GetRendererOutputSize(sdl, &r->outputWidth, &r->outputHeight);
    liveRenderers.push_back(r.get());
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateForSurface(int width, int height) {
    auto r = std::make_unique<Renderer>(Token{});
    if (!r->Resize(width, height)) return nullptr;
    liveRenderers.push_back(r.get());
    return r;
}

Renderer::~Renderer() {
    if (lastFrame != nullptr) SDL_FreeSurface(lastFrame);
    for (const CircleTexture& c : circleTextures) SDL_DestroyTexture(c.texture);
    for (const ShadowTexture& t : shadowTextures) SDL_DestroyTexture(t.texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    std::erase(liveRenderers, this);
}

Renderer* Renderer::Instance() {
    return liveRenderers.empty() ? nullptr : liveRenderers.back();
}

bool Renderer::Resize(int width, int height) {
    if (window != nullptr) {
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        return true;
    }
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* newSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (newSurface == nullptr) {
        LogError("Cannot create a " + std::to_string(width) + " x " + std::to_string(height) +
                 " surface: " + SDL_GetError());
        return false;
    }
    SDL_Renderer* newRenderer = SDL_CreateSoftwareRenderer(newSurface);
    if (newRenderer == nullptr) {
        LogError(std::string("Cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(newSurface);
        return false;
    }
    // Textures belong to the old SDL renderer and go with it; a new serial
    // makes sprites and texts remake theirs.
    for (const CircleTexture& c : circleTextures) SDL_DestroyTexture(c.texture);
    circleTextures.clear();
    for (const ShadowTexture& t : shadowTextures) SDL_DestroyTexture(t.texture);
    shadowTextures.clear();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    renderer = newRenderer;
    surface = newSurface;
    clearPending = false;
    software = true;
    serial = nextSerial++;
    outputWidth = width;
    outputHeight = height;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::BeginFrame(Color clear) {
    if (window != nullptr) SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    clips.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    // Screens start with an opaque background over the whole output, which
    // makes the clear a wasted pass over every pixel: it waits for the first
    // drawing, which skips it when it is such a background.
    clearColor = clear;
    clearPending = true;
    drawCalls = 0;
    Sprite::LetGoOfIdlePixels(frameNumber);
    ++frameNumber;
    presented = false;
}

void Renderer::FlushClear() {
    if (!clearPending) return;
    clearPending = false;
    // SDL clears the whole target whatever the clip.
    SetDrawColor(renderer, clearColor);
    SDL_RenderClear(renderer);
}

SDL_Renderer* Renderer::GetSdlRenderer() {
    // Whoever draws with SDL directly draws over the cleared frame.
    FlushClear();
    return renderer;
}

namespace {

// A copy of the output in a 32-bit format, owned by the caller.
SDL_Surface* CopyOutput(SDL_Renderer* renderer, SDL_Surface* surface, int w, int h,
                        Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    SDL_RenderFlush(renderer);
    if (surface != nullptr) return SDL_ConvertSurfaceFormat(surface, format, 0);
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (copy == nullptr) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, format, copy->pixels, copy->pitch) != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace

void Renderer::SetKeepLastFrame(bool keep) {
    keepLastFrame = keep;
    if (!keep && lastFrame != nullptr) {
        SDL_FreeSurface(lastFrame);
        lastFrame = nullptr;
    }
}

void Renderer::Present() {
    FlushClear();
    if (keepLastFrame && surface == nullptr) {
        if (lastFrame != nullptr) SDL_FreeSurface(lastFrame);
        lastFrame = CopyOutput(renderer, nullptr, outputWidth, outputHeight);
    }
    SDL_RenderPresent(renderer);
    presented = true;
}

SDL_Surface* Renderer::CopyFrame() {
    FlushClear();
    // Bytes in R, G, B, A order: the layout a PNG stores, so the encoder
    // takes the copy as it is instead of converting a second full frame.
    SDL_Surface* copy = nullptr;
    if (presented && lastFrame != nullptr) {
        copy = SDL_ConvertSurfaceFormat(lastFrame, SDL_PIXELFORMAT_RGBA32, 0);
    } else {
        copy = CopyOutput(renderer, surface, outputWidth, outputHeight, SDL_PIXELFORMAT_RGBA32);
    }
    // A screenshot is what the eye sees: fully opaque.
    if (copy != nullptr) SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
    return copy;
}

namespace {

// Writes a 32-bit ARGB surface as an RGBA PNG one row at a time, so a
// screenshot costs one row of memory instead of a converted copy of the
// frame. False when the file cannot be opened or written.
bool WriteArgbPng(SDL_Surface* frame, const char* path) {
    if (frame == nullptr || frame->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    auto* row = static_cast<png_bytep>(std::malloc(static_cast<size_t>(frame->w) * 4));
    volatile bool ok = png != nullptr && info != nullptr && row != nullptr;
    // libpng reports errors by jumping back here; nothing between holds a
    // destructor, and everything is released below either way.
    if (ok && setjmp(png_jmpbuf(png)) != 0) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(frame->w), static_cast<png_uint_32>(frame->h), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < frame->h; ++y) {
            const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                                 static_cast<size_t>(y) * frame->pitch);
            for (int x = 0; x < frame->w; ++x) {
                const uint32_t p = from[x];
                row[x * 4 + 0] = static_cast<png_byte>(p >> 16);
                row[x * 4 + 1] = static_cast<png_byte>(p >> 8);
                row[x * 4 + 2] = static_cast<png_byte>(p);
                row[x * 4 + 3] = static_cast<png_byte>(p >> 24);
            }
            png_write_row(png, row);
        }
        png_write_end(png, nullptr);
    }
    if (png != nullptr) png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    std::free(row);
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::remove(path);
    return ok;
}

}  // namespace

bool Renderer::SaveScreenshot(const std::string& path) {
    FlushClear();
    // The frame is already in memory on a software surface or when the
    // presented frame is kept: write it from there, no copy.
    SDL_Surface* held = nullptr;
    if (presented && lastFrame != nullptr) {
        held = lastFrame;
    } else if (surface != nullptr) {
        SDL_RenderFlush(renderer);
        held = surface;
    }
    if (held != nullptr && held->format->format == SDL_PIXELFORMAT_ARGB8888) {
        if (WriteArgbPng(held, path.c_str())) return true;
        LogError("Cannot write the screenshot " + path);
        return false;
    }
    SDL_Surface* copy = CopyFrame();
    if (copy == nullptr) {
        LogError("Cannot read the frame for " + path + ": " + SDL_GetError());
        return false;
    }
    const int result = IMG_SavePNG(copy, path.c_str());
    SDL_FreeSurface(copy);
    if (result != 0) {
        LogError("Cannot write the screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

Color32 Renderer::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= outputWidth || y >= outputHeight) return {0, 0, 0, 0};
    FlushClear();
    SDL_RenderFlush(renderer);
    uint32_t pixel = 0;
    const SDL_Rect one{x, y, 1, 1};
    if (surface != nullptr) {
        pixel = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                   y * surface->pitch + x * 4);
    } else if (SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) {
        return {0, 0, 0, 0};
    }
    return {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel),
            static_cast<uint8_t>(pixel >> 24)};
}

namespace {

// Opaque fills need no blending; in software a plain fill is several times
// faster than a per-pixel blend, and full-screen backgrounds are common.
void FillOpaqueOrBlended(SDL_Renderer* renderer, const SDL_Rect* rects, int count, Color color) {
    SetDrawColor(renderer, color);
    const bool opaque = color.ToColor32().a == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(renderer, rects, count);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void BlendIntoSurface(SDL_Surface* surface, SDL_Rect r, Color32 c) {
    // Two channels per 32-bit word (red and blue, alpha and green), each in
    // a 16-bit lane: out = (source * a + dest * (255 - a)) / 255, the source
    // alpha channel counting as 255.
    const uint32_t a = c.a, keep = 255 - a;
    const uint32_t sourceRB = ((c.r * a) << 16) | (c.b * a);
    const uint32_t sourceAG = ((255 * a) << 16) | (c.g * a);
    const auto div255 = [](uint32_t x) {
        x += 0x00800080u;
        return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint32_t d = row[x];
            const uint32_t rb = div255((d & 0x00FF00FFu) * keep + sourceRB);
            const uint32_t ag = div255(((d >> 8) & 0x00FF00FFu) * keep + sourceAG);
            row[x] = rb | (ag << 8);
        }
    }
}

}  // namespace

void Renderer::FillRects(const SDL_Rect* rects, int count, Color color) {
    const Color32 c = color.ToColor32();
    if (c.a == 0) return;
    if (clearPending && c.a == 255 && clips.empty() && count == 1 && rects[0].x <= 0 && rects[0].y <= 0 &&
        rects[0].x + rects[0].w >= outputWidth && rects[0].y + rects[0].h >= outputHeight) {
        clearPending = false;  // this fill hides the clear
    }
    FlushClear();
    if (surface == nullptr) {
        FillOpaqueOrBlended(renderer, rects, count, color);
        return;
    }
    // Headless: everything queued must land first, then the pixels are
    // written here, inside the clip. Opaque fills too: SDL's fill streams
    // past the cache, and what a screen draws next (shadows, text, corners)
    // blends over those very pixels. A row is copied from a filled one.
    SDL_RenderFlush(renderer);
    SDL_Rect bounds{0, 0, outputWidth, outputHeight};
    if (!clips.empty()) {
        const SDL_Rect clip = ToPixels(clips.back());
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return;
    }
    const uint32_t opaque = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    SDL_LockSurface(surface);
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&rects[i], &bounds, &r)) continue;
        if (c.a < 255) {
            BlendIntoSurface(surface, r, c);
            continue;
        }
        const auto row = [&](int y) {
            return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * surface->pitch) +
                   r.x;
        };
        uint32_t* first = row(r.y);
        std::fill(first, first + r.w, opaque);
        for (int y = r.y + 1; y < r.y + r.h; ++y) std::memcpy(row(y), first, static_cast<size_t>(r.w) * 4);
    }
    SDL_UnlockSurface(surface);
}

void Renderer::FillRect(const RectF& rect, Color color) {
    const SDL_Rect r = ToPixels(rect);
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    FillRects(&r, 1, color);
    ++drawCalls;
}

SDL_Texture* Renderer::GetCircleTexture(int radius, Color32 color) {
    for (CircleTexture& c : circleTextures) {
        if (c.radius == radius && c.color == color) {
            c.use.MarkDrawn(frameNumber);
            return c.texture;
        }
    }
    const int size = radius * 2;
    const size_t bytes = static_cast<size_t>(size) * size * 4;
    TrimCornerCache(bytes);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    PaintDisc(static_cast<uint32_t*>(s->pixels), s->pitch, radius, color);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t == nullptr) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++shapesBaked;
    circleTextures.push_back({radius, color, t, {bytes, frameNumber, 1}});
    return t;
}

namespace {
// A screen uses a handful of radii and colours; a fading button passes
// through a few more. Past this count a look-up would cost more than the
// bake it saves. Shadows are few but slow to bake, and a card rising in
// passes through a dozen sizes of its shadow, again on every turn: they are
// kept by count, enough for a turn's.
constexpr size_t MAX_CIRCLE_TEXTURES = 64;
constexpr size_t MAX_SHADOW_TEXTURES = 16;

// The entry to let go first: of those drawn in one frame only (the steps of
// a fade, each in its own colour), the one drawn longest ago; else the one
// drawn longest ago. Never one drawn in the current frame or the one before:
// a screen drawn again needs them again, perhaps later in this very frame.
// A shape drawn over many frames thus outlives a fade elsewhere, and one of a
// screen covered for a while (a card under an overlay) is there when it shows
// again.
template <class Entries>
typename Entries::iterator FirstToLetGo(Entries& entries, uint64_t frame) {
    auto pick = entries.end();
    const auto before = [](const auto& a, const auto& b) {
        if ((a.use.frames <= 1) != (b.use.frames <= 1)) return a.use.frames <= 1;
        return a.use.frame < b.use.frame;
    };
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->use.frame + 1 < frame && (pick == entries.end() || before(*it, *pick))) pick = it;
    }
    return pick;
}
}  // namespace

size_t Renderer::GetCornerCacheBytes() const {
    size_t total = 0;
    for (const CircleTexture& c : circleTextures) total += c.use.bytes;
    return total;
}

void Renderer::TrimCornerCache(size_t bytes) {
    size_t total = GetCornerCacheBytes() + bytes;
    while (total > CORNER_CACHE_BYTES || circleTextures.size() >= MAX_CIRCLE_TEXTURES) {
        const auto circle = FirstToLetGo(circleTextures, frameNumber);
        if (circle == circleTextures.end()) return;  // all drawn just now: kept
        total -= circle->use.bytes;
        SDL_DestroyTexture(circle->texture);
        circleTextures.erase(circle);
    }
}

void Renderer::TrimShadowCache() {
    while (shadowTextures.size() >= MAX_SHADOW_TEXTURES) {
        const auto shadow = FirstToLetGo(shadowTextures, frameNumber);
        if (shadow == shadowTextures.end()) return;
        SDL_DestroyTexture(shadow->texture);
        shadowTextures.erase(shadow);
    }
}

void Renderer::FillRoundedRect(const RectF& rect, float radius, Color color) {
    const SDL_Rect r = ToPixels(rect);
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    const int rad = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(r.w, r.h) / 2);
    FlushClear();
    // The colour is baked into the corner texture: a software blit that
    // modulates colour is several times slower than a plain blend.
    SDL_Texture* circle = rad >= 1 ? GetCircleTexture(rad, color.ToColor32()) : nullptr;
    if (circle == nullptr) {
        FillRect(rect, color);
        return;
    }
    SetTextureTint(circle, Color::White());
    const SDL_Rect corners[4][2] = {
        {{0, 0, rad, rad}, {r.x, r.y, rad, rad}},
        {{rad, 0, rad, rad}, {r.x + r.w - rad, r.y, rad, rad}},
        {{0, rad, rad, rad}, {r.x, r.y + r.h - rad, rad, rad}},
        {{rad, rad, rad, rad}, {r.x + r.w - rad, r.y + r.h - rad, rad, rad}},
    };
    for (const auto& c : corners) SDL_RenderCopy(renderer, circle, &c[0], &c[1]);
    SDL_Rect bands[3];
    int count = 0;
    for (const SDL_Rect& b :
         {SDL_Rect{r.x + rad, r.y, r.w - 2 * rad, r.h}, SDL_Rect{r.x, r.y + rad, rad, r.h - 2 * rad},
          SDL_Rect{r.x + r.w - rad, r.y + rad, rad, r.h - 2 * rad}}) {
        if (b.w > 0 && b.h > 0) bands[count++] = b;
    }
    FillRects(bands, count, color);
    drawCalls += 7;
}

void Renderer::FillCircle(float centerX, float centerY, float radius, Color color) {
    FillRoundedRect({centerX - radius, centerY - radius, radius * 2, radius * 2}, radius, color);
}

namespace {
// Length of the straight middle of a shadow texture. Edges are tiled from it
// at one texel per pixel: in software an unscaled copy is many times faster
// than a stretched one.
constexpr int SHADOW_MIDDLE = 64;
}  // namespace

SDL_Texture* Renderer::GetShadowTexture(int radius, int blur, Color32 color, int* clearRing) {
    *clearRing = 0;
    for (ShadowTexture& t : shadowTextures) {
        if (t.radius == radius && t.blur == blur && t.color == color) {
            t.use.MarkDrawn(frameNumber);
            *clearRing = t.clearRing;
            return t.texture;
        }
    }
    // A corner region on each side and a straight middle: the shape's edge
    // lies blur pixels in from the texture's edge.
    const int extent = radius + blur;
    const int size = 2 * extent + SHADOW_MIDDLE;
    const size_t bytes = static_cast<size_t>(size) * size * 4;
    TrimShadowCache();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    PaintShadow(static_cast<uint32_t*>(s->pixels), s->pitch, size, radius, blur, color);
    // The outer rows (and, the square being symmetric, columns) that are
    // wholly transparent: the fade ends before the texture's edge.
    int ring = 0;
    for (; ring < size / 2; ++ring) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            static_cast<std::ptrdiff_t>(ring) * s->pitch);
        if (std::any_of(row, row + size, [](uint32_t p) { return (p >> 24) != 0; })) break;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++shapesBaked;
    shadowTextures.push_back({radius, blur, color, texture, ring, {bytes, frameNumber, 1}});
    *clearRing = ring;
    return texture;
}

namespace {

// The parts of a outside cut, at most four, into out; returns how many.
int Subtract(const SDL_Rect& a, const SDL_Rect& cut, SDL_Rect* out) {
    if (a.w <= 0 || a.h <= 0) return 0;
    SDL_Rect i;
    if (!SDL_IntersectRect(&a, &cut, &i)) {
        out[0] = a;
        return 1;
    }
    int n = 0;
    if (i.y > a.y) out[n++] = {a.x, a.y, a.w, i.y - a.y};
    if (i.y + i.h < a.y + a.h) out[n++] = {a.x, i.y + i.h, a.w, a.y + a.h - i.y - i.h};
    if (i.x > a.x) out[n++] = {a.x, i.y, i.x - a.x, i.h};
    if (i.x + i.w < a.x + a.w) out[n++] = {i.x + i.w, i.y, a.x + a.w - i.x - i.w, i.h};
    return n;
}

}  // namespace

void Renderer::FillShadow(const RectF& rect, float radius, float blur, Color color, const RectF* cover,
                          float coverRadius) {
    const int b = std::max(1, static_cast<int>(std::lround(blur)));
    const SDL_Rect r = ToPixels({rect.x - b, rect.y - b, rect.w + 2 * b, rect.h + 2 * b});
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) return;
    FlushClear();
    const int rad =
        std::clamp(static_cast<int>(std::lround(radius)), 0, std::max(0, std::min(r.w, r.h) / 2 - b));
    // The colour is baked into the texture: software blits that modulate
    // colour take a slow path, and shadows cover large areas.
    int clearRing = 0;
    SDL_Texture* t = GetShadowTexture(rad, b, color.ToColor32(), &clearRing);
    if (t == nullptr) return;
    // Every copy below puts the texture's outer edge on r's: the texture's
    // transparent outer ring lands on r's, and blending it changes nothing.
    const SDL_Rect inked{r.x + clearRing, r.y + clearRing, r.w - 2 * clearRing, r.h - 2 * clearRing};
    SetTextureTint(t, Color::White());
    // What the opaque rounded rectangle drawn next certainly paints over, in
    // the pixels FillRoundedRect fills: its rectangle less the four corner
    // squares, as two crossing bands.
    SDL_Rect hidden[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    if (cover != nullptr) {
        const SDL_Rect c = ToPixels(*cover);
        const int cr = std::clamp(static_cast<int>(std::lround(coverRadius)), 0, std::min(c.w, c.h) / 2);
        hidden[0] = {c.x + cr, c.y, c.w - 2 * cr, c.h};
        hidden[1] = {c.x, c.y + cr, c.w, c.h - 2 * cr};
    }
    // The visible parts of dst: dst less both bands (at most 16 pieces).
    const auto visible = [&](const SDL_Rect& dst, SDL_Rect* out) {
        SDL_Rect first[4];
        const int n = Subtract(dst, hidden[0], first);
        int count = 0;
        for (int i = 0; i < n; ++i) count += Subtract(first[i], hidden[1], out + count);
        return count;
    };
    const int full = 2 * (rad + b) + SHADOW_MIDDLE;
    // Corner size, shrunk for rectangles smaller than two corners.
    const int ex = std::min(rad + b, r.w / 2), ey = std::min(rad + b, r.h / 2);
    // Every copy is one texel per pixel, so a piece of dst takes the same
    // piece of src.
    const auto copy = [&](SDL_Rect src, SDL_Rect dst) {
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
        SDL_Rect shown;
        if (!SDL_IntersectRect(&dst, &inked, &shown)) return;
        src = {src.x + shown.x - dst.x, src.y + shown.y - dst.y, shown.w, shown.h};
        dst = shown;
        SDL_Rect pieces[16];
        const int n = visible(dst, pieces);
        for (int i = 0; i < n; ++i) {
            const SDL_Rect& p = pieces[i];
            const SDL_Rect from{src.x + p.x - dst.x, src.y + p.y - dst.y, p.w, p.h};
            SDL_RenderCopy(renderer, t, &from, &p);
            ++drawCalls;
        }
    };
    // Corners, each from its own corner of the texture.
    copy({0, 0, ex, ey}, {r.x, r.y, ex, ey});
    copy({full - ex, 0, ex, ey}, {r.x + r.w - ex, r.y, ex, ey});
    copy({0, full - ey, ex, ey}, {r.x, r.y + r.h - ey, ex, ey});
    copy({full - ex, full - ey, ex, ey}, {r.x + r.w - ex, r.y + r.h - ey, ex, ey});
    // Edges, tiled along their length.
    const int mid = rad + b;
    for (int x = r.x + ex; x < r.x + r.w - ex; x += SHADOW_MIDDLE) {
        const int w = std::min(SHADOW_MIDDLE, r.x + r.w - ex - x);
        copy({mid, 0, w, ey}, {x, r.y, w, ey});
        copy({mid, full - ey, w, ey}, {x, r.y + r.h - ey, w, ey});
    }
    for (int y = r.y + ey; y < r.y + r.h - ey; y += SHADOW_MIDDLE) {
        const int h = std::min(SHADOW_MIDDLE, r.y + r.h - ey - y);
        copy({0, mid, ex, h}, {r.x, y, ex, h});
        copy({full - ex, mid, ex, h}, {r.x + r.w - ex, y, ex, h});
    }
    // The middle is flat colour: a fill.
    SDL_Rect centre[16];
    const int n = visible({r.x + ex, r.y + ey, r.w - 2 * ex, r.h - 2 * ey}, centre);
    if (n > 0) FillRects(centre, n, color);
}

void Renderer::DrawSprite(Sprite& sprite, const RectF& dst, Color tint, const RectF* src) {
    const SDL_Rect d = ToPixels(dst);
    if (d.w <= 0 || d.h <= 0 || tint.a <= 0) return;
    FlushClear();
    SDL_Texture* t = sprite.GetTexture(*this, tint);
    if (t == nullptr) return;
    if (src != nullptr) {
        const SDL_Rect s = ToPixels(*src);
        if (s.w <= 0 || s.h <= 0) return;
        SDL_RenderCopy(renderer, t, &s, &d);
    } else {
        SDL_RenderCopy(renderer, t, nullptr, &d);
    }
    ++drawCalls;
}

void Renderer::DrawNineSlice(Sprite& sprite, const RectF& dst, Color tint, float borderScale) {
    const Borders& b = sprite.GetBorders();
    if (b.IsZero()) {
        DrawSprite(sprite, dst, tint);
        return;
    }
    const SDL_Rect d = ToPixels(dst);
    if (d.w <= 0 || d.h <= 0 || tint.a <= 0) return;
    FlushClear();
    SDL_Texture* t = sprite.GetTexture(*this, tint);
    if (t == nullptr) return;
    const int sw = sprite.GetWidth(), sh = sprite.GetHeight();
    // Source cuts, and destination cuts scaled and shrunk to fit when the
    // rectangle is smaller than the two borders together.
    const int sx[4] = {0, static_cast<int>(b.left), sw - static_cast<int>(b.right), sw};
    const int sy[4] = {0, static_cast<int>(b.top), sh - static_cast<int>(b.bottom), sh};
    float l = b.left * borderScale, rgt = b.right * borderScale;
    float tp = b.top * borderScale, bt = b.bottom * borderScale;
    if (l + rgt > d.w) {
        const float k = d.w / (l + rgt);
        l *= k;
        rgt *= k;
    }
    if (tp + bt > d.h) {
        const float k = d.h / (tp + bt);
        tp *= k;
        bt *= k;
    }
    const int dx[4] = {d.x, d.x + static_cast<int>(std::lround(l)),
                       d.x + d.w - static_cast<int>(std::lround(rgt)), d.x + d.w};
    const int dy[4] = {d.y, d.y + static_cast<int>(std::lround(tp)),
                       d.y + d.h - static_cast<int>(std::lround(bt)), d.y + d.h};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const SDL_Rect o{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (s.w <= 0 || s.h <= 0 || o.w <= 0 || o.h <= 0) continue;
            SDL_RenderCopy(renderer, t, &s, &o);
            ++drawCalls;
        }
    }
}

void Renderer::DrawText(TextLayout& layout, float x, float y, Color tint) {
    layout.Draw(*this, x, y, tint);
}

void Renderer::PushClip(const RectF& rect) {
    clips.push_back(clips.empty() ? rect : rect.Intersect(clips.back()));
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips.empty()) clips.pop_back();
    ApplyClip();
}

RectF Renderer::GetClip() const {
    if (clips.empty()) return {0, 0, static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
    return clips.back();
}

void Renderer::ApplyClip() {
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect r = ToPixels(clips.back());
    // SDL treats an empty clip rectangle as "no clipping"; a one-pixel
    // rectangle outside the output clips everything instead.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &r);
}

}  // namespace engine
