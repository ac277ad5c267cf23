/*
 * Turns the text of the string file into the two language tables. Parse limits the size, splits
 * the text into lines and each line at '=', checks the fields in order, and stores the two texts
 * under the key after Unescape. The pieces are views into the caller's text until they are copied
 * into the tables.
 */
#include "game/platform/LangTable.h"

#include <vector>

#include "engine/core/Log.h"

namespace {

// Empty pieces are kept: "a=b=" gives "a", "b" and "", which makes three fields, so a line with an
// empty English text still loads.
std::vector<std::string_view> Split(std::string_view line, char at) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t cut = line.find(at);
        fields.push_back(line.substr(0, cut));
        if (cut == std::string_view::npos) return fields;
        line.remove_prefix(cut + 1);
    }
}

// Enough of a faulty line to find it in an editor.
std::string Excerpt(std::string_view line) {
    constexpr size_t kShown = 60;
    std::string s(line.substr(0, kShown));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return line.size() > kShown ? s + "..." : s;
}

// A text cannot hold a line feed of its own: "\\n" stands for one.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash before another character, or at the very end, is kept as it stands.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

LangTable LangTable::Parse(std::string_view text, std::string_view source) {
    const std::string where(source);
    if (text.size() > kMaxBytes) {
        text = text.substr(0, kMaxBytes);
        // Cutting back to the last line feed keeps a half line from being parsed as a whole one.
        // With no line feed in range, nothing is read.
        const size_t lastBreak = text.rfind('\n');
        text = text.substr(0, lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
        eng::Log::Error(where + ": larger than " + std::to_string(kMaxBytes) +
                        " bytes; the lines after that are not read");
    }
    LangTable table;
    std::map<std::string, size_t, std::less<>> firstLine;
    size_t number = 0;
    for (std::string_view line : Split(text, '\n')) {
        // Counted before any line is skipped, so the logged numbers match those in an editor.
        ++number;
        const std::string at = where + " line " + std::to_string(number) + ": ";
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            eng::Log::Error(at + "ends in a carriage return before its line feed; read without it");
        }
        // Comes after the carriage return is removed, so a line holding nothing else counts as
        // empty too.
        if (line.empty()) continue;
        const std::vector<std::string_view> fields = Split(line, '=');
        if (fields.size() < 3) {
            eng::Log::Error(at + "fewer than three fields (key=中文=English), skipped: " + Excerpt(line));
            continue;
        }
        const std::string key(fields[0]);
        if (key.empty()) {
            eng::Log::Error(at + "no key, skipped: " + Excerpt(line));
            continue;
        }
        if (fields.size() > 3)
            eng::Log::Error(
                at + "more than three fields; what follows the third '=' is dropped: " + Excerpt(line));
        if (const auto seen = firstLine.find(key); seen != firstLine.end()) {
            eng::Log::Error(at + "the key \"" + Excerpt(key) + "\" was used on line " +
                            std::to_string(seen->second) + "; this line is skipped");
            continue;
        }
        // Recorded only once the line has passed the checks, so a faulty line does not block a
        // later good one with the same key.
        firstLine.emplace(key, number);
        table.zh.emplace(key, Unescape(fields[1]));
        table.en.emplace(key, Unescape(fields[2]));
    }
    return table;
}
