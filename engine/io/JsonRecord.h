#pragma once
// Plain records stored as JSON text.
//
// A record lists its stored fields once, in order, through a member template:
//
//     struct VolumeModel {
//         float Music = 1.0f;
//         std::array<int32_t, 3> Counts{};
//         template <class Visitor> void Fields(Visitor& visit) {
//             visit("Music", Music);
//             visit("Counts", Counts);
//         }
//     };
//
// A derived record calls its base's Fields first. Fields that must not survive a restart are simply not
// listed. WriteRecord makes compact JSON in field order; ReadRecord/ReadRecordText fill an existing record:
// absent members keep the field's value, unknown members are ignored, and a member of the wrong type (or out
// of the field's range) keeps the value and logs a warning naming the member.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/JsonRecordReader.h"
#include "engine/io/JsonRecordWriter.h"

namespace engine {

// The record as a JSON object, members in field order.
template <JsonRecord T>
nlohmann::ordered_json RecordToJson(const T& record) {
    return JsonRecordWriter::ToJson(record);
}

// Compact record text. Never throws: bytes of a string field that are not UTF-8 are replaced.
template <JsonRecord T>
std::string WriteRecord(const T& record) {
    return RecordToJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Fills `record` from a parsed JSON object. `context` (the storage key, say) prefixes the warnings.
template <JsonRecord T>
void ReadRecord(const nlohmann::json& object, T& record, std::string_view context = {}) {
    if (!object.is_object()) {
        JsonRecordReader::WarnNotAnObject(context, object);
        return;
    }
    JsonRecordReader reader(object, context, "");
    record.Fields(reader);
}

// Parses `text` and fills `record` from it. False, with a warning and the record untouched, when the text is
// not JSON or not a JSON object.
template <JsonRecord T>
bool ReadRecordText(std::string_view text, T& record, std::string_view context = {}) {
    nlohmann::json parsed;
    if (!JsonRecordReader::ParseObject(text, parsed, context)) return false;
    JsonRecordReader reader(parsed, context, "");
    record.Fields(reader);
    return true;
}

} // namespace engine
