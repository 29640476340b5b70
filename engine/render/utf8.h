// UTF-8 decoding for text layout. Malformed bytes never stop a string: each bad byte reads
// as U+FFFD and decoding goes on with the next byte.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr uint32_t kReplacementCharacter = 0xFFFD;

// The code point starting at `pos`, which moves past it. Requires pos < text.size().
inline uint32_t NextCodepoint(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = (lead & 0xE0) == 0xC0   ? 2
                 : (lead & 0xF0) == 0xE0 ? 3
                 : (lead & 0xF8) == 0xF0 ? 4
                                         : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    uint32_t cp = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        uint8_t next = byte(pos + k);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += length;
    return cp;
}

}  // namespace engine
