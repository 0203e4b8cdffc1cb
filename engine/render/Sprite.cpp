#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Log.h"
#include "engine/resources/EmbeddedFiles.h"

namespace engine {

bool RendererIsAlive(uint64_t serial);

Sprite::Sprite(SDL_Surface* source, Borders sliceBorders) : borders(sliceBorders) {
    if (source == nullptr) return;
    if (source->format->format == SDL_PIXELFORMAT_ARGB8888) {
        surface = source;
    } else {
        surface = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(source);
    }
}

Sprite::~Sprite() {
    // The texture went with its renderer if that one is gone already.
    if (texture != nullptr && RendererIsAlive(textureSerial)) SDL_DestroyTexture(texture);
    if (tinted != nullptr && RendererIsAlive(tintedSerial)) SDL_DestroyTexture(tinted);
    if (surface != nullptr) SDL_FreeSurface(surface);
}

std::shared_ptr<Sprite> Sprite::FromBytes(std::string_view bytes, int width, int height) {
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
    if (s == nullptr) {
        LogError(std::string("Cannot decode an image: ") + IMG_GetError());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(s);
    if (sprite->GetSurface() == nullptr) return nullptr;
    return sprite;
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

std::shared_ptr<Sprite> Sprite::FromEmbedded(std::string_view path, int width, int height) {
    const std::string_view bytes = GetEmbeddedFile(path);
    if (bytes.empty()) {
        LogError("No embedded image " + std::string(path));
        return nullptr;
    }
    return FromBytes(bytes, width, height);
}

std::shared_ptr<Sprite> Sprite::White(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    return std::make_shared<Sprite>(s);
}

int Sprite::GetWidth() const {
    return surface != nullptr ? surface->w : 0;
}
int Sprite::GetHeight() const {
    return surface != nullptr ? surface->h : 0;
}

SDL_Texture* Sprite::GetTexture(Renderer& renderer) {
    if (texture != nullptr && textureSerial == renderer.GetSerial()) return texture;
    if (texture != nullptr && RendererIsAlive(textureSerial)) SDL_DestroyTexture(texture);
    texture = nullptr;
    if (surface == nullptr) return nullptr;
    texture = SDL_CreateTextureFromSurface(renderer.GetSdlRenderer(), surface);
    if (texture == nullptr) {
        LogError(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    textureSerial = renderer.GetSerial();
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
    if (tinted != nullptr && tintedSerial == renderer.GetSerial() && tintedColor == c) return tinted;
    if (tinted != nullptr && RendererIsAlive(tintedSerial)) SDL_DestroyTexture(tinted);
    tinted = nullptr;
    if (surface == nullptr) return nullptr;
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (copy == nullptr) return nullptr;
    for (int y = 0; y < surface->h; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                             y * surface->pitch);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t p = from[x];
            const uint32_t a = ((p >> 24) * c.a + 127) / 255, r = (((p >> 16) & 255) * c.r + 127) / 255;
            const uint32_t g = (((p >> 8) & 255) * c.g + 127) / 255, b = ((p & 255) * c.b + 127) / 255;
            to[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    tinted = SDL_CreateTextureFromSurface(renderer.GetSdlRenderer(), copy);
    SDL_FreeSurface(copy);
    if (tinted == nullptr) return nullptr;
    tintedSerial = renderer.GetSerial();
    tintedColor = c;
    SDL_SetTextureBlendMode(tinted, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tinted, SDL_ScaleModeLinear);
    return tinted;
}

}  // namespace engine
