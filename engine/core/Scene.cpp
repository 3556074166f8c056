/*
 * Holds the root objects of one scene, hands out new ones by reference, and lets a root's
 * ownership move between scenes through TakeRoot and AdoptRoot.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : _runtime(&runtime), _name(std::move(name)) {}

Scene::~Scene() {
    // Newest roots first, the reverse of creation.
    while (!_roots.empty()) _roots.pop_back();
}

GameObject& Scene::CreateObject(std::string name) {
    _roots.push_back(std::unique_ptr<GameObject>(new GameObject(*this, nullptr, std::move(name))));
    return *_roots.back();
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : _roots)
        if (r->Name() == name) return r.get();
    return nullptr;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &root; });
    // Null tells the caller that the object is no root of this scene; dropping a non-null result
    // frees the object.
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    // The entry is already null after the move, so erasing it frees nothing.
    _roots.erase(it);
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    root->SetSceneRecursive(*this);
    _roots.push_back(std::move(root));
}

} // namespace engine
