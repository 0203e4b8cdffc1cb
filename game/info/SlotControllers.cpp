/*
 * Puts catalogue data into the slot's elements and opens the store page on a tap; widgets left
 * null are skipped.
 */
#include "game/info/SlotControllers.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zelvi {

void SlotTextController::InitializeSlotText(const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

void SlotAppController::InitializeSlotApp(const AppInfo& info) {
    // Kept as a copy because the caller's AppInfo is a local that is gone by the time of a tap.
    appInfo = info;
    if (imageIcon != nullptr && appInfo.image) imageIcon->SetSprite(appInfo.image);
    if (textName != nullptr) textName->SetText(appInfo.name);
    if (textDescription != nullptr) textDescription->SetText(appInfo.description);
    if (button != nullptr) button->onClick = [this] { OnClick(); };
}

void SlotAppController::OnClick() {
    // Without an Android address a tap does nothing.
    if (appInfo.IsInAndroid()) engine::Platform::Current().OpenURL(appInfo.androidUrl);
}

}  // namespace zelvi
