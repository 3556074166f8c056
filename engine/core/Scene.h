#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Runtime;

// Owns its root objects. Built by a registered builder (see SceneManager).
class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    GameObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    // The first root of that name, or nullptr.
    GameObject* FindRoot(std::string_view name) const;
    Runtime& GetRuntime() const { return *_runtime; }
    bool IsUnloading() const { return _unloading; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    void AdoptRoot(std::unique_ptr<GameObject> root);

    Runtime* _runtime;
    std::string _name;
    bool _unloading = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace engine
