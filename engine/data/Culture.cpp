/*
 * Keeps the process-wide culture in one function-local static and translates between cultures and
 * their names; CultureFromName compares against CultureName, so the spellings stand in one place.
 */
#include "engine/data/Culture.h"

#include <cctype>

namespace eng {

namespace {

Culture& Current() {
    static Culture culture = Culture::ZhCN;
    return culture;
}

// Only `a` has '_' turned into '-', so the outside text goes first and the canonical name second:
// "zh_cn" matches "zh-CN".
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char ca = a[i] == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
        const char cb = static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
        if (ca != cb) return false;
    }
    return true;
}

}  // namespace

Culture CurrentCulture() {
    return Current();
}
void SetCurrentCulture(Culture culture) {
    Current() = culture;
}

std::optional<Culture> CultureFromName(std::string_view name) {
    for (const Culture c : {Culture::ZhCN, Culture::EnUS}) {
        if (SameName(name, CultureName(c))) return c;
    }
    return std::nullopt;
}

std::string_view CultureName(Culture culture) {
    switch (culture) {
        case Culture::ZhCN:
            return "zh-CN";
        case Culture::EnUS:
            return "en-US";
    }
    return "zh-CN";
}

}  // namespace eng
