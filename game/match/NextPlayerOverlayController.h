#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace zelvi {

// The hand-over overlay: whose turn it is, and for a guessing player whose
// answer they must guess. The scene makes the whole overlay clickable.
class NextPlayerOverlayController : public engine::Component {
public:
    // Set in the scene.
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;

    void ShowOverlay(bool show);
    bool IsVisible() const;
    void UpdateOverlay(const std::string& currentPlayerName,
                       const std::optional<std::string>& tripPlayerName);
};

}  // namespace zelvi
