#include "engine/io/PrefsStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace engine {

PrefsStore* PrefsStore::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime == nullptr ? nullptr : runtime->FindService<PrefsStore>();
}

PrefsStore& PrefsStore::Current() { return Runtime::Current()->Service<PrefsStore>(); }

bool PrefsStore::IsStorableText(std::string_view text) {
    // The JSON writer is the judge of what it can write: its strict mode rejects malformed UTF-8.
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

} // namespace engine
