// The pause and quit notifications: order, removal, and removal from inside a listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/events/app_events.h"

namespace {

using engine::AppEvents;

TEST(AppEventsTest, ListenersHearInOrderUntilRemoved) {
    std::vector<std::string> heard;
    auto a =
        AppEvents::OnPause([&](bool p) { heard.push_back(std::string("a") + (p ? "1" : "0")); });
    auto b =
        AppEvents::OnPause([&](bool p) { heard.push_back(std::string("b") + (p ? "1" : "0")); });
    auto q = AppEvents::OnQuit([&] { heard.push_back("quit"); });
    AppEvents::EmitPause(true);
    AppEvents::EmitPause(false);
    AppEvents::EmitQuit();
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a0", "b0", "quit"}));
    // Removal goes by id and leaves the others in place: b still hears the next pause, and nobody
    // hears the quit.
    AppEvents::Remove(a);
    AppEvents::Remove(q);
    heard.clear();
    AppEvents::EmitPause(true);
    AppEvents::EmitQuit();
    EXPECT_EQ(heard, (std::vector<std::string>{"b1"}));
    // Listeners outlive the test unless removed, and this one refers to the local `heard`.
    AppEvents::Remove(b);
}

TEST(AppEventsTest, AListenerMayRemoveAnotherOrItselfWhileHearing) {
    int first = 0, second = 0;
    // Declared ahead of the listeners, which capture them by reference: secondId gets its value
    // only after the first listener is registered, and is read when the event is emitted.
    AppEvents::Id secondId = 0, firstId = 0;
    firstId = AppEvents::OnQuit([&] {
        ++first;
        AppEvents::Remove(secondId);
        AppEvents::Remove(firstId);
    });
    secondId = AppEvents::OnQuit([&] { ++second; });
    AppEvents::EmitQuit();
    // The second round shows that the self-removal held: `first` stays at 1.
    AppEvents::EmitQuit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // removed before its turn came
}

}  // namespace
