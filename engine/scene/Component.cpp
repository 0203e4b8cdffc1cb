/*
 * Keeps a component's OnEnable and OnDisable calls paired, and answers activity, hit-test and task
 * questions by asking the owning element.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Element.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Component::Component() : tasks(this) {}

Component::~Component() = default;

RectTransform& Component::GetRectTransform() const {
    return element->GetRectTransform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && element && element->IsActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    MarkDirty();
    // Before creation only the flag changes; Element::CreateComponent reads it later and sends the
    // first OnEnable.
    if (!created || destroyed) return;
    bool shouldBeOn = IsActiveAndEnabled();
    if (shouldBeOn && !enableNotified) {
        enableNotified = true;
        OnEnable();
    } else if (!shouldBeOn && enableNotified) {
        enableNotified = false;
        OnDisable();
    }
}

bool Component::HitTest(Vec2 worldPoint) const {
    return element && element->GetRectTransform().GetWorldRect().Contains(worldPoint);
}

bool Component::CanRunTasks() const {
    // Destroy() on the element or an ancestor blocks tasks at once, while IsActiveAndEnabled() can
    // stay true until teardown.
    return created && IsActiveAndEnabled() && !element->IsDestroyed();
}

void Component::MarkDirty() {
    SceneManager::MarkDirty();
}

}  // namespace engine
