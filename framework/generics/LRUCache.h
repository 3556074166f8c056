#pragma once
#include <algorithm>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace holdem {

// A bounded map that, when full, drops the entry used longest ago. Lookup, insertion and eviction are constant
// time. The list nodes (and the lookup's own nodes) of evicted entries are kept in a pool and reused, so once
// the cache has been full a steady stream of insertions allocates nothing.
template <class K, class V>
class LRUCache {
public:
    struct KVPair {
        K Key{};
        V Value{};
    };
    using Node = typename std::list<KVPair>::iterator;

    explicit LRUCache(int32_t capacity) : _capacity(capacity) {
        const size_t reserve = static_cast<size_t>(std::max<int32_t>(capacity, 0));
        _lRULookup.reserve(reserve);
        _lookupPool.reserve(reserve);
    }

    // A key already present only becomes the most recently used: its stored value stays.
    void Insert(K key, V value) {
        if (auto it = _lRULookup.find(key); it != _lRULookup.end()) {
            MakeMostRecentlyUsed(it->second);
            return;
        }
        if (Size() >= _capacity) RemoveLRU();
        Node node = GetPoolNode(key, std::move(value));
        _lRUCache.splice(_lRUCache.begin(), _lRUCache, node);
        if (!_lookupPool.empty()) {
            auto handle = std::move(_lookupPool.back());
            _lookupPool.pop_back();
            handle.key() = std::move(key);
            handle.mapped() = node;
            _lRULookup.insert(std::move(handle));
        } else {
            _lRULookup.emplace(std::move(key), node);
        }
    }

    // The value, now the most recently used; a missing key gives V's default and changes nothing.
    V GetItem(const K& key) {
        auto it = _lRULookup.find(key);
        if (it == _lRULookup.end()) return V{};
        MakeMostRecentlyUsed(it->second);
        return it->second->Value;
    }

    int32_t Size() const { return static_cast<int32_t>(_lRULookup.size()); }

    void RemoveLRU() {
        if (_lRUCache.empty()) return;
        Node last = std::prev(_lRUCache.end());
        if (auto it = _lRULookup.find(last->Key); it != _lRULookup.end()) _lookupPool.push_back(_lRULookup.extract(it));
        ReleaseNodeToPool(last);
    }

    void MakeMostRecentlyUsed(Node node) { _lRUCache.splice(_lRUCache.begin(), _lRUCache, node); }

    // The oldest pooled node holding `key` and `value`, or a new one. It is placed at the back of the entries;
    // Insert moves it to the front.
    Node GetPoolNode(K key, V value) {
        if (!_nodePool.empty()) {
            _lRUCache.splice(_lRUCache.end(), _nodePool, _nodePool.begin());
        } else {
            _lRUCache.emplace_back();
            ++_nodesCreated;
        }
        Node node = std::prev(_lRUCache.end());
        node->Key = std::move(key);
        node->Value = std::move(value);
        return node;
    }

    void ReleaseNodeToPool(Node node) {
        node->Key = K{};
        node->Value = V{};
        _nodePool.splice(_nodePool.end(), _lRUCache, node);
    }

    // For tests and tuning: the keys from most to least recently used, nodes ever made, nodes waiting in the pool.
    std::vector<K> KeysByRecency() const {
        std::vector<K> keys;
        for (const KVPair& pair : _lRUCache) keys.push_back(pair.Key);
        return keys;
    }
    int32_t NodesCreated() const { return _nodesCreated; }
    int32_t PoolSize() const { return static_cast<int32_t>(_nodePool.size()); }
    const KVPair* Peek(const K& key) const {
        auto it = _lRULookup.find(key);
        return it == _lRULookup.end() ? nullptr : &*it->second;
    }

private:
    int32_t _capacity;
    std::unordered_map<K, Node> _lRULookup;
    std::list<KVPair> _lRUCache;
    std::list<KVPair> _nodePool; // first in, first out
    std::vector<typename std::unordered_map<K, Node>::node_type> _lookupPool;
    int32_t _nodesCreated = 0;
};

} // namespace holdem
