/*
 * Keeps the tree of objects and passes changes on to the runtime. Each object owns its children
 * and components, while its parent and scene are plain pointers. Activation, registration, builds
 * and destruction are handed to the runtime that the scene belongs to.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, GameObject* parent, std::string name)
    : _scene(&scene), _parent(parent), _name(std::move(name)), _life(std::make_shared<const int>(0)) {}

GameObject::~GameObject() {
    // Children first, then own components, newest first.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

Runtime& GameObject::GetRuntime() const { return _scene->GetRuntime(); }

// Walks up to the root; a single inactive ancestor is enough to make the object inactive.
bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // The flag is already stored, so it counts as soon as the ancestors are active again.
    if (_parent && !_parent->ActiveInHierarchy()) return; // nothing changes below an inactive parent
    GetRuntime().OnActiveChanged(*this);
}

GameObject& GameObject::CreateChild(std::string name) {
    _children.push_back(std::unique_ptr<GameObject>(new GameObject(*_scene, this, std::move(name))));
    // A child made while its parent is going (say, by an OnDisable) goes with
    // it and is never woken.
    _children.back()->_destroying = _destroying;
    return *_children.back();
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : _children)
        if (c->_name == name) return c.get();
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, bool updates, bool lateTicks) {
    // The reference stays good after the move below, which passes on ownership but leaves the
    // component where it is.
    Component& c = *component;
    c._object = this;
    c._runtime = &GetRuntime();
    _components.push_back(std::move(component));
    GetRuntime().Register(c, updates, lateTicks);
}

// Must be paired with EndInit, which brings both depths back down.
void GameObject::BeginInit() {
    Runtime& runtime = GetRuntime();
    ++runtime._buildDepth;
    ++runtime._dispatchDepth;
}

void GameObject::EndInit() {
    Runtime& runtime = GetRuntime();
    runtime.EndBuild();
    --runtime._dispatchDepth;
}

void GameObject::Destroy() { GetRuntime().RequestDestroy(*this); }

// The whole subtree must change together, since each object finds its runtime through its own
// scene pointer.
void GameObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

} // namespace engine
