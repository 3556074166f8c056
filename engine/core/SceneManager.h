#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Runtime;

// Scenes by name. A load asked for during a frame (or between frames) happens
// at the start of the next frame:
//   1. every component of the old scene is disabled (OnDisable), walking the
//      roots in creation order, each object before its children, components in
//      the order they were added;
//   2. then, in the same order, every created component is destroyed (OnDestroy);
//   3. the old scene's objects are freed;
//   4. the new scene is built by its builder, inert, then its components get
//      OnCreate and OnEnable in build order; OnStart follows in the same frame.
// Objects kept across scenes live in the persistent scene and are untouched.
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    void Register(std::string name, std::function<void(Scene&)> builder);
    bool IsRegistered(const std::string& name) const;
    // Deferred to the next frame; an unregistered name is logged and ignored.
    // When asked twice before the load happens, the last request wins.
    void LoadScene(const std::string& name);
    bool IsLoadPending() const { return _pending.has_value(); }

    // Never null: before the first load an empty scene named "" is active.
    Scene* ActiveScene() { return _active.get(); }
    Scene& PersistentScene() { return *_persistent; }
    // The root objects of the loaded scenes in draw order: the active scene's,
    // then the persistent scene's, which are drawn over it.
    std::vector<GameObject*> RootsInDrawOrder() const;
    // Moves the object's root (and so the object) into the persistent scene.
    void KeepAcrossScenes(GameObject& object);

private:
    friend class Runtime;
    void ProcessPendingLoad();
    void Unload(Scene& scene);
    void UnloadAll();

    Runtime& _runtime;
    std::map<std::string, std::function<void(Scene&)>> _builders;
    std::optional<std::string> _pending;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
};

} // namespace engine
