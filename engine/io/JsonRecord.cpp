#include "engine/io/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/io/OutsideFile.h"

namespace engine {

nlohmann::ordered_json JsonRecordWriter::FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    // JSON numbers are read as doubles; going through the float's shortest decimal gives the double that
    // prints as that decimal, and that double rounds back to exactly this float.
    char buffer[64];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = static_cast<double>(value);
    std::from_chars(buffer, printed.ptr, widened);
    return widened;
}

bool JsonRecordReader::ReadFloat(const nlohmann::json& value, float& field) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    // Past the midpoint between the largest float and the next power of two a double rounds to infinity.
    // The largest float itself is written as 3.4028235e+38, a little above it, and must still read back.
    if (!std::isfinite(v) || std::fabs(v) >= 0x1.ffffffp+127) return false;
    field = static_cast<float>(v);
    return true;
}

namespace {
std::string Where(std::string_view context) {
    return context.empty() ? std::string("Record") : "Record " + std::string(context);
}
} // namespace

bool JsonRecordReader::ParseObject(std::string_view text, nlohmann::json& out, std::string_view context) {
    std::string error;
    if (!OutsideFile::ParseJson(text, out, error)) {
        Log::Warning(Where(context) + ": stored text is not valid JSON; keeping the current values");
        return false;
    }
    if (!out.is_object()) {
        WarnNotAnObject(context, out);
        return false;
    }
    return true;
}

void JsonRecordReader::WarnNotAnObject(std::string_view context, const nlohmann::json& value) {
    Log::Warning(Where(context) + ": stored text is a JSON " + value.type_name() +
                 ", not an object; keeping the current values");
}

void JsonRecordReader::WarnWrongType(std::string_view context, const std::string& path, const nlohmann::json& value) {
    Log::Warning(Where(context) + ": member '" + path + "' has the wrong type or range (" + value.type_name() +
                 "); keeping its value");
}

} // namespace engine
