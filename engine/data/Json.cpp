/*
 * Turns JSON text into a document under size and depth limits, and checks single values on their
 * way into records. The two parse functions run WithinLimits first and turn parser exceptions into
 * one error line and a false result. The templates in the header then walk the document and call
 * the readers here, which write their target only once a value has passed its checks. Failures
 * collect in the JsonReader handed down the walk, and ReportProblems logs them together at the
 * end.
 */
#include "engine/data/Json.h"

#include <cmath>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"

namespace eng {

namespace json_detail {

namespace {

// "string "abc"" / "number 3.5" / "array of 3": what was found, short enough for a log line. Only a
// scalar is written out, and a long string only in part, so the cost does not grow with the document.
std::string Describe(const Document& j) {
    constexpr size_t kMax = 40;
    if (j.is_array() || j.is_object()) return std::string(j.type_name()) + " of " + std::to_string(j.size());
    std::string text;
    // The cut can split a multi-byte character, and the replace handler keeps dump from throwing
    // on the broken tail. With its quotes the cut text still exceeds 40 bytes, so it also gets the
    // "..." below.
    if (j.is_string() && j.get_ref<const std::string&>().size() > kMax)
        text = Document(j.get_ref<const std::string&>().substr(0, kMax))
                   .dump(-1, ' ', false, Document::error_handler_t::replace);
    else
        text = j.dump(-1, ' ', false, Document::error_handler_t::replace);
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return std::string(j.type_name()) + " " + text;
}

void Mismatch(const Document& j, std::string_view expected, JsonReader& r) {
    // Once the reader's kept list is full, the problem is only counted, and the cost of Describe
    // is spared.
    if (!r.KeepsNext()) return r.Problem({});
    r.Problem("expected " + std::string(expected) + ", got " + Describe(j));
}

}  // namespace

bool ReadBool(const Document& j, bool& out, JsonReader& r) {
    if (!j.is_boolean()) {
        Mismatch(j, "true or false", r);
        return false;
    }
    out = j.get<bool>();
    return true;
}

// ReadValue passes the target type's own limits as min and max, so its later narrowing cast cannot
// change the value: 300 for a uint8_t is reported, not stored as 44.
bool ReadInteger(const Document& j, int64_t min, int64_t max, int64_t& out, JsonReader& r) {
    int64_t v = 0;
    // Must come before the is_number_integer test, which is also true for unsigned values. The
    // parser stores non-negative integers as unsigned.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        // Compared as unsigned before the cast, since a value above the int64_t range would turn
        // negative. This relies on max not being negative.
        if (u > static_cast<uint64_t>(max)) {
            Mismatch(j, "an integer in range", r);
            return false;
        }
        v = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else if (j.is_number_float()) {
        // 3.0 is an integer written by a tool that knows only doubles; 3.5 is not.
        const double d = j.get<double>();
        // 9.2e18 lies just below 2^63 (about 9.223e18), so the cast to int64_t below stays
        // defined.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9.2e18 || d > 9.2e18) {
            Mismatch(j, "an integer", r);
            return false;
        }
        v = static_cast<int64_t>(d);
    } else {
        Mismatch(j, "an integer", r);
        return false;
    }
    if (v < min || v > max) {
        Mismatch(j, "an integer in range", r);
        return false;
    }
    out = v;
    return true;
}

bool ReadNumber(const Document& j, double min, double max, double& out, JsonReader& r) {
    if (!j.is_number()) {
        Mismatch(j, "a number", r);
        return false;
    }
    const double d = j.get<double>();
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // For a float target, 1e39 is stopped here before the narrowing cast.
    if (!(d >= min && d <= max)) {
        Mismatch(j, "a number in range", r);
        return false;
    }
    out = d;
    return true;
}

bool ReadString(const Document& j, std::string& out, JsonReader& r) {
    if (!j.is_string()) {
        Mismatch(j, "a string", r);
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool ExpectObject(const Document& j, JsonReader& r) {
    if (j.is_object()) return true;
    Mismatch(j, "an object", r);
    return false;
}

bool ExpectArray(const Document& j, JsonReader& r) {
    if (j.is_array()) return true;
    Mismatch(j, "an array", r);
    return false;
}

// Each component is read on its own: {"x":1} sets x and leaves y and z as they were.
void ReadVec3(const Document& j, glm::vec3& out, JsonReader& r) {
    if (!ExpectObject(j, r)) return;
    ReadMember(j, "x", out.x, r);
    ReadMember(j, "y", out.y, r);
    ReadMember(j, "z", out.z, r);
}

double WidenFloat(float f) {
    return FloatText::Widen(f);
}

// Callers check Ok() first; called on a reader without problems, it would still log a line.
void ReportProblems(std::string_view context, std::string_view type, const JsonReader& r) {
    Log::Error("JSON of " + std::string(context) + " (" + std::string(type) + "): " + r.Summary());
}

}  // namespace json_detail

// The size test comes first, so the scan below never runs over more than maxBytes. With maxDepth
// 64, the 64th open bracket passes and the 65th is refused.
bool Json::WithinLimits(std::string_view text, JsonLimits limits, std::string& why) {
    if (text.size() > limits.maxBytes) {
        why = std::to_string(text.size()) + " bytes, more than " + std::to_string(limits.maxBytes);
        return false;
    }
    // Brackets inside strings do not count; the parser itself judges everything else.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string. A backslash
            // at the very end just ends the loop.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth) {
                why = "nested deeper than " + std::to_string(limits.maxDepth);
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take this below zero; the text then passes here and fails
            // in the parser.
            --depth;
        }
    }
    return true;
}

bool Json::ParseValue(std::string_view text, std::string_view context, json_detail::Document& out,
                      JsonLimits limits) {
    // Cleared before the limit check, so a refusal never leaves the caller's earlier document in
    // place.
    out = nullptr;
    std::string why;
    if (!WithinLimits(text, limits, why)) {
        Log::Error("JSON of " + std::string(context) + " refused: " + why);
        return false;
    }
    try {
        out = json_detail::Document::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        Log::Error("JSON of " + std::string(context) + " is malformed (" + e.what() + ")");
        out = nullptr;
        return false;
    }
}

// On failure TryParse returns at once, with its record still at the defaults it set beforehand,
// hence the wording of both log lines.
bool Json::ParseDocument(std::string_view text, std::string_view context, std::string_view type,
                         JsonLimits limits, json_detail::Document& out) {
    std::string why;
    if (!WithinLimits(text, limits, why)) {
        Log::Error("JSON of " + std::string(context) + " refused (" + why + "); using a default " +
                   std::string(type));
        return false;
    }
    try {
        out = json_detail::Document::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        Log::Error("JSON of " + std::string(context) + " is malformed (" + e.what() + "); using a default " +
                   std::string(type));
        return false;
    }
}

std::string Json::DumpDocument(const json_detail::Document& doc) {
    // Text that is not UTF-8 is replaced rather than thrown about.
    return doc.dump(-1, ' ', false, json_detail::Document::error_handler_t::replace);
}

}  // namespace eng
