/*
 * Keeps the first toast component as the shared instance and passes messages on to the platform.
 */
#include "game/device/QuorvelToast.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Element.h"

namespace zelvi {

QuorvelToast* QuorvelToast::_instance = nullptr;

QuorvelToast::~QuorvelToast() {
    // A surplus copy being destroyed must leave the surviving instance's pointer alone.
    if (_instance == this) _instance = nullptr;
}

void QuorvelToast::OnCreate() {
    if (_instance && _instance != this) {
        GetElement()->Destroy();
        return;
    }
    _instance = this;
    GetElement()->DontDestroyOnLoad();
}

void QuorvelToast::ShowToast(const std::string& message, bool shortToast) {
    toastString = message;
    engine::Platform::Current().ShowToast(message, shortToast);
}

}  // namespace zelvi
