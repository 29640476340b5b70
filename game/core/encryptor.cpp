/*
 * Turns bytes into Base64 text and back. Encoding accepts any bytes, while decoding strips white
 * space, rebuilds the bytes group by group and then refuses a result that holds a NUL or is not
 * UTF-8. Every refusal returns empty text, so a caller cannot tell it from the decoding of an
 * empty input.
 */
#include "game/core/encryptor.h"

#include <cstdint>

namespace game {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The symbol's place in kAlphabet, 0 to 63, or -1 for any other character, '=' included.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        int extra;
        uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07;
        } else {
            return false;
        }
        // The sequence's last byte sits at i + extra, which must be a valid index: a three-byte
        // lead at 0 in a two-byte text gives 2 >= 2 and is refused.
        if (i + extra >= bytes.size()) return false;  // truncated sequence
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by extra, the smallest code point that needs that many continuation bytes. C0 80
        // decodes to 0, below 0x80, and is refused as overlong.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::string Encryptor::EncryptBase64(std::string_view value) {
    std::string out;
    out.reserve((value.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for texts shorter than two bytes.
    for (; i + 2 < value.size(); i += 3) {
        // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended over its
        // neighbours' bits.
        uint32_t n = static_cast<unsigned char>(value[i]) << 16 |
                     static_cast<unsigned char>(value[i + 1]) << 8 |
                     static_cast<unsigned char>(value[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = value.size() - i;
    // One or two bytes are left, and the missing ones count as zero bits: "M" gives "TQ==" and
    // "Ma" gives "TWE=".
    if (rest > 0) {
        uint32_t n = static_cast<unsigned char>(value[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(value[i + 1]) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Encryptor::DecryptBase64(std::string_view value) {
    std::string symbols;
    symbols.reserve(value.size());
    for (char c : value)
        if (!IsSpace(c)) symbols += c;
    // Checked after white space is gone. It also keeps the four reads per group below within
    // bounds.
    if (symbols.size() % 4 != 0) return {};

    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    for (size_t i = 0; i < symbols.size(); i += 4) {
        bool last = i + 4 == symbols.size();
        int pad = 0;
        // Padding counts only at the end of the last group. Any other '=' goes to SextetOf, which
        // returns -1 and fails the whole text, as in "TQ=A".
        if (last && symbols[i + 3] == '=') pad = symbols[i + 2] == '=' ? 2 : 1;
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            int s = k < 4 - pad ? SextetOf(symbols[i + k]) : 0;
            if (s < 0) return {};  // outside the alphabet, or '=' where it does not belong
            n = n << 6 | static_cast<uint32_t>(s);
        }
        // The padded positions were filled with zero bits, so a group yields 3 - pad bytes: "TQ=="
        // has pad 2 and gives only "M".
        out += static_cast<char>(n >> 16 & 0xFF);
        if (pad < 2) out += static_cast<char>(n >> 8 & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    // A NUL byte would end the JSON reader's input early and leave the rest unread; no text the
    // game writes holds one.
    if (out.find('\0') != std::string::npos) return {};
    return IsUtf8(out) ? out : std::string();
}

}  // namespace game
