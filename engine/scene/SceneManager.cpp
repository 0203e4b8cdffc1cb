/*
 * Keeps two element trees, the loaded scene and a persistent one, and walks them depth first to
 * update, lay out and draw. Loads and destroys are recorded when requested and carried out in
 * EndOfFrame, so callbacks run by Update do not have a tree replaced beneath them. RunFrame shows
 * the order the passes rely on: callbacks, tasks, queued changes, then layout of the trees that
 * remain. The live manager pointer, the dirty flag and the destroy queue are shared by all
 * managers, while builders and the pending load belong to one.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

SceneManager* liveManager = nullptr;
bool dirty = true;
// Holds ElementRefs, not raw pointers, because an element may be freed before its turn, for
// example along with its parent; Get() then yields null and the entry is skipped.
std::vector<ElementRef> destroyQueue;

// Appends components parents first; an inactive or destroyed element cuts off its whole subtree.
// The result is a snapshot, so callbacks may add children without disturbing a walk, and
// components added meanwhile wait for the next Update.
void CollectUpdatable(Element* e, std::vector<Component*>& out) {
    if (!e->IsActiveSelf() || e->IsDestroyed()) return;
    for (const auto& c : e->GetAllComponents())
        if (c->IsCreated() && c->IsEnabled()) out.push_back(c.get());
    for (const auto& child : e->GetChildren()) CollectUpdatable(child.get(), out);
}

bool HasUnstarted(const Element* e) {
    if (!e->IsActiveSelf() || e->IsDestroyed()) return false;
    for (const auto& c : e->GetAllComponents())
        if (c->IsCreated() && c->IsEnabled() && !c->IsStarted()) return true;
    for (const auto& child : e->GetChildren())
        if (HasUnstarted(child.get())) return true;
    return false;
}

// Works top down, since a child needs its parent's finished rectangle, scale and offset. Returns
// true if a rectangle in the subtree moved; |= does not short-circuit, so later siblings are still
// laid out after one has moved.
bool LayoutElement(Element* e, Rect parentRect, Vec2 parentScale, Vec2 parentOffset) {
    RectTransform& rt = e->GetRectTransform();
    bool moved = rt.Compute(parentRect, parentScale, parentOffset);
    bool hasLayout = false;
    for (const auto& c : e->GetAllComponents())
        if (c->IsCreated() && c->IsActiveAndEnabled()) {
            c->OnLayout();
            hasLayout = true;
        }
    // OnLayout may have changed this element's own rectangle (a canvas sets
    // its size and scale): take that into account before the children.
    if (hasLayout) moved |= rt.Compute(parentRect, parentScale, parentOffset);
    Rect local = rt.GetLocalRect();
    Vec2 scale = rt.GetWorldScale();
    // By world = local × worldScale + worldOffset, the local origin maps to worldOffset itself:
    // with scale 2 and offset (30, 40), (0, 0) becomes (30, 40).
    Vec2 offset = rt.LocalToWorld({0, 0});
    for (std::size_t i = 0; i < e->GetChildCount(); ++i) {
        Element* child = e->GetChild(i);
        if (!child->IsActiveSelf()) continue;
        moved |= LayoutElement(child, local, scale, offset);
    }
    return moved;
}

void DrawElement(Element* e, Renderer& renderer) {
    if (!e->IsActiveSelf() || e->IsDestroyed()) return;
    const auto& comps = e->GetAllComponents();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i]->IsCreated() && comps[i]->IsEnabled()) comps[i]->OnDraw(renderer);
    for (std::size_t i = 0; i < e->GetChildCount(); ++i) {
        Element* child = e->GetChild(i);
        bool draw = true;
        // Any created and enabled component of the parent can hide a child together with its
        // subtree; the first refusal ends the loop.
        for (std::size_t k = 0; k < comps.size() && draw; ++k)
            draw = !comps[k]->IsCreated() || !comps[k]->IsEnabled() || comps[k]->ShouldDrawChild(*child);
        if (draw) DrawElement(child, renderer);
    }
    // Reverse order nests the calls: components A and B run as A, B, children, B, A.
    for (std::size_t i = comps.size(); i-- > 0;)
        if (comps[i]->IsCreated() && comps[i]->IsEnabled()) comps[i]->OnDrawAfterChildren(renderer);
}

}  // namespace

// ---------------------------------------------------------------- Scene

Scene::Scene(std::string sceneName) : name(std::move(sceneName)), root(std::make_unique<Element>(name)) {
    root->GetRectTransform().SetStretch();
}

Element* Scene::Find(std::string_view pathOrName) const {
    if (pathOrName.find('/') != std::string_view::npos) return root->FindPath(pathOrName);
    return root->FindChild(pathOrName);
}

// ---------------------------------------------------------------- SceneManager

SceneManager::SceneManager()
    : active(std::make_unique<Scene>("")), persistent(std::make_unique<Element>("Persistent")) {
    persistent->GetRectTransform().SetStretch();
    liveManager = this;
    dirty = true;
}

SceneManager::~SceneManager() {
    // Teardown runs while both roots are still in place, so its callbacks can reach them. Destroys
    // queued by those callbacks are dropped with the queue below.
    active->root->Teardown();
    persistent->Teardown();
    active.reset();
    persistent.reset();
    destroyQueue.clear();
    if (liveManager == this) liveManager = nullptr;
}

SceneManager* SceneManager::Instance() {
    return liveManager;
}

void SceneManager::Register(const std::string& sceneName, SceneBuilder builder) {
    builders[sceneName] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& sceneName) const {
    return builders.count(sceneName) > 0;
}

std::vector<std::string> SceneManager::GetRegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders) names.push_back(name);
    return names;
}

bool SceneManager::Load(const std::string& sceneName) {
    if (!IsRegistered(sceneName)) {
        LogError("Scene \"" + sceneName + "\" is not registered; staying on \"" + active->GetName() + "\"");
        return false;
    }
    pendingLoad = sceneName;
    hasPendingLoad = true;
    MarkDirty();
    return true;
}

bool SceneManager::LoadScene(const std::string& sceneName) {
    if (!liveManager) {
        LogError("No scene manager to load \"" + sceneName + "\"");
        return false;
    }
    return liveManager->Load(sceneName);
}

std::vector<Element*> SceneManager::GetRoots() const {
    return {active->GetRoot(), persistent.get()};
}

Element* SceneManager::Find(std::string_view pathOrName) const {
    if (Element* e = active->Find(pathOrName)) return e;
    if (pathOrName.find('/') != std::string_view::npos) return persistent->FindPath(pathOrName);
    return persistent->FindChild(pathOrName);
}

void SceneManager::Update() {
    // The persistent tree first: the application object lives there and
    // must start before the first screen reads what it set up.
    std::vector<Component*> comps;
    CollectUpdatable(persistent.get(), comps);
    CollectUpdatable(active->GetRoot(), comps);
    // Two loops, so every due OnStart has run before the first OnUpdate. The conditions are tested
    // again because an earlier callback may have disabled or destroyed a component since the
    // snapshot.
    for (Component* c : comps)
        if (!c->started && c->IsActiveAndEnabled() && !c->GetElement()->IsDestroyed()) {
            c->started = true;
            RunGuarded(*c, "OnStart", [c] { c->OnStart(); });
        }
    for (Component* c : comps)
        if (c->started && c->IsActiveAndEnabled() && !c->GetElement()->IsDestroyed())
            RunGuarded(*c, "OnUpdate", [c] { c->OnUpdate(); });
}

void SceneManager::RunGuarded(const Component& component, const char* step,
                              const std::function<void()>& call) {
    // One faulty component must not take the frame (and the program) down:
    // the fault is logged with where it happened and the frame goes on.
    try {
        call();
    } catch (const std::exception& e) {
        LogError(std::string(step) + " of a component on \"" + component.GetElement()->GetPath() +
                 "\" failed: " + e.what());
    } catch (...) {
        LogError(std::string(step) + " of a component on \"" + component.GetElement()->GetPath() +
                 "\" failed");
    }
}

void SceneManager::EndOfFrame() {
    // A destroy may request a load and a load's builders may destroy (a
    // second application object removes itself), so repeat until calm.
    for (int round = 0; round < 16; ++round) {
        // Destroys go first, so those queued during the load below wait for the next round. What
        // is left after round 16 stays queued for the next call.
        bool work = false;
        if (!destroyQueue.empty()) {
            ProcessDestroys();
            work = true;
        }
        if (hasPendingLoad) {
            // A copy, because DoLoad takes a reference and clears pendingLoad before it looks the
            // name up.
            std::string name = pendingLoad;
            DoLoad(name);
            work = true;
        }
        if (!work) return;
    }
    LogError("Scene changes did not settle within one frame");
}

void SceneManager::ProcessDestroys() {
    // The queue is taken first: Teardown may run callbacks that queue more destroys, and growing
    // the vector being iterated would invalidate the loop. New entries are handled in EndOfFrame's
    // next round.
    std::vector<ElementRef> queue = std::move(destroyQueue);
    destroyQueue.clear();
    for (ElementRef& ref : queue) {
        Element* e = ref.Get();
        if (!e) continue;
        if (e == active->GetRoot() || e == persistent.get()) {
            LogError("A scene root cannot be destroyed");
            // The flag is reset so that the refused root does not stay marked as pending.
            e->destroyPending = false;
            continue;
        }
        e->Teardown();
        Element* parent = e->GetParent();
        if (!parent) continue;  // a detached element: its owner frees it
        auto& siblings = parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == e; });
        if (it != siblings.end()) siblings.erase(it);
    }
    MarkDirty();
}

void SceneManager::DoLoad(const std::string& sceneName) {
    // Cleared before the builder runs, so a Load made by the builder survives and is carried out
    // in EndOfFrame's next round.
    hasPendingLoad = false;
    pendingLoad.clear();
    auto it = builders.find(sceneName);
    if (it == builders.end()) return;
    // The old screen is gone before the new one is built.
    active->root->Teardown();
    active.reset();
    active = std::make_unique<Scene>(sceneName);
    SceneBuilder builder = it->second;  // a builder may register scenes
    {
        BuildScope scope;
        builder(*active);
    }
    MarkDirty();
}

void SceneManager::Layout(Vec2 outputSize) {
    Rect output{0, 0, outputSize.x, outputSize.y};
    bool moved = false;
    for (Element* root : GetRoots()) moved |= LayoutElement(root, output, {1, 1}, {0, 0});
    if (moved) MarkDirty();
}

void SceneManager::Draw(Renderer& renderer) {
    for (Element* root : GetRoots()) DrawElement(root, renderer);
}

void SceneManager::RunFrame(Vec2 outputSize) {
    Time::BeginFrame();
    Update();
    TaskScheduler::ResumeDue();
    // Comes after the tasks so that loads and destroys they request take effect in this frame, and
    // before layout so that new elements have rectangles when they are drawn.
    EndOfFrame();
    Layout(outputSize);
}

void SceneManager::UnloadAll() {
    // Teardown comes first, while both trees are whole. Requests made by its callbacks are
    // discarded below, so no old load or destroy reaches the new, empty trees.
    active->root->Teardown();
    persistent->Teardown();
    active = std::make_unique<Scene>("");
    persistent = std::make_unique<Element>("Persistent");
    persistent->GetRectTransform().SetStretch();
    destroyQueue.clear();
    hasPendingLoad = false;
    pendingLoad.clear();
    MarkDirty();
}

bool SceneManager::HasPendingWork() const {
    return hasPendingLoad || !destroyQueue.empty() || HasUnstarted(persistent.get()) ||
           HasUnstarted(active->GetRoot());
}

void SceneManager::MarkDirty() {
    dirty = true;
}
bool SceneManager::IsDirty() {
    return dirty;
}
void SceneManager::ClearDirty() {
    dirty = false;
}

void SceneManager::QueueDestroy(Element* element) {
    destroyQueue.emplace_back(element);
}

}  // namespace engine
