/*
 * Swaps scenes at the start of a frame and keeps a second, persistent scene across the swap.
 * LoadScene only records a name; ProcessPendingLoad then unloads the active scene, creates an
 * empty one and runs its builder inside a build scope. Unload gathers the components before
 * running any hook and frees the objects once the hooks are done. KeepAcrossScenes hands a root's
 * ownership from its scene to the persistent one.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime)
    : _runtime(runtime), _active(std::make_unique<Scene>(runtime, "")),
      _persistent(std::make_unique<Scene>(runtime, "KeptAcrossScenes")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, std::function<void(Scene&)> builder) {
    // A second registration under the same name replaces the builder.
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const { return _builders.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    _pending = name;
}

void SceneManager::ProcessPendingLoad() {
    if (!_pending) return;
    const std::string name = std::move(*_pending);
    // Cleared before any hook or builder runs, so a LoadScene from one of them stays pending for
    // the next frame.
    _pending.reset();
    Unload(*_active);
    _active = std::make_unique<Scene>(_runtime, name);
    const auto builder = _builders.at(name); // a copy: the builder may register scenes
    // Closes after the builder returns, at the end of this function, which is when the new
    // components wake.
    Runtime::BuildScope build(_runtime);
    builder(*_active);
}

void SceneManager::Unload(Scene& scene) {
    if (scene._unloading) return;
    // While this is set, RequestDestroy ignores the scene's objects and Register keeps newly added
    // components asleep.
    scene._unloading = true;
    Runtime::DispatchScope scope(_runtime);
    std::vector<Component*> comps;
    for (const auto& root : scene._roots) {
        struct Walk {
            static void Run(GameObject& o, std::vector<Component*>& out) {
                o._destroying = true;
                for (const auto& c : o.Components()) out.push_back(c.get());
                for (const auto& ch : o.Children()) Run(*ch, out);
            }
        };
        Walk::Run(*root, comps);
    }
    _runtime.DisableAndDestroy(comps);
    while (!scene._roots.empty()) scene._roots.pop_back();
}

void SceneManager::UnloadAll() {
    Unload(*_active);
    Unload(*_persistent);
}

std::vector<GameObject*> SceneManager::RootsInDrawOrder() const {
    std::vector<GameObject*> roots;
    roots.reserve(_active->Roots().size() + _persistent->Roots().size());
    for (const auto& root : _active->Roots()) roots.push_back(root.get());
    for (const auto& root : _persistent->Roots()) roots.push_back(root.get());
    return roots;
}

void SceneManager::KeepAcrossScenes(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    if (root != &object)
        Log::Warning("KeepAcrossScenes: '" + object.Name() + "' is not a root object; keeping its root '" +
                     root->Name() + "'");
    Scene& from = root->OwnerScene();
    if (&from == _persistent.get()) return;
    if (from.IsUnloading() || root->IsDestroyed()) {
        Log::Warning("KeepAcrossScenes: '" + root->Name() + "' is already being destroyed");
        return;
    }
    if (auto owned = from.TakeRoot(*root)) _persistent->AdoptRoot(std::move(owned));
}

} // namespace engine
