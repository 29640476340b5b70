// The strict JSON reader: one pass over the text, recursing once per container, never deeper
// than the caller's limit.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "engine/platform/records/decimal_text.h"
#include "engine/platform/records/json_text.h"

namespace engine {

// Gives the byte length, 1 to 4, of the UTF-8 sequence that starts at `at`, or 0 when it is
// malformed or cut short. `at` must lie inside the text, because the lead byte is read without a
// check.
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    // The second byte's range depends on the first (RFC 3629); the others are 80..BF.
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 could only start overlong forms of ASCII, and 80..BF are continuation bytes, so as
    // lead bytes they all end at the `return 0` below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 90 80 80 is U+10000, the first code that needs four bytes; a smaller second byte
        // would be an overlong form.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // This must come before the loop, which indexes up to `at + length - 1`. Comparing the
    // remaining size avoids an overflow in `at + length`.
    if (text.size() - at < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

namespace {

// Splits the code into groups of six bits from the low end, with the lead byte taking what is
// left. U+20AC takes the three-byte branch and becomes E2 82 AC. The caller must keep surrogates
// and codes past 10FFFF out, since nothing is checked here; Escape does so.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A key given twice keeps its first place and its last value, so reading a file is the same
// as setting its members one after the other.
void KeepLastOfEachKey(Json::Object& members) {
    const size_t n = members.size();
    if (n < 2) return;
    if (n <= 16) {  // the usual object: compared pair by pair, nothing to allocate
        bool repeated = false;
        for (size_t i = 1; i < n && !repeated; ++i)
            for (size_t j = 0; j < i && !repeated; ++j)
                repeated = members[i].first == members[j].first;
        if (!repeated) return;
    }
    // Each member's first place, through a table of places by key (open addressing; `n`
    // marks a free slot), so a file of many keys costs no more than reading them.
    size_t capacity = 32;
    while (capacity < 2 * n) capacity *= 2;
    // The capacity is a power of two, so `& (capacity - 1)` wraps an index, and at least 2 * n, so
    // a probe always meets a free slot and ends. For 17 members it grows from 32 to 64. `n` can
    // mark a free slot because real places run from 0 to n - 1.
    std::vector<size_t> slots(capacity, n);
    std::vector<bool> gone(n, false);
    const std::hash<std::string> hash;
    for (size_t i = 0; i < n; ++i) {
        size_t slot = hash(members[i].first) & (capacity - 1);
        while (slots[slot] != n && members[slots[slot]].first != members[i].first)
            slot = (slot + 1) & (capacity - 1);
        if (slots[slot] == n) {
            slots[slot] = i;
        } else {
            // Only the value moves to the first place; the later member is marked and dropped
            // below. {"a":1,"b":2,"a":3} ends as a = 3, b = 2, in that order.
            members[slots[slot]].second = std::move(members[i].second);
            gone[i] = true;
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (gone[i]) continue;
        // Closes the gaps while keeping the order. Members that have not shifted are skipped,
        // because moving one onto itself could lose its contents.
        if (kept != i) members[kept] = std::move(members[i]);
        ++kept;
    }
    members.resize(kept);
}

// A recursive descent reader around one cursor, `pos_`. A method that reads a piece of the grammar
// starts with the cursor on its first character and, on success, leaves it just past the last. On
// failure it returns false with `error_` filled in, and callers pass that false straight up, so
// the first error found is the one reported. The text is only viewed, so it must outlive the
// reader.
class JsonReader {
  public:
    JsonReader(std::string_view text, int max_depth) : text_(text), max_depth_(max_depth) {}

    bool Document(Json& out) {
        // A UTF-8 byte order mark is skipped at the very start only; anywhere else outside a
        // quoted text those bytes are refused as an unexpected character.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Only white space may follow the value, so `{} {}` is refused at its second brace.
        return AtEnd() || Fail(pos_, "more text after the value");
    }

    const JsonParseError& error() const { return error_; }

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    void SkipSpace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }

    bool Fail(size_t at, std::string problem,
              JsonParseError::Kind kind = JsonParseError::Kind::Syntax) {
        const std::string_view before = text_.substr(0, std::min(at, text_.size()));
        error_.kind = kind;
        error_.line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
        const size_t lineStart = before.rfind('\n');
        error_.column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
        error_.problem = std::move(problem);
        return false;
    }

    // `depth`: how many containers hold the value.
    bool Value(Json& out, int depth) {
        if (AtEnd()) return Fail(pos_, "the text ends where a value should be");
        switch (text_[pos_]) {
            case '[':
                // The new container counts itself, so the outermost one has depth 1. With a limit
                // of 1, `[1]` is read and `[[1]]` is refused.
                return List(out, depth + 1);
            case '{':
                return Members(out, depth + 1);
            case '"': {
                std::string text;
                if (!Text(text)) return false;
                out = Json(std::move(text));
                return true;
            }
            case 't':
                return Word("true", Json(true), out);
            case 'f':
                return Word("false", Json(false), out);
            case 'n':
                return Word("null", Json(), out);
            default:
                if (At('-') || IsDigit(text_[pos_])) return Number(out);
                return Fail(pos_, "expected a value");
        }
    }

    bool Word(std::string_view word, Json value, Json& out) {
        // Only the word's own length is compared. `truex` passes here, and the x is then refused
        // by whatever reads on after the value.
        if (text_.substr(pos_, word.size()) != word) return Fail(pos_, "expected a value");
        pos_ += word.size();
        out = std::move(value);
        return true;
    }

    bool TooDeep() {
        return Fail(pos_, "nested deeper than " + std::to_string(max_depth_) + " levels",
                    JsonParseError::Kind::TooDeep);
    }

    // A list's or an object's entries, from its opening mark to `close`, each read by
    // `entry`; `what` names the container in errors.
    template <class ReadEntry>
    bool Entries(char close, const char* what, ReadEntry entry) {
        // The cursor stands on the opening mark, which the caller has already recognised, so it is
        // stepped over unchecked.
        ++pos_;
        SkipSpace();
        if (At(close)) {
            ++pos_;
            return true;
        }
        // The closing mark is looked for only before the first entry and after a complete one.
        // After a comma the loop goes straight to `entry`, so `[1,]` fails there because `]`
        // cannot start a value.
        for (;;) {
            if (!entry()) return false;
            SkipSpace();
            if (At(close)) {
                ++pos_;
                return true;
            }
            if (AtEnd()) return Fail(pos_, std::string("the text ends inside ") + what);
            if (!At(','))
                return Fail(pos_, std::string("expected ',' or '") + close + "' in " + what);
            ++pos_;
            SkipSpace();
        }
    }

    bool List(Json& out, int depth) {
        // The limit is tested before anything is read or allocated for the container, which bounds
        // the recursion through Value and so the use of the call stack.
        if (depth > max_depth_) return TooDeep();
        Json::Array entries;
        const bool read = Entries(']', "a list", [&] {
            // The entry is added first and read in place, which saves a move. The reference from
            // back() stays valid during the nested call, because that call adds only to containers
            // of its own.
            entries.emplace_back();
            return Value(entries.back(), depth);
        });
        if (!read) return false;
        out = Json(std::move(entries));
        return true;
    }

    bool Members(Json& out, int depth) {
        if (depth > max_depth_) return TooDeep();
        Json::Object members;
        const bool read = Entries('}', "an object", [&] {
            if (!At('"')) return Fail(pos_, "expected a key in double quotes");
            std::string key;
            if (!Text(key)) return false;
            SkipSpace();
            if (!At(':')) return Fail(pos_, "expected ':' after a key");
            ++pos_;
            SkipSpace();
            members.emplace_back(std::move(key), Json());
            return Value(members.back().second, depth);
        });
        if (!read) return false;
        // Repeats are resolved once the whole object is read, while the members are still a plain
        // list that can be edited.
        KeepLastOfEachKey(members);
        out = Json(std::move(members));
        return true;
    }

    // A quoted text from its opening quote; escapes decoded, UTF-8 checked.
    bool Text(std::string& out) {
        // The place of the opening quote is kept so that a missing closing quote is reported where
        // the text began, not at the end of the file.
        const size_t start = pos_++;
        for (;;) {
            // Runs of plain ASCII are found first and appended in one go. The run stops at a
            // quote, a backslash, a control character or a byte of 80 or above, and the code below
            // deals with that one before the next run.
            size_t plain = pos_;
            while (plain < text_.size()) {
                const auto c = static_cast<unsigned char>(text_[plain]);
                if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
                ++plain;
            }
            out.append(text_, pos_, plain - pos_);
            pos_ = plain;
            if (AtEnd()) return Fail(start, "a text without its closing quote");
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (c < 0x20) {
                return Fail(pos_, "a control character in a text (write it as an escape)");
            } else {
                // A multi-byte sequence is copied as it stands once its whole length has been
                // checked, so `out` never receives part of a character.
                const size_t length = Utf8SequenceLength(text_, pos_);
                if (length == 0) return Fail(pos_, "a byte that is not UTF-8 in a text");
                out.append(text_, pos_, length);
                pos_ += length;
            }
        }
    }

    // Reads exactly four digits in either case; 00e9 gives 14 * 16 + 9 = 233. The cursor moves
    // only after all four are good, so an error points at the first of them.
    bool Hex4(unsigned& out) {
        if (text_.size() - pos_ < 4) return Fail(pos_, "expected four hex digits after \\u");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_ + static_cast<size_t>(i)];
            const int digit = IsDigit(c)               ? c - '0'
                              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                       : -1;
            if (digit < 0) return Fail(pos_, "expected four hex digits after \\u");
            out = out * 16 + static_cast<unsigned>(digit);
        }
        pos_ += 4;
        return true;
    }

    bool Escape(std::string& out) {
        // `start` stays on the backslash, so errors raised here directly point at the whole
        // escape. The cursor then passes the backslash and the letter after it, which is where
        // Hex4 expects to begin.
        const size_t start = pos_++;
        if (AtEnd()) return Fail(start, "a text without its closing quote");
        const char e = text_[pos_++];
        switch (e) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return Fail(start, std::string("an unknown escape \\") + e);
        }
        unsigned code = 0;
        if (!Hex4(code)) return false;
        // The halves of a surrogate pair are not characters themselves and have no valid UTF-8
        // form, so a lone half is refused instead of being encoded.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return Fail(start, "a \\u escape of a second surrogate without its first");
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (text_.substr(pos_, 2) != "\\u")
                return Fail(start, "a \\u escape of a first surrogate without its second");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return Fail(start, "a \\u escape of a first surrogate without its second");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; whole numbers stay whole while 64 bits
    // hold them.
    bool Number(Json& out) {
        const size_t start = pos_;
        const bool negative = At('-');
        if (negative) ++pos_;
        auto digits = [&] {
            const size_t from = pos_;
            while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
            return pos_ > from;
        };
        // A leading zero must stand alone. For `01` only the 0 is taken, and the 1 is then refused
        // by the code that reads on after the value.
        if (At('0'))
            ++pos_;
        else if (!digits())
            return Fail(pos_, "expected a digit");
        bool whole = true;
        if (At('.')) {
            ++pos_;
            if (!digits()) return Fail(pos_, "expected a digit after the decimal point");
            whole = false;
        }
        if (At('e') || At('E')) {
            ++pos_;
            if (At('+') || At('-')) ++pos_;
            if (!digits()) return Fail(pos_, "expected a digit in the exponent");
            whole = false;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        // Whole numbers are tried as integers first, since a double is exact for every integer
        // only up to 2^53. Unsigned parsing for those without a minus keeps values up to
        // 18446744073709551615. A number outside 64 bits makes from_chars report an error, and it
        // drops through to the double below.
        if (whole) {
            if (negative) {
                long long value = 0;
                auto [end, ec] = std::from_chars(first, last, value);
                if (ec == std::errc() && end == last) {
                    out = Json(value);
                    return true;
                }
            } else {
                unsigned long long value = 0;
                auto [end, ec] = std::from_chars(first, last, value);
                if (ec == std::errc() && end == last) {
                    out = Json(value);
                    return true;
                }
            }
        }
        // `text_` is a view with no terminator at the number's end, so the characters are copied
        // to get one.
        const std::string token(first, last);  // read up to a terminator
        const double value = ParseDecimal(token.c_str());
        // JSON has no way to write infinity, so such a value could not be saved again.
        if (!std::isfinite(value)) return Fail(start, "a number too large for a double");
        out = Json(value);
        return true;
    }

    std::string_view text_;
    int max_depth_;
    // A byte offset into `text_`, never past its end; the `size() - pos_` subtraction in Hex4
    // relies on that.
    size_t pos_ = 0;
    JsonParseError error_;
};

}  // namespace

// `error` may be null, and it is written only on failure. The value is built in a local, so a
// caller never sees a half-read one.
std::optional<Json> ParseJsonText(std::string_view text, JsonParseError* error, int max_depth) {
    JsonReader reader(text, max_depth);
    Json value;
    if (reader.Document(value)) return value;
    if (error) *error = reader.error();
    return std::nullopt;
}

}  // namespace engine
