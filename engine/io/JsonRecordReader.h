#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io/JsonRecordWriter.h"

namespace engine {

// Visits a record's fields and fills each from the member of the same name, if present.
class JsonRecordReader {
public:
    // `context` names the stored text in warnings; `prefix` is the dotted path of the nested record.
    JsonRecordReader(const nlohmann::json& object, std::string_view context, std::string prefix)
        : _object(object), _context(context), _prefix(std::move(prefix)) {}

    template <class F>
    void operator()(const char* name, F& field) {
        const auto member = _object.find(name);
        if (member == _object.end()) return; // absent: keep the current value
        if (!Read(*member, field, _prefix + name)) WarnWrongType(_context, _prefix + name, *member);
    }

    // Reads `value` into `field` when it has the field's type and fits it. False leaves the field as it was
    // (a nested record may have been filled in part: each of its members is judged on its own).
    template <class F>
    bool Read(const nlohmann::json& value, F& field, const std::string& path) {
        using namespace record_detail;
        if constexpr (std::is_same_v<F, bool>) {
            if (!value.is_boolean()) return false;
            field = value.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<F>) {
            std::underlying_type_t<F> raw{};
            if (!ReadInteger(value, raw)) return false;
            field = static_cast<F>(raw);
            return true;
        } else if constexpr (std::is_integral_v<F>) {
            return ReadInteger(value, field);
        } else if constexpr (std::is_same_v<F, float>) {
            return ReadFloat(value, field);
        } else if constexpr (std::is_same_v<F, double>) {
            if (!value.is_number() || !std::isfinite(value.get<double>())) return false;
            field = value.get<double>();
            return true;
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (!value.is_string()) return false;
            field = value.get<std::string>();
            return true;
        } else if constexpr (IsStdArray<F>::value || IsStdVector<F>::value) {
            // All or nothing: one bad element keeps the whole array. A fixed-size array only takes a stored
            // array of its own length, so code indexing it can never run past its end.
            if (!value.is_array()) return false;
            F result{};
            if constexpr (IsStdArray<F>::value) {
                if (value.size() != result.size()) return false;
            } else {
                result.resize(value.size());
            }
            for (std::size_t i = 0; i < result.size(); ++i) {
                if constexpr (JsonRecord<typename F::value_type>) result[i] = field.size() > i ? field[i] : result[i];
                if (!Read(value[i], result[i], path + "[" + std::to_string(i) + "]")) return false;
            }
            field = std::move(result);
            return true;
        } else if constexpr (JsonRecord<F>) {
            if (!value.is_object()) return false;
            JsonRecordReader nested(value, _context, path + ".");
            field.Fields(nested);
            return true;
        } else {
            static_assert(AlwaysFalse<F>, "this field type cannot be read from a record");
        }
    }

    template <class I>
    static bool ReadInteger(const nlohmann::json& value, I& field) {
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (!std::in_range<I>(v)) return false;
            field = static_cast<I>(v);
            return true;
        }
        if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if (!std::in_range<I>(v)) return false;
            field = static_cast<I>(v);
            return true;
        }
        return false; // reals (even 3.0), booleans, strings: not an integer
    }

    static bool ReadFloat(const nlohmann::json& value, float& field);

    // Parses text that must hold a JSON object; warns and returns false otherwise.
    static bool ParseObject(std::string_view text, nlohmann::json& out, std::string_view context);
    static void WarnNotAnObject(std::string_view context, const nlohmann::json& value);
    static void WarnWrongType(std::string_view context, const std::string& path, const nlohmann::json& value);

private:
    const nlohmann::json& _object;
    std::string_view _context;
    std::string _prefix;
};

} // namespace engine
