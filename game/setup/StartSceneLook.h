#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"

namespace zelvi::startlook {

using zelvi::GAME_COLOR;
using zelvi::LABEL_COLOR;

// The palette and the building blocks shared by the start screen, its cover
// and the settings screen, so the three read as one place.

constexpr engine::Color GAME_COLOR_DARK{0x9A / 255.0f, 0x16 / 255.0f, 0x2B / 255.0f, 1.0f};
constexpr engine::Color MUTED_LABEL_COLOR{0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 0.62f};
constexpr engine::Color PAGE_COLOR{0xF7 / 255.0f, 0xF1 / 255.0f, 0xF2 / 255.0f, 1.0f};
constexpr engine::Color SOFT_PINK{0xFB / 255.0f, 0xE6 / 255.0f, 0xE9 / 255.0f, 1.0f};
constexpr engine::Color SHADOW_COLOR{0.35f, 0.05f, 0.1f, 0.22f};
// A light veil of white over the game's colour, mixed in advance: the buttons
// that use it always sit on that colour, and an opaque fill keeps rounded
// ends free of overlapping translucent pieces.
constexpr engine::Color WHITE_GLASS{0xC9 / 255.0f, 0x49 / 255.0f, 0x5B / 255.0f, 1.0f};
constexpr engine::Color WHITE_VEIL{0xD1 / 255.0f, 0x63 / 255.0f, 0x73 / 255.0f, 1.0f};
constexpr engine::Color WHITE_TEXT_SOFT{1, 1, 1, 0.92f};

constexpr float COLUMN_WIDTH = look::COLUMN_WIDTH;

using look::ICON_PIXELS;

// A full-height column of COLUMN_WIDTH centred in parent.
engine::Element* AddColumn(engine::Element& parent, const std::string& name);

// The look of a pill button on these screens: ends round at any height, the
// label shrinking to half its size before it is cut.
look::ButtonLook PillLook(engine::Color fill, engine::Color labelColor, int fontSize);

using look::AddIcon;
using look::AddIconButton;

}  // namespace zelvi::startlook
