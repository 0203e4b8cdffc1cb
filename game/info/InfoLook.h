#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"

namespace engine {
class Scene;
}

namespace zelvi {

class InterfaceScene;

// The look of the about, feedback and app catalogue screens, beside the
// shared one (game/look): the page and header of the settings screen they
// belong with, white cards and round icon buttons.
namespace infolook {

constexpr engine::Color PAGE_COLOR{0xF7 / 255.0f, 0xF1 / 255.0f, 0xF2 / 255.0f, 1.0f};
constexpr engine::Color SOFT_PINK{0xFB / 255.0f, 0xE6 / 255.0f, 0xE9 / 255.0f, 1.0f};
constexpr engine::Color SHADOW_COLOR{0.35f, 0.05f, 0.1f, 0.22f};
constexpr engine::Color WHITE_GLASS{0xC9 / 255.0f, 0x49 / 255.0f, 0x5B / 255.0f, 1.0f};
constexpr engine::Color MUTED_LABEL_COLOR{0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 0.62f};
constexpr engine::Color SEPARATOR_COLOR{0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 0.10f};
// Links inside texts: the game's colour, darker, to read on white.
constexpr const char* LINK_MARKUP_COLOR = "#9A162B";

using look::COLUMN_WIDTH;
constexpr float HEADER_HEIGHT = 240;
constexpr float SIDE_PADDING = 56;
using look::ICON_PIXELS;

// The page of an information screen: background, the header band in the
// game's colour with a back button and a title (a catalogue key, or none),
// and the full-height column under the safe area where the content goes.
struct InfoPage {
    engine::Element* canvasElement = nullptr;
    engine::Element* column = nullptr;
    engine::Button* back = nullptr;
    engine::Text* title = nullptr;
};
InfoPage BuildInfoPage(engine::Scene& scene, const char* titleKey);

using look::AddIconButton;
// A white rounded card with a soft shadow.
engine::Element* AddCard(engine::Element& parent, const std::string& name, float radius = 48);

}  // namespace infolook
}  // namespace zelvi
