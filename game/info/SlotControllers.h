#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/info/AppInfo.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace zelvi {

// A line of text in the app catalogue.
class SlotTextController : public engine::Component {
public:
    // Set in the scene.
    engine::Text* text = nullptr;

    void InitializeSlotText(const std::string& value);
};

// An application of the catalogue: icon, name and description; a tap opens
// its store page.
class SlotAppController : public engine::Component {
public:
    // Set in the scene.
    engine::Button* button = nullptr;
    engine::Image* imageIcon = nullptr;
    engine::Text* textName = nullptr;
    engine::Text* textDescription = nullptr;

    AppInfo appInfo;

    void InitializeSlotApp(const AppInfo& info);
    void OnClick();
};

}  // namespace zelvi
