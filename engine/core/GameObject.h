#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;

// A named node of a scene: an active flag, a parent, owned children and owned
// components. Create objects through Scene::CreateObject or CreateChild.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    GameObject& CreateChild(std::string name);
    // The direct child of that name, or nullptr.
    GameObject* FindChild(std::string_view name) const;

    // Adds a component built from `args`. Inside a build (a scene builder or
    // prefab) it stays inert until the build returns; at run time its OnCreate
    // and OnEnable run before this returns, if the object is active.
    template <class T, class... A>
        requires(!(sizeof...(A) == 1 && (std::is_invocable_v<A&, T&> && ...)))
    T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), FramePassNeeds<T>::Update(), FramePassNeeds<T>::LateTick());
        return ref;
    }
    // Adds a default-built component and runs init(component) on it before
    // any of its hooks, so fields and references are set when OnCreate and
    // OnEnable run, at run time as in a build:
    //   obj.AddComponent<ActionBroadcastListener>([&](auto& l) { l.Event = channel; });
    template <class T, class Init>
        requires std::is_invocable_v<Init&, T&>
    T& AddComponent(Init&& init) {
        BeginInit();
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        Attach(std::move(owned), FramePassNeeds<T>::Update(), FramePassNeeds<T>::LateTick());
        init(ref);
        EndInit();
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Depth first, this object first. Inactive objects are searched too unless
    // `includeInactive` is false.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Destroys this object, its children and their components, in two steps
    // and always the same way, inside a frame or not:
    //  - at once: IsDestroyed() is true for the object, its children and their
    //    components; they get no more OnStart, OnUpdate or OnLateTick, their
    //    timed steps and tweens are cancelled, signals and event channels skip
    //    them and pointer input passes through them;
    //  - later, at a fixed point: OnDisable, then OnDestroy, then the objects are
    //    freed. That point is the end of the frame in progress (after the late
    //    ticks, before drawing), or, when Destroy is called between frames, the
    //    start of the next frame (before anything else of it runs).
    // So the caller, and the code that called it, never run on a freed object.
    // Unloading a scene or the runtime frees everything at once as before.
    void Destroy();
    bool IsDestroyed() const { return _destroying; }

    Scene& OwnerScene() const { return *_scene; }
    Runtime& GetRuntime() const;

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    GameObject(Scene& scene, GameObject* parent, std::string name);

    void Attach(std::unique_ptr<Component> component, bool updates, bool lateTicks);
    // A build scope around an init callback (kept out of line so this header
    // needs no Runtime).
    void BeginInit();
    void EndInit();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (const auto& child : _children) child->CollectInChildren(found, includeInactive);
    }
    void SetSceneRecursive(Scene& scene);

    Scene* _scene;
    GameObject* _parent;
    std::string _name;
    bool _activeSelf = true;
    bool _destroying = false;
    std::shared_ptr<const int> _life;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

template <class T>
T* Component::GetComponent() const {
    return _object->template GetComponent<T>();
}

} // namespace engine
