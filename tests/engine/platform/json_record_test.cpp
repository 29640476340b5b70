// The record reader: designer files refuse what their field lists do not describe, at any
// depth and naming the full key; the player's records pass unknown keys over.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/platform/records/json.h"
#include "engine/platform/records/json_record.h"

namespace {

// A leaf record, used both as a nested object and as a list entry, so that one set of fields
// yields keys such as inner.range and list[0].count.
struct Inner {
    glm::vec2 range{0.0f, 1.0f};
    int count = 1;
    // The list takes pointers to the members, so it has to stand below their declarations: a
    // static member's initializer sees only what is declared above it.
    static constexpr auto fields = std::tuple{
        engine::Field{"range", &Inner::range},
        engine::Field{"count", &Inner::count, engine::Int{0, 9}},
    };
};

struct Outer {
    float speed = 1.0f;
    Inner inner;
    std::vector<Inner> list;
    static constexpr auto fields = std::tuple{
        engine::Field{"speed", &Outer::speed},
        engine::Field{"inner", &Outer::inner, engine::Nested<Inner>{}},
        engine::Field{"list", &Outer::list, engine::List<engine::Nested<Inner>>{}},
    };
};

// Takes the strict path: the text is parsed, then wrapped with the name o.json, which errors later
// give as their path.
Outer Read(const std::string& text) {
    return engine::ReadRecord<Outer>(engine::JsonAsset("o.json", engine::Json::parse(text)));
}

TEST(JsonRecordTest, DesignerFilesRefuseWhatTheirListsDoNotDescribe) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each refusal names the full key from the root, with list positions counted from 0: the empty
    // first entry is accepted, so the stray key is reported in list[1]. A bad component of a pair
    // is reported under the pair's own key, without an index.
    const Case cases[] = {
        {R"({"sped": 2})", "sped"},
        {R"({"inner": {"cont": 2}})", "inner.cont"},
        {R"({"list": [{}, {"range": [0, 1], "extra": true}]})", "list[1].extra"},
        {R"({"inner": {"range": [1]}})", "inner.range"},
        {R"({"inner": {"range": [1, "x"]}})", "inner.range"},
        {R"({"inner": {"range": [1, 2, 3]}})", "inner.range"},
        {R"({"list": [{"count": 10}]})", "list[0].count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Read(c.text);
            // This records a failure without leaving the loop, so the remaining cases still run.
            // An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.path(), "o.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
    // Keys may be left out at each level: inner has no count here and the list entry has no range.
    const Outer read = Read(R"({"speed": 3, "inner": {"range": [0.25, 4]}, "list": [{"count": 2}]})");
    EXPECT_FLOAT_EQ(read.speed, 3.0f);
    EXPECT_EQ(read.inner.range, glm::vec2(0.25f, 4.0f));
    ASSERT_EQ(read.list.size(), 1u);
    EXPECT_EQ(read.list[0].count, 2);
}

TEST(JsonRecordTest, ThePlayersRecordsPassUnknownKeysOver) {
    Outer record;
    // The lenient reader fills a record the caller already has, and takes bare JSON without a file
    // name.
    engine::ReadFieldsLeniently(engine::Json::parse(R"({"speed": 5, "fromANewerVersion": 1})"),
                                record);
    EXPECT_FLOAT_EQ(record.speed, 5.0f);
}

// One object holds the keys of two records, so neither list alone can judge which keys are
// unknown. The check therefore runs apart from the reading and takes all the lists at once; with
// only the outer list, count is refused.
TEST(JsonRecordTest, KeysMayComeFromSeveralListsReadTogether) {
    const engine::Json object = engine::Json::parse(R"({"speed": 2, "count": 3})");
    Outer outer;
    Inner inner;
    const engine::FieldPlace at("o.json");
    const engine::FieldTable& outerFields = engine::FieldsOf<Outer>();
    const engine::FieldTable& innerFields = engine::FieldsOf<Inner>();
    EXPECT_NO_THROW(engine::RefuseUnknownKeys(object, at, {&outerFields, &innerFields}));
    EXPECT_THROW(engine::RefuseUnknownKeys(object, at, {&outerFields}), engine::AssetError);
    // Each pass takes the keys its own table knows and leaves the other's alone. Both tables have
    // the same type, which does not name the record, so the caller must pair each table with the
    // right object.
    engine::ReadKnownFields(outerFields, object, &outer, at, nullptr);
    engine::ReadKnownFields(innerFields, object, &inner, at, nullptr);
    EXPECT_FLOAT_EQ(outer.speed, 2.0f);
    EXPECT_EQ(inner.count, 3);
}

}  // namespace

namespace {

struct Tinted {
    glm::vec4 tint{1.0f};
    static constexpr auto fields = std::tuple{engine::Field{"tint", &Tinted::tint}};
};

TEST(JsonRecordTest, ColoursAreReadFromZeroToOneAndTheByteFormSaysHowToWriteIt) {
    struct Case {
        const char* text;
        const char* problem;  // empty: accepted
    };
    // Three components, four, or a hex text are accepted. One component above 1 makes the advice
    // treat them all as bytes: 86, 180 and 233 divided by 255 give 0.337, 0.706 and 0.914, and in
    // hex 56, B4 and E9. In the next case 0.5 becomes 0.002, and its hex byte rounds up to 01.
    const Case cases[] = {
        {R"({"tint": [0.337, 0.706, 0.914]})", ""},
        {R"({"tint": [1, 1, 1, 0]})", ""},
        {R"({"tint": "#56B4E9"})", ""},
        {R"({"tint": [86, 180, 233]})",
         "colour components lie from 0 to 1, not 0 to 255: write [0.337, 0.706, 0.914] or "
         "\"#56B4E9\""},
        {R"({"tint": [0.5, 0.5, 2]})",
         "colour components lie from 0 to 1, not 0 to 255: write [0.002, 0.002, 0.008] or "
         "\"#010102\""},
        {R"({"tint": [0.5, -0.1, 0.5]})", "colour components lie from 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::JsonAsset asset("t.json", engine::Json::parse(c.text));
        if (!*c.problem) {
            EXPECT_NO_THROW(engine::ReadRecord<Tinted>(asset));
            continue;
        }
        try {
            engine::ReadRecord<Tinted>(asset);
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.field(), "tint");
            // Only a part of the message is compared, so text around the expected words may change
            // without breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
