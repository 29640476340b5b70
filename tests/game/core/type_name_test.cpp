/*
 * Checks how mangled type names are turned into readable ones, first on hand-written strings given
 * to SimpleDemangle, then on the type_info of real types given to BareTypeName, which falls back
 * to the mangled name.
 */
#include "game/core/type_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
struct NamedForTest {};
}  // namespace game

namespace {

struct AnonymousForTest {};

TEST(TypeName, SimpleDemangleReadsPlainTypesAndRejectsTheRest) {
    struct Case {
        const char* mangled;
        const char* readable;
    };
    // A number in a mangled name is the length of the part after it: "11GameManager" has eleven
    // letters to read, while "20Short" promises twenty and holds five.
    const Case cases[] = {
        {"i", "int"},
        {"f", "float"},
        {"11GameManager", "GameManager"},
        {"N4game9GameStateE", "game::GameState"},
        {"N12_GLOBAL__N_13FooE", "(anonymous namespace)::Foo"},
        {"N4game6detail3BarE", "game::detail::Bar"},
        // Templates, pointers, truncated or overlong names: not covered, read as "".
        {"St6vectorIiSaIiEE", ""},
        {"NSt3__16vectorIiNS_9allocatorIiEEEE", ""},
        {"PKc", ""},
        {"N4game9GameState", ""},
        {"N4game9GameStateEx", ""},
        {"20Short", ""},
        {"", ""},
        {"z", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(game::detail::SimpleDemangle(c.mangled), c.readable) << c.mangled;
    // Null is valid input and gives the same empty result as an unreadable name.
    EXPECT_EQ(game::detail::SimpleDemangle(nullptr), "");
}

TEST(TypeName, BareTypeNameDropsTheNamespacesOfRealTypes) {
    EXPECT_EQ(game::detail::BareTypeName(typeid(game::NamedForTest)), "NamedForTest");
    EXPECT_EQ(game::detail::BareTypeName(typeid(AnonymousForTest)), "AnonymousForTest");
    // A template has no bare name here: its mangled name stands.
    EXPECT_EQ(game::detail::BareTypeName(typeid(std::vector<int>)), typeid(std::vector<int>).name());
}

}  // namespace
