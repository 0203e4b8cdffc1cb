#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Element.h"

namespace engine {

class Renderer;

// One loaded scene: a root element filling the output.
class Scene {
public:
    explicit Scene(std::string name);
    const std::string& GetName() const { return name; }
    Element* GetRoot() const { return root.get(); }
    // A path from the root joined by "/" ("Canvas/Panel/Ok"), or, with no
    // "/", the first element of that name depth first. nullptr if none.
    Element* Find(std::string_view pathOrName) const;

private:
    friend class SceneManager;
    std::string name;
    std::unique_ptr<Element> root;
};

// Builds a scene's element tree under scene.GetRoot().
using SceneBuilder = std::function<void(Scene& scene)>;

// The registry of scenes by name, the loaded scene, the persistent root and
// the per-frame passes over both trees. One exists while the program runs;
// tests make their own.
//
// A screen is a builder registered under its name:
//
//   void SettingsScene::Build(engine::Scene& scene) {
//       engine::Element* canvas = scene.GetRoot()->AddChild("Canvas");
//       canvas->AddComponent<engine::Canvas>();
//       auto* screen = canvas->AddComponent<InterfaceSettings>();
//       engine::Element* back = canvas->AddChild("ButtonBack");
//       ...
//       screen->buttonBack = back->AddComponent<engine::Button>();  // "set in the scene"
//   }
//   scenes.Register("Settings", &SettingsScene::Build);
//
// The builder runs inside a BuildScope: every component it adds hears
// OnCreate after the builder returns, then OnStart in the next frame.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The live manager, nullptr when none.
    static SceneManager* Instance();

    void Register(const std::string& sceneName, SceneBuilder builder);
    bool IsRegistered(const std::string& sceneName) const;
    std::vector<std::string> GetRegisteredNames() const;

    // Replaces the loaded scene at the end of this frame (the last request
    // of a frame wins). An unregistered name is logged and changes nothing.
    // Returns whether the name is registered.
    bool Load(const std::string& sceneName);
    // Load() on the live manager; false when there is none.
    static bool LoadScene(const std::string& sceneName);
    // Name of the loaded scene ("" before the first load).
    const std::string& GetActiveSceneName() const { return active->GetName(); }
    Scene& GetActiveScene() const { return *active; }
    // Elements under this root survive every load; drawn above the scene.
    Element* GetPersistentRoot() const { return persistent.get(); }
    // The scene root and the persistent root, in update and draw order.
    std::vector<Element*> GetRoots() const;
    // Finds in the scene first, then under the persistent root.
    Element* Find(std::string_view pathOrName) const;

    // --- the frame passes (the Application runs them in this order) ---
    // OnStart of components due to start, then OnUpdate, both trees.
    void Update();
    // Destroys what Destroy() marked and carries out a requested load.
    void EndOfFrame();
    // Lays both trees out on an output of that size; marks the frame dirty
    // when a rectangle moved.
    void Layout(Vec2 outputSize);
    // Draws both trees.
    void Draw(Renderer& renderer);
    // Update, tasks, end of frame, layout: one frame without drawing (tests).
    void RunFrame(Vec2 outputSize = {1080, 1920});

    // Tears down the scene and the persistent tree (OnDisable, OnDestroy)
    // and leaves both empty; registrations stay.
    void UnloadAll();

    // Whether something needs another frame soon: components waiting to
    // start, a pending load or destroys.
    bool HasPendingWork() const;

    // Redraw bookkeeping, program-wide.
    static void MarkDirty();
    static bool IsDirty();
    static void ClearDirty();

    // Element::Destroy() registers here.
    static void QueueDestroy(Element* element);

    // Runs one callback of a component; an exception is logged with the
    // element's path and does not leave the frame.
    static void RunGuarded(const Component& component, const char* step, const std::function<void()>& call);

private:
    void DoLoad(const std::string& sceneName);
    void ProcessDestroys();

    std::map<std::string, SceneBuilder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Element> persistent;
    std::string pendingLoad;
    bool hasPendingLoad = false;
};

}  // namespace engine
