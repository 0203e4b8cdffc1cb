#include "game/core/StartCoverController.h"

#include <utility>

#include "engine/scene/Element.h"
#include "engine/ui/Image.h"

namespace zelvi {

void StartCoverController::Show() {
    if (imageCover == nullptr) return;
    imageCover->SetEnabled(true);
    imageCover->GetElement()->SetActive(true);
}

void StartCoverController::Hide() {
    GetElement()->SetActive(false);
}

void StartCoverController::InitializeCallback(std::function<void()> value) {
    callback = std::move(value);
    makeChecks = true;
}

void StartCoverController::OnUpdate() {
    if (!makeChecks) return;
    // Cleared before the call: the callback usually hides this cover, and
    // must not be run a second time whatever it does.
    makeChecks = false;
    if (callback) {
        std::function<void()> action = callback;
        action();
    }
}

}  // namespace zelvi
