#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/OutsideFile.h"
#include "engine/io/PrefsStore.h"

namespace holdem {

// Loading and saving of a small record as JSON text in the runtime's preference
// store. T derives from Persist<T>, is default-constructible and lists its stored
// fields with Fields(visitor); what it does not list lives in memory only.
template <class T>
class Persist {
public:
    // Texts longer than this draw a warning (and are stored all the same).
    static constexpr std::size_t kWarnTextLength = 1000000;

    // A record filled from the text under `prefName`; a default one when there is none.
    static T Load(const std::string& prefName) {
        T record;
        record.LoadSelf(prefName);
        return record;
    }

    // Writes `state` under `prefName`, replacing what was there.
    static void Save(const T& state, const std::string& prefName) {
        const std::string text = engine::WriteRecord(state);
        if (TextLength(text) > kWarnTextLength) engine::Log::Warning("Trying to persist over 1MB");
        engine::PrefsStore* store = Store("save", prefName);
        if (!store) return;
        store->SetString(prefName, text);
    }

    // Stores a default record under `prefName`: the key stays, holding default values.
    static void ClearSavedData(const std::string& prefName) { Save(T{}, prefName); }

    // Fills this record from the text under `prefName`: stored members set their
    // fields, absent ones keep theirs. Nothing stored changes nothing.
    void LoadSelf(const std::string& prefName) {
        engine::PrefsStore* store = Store("load", prefName);
        if (!store) return;
        const std::string text = store->GetString(prefName);
        if (text.empty()) return;
        // A text that is not a record is reported and leaves every value as it is;
        // the store keeps the text itself, so nothing is lost until the next save.
        nlohmann::json parsed;
        std::string error;
        if (!engine::OutsideFile::ParseJson(text, parsed, error) || !parsed.is_object()) {
            engine::Log::Error("Stored record \"" + prefName + "\" is not a JSON object; keeping the current values");
            return;
        }
        engine::ReadRecord(parsed, Self(), prefName);
    }

    void Save(const std::string& prefName) const { Save(Self(), prefName); }

    // The length as the store's readers count it: in UTF-16 units (a character
    // outside the basic plane counts twice).
    static std::size_t TextLength(std::string_view utf8) {
        std::size_t units = 0;
        for (const unsigned char c : utf8) {
            if ((c & 0xC0) != 0x80) ++units; // a character starts here
            if ((c & 0xF8) == 0xF0) ++units; // four-byte form: a surrogate pair
        }
        return units;
    }

protected:
    Persist() = default;

private:
    T& Self() { return static_cast<T&>(*this); }
    const T& Self() const { return static_cast<const T&>(*this); }

    static engine::PrefsStore* Store(const char* what, const std::string& prefName) {
        engine::PrefsStore* store = engine::PrefsStore::Find();
        if (!store) engine::Log::Error(std::string("No preference store to ") + what + " \"" + prefName + "\"");
        return store;
    }
};

} // namespace holdem
