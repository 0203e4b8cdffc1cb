#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace engine {

// A named node of the scene tree: a layout rectangle, an active flag, owned
// children and owned components.
//
// Elements are made by their parent (AddChild) and destroyed with Destroy(),
// which takes effect at the end of the frame, so that a click handler can
// destroy the very button it belongs to. Code that keeps a reference across
// frames to an element it does not own uses ElementRef.
class Element {
public:
    explicit Element(std::string name = "");
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    RectTransform& GetRectTransform() { return rect; }
    const RectTransform& GetRectTransform() const { return rect; }

    // The element's own flag.
    bool IsActiveSelf() const { return activeSelf; }
    // The element and every ancestor active (and not destroyed).
    bool IsActiveInHierarchy() const;
    // Switches the element on or off; components below it whose state
    // changes hear OnEnable / OnDisable, and the frame is redrawn.
    void SetActive(bool value);

    Element* GetParent() const { return parent; }
    // A new child at the end of the children, active, with default layout.
    Element* AddChild(std::string childName);
    // Takes ownership of an element made elsewhere (it must have no parent).
    Element* AddChild(std::unique_ptr<Element> child);
    // Moves this element under newParent (at the end, or at index), keeping
    // its layout values. Moving under its own subtree is refused.
    bool SetParent(Element* newParent, int index = -1);
    const std::vector<std::unique_ptr<Element>>& GetChildren() const { return children; }
    std::size_t GetChildCount() const { return children.size(); }
    Element* GetChild(std::size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    // The first component of type T (or derived from it), nullptr if none.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth-first, this element first; includeInactive false skips inactive
    // subtrees.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents<T>(found, includeInactive);
        return found;
    }
    // This element, then each ancestor.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Element* e = this; e; e = e->parent)
            if (T* t = e->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components; }

    // The first descendant (not this element) with that name, depth first,
    // inactive ones included, destroyed ones left out; nullptr if none.
    Element* FindChild(std::string_view childName) const;
    // A path of names below this element joined by "/" ("Panel/Buttons/Ok"),
    // each step a direct child; nullptr if a step is missing.
    Element* FindPath(std::string_view path) const;
    // Names from the root down to this element joined by "/", the root's
    // own name left out.
    std::string GetPath() const;

    // Destroys this element and its subtree at the end of the frame.
    void Destroy();
    // Destroy() was called on it or an ancestor.
    bool IsDestroyed() const;
    // Moves this element under the persistent root, which survives every
    // scene load. Needs a SceneManager; false without one.
    bool DontDestroyOnLoad();

    // A token that lives exactly as long as this element.
    std::weak_ptr<void> GetLifeToken() const { return life; }

private:
    friend class SceneManager;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> component);
    static void CreateComponent(Component* component);
    friend void CreateDeferredComponent(Component* component);
    void PropagateActive(bool nowActive);
    template <typename T>
    void CollectComponents(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !IsActiveInHierarchy()) return;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children) child->CollectComponents<T>(out, includeInactive);
    }
    // OnDisable / OnDestroy of the whole subtree (once).
    void Teardown();

    std::string name;
    RectTransform rect;
    bool activeSelf = true;
    bool destroyPending = false;
    bool tornDown = false;
    Element* parent = nullptr;
    std::vector<std::unique_ptr<Element>> children;
    std::vector<std::unique_ptr<Component>> components;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

// A reference to an element that answers nullptr once the element is gone.
class ElementRef {
public:
    ElementRef() = default;
    ElementRef(Element* target)
        : element(target), token(target ? target->GetLifeToken() : std::weak_ptr<void>{}) {}
    Element* Get() const { return token.expired() ? nullptr : element; }
    explicit operator bool() const { return Get() != nullptr; }
    Element* operator->() const { return Get(); }

private:
    Element* element = nullptr;
    std::weak_ptr<void> token;
};

// A reference to a component that answers nullptr once its element is gone.
template <typename T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* target)
        : component(target),
          token(target && target->GetElement() ? target->GetElement()->GetLifeToken()
                                               : std::weak_ptr<void>{}) {}
    T* Get() const { return token.expired() ? nullptr : component; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    T* component = nullptr;
    std::weak_ptr<void> token;
};

// While a BuildScope is open, components that are added hear OnCreate only
// when the outermost scope closes, so a builder can wire references between
// the components it makes first. Scene loads and Instantiate open one.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    static bool IsOpen();
};

}  // namespace engine
