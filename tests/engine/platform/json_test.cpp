// The game's JSON: the exact text its files are written in, the strict reading of them (kinds
// of numbers, escapes, UTF-8, errors with their place), the nesting limit, and the value rules
// the readers and writers lean on.
#include "engine/platform/records/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::Json;
using engine::JsonParseError;

TEST(JsonTest, WritesNumbersAndTextsAsTheFilesHaveThem) {
    struct Case {
        Json value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {Json(), "null"},
        {Json(true), "true"},
        {Json(false), "false"},
        {Json(0), "0"},
        {Json(-17), "-17"},
        {Json(std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {Json(std::numeric_limits<unsigned long long>::max()), "18446744073709551615"},
        // Numbers with a fraction: the shortest text that reads back, always with a point or
        // an exponent; plain from 1e-4 to below 1e15.
        {Json(1.0), "1.0"},
        {Json(0.0), "0.0"},
        {Json(-0.0), "-0.0"},
        {Json(100.0), "100.0"},
        {Json(-2.5), "-2.5"},
        {Json(0.1), "0.1"},
        {Json(1e-4), "0.0001"},
        {Json(0.00012345), "0.00012345"},
        {Json(1e-5), "1e-05"},
        {Json(3e-10), "3e-10"},
        {Json(123456789012345.0), "123456789012345.0"},
        {Json(1e15), "1e+15"},
        {Json(1234567890123456.0), "1.234567890123456e+15"},
        {Json(1e16), "1e+16"},
        {Json(1.5e300), "1.5e+300"},
        {Json(1.7976931348623157e308), "1.7976931348623157e+308"},
        {Json(2.5e-308), "2.5e-308"},
        {Json(5e-324), "5e-324"},
        // A float is written as the double it is.
        {Json(0.1f), "0.10000000149011612"},
        // Exactly halfway between two shortest texts: the one farther from zero.
        {Json(234.854400634765625), "234.85440063476563"},
        {Json(-9.8261871337890625), "-9.826187133789063"},
        {Json(std::nan("")), "null"},
        {Json(inf), "null"},
        {Json(-inf), "null"},
        {Json(""), R"("")"},
        {Json("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f"), R"("q\"b\\s/\b\f\n\r\t\u0001\u001f)"
                                                 "\x7f\""},
        {Json("\xc3\xa9 \xf0\x9f\x98\x80"), "\"\xc3\xa9 \xf0\x9f\x98\x80\""},
        // Bytes that are not UTF-8 (a lone continuation, a cut sequence, a surrogate's
        // encoding) are written as U+FFFD, each one, and the rest is kept.
        {Json("a\x80z"), "\"a\xef\xbf\xbdz\""},
        {Json("\xe2\x82"), "\"\xef\xbf\xbd\xef\xbf\xbd\""},
        {Json("\xed\xa0\x80!"), "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd!\""},
        {Json(std::string("a\0b", 3)), R"("a\u0000b")"},
        {Json::array(), "[]"},
        {Json::object(), "{}"},
        {Json{1, "x", nullptr}, R"([1,"x",null])"},
        {Json{{"b", 1}, {"a", Json::array({2.5, false})}}, R"({"b":1,"a":[2.5,false]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.dump(), c.text);
    }
}

// Significant digits of a written number ("1.25e-05" has 3).
int SignificantDigits(const std::string& text) {
    std::string digits;
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9') digits += c;
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return static_cast<int>(digits.size());
}

// Every power of two, the doubles where the spacing changes (those below are twice as close as
// those above, so the nearest shorter decimal may miss while its neighbour reads back): each is
// written with the fewest digits that read back.
TEST(JsonTest, WritesEveryPowerOfTwoInItsShortestText) {
    for (int e = -1074; e <= 1023; ++e) {
        const double value = std::ldexp(1.0, e);
        const std::string text = Json(value).dump();
        SCOPED_TRACE(text);
        ASSERT_EQ(Json::parse(text).get<double>(), value);
        const int digits = SignificantDigits(text);
        if (digits <= 1) continue;
        // No decimal of one digit fewer reads back: not the nearest, nor either neighbour.
        char shorter[64];
        std::snprintf(shorter, sizeof shorter, "%.*e", digits - 2, value);
        std::string mantissa;
        for (const char* c = shorter; *c != 'e'; ++c)
            if (*c != '.') mantissa += *c;
        const long long nearest = std::stoll(mantissa);
        const int exponent = std::atoi(std::strchr(shorter, 'e') + 1) - (digits - 2);
        for (long long candidate : {nearest - 1, nearest, nearest + 1}) {
            const std::string again = std::to_string(candidate) + "e" + std::to_string(exponent);
            EXPECT_NE(std::strtod(again.c_str(), nullptr), value) << again << " is shorter";
        }
    }
}

TEST(JsonTest, IndentedTextPutsEachEntryOnItsOwnLine) {
    const Json value = Json::parse(
        R"({"b": [1, 2, {"x": []}], "a": {}, "c": {"d": null, "e": [true, false]}, "f": "t"})");
    EXPECT_EQ(value.dump(),
              R"({"b":[1,2,{"x":[]}],"a":{},"c":{"d":null,"e":[true,false]},"f":"t"})");
    EXPECT_EQ(value.dump(2), R"({
  "b": [
    1,
    2,
    {
      "x": []
    }
  ],
  "a": {},
  "c": {
    "d": null,
    "e": [
      true,
      false
    ]
  },
  "f": "t"
})");
    EXPECT_EQ(value.dump(0).substr(0, 12), "{\n\"b\": [\n1,\n");
    EXPECT_EQ(Json::parse("[[]]").dump(4), "[\n    []\n]");
    // What dump(2) wrote, read and written again, is the same text.
    EXPECT_EQ(Json::parse(value.dump(2)).dump(2), value.dump(2));
}

TEST(JsonTest, ReadsEachKindOfNumberAsWritten) {
    struct Case {
        const char* text;
        Json::Type type;
        const char* written;
    };
    using T = Json::Type;
    const Case cases[] = {
        {"0", T::Unsigned, "0"},
        {"-0", T::Integer, "0"},
        {"42", T::Unsigned, "42"},
        {"-42", T::Integer, "-42"},
        {"18446744073709551615", T::Unsigned, "18446744073709551615"},
        {"-9223372036854775808", T::Integer, "-9223372036854775808"},
        // Past 64 bits a whole number reads as a double.
        {"18446744073709551616", T::Float, "1.8446744073709552e+19"},
        {"-9223372036854775809", T::Float, "-9.223372036854776e+18"},
        {"1.0", T::Float, "1.0"},
        {"1e2", T::Float, "100.0"},
        {"1E+2", T::Float, "100.0"},
        {"-2.5e-3", T::Float, "-0.0025"},
        {"0.1", T::Float, "0.1"},
        {"1e-400", T::Float, "0.0"},  // below the smallest double: zero
        {"2.2250738585072011e-308", T::Float, "2.225073858507201e-308"},
        {"  \t\r\n7 \n", T::Unsigned, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Json value = Json::parse(c.text);
        EXPECT_EQ(value.type(), c.type);
        EXPECT_EQ(value.dump(), c.written);
    }
}

TEST(JsonTest, ReadsTextsWithEveryEscapeAndUtf8) {
    struct Case {
        const char* text;
        std::string value;
    };
    const Case cases[] = {
        {R"("")", ""},
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u0041\u00e9\u20AC")", "A\xc3\xa9\xe2\x82\xac"},
        {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},
        {R"("\u0000")", std::string(1, '\0')},
        {"\"\xc3\xa9\xf0\x9f\x98\x80\x7f\"", "\xc3\xa9\xf0\x9f\x98\x80\x7f"},
        {"\xef\xbb\xbf\"bom\"", "bom"},  // a byte order mark at the start is passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Json::parse(c.text).get_string(), c.value);
    }
}

TEST(JsonTest, RefusesWhatIsNotStrictJsonAndSaysWhere) {
    struct Case {
        const char* text;
        size_t line, column;
        const char* problem;  // part of it
    };
    const Case cases[] = {
        {"", 1, 1, "ends where a value should be"},
        {"   ", 1, 4, "ends where a value should be"},
        {"{\"a\": 1} x", 1, 10, "more text after the value"},
        {"[1]]", 1, 4, "more text after the value"},
        {"{\n  \"a\" 1\n}", 2, 7, "expected ':'"},
        {"{\"a\": 1,}", 1, 9, "expected a key"},
        {"[1,]", 1, 4, "expected a value"},
        {"[1 2]", 1, 4, "expected ',' or ']'"},
        {"{\"a\": 1 \"b\": 2}", 1, 9, "expected ',' or '}'"},
        {"{'a': 1}", 1, 2, "expected a key"},
        {"[1", 1, 3, "ends inside a list"},
        {"{\"a\": 1", 1, 8, "ends inside an object"},
        {"[1,", 1, 4, "ends where a value should be"},
        {"\"abc", 1, 1, "without its closing quote"},
        {"\"a\tb\"", 1, 3, "control character"},
        {"\"a\nb\"", 1, 3, "control character"},
        {R"("\x")", 1, 2, "unknown escape \\x"},
        {R"("\u12")", 1, 4, "four hex digits"},
        {R"("\u12G4")", 1, 4, "four hex digits"},
        {R"("\ud83d")", 1, 2, "first surrogate without its second"},
        {R"("\ud83d\u0041")", 1, 2, "first surrogate without its second"},
        {R"("\ude00")", 1, 2, "second surrogate without its first"},
        {"\"\x80\"", 1, 2, "not UTF-8"},
        {"\"\xc3\"", 1, 2, "not UTF-8"},
        {"\"\xc0\xaf\"", 1, 2, "not UTF-8"},          // overlong
        {"\"\xed\xa0\x80\"", 1, 2, "not UTF-8"},      // a surrogate
        {"\"\xf4\x90\x80\x80\"", 1, 2, "not UTF-8"},  // past U+10FFFF
        {"01", 1, 2, "more text after the value"},
        {"1.", 1, 3, "digit after the decimal point"},
        {".5", 1, 1, "expected a value"},
        {"-", 1, 2, "expected a digit"},
        {"1e", 1, 3, "digit in the exponent"},
        {"+1", 1, 1, "expected a value"},
        {"1e400", 1, 1, "too large"},
        {"-1e400", 1, 1, "too large"},
        {"NaN", 1, 1, "expected a value"},
        {"nul", 1, 1, "expected a value"},
        {"truex", 1, 5, "more text after the value"},
        {"[1] // note", 1, 5, "more text after the value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonParseError error;
        EXPECT_FALSE(Json::try_parse(c.text, &error).has_value());
        EXPECT_EQ(error.kind, JsonParseError::Kind::Syntax);
        EXPECT_EQ(error.line, c.line) << error.message();
        EXPECT_EQ(error.column, c.column) << error.message();
        EXPECT_NE(error.problem.find(c.problem), std::string::npos) << error.message();
    }
    try {
        Json::parse("{\n  \"a\" 1\n}");
        ADD_FAILURE() << "accepted";
    } catch (const engine::JsonError& e) {
        EXPECT_STREQ(e.what(), "not JSON: line 2, column 7: expected ':' after a key");
    }
}

TEST(JsonTest, NestingPastTheLimitIsRefusedWithoutExhaustingTheStack) {
    auto nested = [](int depth, const char* open, const char* close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += "1";
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    EXPECT_TRUE(Json::try_parse(nested(Json::kMaxDepth, "[", "]")).has_value());
    EXPECT_TRUE(Json::try_parse(nested(Json::kMaxDepth, "{\"k\":", "}")).has_value());
    for (const std::string& text :
         {nested(Json::kMaxDepth + 1, "[", "]"), nested(Json::kMaxDepth + 1, "{\"k\":", "}"),
          std::string(100000, '['), nested(100000, "[", "]")}) {
        JsonParseError error;
        EXPECT_FALSE(Json::try_parse(text, &error).has_value());
        EXPECT_EQ(error.kind, JsonParseError::Kind::TooDeep) << error.message();
        EXPECT_EQ(error.column, static_cast<size_t>(text[0] == '[' ? Json::kMaxDepth + 1
                                                                   : Json::kMaxDepth * 5 + 1));
    }
    // A caller's own limit: containers of three levels, but not four.
    EXPECT_TRUE(Json::try_parse(R"({"a": [{"b": 1}]})", nullptr, 3).has_value());
    JsonParseError error;
    EXPECT_FALSE(Json::try_parse(R"({"a": [{"b": []}]})", &error, 3).has_value());
    EXPECT_EQ(error.message(), "line 1, column 14: nested deeper than 3 levels");
}

TEST(JsonTest, EveryDoubleReadsBackFromItsText) {
    std::mt19937_64 random(23);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        const std::string text = Json(value).dump();
        const Json back = Json::parse(text);
        ASSERT_TRUE(back.is_number_float()) << text;
        ASSERT_EQ(back.get<double>(), value) << text;
        ASSERT_EQ(std::signbit(back.get<double>()), std::signbit(value)) << text;
    }
}

TEST(JsonTest, ObjectsKeepTheirOrderAndARepeatedKeyItsLastValue) {
    Json value = Json::parse(R"({"z": 1, "a": 2, "z": 3, "m": {"k": 1, "k": 2}})");
    EXPECT_EQ(value.dump(), R"({"z":3,"a":2,"m":{"k":2}})");
    // The same with more members than a short object has.
    std::string many = "{";
    for (int i = 0; i < 40; ++i)
        many += "\"k" + std::to_string(i % 20) + "\": " + std::to_string(i) + ",";
    many.back() = '}';
    const Json big = Json::parse(many);
    ASSERT_EQ(big.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(big.items()[static_cast<size_t>(i)].first, "k" + std::to_string(i));
        EXPECT_EQ(big.items()[static_cast<size_t>(i)].second, i + 20);
    }

    // Setting: a new key goes last, a known one keeps its place.
    value["b"] = "new";
    value["z"] = nullptr;
    EXPECT_EQ(value.dump(), R"({"z":null,"a":2,"m":{"k":2},"b":"new"})");
    EXPECT_EQ(value.erase("a"), 1u);
    EXPECT_EQ(value.erase("a"), 0u);
    EXPECT_EQ(value.dump(), R"({"z":null,"m":{"k":2},"b":"new"})");
}

TEST(JsonTest, ValuesBehaveAsTheReadersAndWritersExpect) {
    // Lists of [key, value] pairs make an object; anything else a list.
    EXPECT_TRUE((Json{{"a", 1}, {"b", 2}}).is_object());
    EXPECT_TRUE((Json{{"a", 1}, {2, 2}}).is_array());
    EXPECT_TRUE((Json{"a", 1}).is_array());
    EXPECT_EQ(Json::array({{}, {}}).dump(), "[null,null]");

    // Null grows into what it is used as; const reads of what is not there give null.
    Json grown;
    grown["list"][2] = 5;
    grown["list"].push_back("x");
    EXPECT_EQ(grown.dump(), R"({"list":[null,null,5,"x"]})");
    const Json& fixed = grown;
    EXPECT_TRUE(fixed["missing"].is_null());
    EXPECT_TRUE(fixed["list"][10].is_null());
    EXPECT_EQ(fixed.find("missing"), nullptr);
    EXPECT_EQ(fixed.size(), 1u);
    EXPECT_FALSE(fixed.contains("list2"));

    // Numbers compare by value whatever their kind; objects whatever their order.
    EXPECT_EQ(Json::parse("1"), Json(1));
    EXPECT_EQ(Json::parse("1.0"), Json(1));
    EXPECT_NE(Json::parse("-1"), Json(std::numeric_limits<unsigned long long>::max()));
    EXPECT_EQ(Json::parse(R"({"a": 1, "b": [2]})"), Json::parse(R"({"b": [2], "a": 1})"));
    EXPECT_NE(Json::parse(R"({"a": 1})"), Json::parse(R"({"a": 1, "b": 2})"));
    EXPECT_NE(Json("1"), Json(1));

    // Numbers as other types: cut and saturated, never undefined.
    EXPECT_EQ(Json::parse("1.9").get<int>(), 1);
    EXPECT_EQ(Json::parse("1e300").get<long long>(), std::numeric_limits<long long>::max());
    EXPECT_EQ(Json::parse("18446744073709551615").get<long long>(),
              std::numeric_limits<long long>::max());
    EXPECT_EQ(Json::parse("-5").get<unsigned long long>(), 0u);
    EXPECT_EQ(Json::parse("3000000000").get<int>(), std::numeric_limits<int>::max());
    EXPECT_EQ(Json::parse("7").get<double>(), 7.0);

    // Using a value as another kind is an error, not a crash.
    const Json text("t");
    EXPECT_THROW(text.get<double>(), engine::JsonError);
    EXPECT_THROW(Json(1).get_string(), engine::JsonError);
    EXPECT_THROW(Json(1).get<bool>(), engine::JsonError);
    EXPECT_THROW(fixed.at("missing"), engine::JsonError);
    EXPECT_THROW(fixed["list"].at(4), engine::JsonError);
    EXPECT_THROW(Json(1)["key"] = 2, engine::JsonError);
    EXPECT_THROW(Json("s").push_back(1), engine::JsonError);

    // Copies are deep; a moved-from value is null.
    Json original = Json::parse(R"({"a": [1, {"b": "c"}]})");
    Json copy = original;
    copy["a"][1]["b"] = "changed";
    EXPECT_EQ(original.dump(), R"({"a":[1,{"b":"c"}]})");
    Json moved = std::move(copy);
    EXPECT_TRUE(copy.is_null());  // NOLINT(bugprone-use-after-move): what a move leaves
    EXPECT_EQ(moved["a"][1]["b"].get_string(), "changed");
}

}  // namespace
