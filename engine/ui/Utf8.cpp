/*
 * Converts text between UTF-8 bytes and code points. Decoding takes the sequence length and top
 * bits from the lead byte, adds six bits from each continuation byte, and keeps the value only if
 * it passes the range checks. Encoding picks the length from the value's size and writes the same
 * bit groups back.
 */
#include "engine/ui/Utf8.h"

namespace eng {

std::u32string DecodeUtf8(std::string_view text, bool* invalid) {
    std::u32string out;
    DecodeUtf8Into(text, out, invalid);
    return out;
}

void DecodeUtf8Into(std::string_view text, std::u32string& out, bool* invalid) {
    out.clear();
    // A code point takes at least one byte, so the byte count is enough room and push_back never
    // reallocates.
    out.reserve(text.size());
    bool bad = false;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            bad = true;
            ++i;
            continue;
        }
        // The sequence's last byte must lie inside the text.
        bool ok = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Smallest value allowed for each count of extra bytes: C0 80 decodes to 0, below 0x80,
        // and is rejected.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            bad = true;
            // Skips one byte only, so E2 41 loses E2 but still yields 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    if (invalid) *invalid = bad;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace eng
