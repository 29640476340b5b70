// The runtime's own contracts: systems of a phase in order, removal while a phase runs, the
// current runtime as runtimes nest, and a runtime destroyed out of order stopping the process.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/time/runtime.h"

namespace {

using engine::FramePhase;
using engine::Runtime;

// Each case runs the same three systems for two frames. The first frame shows what the removal
// does to the running pass, the second what is left. Removing the third gives "ab" at once, since
// it had not yet had its turn, while removing the first still gives "abc", because 'a' had already
// run.
TEST(RuntimeTest, RemovingASystemWhileItsPhaseRunsSkipsNoOther) {
    struct Case {
        const char* name;
        int removedBySecond;  // which system (0, 1, 2) the second removes in its first frame
        std::string firstFrame, secondFrame;
    };
    const Case cases[] = {
        {"itself", 1, "abc", "ac"},
        {"the one before it", 0, "abc", "bc"},
        {"the one after it", 2, "ab", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        std::string ran;
        Runtime::SystemId ids[3] = {};
        bool removed = false;
        // The lambdas capture by reference, so the second system sees every id even though ids[2]
        // is filled in after it is added.
        ids[0] = runtime.AddSystem(FramePhase::LateUpdate, [&](auto&) { ran += 'a'; });
        ids[1] = runtime.AddSystem(FramePhase::LateUpdate, [&](auto&) {
            ran += 'b';
            // The flag limits the removal to one frame, so the second frame runs against a settled
            // list.
            if (!removed) runtime.RemoveSystem(ids[c.removedBySecond]);
            removed = true;
        });
        ids[2] = runtime.AddSystem(FramePhase::LateUpdate, [&](auto&) { ran += 'c'; });
        runtime.Step();
        EXPECT_EQ(ran, c.firstFrame);
        ran.clear();
        runtime.Step();
        EXPECT_EQ(ran, c.secondFrame);
    }
}

TEST(RuntimeTest, PhasesRunInFrameOrderAndAnAddedSystemJoinsItsPhase) {
    Runtime runtime;
    std::string ran;
    runtime.AddSystem(FramePhase::Render, [&](auto&) { ran += 'R'; });
    runtime.AddSystem(FramePhase::Input, [&](auto&) { ran += 'I'; });
    runtime.AddSystem(FramePhase::Physics, [&](auto&) {
        ran += 'P';
        // The text equals "IP" just once, on the first Physics run, so a single extra system is
        // added. It still runs in the same frame, before Render.
        if (ran == "IP") runtime.AddSystem(FramePhase::Physics, [&](auto&) { ran += 'p'; });
    });
    runtime.Step();
    EXPECT_EQ(ran, "IPpR");
}

TEST(RuntimeTest, NestedRuntimesAreCurrentLikeScopes) {
    EXPECT_EQ(Runtime::Current(), nullptr);
    Runtime outer;
    EXPECT_EQ(Runtime::Current(), &outer);
    {
        Runtime inner;
        EXPECT_EQ(Runtime::Current(), &inner);
        {
            // A scope can make an outer runtime current again without ending the inner one.
            Runtime::Scope scope(outer);
            EXPECT_EQ(Runtime::Current(), &outer);
        }
        EXPECT_EQ(Runtime::Current(), &inner);
        outer.Step();  // stepping makes it current for the frame only
        EXPECT_EQ(Runtime::Current(), &inner);
    }
    EXPECT_EQ(Runtime::Current(), &outer);
}

TEST(RuntimeDeathTest, DestroyingARuntimeOutOfOrderStopsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, and the text is matched against what that child
    // writes to stderr.
    EXPECT_DEATH(
        {
            auto first = std::make_unique<Runtime>();
            auto second = std::make_unique<Runtime>();
            first.reset();
        },
        "runtimes nest like scopes");
}

}  // namespace
