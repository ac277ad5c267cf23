#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.h"

// Declares a plain record's JSON fields once, in output order. Use it at namespace scope, in the
// record's own namespace, right after the struct:
//
//     struct Level_Completed { int level = 0; int rank = 0; int time = 0; int stars = 3; };
//     MH_RECORD(Level_Completed, level, rank, time, stars)
//
// Fields may be bool, integers, float/double, enums (stored as their integer), std::string, glm::vec3
// ({"x":..,"y":..,"z":..}), other records and std::vector of any of these. Reading is forgiving: a
// missing field keeps the value it has in a default-constructed record, a field of the wrong type keeps
// it too and is reported, unknown fields are ignored.
#define MH_RECORD(Type, ...)                                                                 \
    [[maybe_unused]] inline auto MhRecordFields(const Type*) {                               \
        using MhSelf = Type;                                                                 \
        return std::make_tuple(MH_JSON_FIELDS(__VA_ARGS__));                                 \
    }                                                                                        \
    [[maybe_unused]] inline constexpr const char* MhRecordName(const Type*) {                \
        return #Type;                                                                        \
    }                                                                                        \
    [[maybe_unused]] inline void to_json(::nlohmann::ordered_json& j, const Type& value) {   \
        ::eng::json_detail::WriteValue(j, value);                                            \
    }                                                                                        \
    [[maybe_unused]] inline void from_json(const ::nlohmann::ordered_json& j, Type& value) { \
        ::eng::json_detail::ReadFromDocument(j, value);                                      \
    }

// Comma-separated MakeField(...) for each name (up to 256 fields).
#define MH_JSON_PARENS ()
#define MH_JSON_EXPAND(...) MH_JSON_EXPAND3(MH_JSON_EXPAND3(MH_JSON_EXPAND3(MH_JSON_EXPAND3(__VA_ARGS__))))
#define MH_JSON_EXPAND3(...) MH_JSON_EXPAND2(MH_JSON_EXPAND2(MH_JSON_EXPAND2(MH_JSON_EXPAND2(__VA_ARGS__))))
#define MH_JSON_EXPAND2(...) MH_JSON_EXPAND1(MH_JSON_EXPAND1(MH_JSON_EXPAND1(MH_JSON_EXPAND1(__VA_ARGS__))))
#define MH_JSON_EXPAND1(...) __VA_ARGS__
#define MH_JSON_FIELDS(...) __VA_OPT__(MH_JSON_EXPAND(MH_JSON_FIELDS_STEP(__VA_ARGS__)))
#define MH_JSON_FIELDS_STEP(f, ...)               \
    ::eng::json_detail::MakeField(#f, &MhSelf::f) \
        __VA_OPT__(, MH_JSON_FIELDS_AGAIN MH_JSON_PARENS(__VA_ARGS__))
#define MH_JSON_FIELDS_AGAIN() MH_JSON_FIELDS_STEP

namespace eng {

namespace json_detail {

using Document = nlohmann::ordered_json;

template <class C, class M>
struct Field {
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr Field<C, M> MakeField(const char* name, M C::*member) {
    return {name, member};
}

template <class T>
concept Record = requires(const T* p) {
    MhRecordFields(p);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// Non-template readers; each reports and returns false when the value has the wrong type.
bool ReadBool(const Document& j, bool& out, JsonReader& r);
bool ReadInteger(const Document& j, int64_t min, int64_t max, int64_t& out, JsonReader& r);
bool ReadNumber(const Document& j, double min, double max, double& out, JsonReader& r);
bool ReadString(const Document& j, std::string& out, JsonReader& r);
bool ExpectObject(const Document& j, JsonReader& r);
bool ExpectArray(const Document& j, JsonReader& r);
void ReadVec3(const Document& j, glm::vec3& out, JsonReader& r);
// A float written as the shortest decimal that reads back to it (0.1f as 0.1, not 0.10000000149...).
double WidenFloat(float f);
void ReportProblems(std::string_view context, std::string_view type, const JsonReader& r);

template <class T>
void ReadValue(const Document& j, T& out, JsonReader& r);

template <class M>
void ReadMember(const Document& j, const char* name, M& out, JsonReader& r) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    JsonReader::Scope scope(r, name);
    ReadValue(*it, out, r);
}

// `out` holds the defaults when this is called; only what the document has replaces them.
template <class T>
void ReadValue(const Document& j, T& out, JsonReader& r) {
    if constexpr (std::is_same_v<T, bool>) {
        ReadBool(j, out, r);
    } else if constexpr (std::is_enum_v<T>) {
        auto raw = static_cast<std::underlying_type_t<T>>(out);
        ReadValue(j, raw, r);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= sizeof(int64_t));
        using Limits = std::numeric_limits<T>;
        // uint64_t values above the int64_t range are not supported.
        constexpr int64_t max = std::is_unsigned_v<T> && sizeof(T) == sizeof(int64_t)
                                    ? std::numeric_limits<int64_t>::max()
                                    : static_cast<int64_t>(Limits::max());
        int64_t v = 0;
        if (ReadInteger(j, static_cast<int64_t>(Limits::min()), max, v, r)) out = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        const double max = static_cast<double>(std::numeric_limits<T>::max());
        if (ReadNumber(j, -max, max, v, r)) out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(j, out, r);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        ReadVec3(j, out, r);
    } else if constexpr (IsVector<T>::value) {
        if (!ExpectArray(j, r)) return;
        out.clear();
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            JsonReader::Scope scope(r, i);
            typename T::value_type element{};
            ReadValue(j[i], element, r);
            out.push_back(std::move(element));
        }
    } else if constexpr (Record<T>) {
        if (!ExpectObject(j, r)) return;
        std::apply([&](const auto&... f) { (ReadMember(j, f.name, out.*(f.member), r), ...); },
                   MhRecordFields(static_cast<const T*>(nullptr)));
    } else {
        static_assert(kUnsupported<T>, "no JSON mapping for this type; declare it with MH_RECORD");
    }
}

template <class T>
void WriteValue(Document& j, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        j = value;
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        j = WidenFloat(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        j = value;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        j = Document::object();
        j["x"] = WidenFloat(value.x);
        j["y"] = WidenFloat(value.y);
        j["z"] = WidenFloat(value.z);
    } else if constexpr (IsVector<T>::value) {
        j = Document::array();
        for (const auto& element : value) {
            Document e;
            WriteValue(e, element);
            j.push_back(std::move(e));
        }
    } else if constexpr (Record<T>) {
        j = Document::object();
        std::apply([&](const auto&... f) { (WriteValue(j[f.name], value.*(f.member)), ...); },
                   MhRecordFields(static_cast<const T*>(nullptr)));
    } else {
        static_assert(kUnsupported<T>, "no JSON mapping for this type; declare it with MH_RECORD");
    }
}

template <class T>
const char* TypeName() {
    if constexpr (Record<T>) {
        return MhRecordName(static_cast<const T*>(nullptr));
    } else {
        return "value";
    }
}

// nlohmann's from_json entry (j.get<T>()): same forgiving read, problems logged under the type's name.
template <class T>
void ReadFromDocument(const Document& j, T& out) {
    out = T{};
    JsonReader reader;
    ReadValue(j, out, reader);
    if (!reader.Ok()) ReportProblems("document", TypeName<T>(), reader);
}

}  // namespace json_detail

// Bounds on any JSON text the game reads from outside (the store, asset files, recordings, the driver):
// a document past them is refused before it is parsed, so no reader or dump can recurse without end.
struct JsonLimits {
    size_t maxBytes = size_t{16} << 20;
    int maxDepth = 64;
};

// Records to JSON text and back. Parsing never throws: malformed text or a document of the wrong shape
// gives the default record, and whatever was wrong is told in ONE error line naming `context` (the key
// or file the text came from).
class Json {
public:
    template <class T>
    static T Parse(std::string_view text, std::string_view context, JsonLimits limits = {}) {
        T out{};
        TryParse(text, context, out, limits);
        return out;
    }

    // As Parse; false when anything was wrong (the line was logged; `out` holds what could be read).
    template <class T>
    static bool TryParse(std::string_view text, std::string_view context, T& out, JsonLimits limits = {}) {
        out = T{};
        json_detail::Document doc;
        if (!ParseDocument(text, context, json_detail::TypeName<T>(), limits, doc)) return false;
        JsonReader reader;
        json_detail::ReadValue(doc, out, reader);
        if (reader.Ok()) return true;
        json_detail::ReportProblems(context, json_detail::TypeName<T>(), reader);
        return false;
    }

    // Any document, no record mapping; false and ONE error line naming `context` when the text is
    // malformed or past `limits` (`out` is then null).
    static bool ParseValue(std::string_view text, std::string_view context, json_detail::Document& out,
                           JsonLimits limits = {});
    // The same refusal without parsing: false with `why` set ("nested deeper than 64").
    static bool WithinLimits(std::string_view text, JsonLimits limits, std::string& why);

    // Compact text, fields in declaration order: {"level":3,"rank":1}.
    template <class T>
    static std::string Dump(const T& value) {
        json_detail::Document doc;
        json_detail::WriteValue(doc, value);
        return DumpDocument(doc);
    }

private:
    static bool ParseDocument(std::string_view text, std::string_view context, std::string_view type,
                              JsonLimits limits, json_detail::Document& out);
    static std::string DumpDocument(const json_detail::Document& doc);
};

}  // namespace eng
