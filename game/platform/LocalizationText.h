#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Text;
}

// Keeps its label's text on the table's text for `key` in the language in use; a language change shows
// on the next frame. A text with values in it ("Level {0}") takes them from `args`, which code changes
// through Set. A missing key leaves the label empty; an empty key leaves the label alone.
class LocalizationText : public eng::Component {
public:
    std::string key;
    std::vector<std::string> args;

    // The label's key (and values) from now on, shown at once. Adds the component when the label has
    // none.
    static LocalizationText& Show(eng::Text& label, std::string key, std::vector<std::string> args = {});

    // Builders write a label's key as "@key" where its text would go.
    static constexpr char kKeyMark = '@';
    static bool IsKey(std::string_view text) { return text.size() > 1 && text.front() == kKeyMark; }

    // The label shows texts set by code from now on: its key is cleared and the component leaves it be.
    static void Release(eng::Text& label);

    void Set(std::string newKey, std::vector<std::string> newArgs = {});

    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }
    void Update() override;

private:
    void Apply();
    eng::Text* Label();

    eng::Text* label_ = nullptr;
    std::string shown_;
    uint64_t generation_ = 0;
};
