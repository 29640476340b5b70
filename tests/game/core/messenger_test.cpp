/*
 * Exercises the typed message bus: who is called, in what order, with which values, and what
 * happens on misuse. Probes subscribe through MakeCallback and write each call into one log owned
 * by the fixture, so a test compares the whole call sequence at once. A listener's signature is
 * its payload types plus its result type, and its identity is the receiver together with a method
 * or a text key. The event table is shared by all tests, so each one removes its listeners or
 * clears the bus before it ends.
 */
#include "game/core/messenger.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "support/bus_probe.h"

namespace {

using game::MakeCallback;
using game::Message;
using game::Messenger;
using game::MessengerInternal;
using game::MessengerMode;
using ListenerException = MessengerInternal::ListenerException;
using BroadcastException = MessengerInternal::BroadcastException;

// A payload type of the test's own; its name appears in the expected error texts as
// Callback<Phase, Phase>.
enum class Phase { Menu, Play };

std::string Str(Phase p) {
    return p == Phase::Menu ? "Menu" : "Play";
}

// A receiver whose handlers write what they heard into a shared log.
class Probe {
  public:
    // The log is borrowed, not owned, and must outlive the probe. The name prefixes each line and
    // tells receivers apart.
    Probe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // Being virtual makes Probe polymorphic, so the complete object behind a Probe pointer can be
    // found at run time.
    virtual ~Probe() = default;

    void Ping() { Write("Ping"); }
    void OnBool(bool v) { Write(std::string("OnBool(") + (v ? "true" : "false") + ")"); }
    void OnInt(int v) { Write("OnInt(" + std::to_string(v) + ")"); }
    void OnOtherInt(int v) { Write("OnOtherInt(" + std::to_string(v) + ")"); }
    // Serves as a handler with a pointer payload for the mismatched removal below; it is never
    // called there.
    void OnProbe(const Probe* p) { Write("OnProbe(" + p->name_ + ")"); }
    void OnPhases(Phase next, Phase previous) {
        Write("OnPhases(" + Str(next) + "," + Str(previous) + ")");
    }
    // Logs the float as tenths cut to an int, so 0.5 gives "5" and not the "0.500000" of
    // std::to_string.
    void OnThree(int i, float f, const std::string& s) {
        Write("OnThree(" + std::to_string(i) + "," + std::to_string(static_cast<int>(f * 10)) +
              "," + s + ")");
    }
    // The bool result makes this a ResultCallback<bool, int>, which does not mix with OnInt
    // although both take one int.
    bool Accepts(int v) {
        Write("Accepts(" + std::to_string(v) + ")");
        return verdict;
    }
    // Read at each call, so a test can set the answer at any time before it broadcasts.
    bool verdict = true;

  private:
    void Write(const std::string& what) { log_->push_back(name_ + "." + what); }
    std::string name_;
    std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

class MessengerTest : public test_support::BusTest {
  protected:
    // Comes before the probes because they keep its address, and members are built in the order
    // they are declared.
    Log log;
    Probe a{"a", &log};
    Probe b{"b", &log};
    Probe c{"c", &log};
};

// "ListenerException: text" / "BroadcastException: text" / what else happened.
std::string Thrown(const std::function<void()>& misuse) {
    // The exception's class goes in front of its text, so one string comparison checks both.
    try {
        misuse();
    } catch (const ListenerException& e) {
        return std::string("ListenerException: ") + e.what();
    } catch (const BroadcastException& e) {
        return std::string("BroadcastException: ") + e.what();
    } catch (...) {
        // Turns an unexpected exception into a plain mismatch, so the remaining cases still run.
        return "another exception";
    }
    return "nothing thrown";
}

TEST_F(MessengerTest, MisuseThrowsWithItsTextAndLeavesTheTableAsItWas) {
    // The setup brings the table into the state the case needs, and misuse is the one call that
    // must throw. The expected text starts with the exception's class, as Thrown returns it.
    struct Case {
        const char* what;
        Message message;
        std::function<void()> setup;
        std::function<void()> misuse;
        std::string expected;
    };
    // The loop clears the bus after each case, so the cases are independent and may use the same
    // message again.
    const std::vector<Case> cases = {
        {"add with another payload", Message::PreGameStateChange,
         [&] {
             Messenger<Phase, Phase>::AddListener(Message::PreGameStateChange,
                                                  MakeCallback(&a, &Probe::OnPhases));
         },
         [&] {
             // The entry took its type from its first listener, so one bool does not fit where two
             // Phase values are expected.
             Messenger<bool>::AddListener(Message::PreGameStateChange,
                                          MakeCallback(&b, &Probe::OnBool));
         },
         "ListenerException: Attempting to add listener with inconsistent signature for event "
         "type PreGameStateChange. Current listeners have type Callback<Phase, Phase> and "
         "listener being added has type Callback<bool>"},
        {"add a result callback to plain ones", Message::OnCombo,
         [&] { Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&a, &Probe::OnInt)); },
         [&] { Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&b, &Probe::Accepts)); },
         "ListenerException: Attempting to add listener with inconsistent signature for event "
         "type OnCombo. Current listeners have type Callback<int> and listener being added has "
         "type ResultCallback<bool, int>"},
        {"remove from an unknown message", Message::OnTowerFall, [] {},
         [&] {
             // With no setup the table has no entry at all; the next case has an entry without a
             // listener and gets another text.
             Messenger<bool>::RemoveListener(Message::OnTowerFall,
                                             MakeCallback(&a, &Probe::OnBool));
         },
         "ListenerException: Attempting to remove listener for type OnTowerFall but Messenger "
         "doesn't know about this event type."},
        {"remove from an empty entry", Message::OnCoinUpdate,
         [] { MessengerInternal::eventTable()[Message::OnCoinUpdate]; },
         [&] {
             Messenger<bool>::RemoveListener(Message::OnCoinUpdate,
                                             MakeCallback(&a, &Probe::OnBool));
         },
         "ListenerException: Attempting to remove listener with for event type OnCoinUpdate but "
         "current listener is null."},
        {"remove with another payload", Message::OnHideDices,
         [&] { Messenger<>::AddListener(Message::OnHideDices, MakeCallback(&a, &Probe::Ping)); },
         [&] {
             // A callback without payload is printed as plain "Callback", without angle brackets.
             Messenger<const Probe*>::RemoveListener(Message::OnHideDices,
                                                     MakeCallback(&a, &Probe::OnProbe));
         },
         "ListenerException: Attempting to remove listener with inconsistent signature for event "
         "type OnHideDices. Current listeners have type Callback and listener being removed has "
         "type Callback<const Probe*>"},
        {"require a listener that is missing", Message::OnUpdateInput, [] {},
         [] { Messenger<>::Broadcast(Message::OnUpdateInput, MessengerMode::REQUIRE_LISTENER); },
         "BroadcastException: Broadcasting message OnUpdateInput but no listener found."},
        {"broadcast another payload", Message::OnDiceUsed,
         [&] {
             // The broadcast below also starts with an int, but the whole payload list has to
             // match, not just its beginning.
             Messenger<int>::AddListener(Message::OnDiceUsed, MakeCallback(&a, &Probe::OnInt));
             Messenger<int>::AddListener(Message::OnDiceUsed, MakeCallback(&b, &Probe::OnInt));
         },
         [] { Messenger<int, float, std::string>::Broadcast(Message::OnDiceUsed, 1, 2.0f, "x"); },
         "BroadcastException: Broadcasting message OnDiceUsed but listeners have a different "
         "signature than the broadcaster."},
        {"collect results from plain listeners", Message::OnDiceUsed,
         [&] { Messenger<int>::AddListener(Message::OnDiceUsed, MakeCallback(&a, &Probe::OnInt)); },
         [] { Messenger<int>::Broadcast(Message::OnDiceUsed, 1, [](bool) {}); },
         "BroadcastException: Broadcasting message OnDiceUsed but listeners have a different "
         "signature than the broadcaster."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        const size_t count = MessengerInternal::ListenerCount(c.message);
        // Kept beside the count because an empty entry also counts 0 listeners; only this shows
        // whether a failed call added or deleted the entry.
        const bool known = MessengerInternal::eventTable().contains(c.message);
        log.clear();

        EXPECT_EQ(Thrown(c.misuse), c.expected);
        EXPECT_TRUE(log.empty()) << "no listener runs before a signature error";
        EXPECT_EQ(MessengerInternal::ListenerCount(c.message), count);
        EXPECT_EQ(MessengerInternal::eventTable().contains(c.message), known);
        // Without this, the last case would find the two listeners of the case before it and add a
        // third.
        test_support::ClearBus();
    }
}

TEST_F(MessengerTest, ListenersWithTheWrongSignatureDoNotDisturbTheOnesInPlace) {
    Messenger<Phase, Phase>::AddListener(Message::PreGameStateChange,
                                         MakeCallback(&a, &Probe::OnPhases));
    EXPECT_THROW(
        Messenger<bool>::AddListener(Message::PreGameStateChange, MakeCallback(&b, &Probe::OnBool)),
        ListenerException);
    // Just a is logged, so the refused callback was not stored next to it.
    Messenger<Phase, Phase>::Broadcast(Message::PreGameStateChange, Phase::Play, Phase::Menu);
    EXPECT_EQ(log, (Log{"a.OnPhases(Play,Menu)"}));
    Messenger<Phase, Phase>::RemoveListener(Message::PreGameStateChange,
                                            MakeCallback(&a, &Probe::OnPhases));
}

TEST_F(MessengerTest, DefaultModeDecidesForBroadcastsThatNameNoMode) {
    // An ASSERT, because the lines below mean nothing if the default is a different mode.
    ASSERT_EQ(MessengerInternal::DEFAULT_MODE, MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_NO_THROW(Messenger<>::Broadcast(Message::OnUpdateInput));
    EXPECT_NO_THROW(Messenger<int>::Broadcast(Message::OnCombo, 3));
    // The overload that collects results follows the default mode too.
    EXPECT_NO_THROW(Messenger<int>::Broadcast(Message::OnCombo, 3, [](bool) {}));
    EXPECT_BUS_EMPTY() << "a broadcast creates no entry";

    // Changes the shared default, so the same calls now throw. A mode passed with the call still
    // wins, as the third check shows.
    MessengerInternal::DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;
    EXPECT_THROW(Messenger<>::Broadcast(Message::OnUpdateInput), BroadcastException);
    EXPECT_THROW(Messenger<int>::Broadcast(Message::OnCombo, 3, [](bool) {}), BroadcastException);
    EXPECT_NO_THROW(
        Messenger<>::Broadcast(Message::OnUpdateInput, MessengerMode::DONT_REQUIRE_LISTENER));

    Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&a, &Probe::OnInt));
    // One listener satisfies the stricter default, so this goes through without naming a mode.
    Messenger<int>::Broadcast(Message::OnCombo, 4);
    EXPECT_EQ(log, (Log{"a.OnInt(4)"}));
    Messenger<int>::RemoveListener(Message::OnCombo, MakeCallback(&a, &Probe::OnInt));
}

TEST_F(MessengerTest, HandlersRunInSubscriptionOrderAndRemovalTakesTheLastEqualEntry) {
    // The same pair may subscribe twice and is then called twice, each time in its own place.
    Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&a, &Probe::OnInt));
    Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&b, &Probe::OnInt));
    Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&a, &Probe::OnInt));
    Messenger<int>::Broadcast(Message::OnCombo, 1);
    EXPECT_EQ(log, (Log{"a.OnInt(1)", "b.OnInt(1)", "a.OnInt(1)"}));

    log.clear();
    // The list a, b, a becomes a, b. Had the first a gone, the next broadcast would log b before
    // a.
    Messenger<int>::RemoveListener(Message::OnCombo, MakeCallback(&a, &Probe::OnInt));
    Messenger<int>::Broadcast(Message::OnCombo, 2);
    EXPECT_EQ(log, (Log{"a.OnInt(2)", "b.OnInt(2)"})) << "the later duplicate went";

    Messenger<int>::RemoveListener(Message::OnCombo, MakeCallback(&a, &Probe::OnInt));
    Messenger<int>::RemoveListener(Message::OnCombo, MakeCallback(&b, &Probe::OnInt));
    EXPECT_FALSE(MessengerInternal::eventTable().contains(Message::OnCombo))
        << "the last removal deletes the entry";
    // With the entry deleted, a removal throws; while an entry exists, removing a listener it does
    // not hold is ignored.
    EXPECT_THROW(Messenger<int>::RemoveListener(Message::OnCombo, MakeCallback(&b, &Probe::OnInt)),
                 ListenerException);
}

// Two polymorphic bases, so a Probe* and the complete object sit at different addresses.
class Tagged {
  public:
    virtual ~Tagged() = default;
    int tag = 7;
};
// Tagged stands first in the base list, so under the common ABIs the Probe part does not start at
// the object's own address. Swapping the bases would make the test below prove less.
class TaggedProbe : public Tagged, public Probe {
  public:
    using Probe::Probe;
};

TEST_F(MessengerTest, EqualityIsTheReceiverAndHandlerPair) {
    TaggedProbe d{"d", &log};
    Messenger<int>::AddListener(Message::OnDiceUsed, MakeCallback(&a, &Probe::OnInt));
    Messenger<int>::AddListener(Message::OnDiceUsed, MakeCallback(&d, &Probe::OnInt));
    // Lambdas cannot be compared with each other, so the text key "tool" together with the
    // receiver identifies this callback.
    Messenger<int>::AddListener(Message::OnDiceUsed, MakeCallback(&a, "tool", [&](int v) {
                                    log.push_back("tool" + std::to_string(v));
                                }));

    // Never added: silently ignored, whatever part differs.
    Messenger<int>::RemoveListener(Message::OnDiceUsed, MakeCallback(&b, &Probe::OnInt));
    // Here the receiver matches and the method does not; the next two change the receiver and then
    // the key of the "tool" callback.
    Messenger<int>::RemoveListener(Message::OnDiceUsed, MakeCallback(&a, &Probe::OnOtherInt));
    Messenger<int>::RemoveListener(Message::OnDiceUsed, MakeCallback(&b, "tool", [](int) {}));
    Messenger<int>::RemoveListener(Message::OnDiceUsed, MakeCallback(&a, "other", [](int) {}));
    // All three must still answer, which shows that none of the four removals hit a partial match.
    Messenger<int>::Broadcast(Message::OnDiceUsed, 3);
    EXPECT_EQ(log, (Log{"a.OnInt(3)", "d.OnInt(3)", "tool3"}));

    // Fresh callbacks from the same pair remove: through another base, with another callable.
    Messenger<int>::RemoveListener(Message::OnDiceUsed,
                                   MakeCallback(static_cast<Probe*>(&d), &Probe::OnInt));
    // The empty lambda still removes the logging one, because the callable takes no part in the
    // comparison.
    Messenger<int>::RemoveListener(Message::OnDiceUsed, MakeCallback(&a, "tool", [](int) {}));
    Messenger<int>::RemoveListener(Message::OnDiceUsed, MakeCallback(&a, &Probe::OnInt));
    EXPECT_BUS_EMPTY();
}

TEST_F(MessengerTest, ResultBroadcastHandsEachResultOverRightAfterItsListener) {
    // Gives the two listeners different answers, so the log shows which result belongs to which
    // call.
    b.verdict = false;
    Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&a, &Probe::Accepts));
    Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&b, &Probe::Accepts));
    auto collect = [&](bool result) { log.push_back(result ? "result true" : "result false"); };
    Messenger<int>::Broadcast(Message::OnCombo, 5, collect);
    // Passes the collector as a std::function and names the mode, where the line before passes the
    // bare lambda; both must behave alike.
    Messenger<int>::Broadcast(Message::OnCombo, 6, std::function<void(bool)>(collect),
                              MessengerMode::REQUIRE_LISTENER);
    EXPECT_EQ(log, (Log{"a.Accepts(5)", "result true", "b.Accepts(5)", "result false",
                        "a.Accepts(6)", "result true", "b.Accepts(6)", "result false"}));

    // The int payload matches, but a broadcast without a collector expects listeners without a
    // result.
    EXPECT_THROW(Messenger<int>::Broadcast(Message::OnCombo, 7), BroadcastException)
        << "a plain broadcast does not match result listeners";
    // A bool would convert to int in plain C++, but the bus wants the exact result type.
    EXPECT_THROW(Messenger<int>::Broadcast(Message::OnCombo, 7, [](int) {}), BroadcastException)
        << "nor does another result type";

    Messenger<int>::RemoveListener(Message::OnCombo, MakeCallback(&a, &Probe::Accepts));
    Messenger<int>::RemoveListener(Message::OnCombo, MakeCallback(&b, &Probe::Accepts));
}

TEST_F(MessengerTest, EachBroadcastCallsTheSnapshotTakenWhenItStarted) {
    // Kept in variables because the handler below and the clean-up use the same callbacks again.
    const auto bCall = MakeCallback(&b, &Probe::OnInt);
    const auto cCall = MakeCallback(&c, &Probe::OnInt);
    Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&a, "edit", [&](int v) {
                                    log.push_back("a.edit(" + std::to_string(v) + ")");
                                    // Edits the list of the message being broadcast. Broadcast 1
                                    // started with edit and b, so b still runs; the list then
                                    // holds edit and c.
                                    Messenger<int>::RemoveListener(Message::OnCombo, bCall);
                                    Messenger<int>::AddListener(Message::OnCombo, cCall);
                                }));
    Messenger<int>::AddListener(Message::OnCombo, bCall);

    Messenger<int>::Broadcast(Message::OnCombo, 1);
    EXPECT_EQ(log, (Log{"a.edit(1)", "b.OnInt(1)"}))
        << "b was unsubscribed mid-broadcast and still heard it; c was added and did not";
    log.clear();
    // This one starts with edit and c. Removing b again finds nothing and is ignored, and c is
    // added a second time, too late to be heard twice.
    Messenger<int>::Broadcast(Message::OnCombo, 2);
    EXPECT_EQ(log, (Log{"a.edit(2)", "c.OnInt(2)"}));

    Messenger<int>::RemoveListener(Message::OnCombo, MakeCallback(&a, "edit", [](int) {}));
    Messenger<int>::RemoveListener(Message::OnCombo, cCall);
    // Each of the two broadcasts added c once, so two removals are needed to empty the entry.
    Messenger<int>::RemoveListener(Message::OnCombo, cCall);
}

TEST_F(MessengerTest, BroadcastsNestAndTheOuterOneGoesOnAfterTheInner) {
    Messenger<bool>::AddListener(Message::OnTowerFall, MakeCallback(&a, "outer", [&](bool) {
                                     log.push_back("a.outer");
                                     // Runs to its end before the outer broadcast moves on to b,
                                     // which is why "c.inner(9)" stands between the other two
                                     // lines.
                                     Messenger<int>::Broadcast(Message::OnCombo, 9);
                                 }));
    Messenger<bool>::AddListener(Message::OnTowerFall, MakeCallback(&b, &Probe::OnBool));
    Messenger<int>::AddListener(Message::OnCombo, MakeCallback(&c, "inner", [&](int v) {
                                    log.push_back("c.inner(" + std::to_string(v) + ")");
                                    // Removes b from the outer message while that broadcast is
                                    // under way; its snapshot still holds b, so b is called.
                                    Messenger<bool>::RemoveListener(
                                        Message::OnTowerFall, MakeCallback(&b, &Probe::OnBool));
                                }));

    Messenger<bool>::Broadcast(Message::OnTowerFall, true);
    EXPECT_EQ(log, (Log{"a.outer", "c.inner(9)", "b.OnBool(true)"}));

    // The listener of b is already gone, so only the two keyed callbacks are left to remove.
    Messenger<bool>::RemoveListener(Message::OnTowerFall, MakeCallback(&a, "outer", [](bool) {}));
    Messenger<int>::RemoveListener(Message::OnCombo, MakeCallback(&c, "inner", [](int) {}));
}

TEST_F(MessengerTest, AHandlersExceptionLeavesTheBroadcastAtOnce) {
    Messenger<>::AddListener(Message::OnManualReroll, MakeCallback(&a, &Probe::Ping));
    // Stands between two pings: the first shows that delivery had begun, and the missing second
    // that it stopped here.
    Messenger<>::AddListener(Message::OnManualReroll, MakeCallback(&b, "boom", [&] {
                                 log.push_back("b.boom");
                                 throw std::runtime_error("boom");
                             }));
    Messenger<>::AddListener(Message::OnManualReroll, MakeCallback(&c, &Probe::Ping));
    // Starts the throwing broadcast from inside another one, so the exception has to leave two
    // broadcasts on its way out.
    Messenger<bool>::AddListener(Message::OnRerollVisible, MakeCallback(&a, "nest", [](bool) {
                                     Messenger<>::Broadcast(Message::OnManualReroll);
                                 }));
    Messenger<bool>::AddListener(Message::OnRerollVisible, MakeCallback(&c, &Probe::OnBool));

    try {
        Messenger<bool>::Broadcast(Message::OnRerollVisible, true);
        // Reached only if no exception came out; without it the test could pass this block by
        // mistake.
        ADD_FAILURE() << "the handler's exception was swallowed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "boom") << "passed through unchanged";
    }
    EXPECT_EQ(log, (Log{"a.Ping", "b.boom"})) << "neither c.Ping nor the outer c.OnBool ran";
    // Three listeners on the inner message and two on the outer: an exception changes no
    // subscription.
    EXPECT_EQ(MessengerInternal::ListenerCount(), 5u);

    Messenger<>::RemoveListener(Message::OnManualReroll, MakeCallback(&a, &Probe::Ping));
    Messenger<>::RemoveListener(Message::OnManualReroll, MakeCallback(&b, "boom", [] {}));
    Messenger<>::RemoveListener(Message::OnManualReroll, MakeCallback(&c, &Probe::Ping));
    Messenger<bool>::RemoveListener(Message::OnRerollVisible,
                                    MakeCallback(&a, "nest", [](bool) {}));
    Messenger<bool>::RemoveListener(Message::OnRerollVisible, MakeCallback(&c, &Probe::OnBool));
}

TEST_F(MessengerTest, PayloadsArriveInOrderAndEachHandlerGetsItsOwnValue) {
    Messenger<int, float, std::string>::AddListener(Message::OnSetDices,
                                                    MakeCallback(&a, &Probe::OnThree));
    // The types are written out, so the literal is converted to std::string and matches the
    // listener; deduced types would give a character pointer instead.
    Messenger<int, float, std::string>::Broadcast(Message::OnSetDices, 2, 0.5f, "faces");
    EXPECT_EQ(log, (Log{"a.OnThree(2,5,faces)"}));
    Messenger<int, float, std::string>::RemoveListener(Message::OnSetDices,
                                                       MakeCallback(&a, &Probe::OnThree));

    std::vector<int> seen;
    // Takes the vector by value, subscribes first and changes what it got. If handlers shared one
    // value, b would see 1, 2, 99.
    Messenger<std::vector<int>>::AddListener(
        Message::OnClickableBlocksUpdated,
        MakeCallback(&a, "mutate", [](std::vector<int> v) { v.push_back(99); }));
    // A const reference parameter fits the same signature as the by-value one, so both can listen
    // to one message.
    Messenger<std::vector<int>>::AddListener(
        Message::OnClickableBlocksUpdated,
        MakeCallback(&b, "read", [&](const std::vector<int>& v) { seen = v; }));
    std::vector<int> sent{1, 2};
    Messenger<std::vector<int>>::Broadcast(Message::OnClickableBlocksUpdated, sent);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(sent, (std::vector<int>{1, 2}));
    Messenger<std::vector<int>>::RemoveListener(
        Message::OnClickableBlocksUpdated, MakeCallback(&a, "mutate", [](std::vector<int>) {}));
    Messenger<std::vector<int>>::RemoveListener(Message::OnClickableBlocksUpdated,
                                                MakeCallback(&b, "read", [](std::vector<int>) {}));
}

// A component that (wrongly) subscribes for its whole life and never unsubscribes.
class Forgetful : public engine::Component {
  public:
    // Static, because it is read after the component has been freed. Each test that uses it sets
    // it back to 0.
    static inline int heard = 0;
    void OnCombo(int) { ++heard; }

  protected:
    // Runs while the component is being added, so the tests can broadcast without stepping a frame
    // first.
    void Awake() override {
        Messenger<int>::AddListener(Message::OnCombo, MakeCallback(this, &Forgetful::OnCombo));
    }
};

TEST_F(MessengerTest, AFreedReceiverIsNeverCalled) {
    Forgetful::heard = 0;
    engine::Runtime runtime;
    engine::GameObject* go = engine::CreateGameObject("forgetful");
    go->AddComponent<Forgetful>();
    Messenger<int>::Broadcast(Message::OnCombo, 1);
    EXPECT_EQ(Forgetful::heard, 1);
    // Destroy only marks the object; it stays allocated until the next step.
    engine::Destroy(go);
    runtime.Step();  // frees it; the subscription stays behind
    // Debug builds stop on the leaked listener; release builds skip it.
    EXPECT_DEBUG_DEATH(Messenger<int>::Broadcast(Message::OnCombo, 2), "receiver was freed");
    // In a debug build the broadcast dies in a child process, whose counter is not this one. In a
    // release build it ran here, so this check shows that the freed receiver was skipped.
    EXPECT_EQ(Forgetful::heard, 1);
    // Drops the subscription that nobody can remove any more, while the runtime is still alive.
    test_support::ClearBus();
}

TEST_F(MessengerTest, ATornDownWorldTakesItsForgottenSubscriptionsWithIt) {
    Forgetful::heard = 0;
    {
        // Lives only in this block, so the whole world is torn down at its closing brace, with no
        // Destroy call.
        engine::Runtime runtime;
        engine::CreateGameObject("forgetful")->AddComponent<Forgetful>();
    }
    EXPECT_EQ(MessengerInternal::ListenersLeftAtTeardown(), 1u);  // the leak check sees it
    // Nobody is subscribed any more, and the default mode accepts that, so the call does nothing
    // and the count stays 0.
    Messenger<int>::Broadcast(Message::OnCombo, 2);
    EXPECT_EQ(Forgetful::heard, 0);
    // The count outlives the runtime, so the 1 made on purpose here is cleared before a later
    // check can see it.
    MessengerInternal::ResetListenersLeftAtTeardown();
}

}  // namespace
