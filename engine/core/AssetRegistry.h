#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Shared assets (event channels, the game parameters, card art) by type and
// name. They live for the whole run of the runtime, across scene loads, and are
// freed in reverse order of creation after every scene is gone.
class AssetRegistry {
public:
    AssetRegistry() = default;
    ~AssetRegistry() { Clear(); }
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    template <class T>
    T& GetOrCreate(const std::string& name) {
        if (T* found = Find<T>(name)) return *found;
        return Add<T>(name, std::make_unique<T>());
    }
    template <class T>
    T* Find(const std::string& name) const {
        auto it = _index.find({std::type_index(typeid(T)), name});
        return it == _index.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Installs a ready-made asset. An asset of the same type and name is never
    // replaced: components and listeners hold plain pointers to it for the
    // whole run, so freeing it would leave them dangling. The replacement is
    // refused with an error (and dropped) and the installed asset returned.
    template <class T>
    T& Add(const std::string& name, std::unique_ptr<T> asset) {
        Key key{std::type_index(typeid(T)), name};
        if (T* existing = Find<T>(name)) {
            Log::Error("Asset '" + name + "' already exists; the replacement is refused");
            return *existing;
        }
        T& ref = *asset;
        _owned.push_back({key, Holder(asset.release(), [](void* p) { delete static_cast<T*>(p); })});
        _index[key] = &ref;
        return ref;
    }
    void Clear() {
        while (!_owned.empty()) _owned.pop_back();
        _index.clear();
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    std::vector<std::pair<Key, Holder>> _owned;
    std::map<Key, void*> _index;
};

} // namespace engine
