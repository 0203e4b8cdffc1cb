#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Geometry.h"

namespace engine {
class Sprite;
}

namespace zelvi {

// The images cut from one picture sheet, in order.
//
// A sheet resource is an embedded picture (PNG, JPEG or SVG) at its route,
// "assets/sheets/avatars.png", with its cut list beside it at the route plus
// ".cuts": one image per line, "x y width height" in whole pixels of the
// sheet, from its top-left corner. Blank lines are skipped; a line that is
// not four whole numbers, or a rectangle that does not lie inside the sheet,
// is logged and skipped. The sheet itself is not one of the images.
class SpriteCollection {
public:
    static constexpr std::string_view CUTS_SUFFIX = ".cuts";

    // Loads the sheet at the route and cuts it. Without a sheet, or without
    // any valid cut, the collection is empty.
    explicit SpriteCollection(std::string_view resourceRoute);
    // Cuts a sheet already in memory (rectangles in sheet pixels, top-left
    // origin; invalid ones skipped).
    SpriteCollection(const std::shared_ptr<engine::Sprite>& sheet, const std::vector<engine::Rect>& cuts);

    // The image at index, nullptr outside 0..count-1.
    std::shared_ptr<engine::Sprite> GetAt(int index) const;
    int GetCount() const { return static_cast<int>(Sprites.size()); }
    const std::vector<std::shared_ptr<engine::Sprite>>& GetSprites() const { return Sprites; }

    // Reads a cut list; invalid lines are logged (with the route) and left out.
    static std::vector<engine::Rect> ParseCuts(std::string_view text, std::string_view route);

private:
    void Cut(const std::shared_ptr<engine::Sprite>& sheet, const std::vector<engine::Rect>& cuts);

    std::vector<std::shared_ptr<engine::Sprite>> Sprites;
};

}  // namespace zelvi
