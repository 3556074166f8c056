#include "engine/io/MemoryPrefsStore.h"

#include "engine/core/Log.h"

namespace engine {

std::string MemoryPrefsStore::GetString(const std::string& key) const {
    const auto it = _entries.find(key);
    return it == _entries.end() ? std::string() : it->second;
}

bool MemoryPrefsStore::HasKey(const std::string& key) const { return _entries.count(key) != 0; }

void MemoryPrefsStore::SetString(const std::string& key, std::string value) {
    // Refuse what the file store would refuse, so tests on memory prefs see the same behaviour.
    if (!IsStorableText(key) || !IsStorableText(value)) {
        Log::Error("Preferences: refused a key or value that is not UTF-8 text");
        return;
    }
    _entries[key] = std::move(value);
}

void MemoryPrefsStore::DeleteKey(const std::string& key) { _entries.erase(key); }

bool MemoryPrefsStore::Save() {
    ++_saveCount;
    return true;
}

} // namespace engine
