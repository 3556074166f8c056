#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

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
    // Installs a ready-made asset; replaces one of the same type and name.
    template <class T>
    T& Add(const std::string& name, std::unique_ptr<T> asset) {
        T& ref = *asset;
        Key key{std::type_index(typeid(T)), name};
        Remove(key);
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
    void Remove(const Key& key) {
        _index.erase(key);
        for (auto it = _owned.begin(); it != _owned.end(); ++it)
            if (it->first == key) {
                _owned.erase(it);
                return;
            }
    }
    std::vector<std::pair<Key, Holder>> _owned;
    std::map<Key, void*> _index;
};

} // namespace engine
