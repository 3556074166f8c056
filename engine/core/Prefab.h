#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// A prefab builds an object tree under `parent`, inert, and returns its main
// component. "Create a copy of the template" means instantiating it.
template <class T>
using Prefab = std::function<T&(GameObject& parent)>;

// Builds the prefab, then runs OnCreate and OnEnable for the new components in
// build order (deferred to the end of the enclosing build when nested).
template <class T>
T& Instantiate(const Prefab<T>& prefab, GameObject& parent) {
    Runtime::BuildScope scope(parent.GetRuntime());
    return prefab(parent);
}

} // namespace engine
