#pragma once

// Field mapping between plain record structs and JSON text.
//
// A record is a struct whose member names are its JSON keys. It declares its fields once:
//
//     struct TeamInfo {
//         int TeamId = 0;
//         std::string TeamName;
//         FIVESHOT_FIELDS(TeamInfo, TeamId, TeamName)
//     };
//
// or, when a key cannot be a member name, by hand:
//
//     static constexpr auto Fields() {
//         return std::make_tuple(engine::MakeJsonField("new", &Offer::isNew));
//     }
//
// Member types: bool, the integer types, enums (as their number), float, double, std::string,
// std::vector<T>, std::optional<T>, nested records, and nlohmann::json / nlohmann::ordered_json for a
// value kept as it came (a sub-record that another reader takes apart).
//
// Every text is parsed by ParseJson (json_parse.h): text that is not JSON, or nests deeper than
// kJsonMaxDepth levels, fails with the parser's message (without the quoted input, which may carry tokens).
//
// Reading rules:
// - Empty or white-space text gives no record (not a failure).
// - Top level: a record reads from an object, a std::vector<R> from an array. With KeyMatch::IgnoreCase
//   the literal null gives no record; with KeyMatch::Exact any top level other than the expected one fails.
//   That is the only way a read of JSON text fails.
// - Keys are matched to field names exactly or without regard to ASCII letter case (an exact match is
//   preferred when both exist). Keys that name no field are ignored; fields without a key keep their value
//   (the default of a new record, or the current value when overwriting).
// - A present nested record or list is read whole: it replaces the field's value, it is not merged.
// - JSON null sets a field to the value it has in a freshly made record (std::optional becomes empty).
// - Lenient the way PHP servers write JSON: a number field reads a JSON number or a numeric string
//   ("12", "-3", "2.5"); an integer field truncates a fraction toward zero and an integer fills a float
//   field; a bool field reads true/false, the numbers 0 and 1, and the strings "0" and "1".
// - Any other value (a string for a number, a number for a string, an object for a list, a number out of
//   the field's range ...) is passed over as if its key were absent: the field keeps its value, one
//   warning names the field path ("myTeamInfo.TeamId", "items[2].key"), and the rest of the record is
//   read. A list element passed over takes the element type's default. The result counts what was passed
//   over and keeps the reason for the first; warnings stop after a few per read, with one line for the rest.
// - With OutOfRange::Saturate a number beyond its field's range is not passed over but saturated (see there).
// - Nothing here throws: failures come back as error text.
//
// Writing: compact or indented JSON with keys in declaration order; floats are written in their shortest
// round-trip form (0.1f as 0.1), empty optionals as null. The indented form can leave out named keys
// wherever they stand, so that token fields never reach a log.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_parse.h"

namespace engine {

enum class KeyMatch { Exact, IgnoreCase };

// A number beyond the range of its field: passed over (the rule below), or saturated, for records whose
// own checks want to see how far out the sender went: an integer field takes its nearest limit, a
// floating field the infinity of the number's sign.
enum class OutOfRange { PassOver, Saturate };

template <class Record, class Member>
struct JsonField {
    const char* name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr JsonField<Record, Member> MakeJsonField(const char* name, Member Record::*member) {
    return {name, member};
}

template <class T>
concept JsonRecord = std::is_class_v<T> && requires {
    T::Fields();
};

// The outcome of reading a value: a value, no value (blank text, or null where allowed), or an error.
template <class T>
struct JsonResult {
    std::optional<T> value;
    std::string error;
    int passedOver = 0;             // values of the wrong type that were left out (each logged)
    std::string firstPassedOver{};  // why the first of them was left out, naming its field

    bool Failed() const { return !error.empty(); }
    bool HasValue() const { return value.has_value(); }
};

// The outcome of overwriting a record in place.
struct JsonStatus {
    bool applied = false;  // false for blank text (and null where allowed): the record is untouched
    std::string error;
    int passedOver = 0;
    std::string firstPassedOver{};

    bool Failed() const { return !error.empty(); }
};

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
inline constexpr bool IsJsonTree = std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>;

bool IsBlank(std::string_view text);
const nlohmann::json* FindKey(const nlohmann::json& object, std::string_view name, KeyMatch match);
std::string Describe(const nlohmann::json& value);
// Where a value stands in the document ("myTeamInfo.TeamId", "items[2].key"). A chain of
// stack nodes, turned into text only when a value is passed over, so a clean read builds no strings.
struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view name;
    std::size_t index = 0;
    bool isIndex = false;

    bool IsRoot() const { return parent == nullptr; }
    std::string ToString() const;
};
std::string MismatchError(const JsonPath& where, const char* expected, const nlohmann::json& value);
std::string RangeError(const JsonPath& where, const nlohmann::json& value);
// The number a numeric string stands for ("12", " -3 ", "2.5e1"), or null when it stands for none.
nlohmann::json NumberFromText(std::string_view text);
double ShortestDouble(float value);
void LeaveOut(nlohmann::ordered_json& value, const std::vector<std::string>& keys);
std::string Dump(const nlohmann::ordered_json& value, int indent);

// What one read carries down the tree: the key rule and the values passed over.
struct ReadContext {
    KeyMatch match = KeyMatch::Exact;
    OutOfRange range = OutOfRange::PassOver;
    int passedOver = 0;
    std::string firstPassedOver{};  // kept for a caller that refuses a record with any value passed over

    // Logs one passed-over value (the first few of a read; Finish sums up the rest).
    void PassOver(const std::string& reason);
    void Finish() const;
};

// Strict: a JSON number (or a numeric string) within the range of I, or an error naming the place.
template <class I>
bool ReadInteger(const nlohmann::json& given, I& out, const JsonPath& where, std::string& error,
                 OutOfRange range = OutOfRange::PassOver) {
    using Limits = std::numeric_limits<I>;
    // Beyond the range: saturated to the limit on the number's side, or an error.
    const auto outside = [&](const nlohmann::json& number, bool high) {
        if (range == OutOfRange::Saturate) {
            out = high ? Limits::max() : Limits::min();
            return true;
        }
        error = RangeError(where, number);
        return false;
    };
    nlohmann::json fromText;
    const nlohmann::json* value = &given;
    if (given.is_string()) {
        fromText = NumberFromText(given.get_ref<const std::string&>());
        if (!fromText.is_number()) {
            error = MismatchError(where, "a number", given);
            return false;
        }
        value = &fromText;
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Limits::max())) return outside(*value, true);
        out = static_cast<I>(number);
        return true;
    }
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (number < static_cast<std::int64_t>(Limits::min())) return outside(*value, false);
            if (number > static_cast<std::int64_t>(Limits::max())) return outside(*value, true);
        } else {
            if (number < 0) return outside(*value, false);
            if (static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(Limits::max())) {
                return outside(*value, true);
            }
        }
        out = static_cast<I>(number);
        return true;
    }
    if (value->is_number_float()) {
        const double truncated = std::trunc(value->get<double>());
        // Both bounds as doubles: min is exact, max + 1 is a power of two and exact too.
        const double low = static_cast<double>(Limits::min());
        const double highExclusive = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
        if (std::isnan(truncated)) {
            error = RangeError(where, *value);
            return false;
        }
        if (truncated < low) return outside(*value, false);
        if (truncated >= highExclusive) return outside(*value, true);
        out = static_cast<I>(truncated);
        return true;
    }
    error = MismatchError(where, "a number", given);
    return false;
}

// Lenient reads: false (with the value logged as passed over) leaves `out` as it was.
template <class T>
bool ReadValue(const nlohmann::json& value, T& out, ReadContext& context, const JsonPath& where);

template <JsonRecord R>
void ReadFields(const nlohmann::json& object, R& record, ReadContext& context, const JsonPath& where) {
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    const nlohmann::json* found = FindKey(object, field.name, context.match);
                    if (found == nullptr) return;
                    auto& member = record.*(field.member);
                    if (found->is_null()) {
                        member = R{}.*(field.member);
                        return;
                    }
                    ReadValue(*found, member, context, JsonPath{&where, field.name, 0, false});
                }(),
                ...);
        },
        R::Fields());
}

template <class T>
bool ReadValue(const nlohmann::json& value, T& out, ReadContext& context, const JsonPath& where) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) {
            out = value.get<bool>();
            return true;
        }
        const nlohmann::json number = value.is_string() ? NumberFromText(value.get_ref<const std::string&>()) : value;
        if (number.is_number_integer() && (number.get<std::int64_t>() == 0 || number.get<std::int64_t>() == 1)) {
            out = number.get<std::int64_t>() == 1;
            return true;
        }
        context.PassOver(MismatchError(where, "true, false, 0 or 1", value));
        return false;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        std::string error;
        if (!ReadInteger(value, number, where, error, context.range)) {
            context.PassOver(error);
            return false;
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        std::string error;
        T number{};
        if (!ReadInteger(value, number, where, error, context.range)) {
            context.PassOver(error);
            return false;
        }
        out = number;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        const nlohmann::json number = value.is_string() ? NumberFromText(value.get_ref<const std::string&>()) : value;
        if (!number.is_number()) {
            context.PassOver(MismatchError(where, "a number", value));
            return false;
        }
        const double read = number.get<double>();
        if (std::isfinite(read) && std::fabs(read) > static_cast<double>(std::numeric_limits<T>::max())) {
            if (context.range == OutOfRange::Saturate) {
                out = std::copysign(std::numeric_limits<T>::infinity(), static_cast<T>(read > 0 ? 1 : -1));
                return true;
            }
            context.PassOver(RangeError(where, number));
            return false;
        }
        out = static_cast<T>(read);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            context.PassOver(MismatchError(where, "a string", value));
            return false;
        }
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsJsonTree<T>) {
        // Depth is bounded by the parser, so this copy cannot run out of stack.
        out = T(value);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!ReadValue(value, inner, context, where)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            context.PassOver(MismatchError(where, "a list", value));
            return false;
        }
        T list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            const nlohmann::json& item = value[i];
            if (!item.is_null()) ReadValue(item, element, context, JsonPath{&where, {}, i, true});
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!value.is_object()) {
            context.PassOver(MismatchError(where, "an object", value));
            return false;
        }
        T record{};
        ReadFields(value, record, context, where);
        out = std::move(record);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "this member type has no JSON mapping");
        return false;
    }
}

// What the top level must be for T, or nullptr when any value will do.
template <class T>
const char* TopLevelShape(const nlohmann::json& value) {
    if constexpr (IsOptional<T>::value) {
        return TopLevelShape<typename T::value_type>(value);
    } else if constexpr (IsVector<T>::value) {
        return value.is_array() ? nullptr : "a list";
    } else if constexpr (JsonRecord<T>) {
        return value.is_object() ? nullptr : "an object";
    } else {
        return nullptr;
    }
}

template <class T>
nlohmann::ordered_json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return ShortestDouble(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsJsonTree<T>) {
        return nlohmann::ordered_json(value);
    } else if constexpr (IsOptional<T>::value) {
        if (!value) return nullptr;
        return ToJson(*value);
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& element : value) list.push_back(ToJson(static_cast<const typename T::value_type&>(element)));
        return list;
    } else if constexpr (JsonRecord<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        std::apply([&](const auto&... field) { ((object[field.name] = ToJson(value.*(field.member))), ...); },
                   T::Fields());
        return object;
    } else {
        static_assert(sizeof(T) == 0, "this member type has no JSON mapping");
        return nullptr;
    }
}

}  // namespace json_detail

class JsonFields {
public:
    // Parses text into a tree (ParseJson). Blank text is not an error: the result says `blank`.
    static JsonParse Parse(std::string_view text) { return ParseJson(text); }

    // Reads a record (or a list of records, or any mapped type) from text.
    template <class T>
    static JsonResult<T> Read(std::string_view text, KeyMatch match = KeyMatch::Exact) {
        JsonParse parsed = Parse(text);
        if (parsed.Failed()) return {std::nullopt, std::move(parsed.error)};
        if (parsed.blank) return {};
        return FromJson<T>(parsed.value, match);
    }

    // Reads from an already parsed tree, with the same rules as Read.
    template <class T>
    static JsonResult<T> FromJson(const nlohmann::json& value, KeyMatch match = KeyMatch::Exact,
                                  OutOfRange range = OutOfRange::PassOver) {
        if (value.is_null() && match == KeyMatch::IgnoreCase) return {};
        if (const char* shape = json_detail::TopLevelShape<T>(value)) {
            return {std::nullopt, json_detail::MismatchError(json_detail::JsonPath{}, shape, value)};
        }
        json_detail::ReadContext context{match, range};
        T result{};
        const bool read = json_detail::ReadValue(value, result, context, json_detail::JsonPath{});
        context.Finish();
        // Only a top-level scalar can still be passed over here.
        if (!read) {
            return {std::nullopt, "the top level: " + Describe(value) + " cannot be read", context.passedOver,
                    std::move(context.firstPassedOver)};
        }
        return {std::move(result), std::string(), context.passedOver, std::move(context.firstPassedOver)};
    }

    // Overwrites the fields of `record` whose keys the text carries; every other field keeps its value.
    template <JsonRecord R>
    static JsonStatus Overwrite(R& record, std::string_view text, KeyMatch match = KeyMatch::Exact) {
        JsonParse parsed = Parse(text);
        if (parsed.Failed()) return {false, std::move(parsed.error)};
        if (parsed.blank) return {};
        return OverwriteFromJson(record, parsed.value, match);
    }

    template <JsonRecord R>
    static JsonStatus OverwriteFromJson(R& record, const nlohmann::json& value, KeyMatch match = KeyMatch::Exact,
                                        OutOfRange range = OutOfRange::PassOver) {
        if (value.is_null() && match == KeyMatch::IgnoreCase) return {};
        if (!value.is_object()) return {false, json_detail::MismatchError(json_detail::JsonPath{}, "an object", value)};
        json_detail::ReadContext context{match, range};
        json_detail::ReadFields(value, record, context, json_detail::JsonPath{});
        context.Finish();
        return {true, std::string(), context.passedOver, std::move(context.firstPassedOver)};
    }

    // The value as a JSON tree, keys in declaration order.
    template <class T>
    static nlohmann::ordered_json ToJson(const T& value) {
        return json_detail::ToJson(value);
    }

    // Compact JSON, keys in declaration order.
    template <class T>
    static std::string Write(const T& value) {
        return json_detail::Dump(json_detail::ToJson(value), -1);
    }

    // Indented JSON (one member per line) without the keys in `leaveOut`, wherever they stand.
    template <class T>
    static std::string WriteIndented(const T& value, const std::vector<std::string>& leaveOut = {}, int indent = 2) {
        return DumpIndented(json_detail::ToJson(value), leaveOut, indent);
    }

    static std::string DumpIndented(nlohmann::ordered_json value, const std::vector<std::string>& leaveOut = {},
                                    int indent = 2);

    // Compact JSON for a log line, cut after kLogDumpChars characters with a note of the full size:
    // a whole reply never travels into the log.
    static constexpr std::size_t kLogDumpChars = 4096;
    static std::string DumpForLog(const nlohmann::ordered_json& value);

private:
    static std::string Describe(const nlohmann::json& value) { return json_detail::Describe(value); }
};

}  // namespace engine

// --- FIVESHOT_FIELDS(Record, a, b, c): declares Record::Fields() from member names ---------------------

#define FIVESHOT_JSON_PARENS ()
#define FIVESHOT_JSON_EXPAND(...) FIVESHOT_JSON_EXPAND3(FIVESHOT_JSON_EXPAND3(FIVESHOT_JSON_EXPAND3(__VA_ARGS__)))
#define FIVESHOT_JSON_EXPAND3(...) FIVESHOT_JSON_EXPAND2(FIVESHOT_JSON_EXPAND2(FIVESHOT_JSON_EXPAND2(__VA_ARGS__)))
#define FIVESHOT_JSON_EXPAND2(...) FIVESHOT_JSON_EXPAND1(FIVESHOT_JSON_EXPAND1(FIVESHOT_JSON_EXPAND1(__VA_ARGS__)))
#define FIVESHOT_JSON_EXPAND1(...) FIVESHOT_JSON_EXPAND0(FIVESHOT_JSON_EXPAND0(FIVESHOT_JSON_EXPAND0(__VA_ARGS__)))
#define FIVESHOT_JSON_EXPAND0(...) __VA_ARGS__
#define FIVESHOT_JSON_FIELD_LIST(Record, ...) \
    __VA_OPT__(FIVESHOT_JSON_EXPAND(FIVESHOT_JSON_FIELD_STEP(Record, __VA_ARGS__)))
#define FIVESHOT_JSON_FIELD_STEP(Record, member, ...) \
    ::engine::MakeJsonField(#member, &Record::member) \
        __VA_OPT__(, FIVESHOT_JSON_FIELD_AGAIN FIVESHOT_JSON_PARENS(Record, __VA_ARGS__))
#define FIVESHOT_JSON_FIELD_AGAIN() FIVESHOT_JSON_FIELD_STEP

#define FIVESHOT_FIELDS(Record, ...) \
    static constexpr auto Fields() { return std::make_tuple(FIVESHOT_JSON_FIELD_LIST(Record, __VA_ARGS__)); }
