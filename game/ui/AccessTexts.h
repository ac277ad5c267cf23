#pragma once

#include <string>
#include <string_view>

// The accessibility section's labels in both languages, by key, until the interface's string table
// carries them. English when the stored language is "en".
namespace AccessTexts {

bool English();
// The label for a key (an option's store key, a value name such as "on", or "Title", "Open", "Back");
// the key itself when there is none.
std::string Get(std::string_view key, bool english);
inline std::string Get(std::string_view key) {
    return Get(key, English());
}

}  // namespace AccessTexts
