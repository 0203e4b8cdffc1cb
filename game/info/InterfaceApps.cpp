/*
 * Fills the catalogue from the application's list when the scene starts and handles leaving it.
 * Each entry is either a text or an application number; the matching template makes the slot and
 * its controller receives the data. AppInfo::Create calls back into this screen through GetIcon,
 * so the icons must be in place before the start.
 */
#include "game/info/InterfaceApps.h"

#include <type_traits>
#include <variant>

#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "game/core/QuorvelApp.h"
#include "game/core/SceneNames.h"
#include "game/info/SlotControllers.h"

namespace zelvi {

void InterfaceApps::OnSceneStart() {
    if (rectTransformViewport != nullptr) {
        rectTransformViewport->GetRectTransform().SetAnchors({0, 0}, {1, 1});
        rectTransformViewport->GetRectTransform().SetOffsets({0, 0}, {0, 0});
    }
    QuorvelApp* app = QuorvelApp::Instance();
    if (app == nullptr || content == nullptr) return;
    // Slots appear in list order. An entry is skipped without being counted when its template is
    // unset, no slot is made, or its number is unknown: 10, for example, gives no AppInfo because
    // the numbers run from 0 to 9.
    for (const AppListEntry& entry : app->GetAppList()) {
        if (const auto* text = std::get_if<std::string>(&entry)) {
            if (!slotTextTemplate) continue;
            engine::Element* slot = engine::Instantiate(slotTextTemplate, *content);
            if (slot == nullptr) continue;
            slot->GetRectTransform().SetScale(1);
            if (auto* controller = slot->GetComponentInChildren<SlotTextController>(true))
                controller->InitializeSlotText(*text);
            ++slotCount;
        } else if (const auto* id = std::get_if<int>(&entry)) {
            std::optional<AppInfo> info = AppInfo::Create(*id, this);
            if (!info || !slotAppTemplate) continue;
            engine::Element* slot = engine::Instantiate(slotAppTemplate, *content);
            if (slot == nullptr) continue;
            slot->GetRectTransform().SetScale(1);
            if (auto* controller = slot->GetComponentInChildren<SlotAppController>(true))
                controller->InitializeSlotApp(*info);
            ++slotCount;
        }
    }
}

void InterfaceApps::OnSceneUpdate() {
    if (engine::Input::BackReleased()) ClickBack();
}

void InterfaceApps::ClickBack() {
    QuorvelApp* app = QuorvelApp::Instance();
    // An application that is absent and one with an empty return scene are treated alike, so the
    // back key has a target in both cases.
    const std::string target = app != nullptr && !app->GetSceneToReturnFromApps().empty()
                                   ? app->GetSceneToReturnFromApps()
                                   : SceneNames::START;
    QuorvelApp::LoadAppScene(target);
}

std::shared_ptr<engine::Sprite> InterfaceApps::GetIcon(AppInfo::AppId id) const {
    const int index = static_cast<int>(id);
    // Guards the array against a value cast from outside the enumeration. A null result is also
    // normal for a valid id whose icon was not set.
    if (index < 0 || index >= AppInfo::APP_COUNT) return nullptr;
    return icons[index];
}

}  // namespace zelvi
