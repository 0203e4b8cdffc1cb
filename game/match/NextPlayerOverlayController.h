#pragma once

#include <optional>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zelvi {

// The hand-over overlay: whose turn it is, and for a guessing player whose
// answer they must guess. The scene makes the whole overlay clickable.
class NextPlayerOverlayController : public engine::Component {
public:
    // Set in the scene.
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;
    // A disc in the colour of the player who is to take the device, with
    // their initial; either may be missing.
    engine::Image* playerBadge = nullptr;
    engine::Text* playerInitial = nullptr;

    void ShowOverlay(bool show);
    bool IsVisible() const;
    void UpdateOverlay(const std::string& currentPlayerName,
                       const std::optional<std::string>& tripPlayerName);
    // Who is to take the device: their colour and initial on the badge.
    void ShowPlayer(const std::string& playerName, const engine::Color& color);

    // The first character of a name, capitalised when it is a basic Latin
    // letter; "" for a name without any.
    static std::string GetInitial(const std::string& name);
};

}  // namespace zelvi
