#pragma once

#include <string>
#include <string_view>

namespace eng {

// Decodes UTF-8. Broken sequences (stray continuation bytes, overlong forms, surrogates, truncation)
// are skipped; `invalid` is set when there were any.
std::u32string DecodeUtf8(std::string_view text, bool* invalid = nullptr);
// The same into `out`, reusing its storage (a label changed every second allocates nothing).
void DecodeUtf8Into(std::string_view text, std::u32string& out, bool* invalid = nullptr);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace eng
