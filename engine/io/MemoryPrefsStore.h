#pragma once
#include <map>
#include <string>

#include "engine/io/PrefsStore.h"

namespace engine {

// A store that lives as long as the object: for tests and runs that must leave no trace.
class MemoryPrefsStore final : public PrefsStore {
public:
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    void SetString(const std::string& key, std::string value) override;
    void DeleteKey(const std::string& key) override;
    bool Save() override;

    const std::map<std::string, std::string>& Entries() const { return _entries; }
    int SaveCount() const { return _saveCount; }

private:
    std::map<std::string, std::string> _entries;
    int _saveCount = 0;
};

} // namespace engine
