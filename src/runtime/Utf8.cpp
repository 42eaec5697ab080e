#include "runtime/Utf8.h"

#include <glib.h>

#include <cstdint>
#include <cstring>

namespace rt::utf8 {

namespace {

// The letter at pos and whether it is valid; a broken byte is U+FFFD.
bool Decode(std::string_view text, size_t& pos, char32_t& letter) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // GLib reads NUL as the end of a sequence, so ASCII is taken here.
    if (lead < 0x80) {
        ++pos;
        letter = lead;
        return true;
    }
    const gunichar c = g_utf8_get_char_validated(text.data() + pos, static_cast<gssize>(text.size() - pos));
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
        ++pos;
        letter = kReplacement;
        return false;
    }
    pos += static_cast<size_t>(g_unichar_to_utf8(c, nullptr));
    letter = static_cast<char32_t>(c);
    return true;
}

}  // namespace

char32_t Next(std::string_view text, size_t& pos) {
    char32_t letter = 0;
    Decode(text, pos, letter);
    return letter;
}

size_t LetterBytes(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    size_t next = pos;
    Next(text, next);
    return next - pos;
}

size_t Length(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
    return n;
}

std::string_view Prefix(std::string_view text, size_t letters) {
    size_t pos = 0;
    for (size_t n = 0; n < letters && pos < text.size(); ++n) Next(text, pos);
    return text.substr(0, pos);
}

bool IsValid(std::string_view text) {
    char32_t letter = 0;
    for (size_t pos = 0; pos < text.size();) {
        // Plain ASCII, most of any text, needs no decoding: eight bytes at a
        // time while none has its high bit set.
        if (pos + 8 <= text.size()) {
            uint64_t eight = 0;
            std::memcpy(&eight, text.data() + pos, 8);
            if ((eight & 0x8080808080808080ULL) == 0) {
                pos += 8;
                continue;
            }
        }
        if (!Decode(text, pos, letter)) return false;
    }
    return true;
}

void Append(std::string& out, char32_t letter) {
    if (!g_unichar_validate(static_cast<gunichar>(letter))) letter = kReplacement;
    char buf[6];
    const gint n = g_unichar_to_utf8(static_cast<gunichar>(letter), buf);
    out.append(buf, static_cast<size_t>(n));
}

}  // namespace rt::utf8
