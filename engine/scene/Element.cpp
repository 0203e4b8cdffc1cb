/*
 * Holds the scene tree together: ownership of children and components, effective activity, name
 * lookup and the component lifecycle. Adding a component either creates it at once or queues it in
 * the shared BuildState until the outermost BuildScope closes. Changes of flag or parent compare
 * effective activity before and after, and PropagateActive tells the components below only when it
 * differs. Destroy() merely marks and queues an element; Teardown later sends OnDisable and
 * OnDestroy through the subtree. The enableNotified, created and destroyed flags keep these paths
 * from repeating a call.
 */
#include "engine/scene/Element.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// The element owns the component, so the bare pointer may be used only while elementLife has not
// expired.
struct PendingCreate {
    Component* component;
    std::weak_ptr<void> elementLife;
};

struct BuildState {
    int depth = 0;
    std::vector<PendingCreate> pending;
};

BuildState& Build() {
    static BuildState state;
    return state;
}

}  // namespace

// OnCreate (and OnEnable when due) of a component added inside a build scope.
void CreateDeferredComponent(Component* c);

// ---------------------------------------------------------------- BuildScope

BuildScope::BuildScope() {
    ++Build().depth;
}

BuildScope::~BuildScope() {
    BuildState& b = Build();
    // Nested scopes just count down: closing an inner one takes depth from 2 to 1 and leaves the
    // queue alone.
    if (--b.depth > 0) return;
    // OnCreate may add more components (outside any scope now, so those are
    // created at once); take the list first.
    while (!b.pending.empty()) {
        // An OnCreate that opens its own scope drains the shared list when that scope closes, so
        // this batch must already be out of it.
        std::vector<PendingCreate> batch = std::move(b.pending);
        b.pending.clear();
        for (PendingCreate& p : batch)
            if (!p.elementLife.expired()) CreateDeferredComponent(p.component);
    }
}

bool BuildScope::IsOpen() {
    return Build().depth > 0;
}

void CreateDeferredComponent(Component* c) {
    Element::CreateComponent(c);
}

// ---------------------------------------------------------------- Element

Element::Element(std::string elementName) : name(std::move(elementName)) {}

Element::~Element() {
    Teardown();
}

bool Element::IsActiveInHierarchy() const {
    // A pending Destroy() does not count here; the element stays active until Teardown sets
    // tornDown.
    for (const Element* e = this; e; e = e->parent)
        if (!e->activeSelf || e->tornDown) return false;
    return true;
}

void Element::SetActive(bool value) {
    if (activeSelf == value) return;
    // Under an inactive parent both readings are false, so the flag changes without any callback.
    bool was = IsActiveInHierarchy();
    activeSelf = value;
    bool now = IsActiveInHierarchy();
    SceneManager::MarkDirty();
    if (was != now) PropagateActive(now);
}

void Element::PropagateActive(bool nowActive) {
    // Loops by index because a callback may add components or children, and growth of the vector
    // would invalidate iterators.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->created || c->destroyed || !c->enabled) continue;
        if (nowActive && !c->enableNotified) {
            c->enableNotified = true;
            c->OnEnable();
        } else if (!nowActive && c->enableNotified) {
            c->enableNotified = false;
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        Element* child = children[i].get();
        // A child whose own flag is off was inactive before and stays so, hence its subtree has
        // nothing to hear.
        if (child->activeSelf && !child->tornDown) child->PropagateActive(nowActive);
    }
}

Element* Element::AddChild(std::string childName) {
    return AddChild(std::make_unique<Element>(std::move(childName)));
}

Element* Element::AddChild(std::unique_ptr<Element> child) {
    if (!child || child->parent) return nullptr;
    // A parentless element can count as active by itself, so joining an inactive parent turns true
    // into false and its enabled components hear OnDisable.
    bool was = child->IsActiveInHierarchy();
    Element* raw = child.get();
    raw->parent = this;
    children.push_back(std::move(child));
    SceneManager::MarkDirty();
    bool now = raw->IsActiveInHierarchy();
    if (was != now) raw->PropagateActive(now);
    return raw;
}

bool Element::SetParent(Element* newParent, int index) {
    if (!newParent || !parent) return false;
    for (const Element* e = newParent; e; e = e->parent)
        if (e == this) return false;
    bool was = IsActiveInHierarchy();
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return false;
    std::unique_ptr<Element> self = std::move(*it);
    siblings.erase(it);
    auto& target = newParent->children;
    // The index counts positions after this element has been taken out. Moving A to 1 within A, B,
    // C gives B, A, C; a negative or too large index means the end.
    std::size_t at = index < 0 || static_cast<std::size_t>(index) > target.size()
                         ? target.size()
                         : static_cast<std::size_t>(index);
    parent = newParent;
    target.insert(target.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    SceneManager::MarkDirty();
    bool now = IsActiveInHierarchy();
    if (was != now) PropagateActive(now);
    return true;
}

Element* Element::GetChild(std::size_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

int Element::GetSiblingIndex() const {
    if (!parent) return 0;
    const auto& siblings = parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Element::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<Element> self = std::move(*it);
    siblings.erase(it);
    // Measured after the removal, as in SetParent, so -1 lands last.
    std::size_t at = index < 0 || static_cast<std::size_t>(index) > siblings.size()
                         ? siblings.size()
                         : static_cast<std::size_t>(index);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    SceneManager::MarkDirty();
}

void Element::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->element = this;
    components.push_back(std::move(component));
    SceneManager::MarkDirty();
    if (BuildScope::IsOpen()) {
        Build().pending.push_back({raw, life});
        return;
    }
    CreateComponent(raw);
}

void Element::CreateComponent(Component* c) {
    if (c->created || c->destroyed) return;
    // Set before OnCreate, so a SetEnabled() call inside it already sends callbacks; the
    // enableNotified test below then prevents a second OnEnable.
    c->created = true;
    c->OnCreate();
    if (!c->destroyed && !c->enableNotified && c->IsActiveAndEnabled()) {
        c->enableNotified = true;
        c->OnEnable();
    }
}

Element* Element::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->destroyPending || child->tornDown) continue;
        if (child->name == childName) return child.get();
        // A match deep inside an earlier child wins over a later direct child.
        if (Element* found = child->FindChild(childName)) return found;
    }
    return nullptr;
}

Element* Element::FindPath(std::string_view path) const {
    const Element* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "Panel//Ok" equals "Panel/Ok" and an empty path returns this
        // element.
        if (step.empty()) continue;
        const Element* next = nullptr;
        for (const auto& child : current->children) {
            if (!child->destroyPending && !child->tornDown && child->name == step) {
                // Only the first live child of that name is followed; there is no return to a
                // later namesake if a deeper step fails.
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Element*>(current);
}

std::string Element::GetPath() const {
    std::vector<const Element*> chain;
    // Stops before the element without a parent, so the root's own path is empty.
    for (const Element* e = this; e && e->parent; e = e->parent) chain.push_back(e);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name;
    }
    return path;
}

void Element::Destroy() {
    if (destroyPending || tornDown) return;
    destroyPending = true;
    SceneManager::MarkDirty();
    SceneManager::QueueDestroy(this);
}

bool Element::IsDestroyed() const {
    for (const Element* e = this; e; e = e->parent)
        if (e->destroyPending || e->tornDown) return true;
    return false;
}

bool Element::DontDestroyOnLoad() {
    SceneManager* manager = SceneManager::Instance();
    if (!manager) return false;
    Element* root = manager->GetPersistentRoot();
    if (parent == root) return true;
    for (const Element* e = parent; e; e = e->parent)
        if (e == root) return true;
    // SetParent refuses an element that has no parent, so this is false for a tree's root.
    return SetParent(root);
}

void Element::Teardown() {
    // The destructor calls this again after an earlier teardown, and for children already covered
    // by their parent's.
    if (tornDown) return;
    // Everything below hears OnDisable first, then OnDestroy, so no
    // OnDestroy sees a sibling that still believes itself enabled.
    std::vector<Element*> subtree;
    std::vector<Element*> stack{this};
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        if (e->tornDown) continue;
        subtree.push_back(e);
        // Pushed in reverse so that the stack yields parents first and siblings in their order.
        for (auto it = e->children.rbegin(); it != e->children.rend(); ++it) stack.push_back(it->get());
    }
    for (Element* e : subtree) {
        for (std::size_t i = 0; i < e->components.size(); ++i) {
            Component* c = e->components[i].get();
            if (c->enableNotified) {
                c->enableNotified = false;
                c->OnDisable();
            }
        }
    }
    // Marked between the two passes, so during OnDestroy every element of the subtree already
    // reads as inactive.
    for (Element* e : subtree) e->tornDown = true;
    for (Element* e : subtree) {
        for (std::size_t i = 0; i < e->components.size(); ++i) {
            Component* c = e->components[i].get();
            if (c->destroyed) continue;
            // Set before the callback, so SetEnabled() inside OnDestroy cannot trigger OnEnable.
            c->destroyed = true;
            if (c->created) c->OnDestroy();
            // Comes after OnDestroy so that tasks started there are stopped too.
            c->tasks.StopAll();
        }
    }
}

}  // namespace engine
