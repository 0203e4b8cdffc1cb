#pragma once

#include <optional>
#include <string>

#include "engine/scene/Geometry.h"
#include "engine/tasks/Task.h"

namespace engine {

class Element;
class RectTransform;
class Renderer;

// Behaviour attached to an Element. The element owns it; it lives exactly as
// long as its element.
//
// Lifecycle, all on the main thread:
//   OnCreate   once, when the component is added; for components added by a
//              scene builder or a template, after the whole builder has
//              returned, so references "set in the scene" are already there.
//              Runs whether or not the element is active.
//   OnEnable   after OnCreate when active and enabled, and whenever it
//              becomes so again.
//   OnStart    once, before its first OnUpdate, in the first frame in which
//              it is active and enabled. Elements under the persistent root
//              start before those of the scene, each tree in hierarchy order.
//   OnUpdate   every frame while active and enabled, in hierarchy order.
//   OnLayout   in the layout pass, after this element's rectangle and before
//              its children's (layout groups place their children here).
//   OnDraw / OnDrawAfterChildren
//              in the draw pass, active elements in hierarchy order; a frame
//              is drawn only when something marked it dirty.
//   OnDisable  when it stops being active and enabled, and before OnDestroy.
//   OnDestroy  once, at the end of the frame in which its element was
//              destroyed (or when the tree is torn down).
// Tasks started with StartTask() are paused while the component is not
// active and enabled, and cancelled when it is destroyed.
class Component : public TaskOwner {
public:
    Component();
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Element* GetElement() const { return element; }
    RectTransform& GetRectTransform() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its element active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLayout() {}
    virtual void OnDraw(Renderer&) {}
    virtual void OnDrawAfterChildren(Renderer&) {}
    // Asked in the draw pass, after this component's OnDraw, for each child
    // of its element: false leaves that child's subtree undrawn this frame.
    virtual bool ShouldDrawChild(const Element&) const { return true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The bracket text the script command `dump` prints for this component,
    // e.g. `[Text "PLAY" #323232FF]`; "" prints nothing. Must not contain
    // addresses or anything else that changes from run to run.
    virtual std::string Describe() const { return ""; }
    // The text this component shows, for scripts (`text:` targets and
    // `expect-text`); nullopt when it shows none.
    virtual std::optional<std::string> GetDisplayText() const { return std::nullopt; }

    // Pointer hit testing. A raycast target takes part in hit testing; the
    // pointer events go to the handlers on its element or its nearest
    // ancestors (engine/input).
    virtual bool IsRaycastTarget() const { return false; }
    // Whether a point in output pixels hits this target; by default its
    // element's world rectangle.
    virtual bool HitTest(Vec2 worldPoint) const;
    // True for masks (scroll views): targets below this element are only
    // hit inside this element's world rectangle.
    virtual bool ClipsChildren() const { return false; }

    // Tasks owned by this component.
    TaskHandle StartTask(Task task) { return tasks.Start(std::move(task)); }
    void StopTask(TaskHandle handle) { tasks.Stop(handle); }
    void StopAllTasks() { tasks.StopAll(); }
    bool CanRunTasks() const override;

    // Asks the frame loop to draw the next frame.
    static void MarkDirty();

    bool IsCreated() const { return created; }
    bool IsStarted() const { return started; }

private:
    friend class Element;
    friend class SceneManager;
    Element* element = nullptr;
    bool enabled = true;
    bool created = false;
    bool enableNotified = false;  // OnEnable told, OnDisable not yet
    bool started = false;
    bool destroyed = false;  // OnDestroy has run
    TaskList tasks;
};

}  // namespace engine
