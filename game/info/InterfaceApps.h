#pragma once

#include <array>
#include <memory>

#include "engine/scene/Template.h"
#include "game/core/InterfaceScene.h"
#include "game/info/AppInfo.h"

namespace zelvi {

// The catalogue of the maker's applications: a slot for each entry of the
// application's list (a line of text, or an application with its icon),
// and the way back to the screen that opened it.
class InterfaceApps : public InterfaceScene {
public:
    // Set in the scene.
    engine::Element* content = nullptr;
    engine::Element* rectTransformViewport = nullptr;
    engine::Template slotTextTemplate;
    engine::Template slotAppTemplate;
    std::array<std::shared_ptr<engine::Sprite>, AppInfo::APP_COUNT> icons;

    void OnSceneStart() override;
    void OnSceneUpdate() override;
    // Loads the scene recorded when the catalogue was opened, "Start" when
    // none was.
    void ClickBack();

    std::shared_ptr<engine::Sprite> GetIcon(AppInfo::AppId id) const;
    int GetSlotCount() const { return slotCount; }

private:
    int slotCount = 0;
};

}  // namespace zelvi
