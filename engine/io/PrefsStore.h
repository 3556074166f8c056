#pragma once
#include <string>
#include <string_view>

namespace engine {

// The game's persistent map from string keys to string values (record texts, mostly).
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // The string under `key`; an absent key reads as empty.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Keys and values must be UTF-8 text; anything else is refused with an error and changes nothing.
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Makes every change so far lasting. True when everything is stored.
    virtual bool Save() = 0;

    // The store of the current runtime, where the game keeps its records (installed with
    // runtime.SetService<PrefsStore>(...)). Find gives null when there is no runtime or no store; Current
    // treats that as the wiring fault it is.
    static PrefsStore* Find();
    static PrefsStore& Current();

    // True when `text` is valid UTF-8, which the JSON form of the store needs.
    static bool IsStorableText(std::string_view text);
};

} // namespace engine
