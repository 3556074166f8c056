#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace record_detail {
// Stands in for a visitor when asking whether a type lists its fields.
struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};
template <class T>
struct IsStdArray : std::false_type {};
template <class E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};
template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};
template <class>
inline constexpr bool AlwaysFalse = false;
} // namespace record_detail

// A class that lists its stored fields through `template <class V> void Fields(V&)`.
template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& record, record_detail::FieldProbe& probe) {
    record.Fields(probe);
};

// Visits a record's fields and builds its JSON object in field order.
class JsonRecordWriter {
public:
    template <class F>
    void operator()(const char* name, const F& field) {
        _object[name] = ToJson(field);
    }

    template <class F>
    static nlohmann::ordered_json ToJson(const F& value) {
        using namespace record_detail;
        if constexpr (std::is_same_v<F, bool>) {
            return value;
        } else if constexpr (std::is_enum_v<F>) {
            return static_cast<std::underlying_type_t<F>>(value);
        } else if constexpr (std::is_integral_v<F>) {
            return value;
        } else if constexpr (std::is_same_v<F, float>) {
            return FloatToJson(value);
        } else if constexpr (std::is_same_v<F, double>) {
            return value;
        } else if constexpr (std::is_same_v<F, std::string>) {
            return value;
        } else if constexpr (IsStdArray<F>::value || IsStdVector<F>::value) {
            auto array = nlohmann::ordered_json::array();
            for (const auto& element : value) array.push_back(ToJson(element));
            return array;
        } else if constexpr (JsonRecord<F>) {
            JsonRecordWriter writer;
            // Fields is one template for reading and writing, hence not const; the writer only reads.
            const_cast<F&>(value).Fields(writer);
            return std::move(writer._object);
        } else {
            static_assert(AlwaysFalse<F>, "this field type cannot be stored in a record");
        }
    }

    // The number a float is stored as: the shortest decimal that reads back to the same float, so 0.7f is
    // written 0.7 and not 0.699999988079071. Not-a-number and infinities have no JSON form and become null.
    static nlohmann::ordered_json FloatToJson(float value);

private:
    nlohmann::ordered_json _object = nlohmann::ordered_json::object();
};

} // namespace engine
