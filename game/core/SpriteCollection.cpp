/*
 * Turns one picture sheet into separate sprites. The route constructor loads the sheet, has
 * ParseCuts turn the text beside it into rectangles and passes both to Cut; the other constructor
 * goes straight to Cut. Cut checks each rectangle against the sheet and copies its pixels into a
 * surface of its own, so bad entries cost only themselves.
 */
#include "game/core/SpriteCollection.h"

#include <SDL.h>

#include <charconv>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/EmbeddedFiles.h"

namespace zelvi {

namespace {

// Takes one number off the front of rest, so repeated calls walk along a line. Text that is no
// number, or one too large for int, gives false.
bool ReadInt(std::string_view& rest, int& value) {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    const char* begin = rest.data();
    const char* end = rest.data() + rest.size();
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr == begin) return false;
    rest.remove_prefix(static_cast<std::size_t>(ptr - begin));
    return true;
}

}  // namespace

SpriteCollection::SpriteCollection(std::string_view resourceRoute) {
    const std::string route(resourceRoute);
    if (engine::GetEmbeddedFile(route).empty()) {
        engine::LogError("No picture sheet at " + route);
        return;
    }
    auto sheet = engine::Sprite::FromEmbedded(route);
    if (!sheet) return;
    const std::string cutsRoute = route + std::string(CUTS_SUFFIX);
    // An empty cut list passes through without a log entry and leaves the collection empty.
    Cut(sheet, ParseCuts(engine::GetEmbeddedFile(cutsRoute), cutsRoute));
}

SpriteCollection::SpriteCollection(const std::shared_ptr<engine::Sprite>& sheet,
                                   const std::vector<engine::Rect>& cuts) {
    if (sheet) Cut(sheet, cuts);
}

std::shared_ptr<engine::Sprite> SpriteCollection::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return Sprites[static_cast<std::size_t>(index)];
}

std::vector<engine::Rect> SpriteCollection::ParseCuts(std::string_view text, std::string_view route) {
    std::vector<engine::Rect> cuts;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline takes all remaining text, which ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Blank lines count too, so the logged number matches the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        int values[4];
        std::string_view rest = line;
        bool ok = true;
        // After the first failure nothing more is read; the unset values are never used, since the
        // line is skipped below.
        for (int& v : values) ok = ok && ReadInt(rest, v);
        // Rejects leftovers: "0 0 32 32.5" reads four numbers but leaves ".5".
        ok = ok && rest.find_first_not_of(" \t") == std::string_view::npos;
        if (!ok) {
            engine::LogError(std::string(route) + ":" + std::to_string(lineNumber) +
                             ": not \"x y width height\"");
            continue;
        }
        cuts.push_back({static_cast<float>(values[0]), static_cast<float>(values[1]),
                        static_cast<float>(values[2]), static_cast<float>(values[3])});
    }
    return cuts;
}

void SpriteCollection::Cut(const std::shared_ptr<engine::Sprite>& sheet,
                           const std::vector<engine::Rect>& cuts) {
    SDL_Surface* source = sheet->GetSurface();
    if (!source) return;
    for (const engine::Rect& r : cuts) {
        const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
        const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
        // Subtracting keeps large values from overflowing, as x + w could. On a sheet 100 wide, a
        // cut 30 wide may start at 70 but not at 71.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > source->w - w || y > source->h - h) {
            engine::LogError("A cut of " + std::to_string(w) + "x" + std::to_string(h) + " at " +
                             std::to_string(x) + "," + std::to_string(y) + " lies outside its " +
                             std::to_string(source->w) + "x" + std::to_string(source->h) + " sheet");
            continue;
        }
        // The piece takes the sheet's pixel format, so rows can be copied byte for byte.
        SDL_Surface* piece =
            SDL_CreateRGBSurfaceWithFormat(0, w, h, source->format->BitsPerPixel, source->format->format);
        if (!piece) continue;
        // A straight copy of the pixels: blitting would blend the sheet's
        // alpha into the empty piece.
        const int bytesPerPixel = source->format->BytesPerPixel;
        SDL_LockSurface(source);
        SDL_LockSurface(piece);
        for (int row = 0; row < h; ++row) {
            // Rows are located by pitch, which may exceed the visible width. With 4 bytes per
            // pixel and a source pitch of 400, a cut at 10,2 starts at byte 2 * 400 + 10 * 4 =
            // 840.
            std::memcpy(
                static_cast<std::uint8_t*>(piece->pixels) + static_cast<std::size_t>(row) * piece->pitch,
                static_cast<const std::uint8_t*>(source->pixels) +
                    static_cast<std::size_t>(y + row) * source->pitch +
                    static_cast<std::size_t>(x) * bytesPerPixel,
                static_cast<std::size_t>(w) * bytesPerPixel);
        }
        SDL_UnlockSurface(piece);
        SDL_UnlockSurface(source);
        // Skipped cuts leave no gap: if the second of three is invalid, the third gets index 1.
        Sprites.push_back(std::make_shared<engine::Sprite>(piece));
    }
}

}  // namespace zelvi
