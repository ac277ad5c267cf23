/*
 * Looks up short interface labels in a fixed table of Chinese and English texts, choosing the
 * language from the stored preference.
 */
#include "game/ui/AccessTexts.h"

#include "engine/data/PrefStore.h"

namespace AccessTexts {

namespace {

struct Entry {
    const char* key;
    const char* zh;
    const char* en;
};

constexpr Entry kEntries[] = {
    {"Title", "无障碍", "Accessibility"},
    {"Open", "无障碍", "Accessibility"},
    {"Back", "返回", "Back"},
    {"TapAssist", "点击辅助", "Tap assist"},
    {"FaceMarks", "牌角标记", "Face marks"},
    {"HighContrast", "高对比度", "High contrast"},
    {"ReducedMotion", "减少动效", "Reduced motion"},
    {"LargerText", "大字体", "Larger text"},
    {"SafeSuits", "色弱友好花色", "Colour-safe suits"},
    {"off", "关", "Off"},
    {"on", "开", "On"},
    {"small", "小", "Small"},
    {"large", "大", "Large"},
};

}  // namespace

bool English() {
    // Any stored value other than exactly "en" selects Chinese.
    return eng::PrefStore::Current().GetString("lang") == "en";
}

std::string Get(std::string_view key, bool english) {
    // A linear search with exact, case-sensitive matching: "off" is found, while "Off" comes back
    // unchanged as its own label.
    for (const Entry& e : kEntries)
        if (key == e.key) return english ? e.en : e.zh;
    return std::string(key);
}

}  // namespace AccessTexts
