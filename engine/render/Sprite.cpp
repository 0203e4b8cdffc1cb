#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/resources/EmbeddedFiles.h"

namespace engine {

bool RendererIsAlive(uint64_t serial);

namespace {

// The embedded images that are alive, by path and asked size. Weak: a sprite
// goes when the last image that shows it lets go.
using EmbeddedKey = std::tuple<std::string, int, int>;
std::mutex embeddedMutex;
std::map<EmbeddedKey, std::weak_ptr<Sprite>>& EmbeddedSprites() {
    static std::map<EmbeddedKey, std::weak_ptr<Sprite>> sprites;
    return sprites;
}

// Embedded images decoded ahead on worker threads (DecodeAhead), guarded by
// embeddedMutex. At exit the workers are waited for before anything goes.
struct AheadDecodes {
    // Two, so that the small images asked after a large one are not kept
    // waiting behind it.
    static constexpr std::size_t MAX_WORKERS = 2;
    std::deque<EmbeddedKey> queue;                        // asked, not started
    std::set<EmbeddedKey> decoding;                       // being decoded now
    std::map<EmbeddedKey, std::shared_ptr<Sprite>> done;  // not yet taken; nullptr: failed
    std::condition_variable finished;
    std::vector<std::thread> workers;  // those still running and those that ended
    std::size_t running = 0;

    void Join(std::unique_lock<std::mutex>& lock) {
        queue.clear();
        std::vector<std::thread> ending = std::move(workers);
        workers.clear();
        lock.unlock();
        for (std::thread& t : ending) t.join();
        lock.lock();
    }
    ~AheadDecodes() {
        std::unique_lock lock(embeddedMutex);
        Join(lock);
    }
};
AheadDecodes& DecodesAhead() {
    static AheadDecodes ahead;
    return ahead;
}

}  // namespace

namespace {

// Takes ownership of decoded pixels and gives them as 32-bit ARGB.
SDL_Surface* ToArgb(SDL_Surface* decoded) {
    if (decoded == nullptr || decoded->format->format == SDL_PIXELFORMAT_ARGB8888) return decoded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return converted;
}

// PNG, JPEG or SVG bytes as ARGB pixels; nullptr with SDL_image's reason.
SDL_Surface* Decode(std::string_view bytes, int width, int height) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return nullptr;
    SDL_Surface* s = nullptr;
    if (IMG_isSVG(rw) && width > 0 && height > 0) {
        s = IMG_LoadSizedSVG_RW(rw, width, height);
    } else {
        s = IMG_Load_RW(rw, 0);
    }
    SDL_RWclose(rw);
    return ToArgb(s);
}

}  // namespace

Sprite::Sprite(SDL_Surface* pixels, Borders sliceBorders) : borders(sliceBorders) {
    surface = ToArgb(pixels);
    if (surface != nullptr) {
        width = surface->w;
        height = surface->h;
    }
}

SDL_Surface* Sprite::GetSurface() const {
    if (surface == nullptr && !source.empty()) {
        surface = Decode(source, sourceWidth, sourceHeight);
        // The same bytes decode to the same pixels; anything else would
        // not fit the size the sprite has been laid out with.
        if (surface != nullptr && (surface->w != width || surface->h != height)) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
    }
    return surface;
}

Sprite::~Sprite() {
    // The texture went with its renderer if that one is gone already.
    if (texture != nullptr && RendererIsAlive(textureSerial)) SDL_DestroyTexture(texture);
    for (const Tinted& t : tinted)
        if (RendererIsAlive(t.serial)) SDL_DestroyTexture(t.texture);
    if (surface != nullptr) SDL_FreeSurface(surface);
}

std::shared_ptr<Sprite> Sprite::FromBytes(std::string_view bytes, int width, int height) {
    if (bytes.empty()) return nullptr;
    SDL_Surface* s = Decode(bytes, width, height);
    if (s == nullptr) {
        LogError(std::string("Cannot decode an image: ") + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Sprite>(s);
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& path, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        LogError("Cannot open the image " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const Sint64 size = SDL_RWsize(rw);
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    const size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    bytes.resize(got);
    return FromBytes(bytes, width, height);
}

#if !ZELVI_SINGLE_THREADED
namespace {

// The embedded image's pixels as a sprite; nullptr when there are none (no
// log line: the FromEmbedded that takes it decodes again and reports).
std::shared_ptr<Sprite> DecodeEmbedded(std::string_view bytes, int width, int height) {
    SDL_Surface* s = Decode(bytes, width, height);
    if (s == nullptr) return nullptr;
    return std::make_shared<Sprite>(s);
}

}  // namespace
#endif

std::shared_ptr<Sprite> Sprite::FromEmbedded(std::string_view path, int width, int height) {
    EmbeddedKey key{std::string(path), width, height};
    std::shared_ptr<Sprite> sprite;
    {
        std::unique_lock lock(embeddedMutex);
        if (auto it = EmbeddedSprites().find(key); it != EmbeddedSprites().end())
            if (std::shared_ptr<Sprite> alive = it->second.lock()) return alive;
        AheadDecodes& ahead = DecodesAhead();
        // Asked ahead but not started: decoded here instead of waiting.
        if (auto queued = std::find(ahead.queue.begin(), ahead.queue.end(), key); queued != ahead.queue.end())
            ahead.queue.erase(queued);
        ahead.finished.wait(lock, [&] { return !ahead.decoding.contains(key); });
        if (auto it = ahead.done.find(key); it != ahead.done.end()) {
            sprite = std::move(it->second);
            ahead.done.erase(it);
        }
    }
    const std::string_view bytes = GetEmbeddedFile(path);
    if (bytes.empty()) {
        LogError("No embedded image " + std::string(path));
        return nullptr;
    }
    // Decoded outside the lock; should another thread have made the same
    // sprite meanwhile, the first one stays the shared one.
    if (!sprite) sprite = FromBytes(bytes, width, height);
    if (!sprite) return nullptr;
    sprite->source = bytes;
    sprite->sourceWidth = width;
    sprite->sourceHeight = height;
    if (const Renderer* renderer = Renderer::Instance()) sprite->madeFrame = renderer->GetFrameNumber();
    std::lock_guard lock(embeddedMutex);
    auto& sprites = EmbeddedSprites();
    std::erase_if(sprites, [](const auto& entry) { return entry.second.expired(); });
    auto [it, added] = sprites.try_emplace(std::move(key), sprite);
    if (!added) {
        if (std::shared_ptr<Sprite> first = it->second.lock()) return first;
        it->second = sprite;
    }
    return sprite;
}

void Sprite::DecodeAhead(std::string_view path, int width, int height) {
#if ZELVI_SINGLE_THREADED
    (void)path, (void)width, (void)height;
#else
    EmbeddedKey key{std::string(path), width, height};
    std::unique_lock lock(embeddedMutex);
    AheadDecodes& ahead = DecodesAhead();
    if (auto it = EmbeddedSprites().find(key); it != EmbeddedSprites().end() && !it->second.expired()) return;
    if (ahead.done.contains(key) || ahead.decoding.contains(key) ||
        std::find(ahead.queue.begin(), ahead.queue.end(), key) != ahead.queue.end())
        return;
    ahead.queue.push_back(std::move(key));
    if (ahead.running >= AheadDecodes::MAX_WORKERS) return;
    if (ahead.running == 0) {
        // Every worker has finished its queue (or none ran yet).
        for (std::thread& t : ahead.workers) t.join();
        ahead.workers.clear();
    }
    ++ahead.running;
    ahead.workers.emplace_back([&ahead] {
        std::unique_lock workerLock(embeddedMutex);
        while (!ahead.queue.empty()) {
            EmbeddedKey next = std::move(ahead.queue.front());
            ahead.queue.pop_front();
            ahead.decoding.insert(next);
            workerLock.unlock();
            std::shared_ptr<Sprite> made =
                DecodeEmbedded(GetEmbeddedFile(std::get<0>(next)), std::get<1>(next), std::get<2>(next));
            workerLock.lock();
            ahead.decoding.erase(next);
            ahead.done[std::move(next)] = std::move(made);
            ahead.finished.notify_all();
        }
        --ahead.running;
    });
#endif
}

void Sprite::DropDecodedAhead() {
    std::map<EmbeddedKey, std::shared_ptr<Sprite>> dropped;
    std::unique_lock lock(embeddedMutex);
    AheadDecodes& ahead = DecodesAhead();
    ahead.Join(lock);
    dropped.swap(ahead.done);
    lock.unlock();  // the sprites go outside the lock
}

std::size_t Sprite::FinishDecodingAhead() {
    std::unique_lock lock(embeddedMutex);
    AheadDecodes& ahead = DecodesAhead();
    ahead.finished.wait(lock, [&] { return ahead.queue.empty() && ahead.decoding.empty(); });
    return ahead.done.size();
}

std::shared_ptr<Sprite> Sprite::White(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    return std::make_shared<Sprite>(s);
}

void Sprite::LetGoOfIdlePixels(uint64_t frame) {
    std::lock_guard lock(embeddedMutex);
    for (auto& [key, weak] : EmbeddedSprites()) {
        std::shared_ptr<Sprite> sprite = weak.lock();
        if (!sprite || sprite->drawn || sprite->surface == nullptr || sprite->madeFrame + 1 >= frame)
            continue;
        SDL_FreeSurface(sprite->surface);
        sprite->surface = nullptr;
    }
}

SDL_Texture* Sprite::GetTexture(Renderer& renderer) {
    drawn = true;
    if (texture != nullptr && textureSerial == renderer.GetSerial()) return texture;
    if (texture != nullptr && RendererIsAlive(textureSerial)) SDL_DestroyTexture(texture);
    texture = nullptr;
    if (GetSurface() == nullptr) return nullptr;
    texture = SDL_CreateTextureFromSurface(renderer.GetSdlRenderer(), surface);
    if (texture == nullptr) {
        LogError(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    textureSerial = renderer.GetSerial();
    // A software texture is a second copy of the pixels in memory; an
    // embedded image can be decoded again if they are wanted once more.
    if (renderer.IsSoftware() && !source.empty()) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* Sprite::GetTexture(Renderer& renderer, Color tint) {
    const Color32 c = tint.ToColor32();
    if (!renderer.IsSoftware() || c == Color32{255, 255, 255, 255}) {
        SDL_Texture* t = GetTexture(renderer);
        if (t != nullptr) {
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
        }
        return t;
    }
    const uint64_t serial = renderer.GetSerial(), frame = renderer.GetFrameNumber();
    drawn = true;
    for (Tinted& t : tinted) {
        if (t.serial == serial && t.color == c) {
            t.frame = frame;
            return t.texture;
        }
    }
    // Copies made for a renderer that is gone went with it; copies this
    // renderer did not draw in this frame are dropped.
    std::erase_if(tinted, [&](const Tinted& t) {
        if (!RendererIsAlive(t.serial)) return true;
        if (t.serial != serial || t.frame == frame) return false;
        SDL_DestroyTexture(t.texture);
        return true;
    });
    if (tinted.size() >= MAX_TINTS) {
        auto oldest = std::min_element(tinted.begin(), tinted.end(),
                                       [](const Tinted& a, const Tinted& b) { return a.frame < b.frame; });
        SDL_DestroyTexture(oldest->texture);
        tinted.erase(oldest);
    }
    if (GetSurface() == nullptr) return nullptr;
    // The tinted pixels are written straight into the texture: a software
    // texture is a surface of its own, so a separate copy to upload would
    // only double the memory while it is made.
    SDL_Texture* made = SDL_CreateTexture(renderer.GetSdlRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (made == nullptr) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // A channel's value times its tint, rounded, for each of the 256 values:
    // four lookups a pixel instead of four products and divisions.
    uint32_t alpha[256], red[256], green[256], blue[256];
    for (uint32_t v = 0; v < 256; ++v) {
        alpha[v] = ((v * c.a + 127) / 255) << 24;
        red[v] = ((v * c.r + 127) / 255) << 16;
        green[v] = ((v * c.g + 127) / 255) << 8;
        blue[v] = (v * c.b + 127) / 255;
    }
    for (int y = 0; y < surface->h; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                             y * surface->pitch);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t p = from[x];
            to[x] = alpha[p >> 24] | red[(p >> 16) & 255] | green[(p >> 8) & 255] | blue[p & 255];
        }
    }
    SDL_UnlockTexture(made);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    tinted.push_back({made, serial, c, frame});
    return made;
}

}  // namespace engine
