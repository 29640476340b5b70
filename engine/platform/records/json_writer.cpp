// The JSON writer. Its text is the one the game's files have always had: "key": value with a
// space when indented, none when compact; "[]" and "{}" for empty containers; numbers with a
// fraction in their shortest form that reads back the same, always with a point or an exponent
// ("1.0", "0.0001", "1e-05", "1e+16").
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/platform/records/decimal_text.h"
#include "engine/platform/records/json_text.h"

namespace engine {

namespace {

// Decimal digits (no trailing zeros) and the power of ten of the first one: 1.25e-3 is
// {"125", -3}.
struct DecimalDigits {
    char digits[48];
    int count = 0;
    int exponent = 0;
};

DecimalDigits DigitsOf(const char* text) {  // "d.ddddde±XX" (or "de±XX")
    DecimalDigits d;
    const char* c = text;
    for (; *c != 'e'; ++c)
        if (*c != '.' && d.count < static_cast<int>(sizeof d.digits)) d.digits[d.count++] = *c;
    ++c;  // past the 'e': a sign, then digits
    const bool negative = *c == '-';
    if (*c == '-' || *c == '+') ++c;
    for (; *c >= '0' && *c <= '9'; ++c) d.exponent = d.exponent * 10 + (*c - '0');
    if (negative) d.exponent = -d.exponent;
    return d;
}

// `value` in scientific form with `decimals` digits after the point, correctly rounded.
void Scientific(char (&text)[64], double value, int decimals) {
    ScientificText(value, decimals, text);
}

// False when `value` cannot lie halfway at `precision` digits, which needs its exact decimal to
// end at digit precision + 1. With value = m·2^k, m odd and k < 0, that decimal has the digits
// of m·5^-k (the last one odd, so never a trailing zero): about log10(m) + 0.699·(-k) of them.
// Most doubles (every float among them) have far more, and skip the exact look.
bool MayTie(double value, int precision) {
    int k = 0;
    uint64_t m = static_cast<uint64_t>(std::ldexp(std::frexp(value, &k), 64));
    k -= 64;
    if (m == 0) return false;
    const int zeros = __builtin_ctzll(m);
    m >>= zeros;
    k += zeros;
    if (k >= 0) return true;
    // log10(m) is at least (bits - 1)·log10(2): never more digits than there are.
    const int bits = 64 - __builtin_clzll(m);
    const double digits = 0.30102999566398120 * (bits - 1) + 0.69897000433601886 * -k;
    return digits < precision + 2;  // a digit to spare for the estimate
}

// `value` rounded to `precision` digits away from zero when it lies exactly halfway between
// two such decimals (a shortest rounding takes the even one) and that reads back: the game's
// files were written so. Ties need 16 or more digits: at 15, only one neighbour can read back.
std::optional<DecimalDigits> AwayOnTie(double value, int precision) {
    if (!MayTie(value, precision)) return std::nullopt;
    char text[64];
    // Cheap first: a tie has a 5 right after the kept digits.
    Scientific(text, value, precision);
    if (DigitsOf(text).digits[precision] != '5') return std::nullopt;
    Scientific(text, value, 40);
    DecimalDigits d = DigitsOf(text);
    const bool halfway =
        d.digits[precision] == '5' &&
        std::all_of(d.digits + precision + 1, d.digits + d.count, [](char c) { return c == '0'; });
    if (!halfway) return std::nullopt;
    d.count = precision;
    int i = precision - 1;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {  // 99...95 goes up to 100...0
        d.digits[0] = '1';
        ++d.exponent;
    }
    char* at = text;
    *at++ = d.digits[0];
    *at++ = '.';
    at = std::copy_n(d.digits + 1, precision - 1, at);
    *at++ = 'e';
    *std::to_chars(at, text + sizeof text - 1, d.exponent).ptr = '\0';
    if (ParseDecimal(text) != value) return std::nullopt;
    return d;
}

// The fewest significant digits that read back as `value` (positive and finite): the library's
// shortest round trip, with a tie taken away from zero as above.
DecimalDigits ShortestDecimal(double value) {
    char text[64];
    ShortestScientificText(value, text);
    DecimalDigits d = DigitsOf(text);
    if (d.count >= 16)
        if (std::optional<DecimalDigits> away = AwayOnTie(value, d.count)) return *away;
    return d;
}

void AppendDouble(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (std::signbit(value)) {
        out += '-';
        value = -value;
    }
    if (value == 0) {
        out += "0.0";
        return;
    }
    const DecimalDigits d = ShortestDecimal(value);
    const std::string_view digits(d.digits, static_cast<size_t>(d.count));
    // `point`: where the decimal point goes, counted in digits from the first one.
    const int count = d.count, point = d.exponent + 1;
    constexpr int kPlainFrom = -4, kPlainTo = 15;  // past these, an exponent
    if (count <= point && point <= kPlainTo) {
        out += digits;
        out.append(static_cast<size_t>(point - count), '0');
        out += ".0";
    } else if (0 < point && point <= kPlainTo) {
        out += digits.substr(0, static_cast<size_t>(point));
        out += '.';
        out += digits.substr(static_cast<size_t>(point));
    } else if (kPlainFrom < point && point <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-point), '0');
        out += digits;
    } else {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out += digits.substr(1);
        }
        const int exponent = point - 1;
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    }
}

template <class Whole>
void AppendWhole(Whole value, std::string& out) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// Quoted, with the escapes JSON needs and the short ones where there are; other text as it
// is, a byte that is not UTF-8 as U+FFFD (a value is never lost for one bad byte).
void AppendQuoted(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

class JsonWriter {
  public:
    JsonWriter(int indent, std::string& out) : indent_(indent), out_(out) {}

    void Value(const Json& v, int level) {
        switch (v.type()) {
            case Json::Type::Null:
                out_ += "null";
                break;
            case Json::Type::Boolean:
                out_ += v.get<bool>() ? "true" : "false";
                break;
            case Json::Type::Integer:
                AppendWhole(v.get<long long>(), out_);
                break;
            case Json::Type::Unsigned:
                AppendWhole(v.get<unsigned long long>(), out_);
                break;
            case Json::Type::Float:
                AppendDouble(v.get<double>(), out_);
                break;
            case Json::Type::String:
                AppendQuoted(v.get_string(), out_);
                break;
            case Json::Type::Array:
                List(v, level);
                break;
            case Json::Type::Object:
                Members(v, level);
                break;
        }
    }

  private:
    // A new line indented to `level` (nothing when compact).
    void Break(int level) {
        if (indent_ < 0) return;
        out_ += '\n';
        out_.append(static_cast<size_t>(indent_) * static_cast<size_t>(level), ' ');
    }

    // `open`, the entries one to a line (each written by `write`), `close`; or the two marks
    // alone for no entries.
    template <class Entries, class WriteEntry>
    void Container(const Entries& entries, char open, char close, int level, WriteEntry write) {
        out_ += open;
        bool first = true;
        for (const auto& entry : entries) {
            if (!first) out_ += ',';
            first = false;
            Break(level + 1);
            write(entry);
        }
        if (!first) Break(level);
        out_ += close;
    }

    void List(const Json& v, int level) {
        Container(v, '[', ']', level, [&](const Json& entry) { Value(entry, level + 1); });
    }

    void Members(const Json& v, int level) {
        Container(v.items(), '{', '}', level, [&](const Json::Member& member) {
            AppendQuoted(member.first, out_);
            out_ += indent_ < 0 ? ":" : ": ";
            Value(member.second, level + 1);
        });
    }

    int indent_;
    std::string& out_;
};

}  // namespace

void WriteJsonText(const Json& value, int indent, std::string& out) {
    JsonWriter(indent, out).Value(value, 0);
}

}  // namespace engine
