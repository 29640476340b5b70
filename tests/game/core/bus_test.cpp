/*
 * Pins down the contract of the typed message bus: which calls compile, which throw, who hears a
 * broadcast and in what order, and when a listener's place ends. Compile-time checks come first,
 * using concepts that turn a wrong payload into false. The runtime tests then let probes write
 * into one shared log and compare that log with the expected calls. The bus table and the default
 * mode are shared state outside the tests, so entries left on purpose are cleared before a test or
 * case ends. The later tests tie subscriptions to components and runtimes, covering receivers and
 * worlds that go away first.
 */
#include "game/core/bus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "game/core/bus_subscriptions.h"
#include "support/bus_probe.h"

namespace {

using game::Bus;
using game::GameState;
using game::MakeCallback;
using game::Message;
using game::MessengerInternal;
using game::MessengerMode;
using game::Subscription;
using ListenerException = MessengerInternal::ListenerException;
using BroadcastException = MessengerInternal::BroadcastException;

// A receiver whose handlers write what they heard into a shared log.
class Probe {
  public:
    // The log is borrowed, not owned: it has to outlive the probe, and several probes may share
    // one so that their calls appear in a single order.
    Probe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    virtual ~Probe() = default;

    void Ping() { Write("Ping"); }
    void OnBool(bool v) { Write(std::string("OnBool(") + (v ? "true" : "false") + ")"); }
    void OnInt(int v) { Write("OnInt(" + std::to_string(v) + ")"); }
    void OnOtherInt(int v) { Write("OnOtherInt(" + std::to_string(v) + ")"); }
    // One state is taken by value and the other by const reference on purpose: the payload types
    // have to match, but a handler may choose how it receives them.
    void OnStates(GameState next, const GameState& previous) {
        Write("OnStates(" + std::to_string(static_cast<int>(next)) + "," +
              std::to_string(static_cast<int>(previous)) + ")");
    }
    void OnFloat(float) {}
    bool Accepts(int) { return true; }

  private:
    // Entries read as receiver, dot, handler, such as "a.OnInt(1)", so one comparison checks who
    // was called, with what and in which order.
    void Write(const std::string& what) { log_->push_back(name_ + "." + what); }
    std::string name_;
    std::vector<std::string>* log_;
};

// What a wrong payload would look like at each entry point; none of these may compile.
template <Message M, class... A>
concept Broadcastable = requires(A... a) {
    // The requires expression gives false instead of a build error only when the call is rejected
    // by its signature. A mismatch found inside the body of Broadcast would stop the build, so the
    // negative checks below also prove that the payload is checked at the interface.
    Bus<M>::Broadcast(a...);
};
template <Message M, class Method>
concept Subscribable = requires(Probe* p, Method m) {
    Bus<M>::Subscribe(p, m);
};
template <Message M, class Callback>
concept Listenable = requires(Callback c) {
    Bus<M>::AddListener(c);
};

// The right payloads compile (so the checks below fail for the right reason)...
static_assert(Broadcastable<Message::OnCombo, int>);
static_assert(Broadcastable<Message::OnHideDices>);
// A message without payload still accepts a mode as its sole argument, so the mode must not be
// counted as payload.
static_assert(Broadcastable<Message::OnHideDices, MessengerMode>);
static_assert(Broadcastable<Message::PreGameStateChange, GameState, GameState>);
static_assert(Subscribable<Message::OnCombo, void (Probe::*)(int)>);
static_assert(
    Subscribable<Message::PreGameStateChange, void (Probe::*)(GameState, const GameState&)>);
static_assert(Listenable<Message::LockInput, game::Callback<bool>>);
// ...and another payload, another arity, a result handler or a handler of another message do not.
static_assert(!Broadcastable<Message::OnCombo>);
// Too many arguments are refused just like too few, so a payload cannot be silently cut short.
static_assert(!Broadcastable<Message::OnCombo, int, int>);
static_assert(!Broadcastable<Message::OnCombo, std::string>);
static_assert(!Broadcastable<Message::OnHideDices, int>);
static_assert(!Broadcastable<Message::PreGameStateChange, bool>);
static_assert(!Broadcastable<Message::OnTowerReady, int>);
static_assert(!Subscribable<Message::PreGameStateChange, void (Probe::*)(bool)>);
// An int would convert to float without a word, yet the handler is refused: parameter types must
// match the message, not merely be convertible from it.
static_assert(!Subscribable<Message::OnCombo, void (Probe::*)(float)>);
static_assert(!Subscribable<Message::OnCombo, void (Probe::*)()>);
static_assert(!Subscribable<Message::OnCombo, bool (Probe::*)(int)>);
static_assert(!Subscribable<Message::OnHideDices, void (Probe::*)(int)>);
static_assert(!Listenable<Message::PreGameStateChange, game::Callback<bool>>);
static_assert(!Listenable<Message::OnHideDices, game::Callback<const Probe*>>);
// Handlers return nothing: there is no result to hand back.
template <class Method>
concept MakesACallback = requires(Probe* p, Method m) {
    MakeCallback(p, m);
};
static_assert(MakesACallback<void (Probe::*)(int)>);
static_assert(!MakesACallback<bool (Probe::*)(int)>);
// A subscription is held, never shared: one handler's place, ended once.
static_assert(!std::is_copy_constructible_v<Subscription>);
// The tests keep subscriptions in a std::vector, which has to move them when it grows. A move that
// cannot throw means growth cannot fail halfway and lose a place.
static_assert(std::is_nothrow_move_constructible_v<Subscription>);

using Log = std::vector<std::string>;

// The log is declared before the probes because members are built in that order and destroyed in
// reverse, so the pointer each probe holds stays valid for the probe's whole life.
class BusFacadeTest : public test_support::BusTest {
  protected:
    Log log;
    Probe a{"a", &log};
    Probe b{"b", &log};
    Probe c{"c", &log};
};

// "ListenerException: text" / "BroadcastException: text" / what else happened.
std::string Thrown(const std::function<void()>& misuse) {
    // Turning the outcome into text lets one comparison check both the exception type and its
    // message. The catch-all stands last so that an unexpected type becomes a readable mismatch
    // instead of ending the test.
    try {
        misuse();
    } catch (const ListenerException& e) {
        return std::string("ListenerException: ") + e.what();
    } catch (const BroadcastException& e) {
        return std::string("BroadcastException: ") + e.what();
    } catch (...) {
        return "another exception";
    }
    return "nothing thrown";
}

TEST_F(BusFacadeTest, MisuseThrowsWithItsTextAndLeavesTheTableAsItWas) {
    // Each case runs setup, then notes the state of its message, then runs misuse. The message is
    // stored beside the lambdas because it is a template argument inside them and cannot be read
    // back.
    struct Case {
        const char* what;
        Message message;
        std::function<void()> setup;
        std::function<void()> misuse;
        std::string expected;
    };
    // The first two cases differ in the table: OnTowerFall has no entry at all, while operator[]
    // gives OnCoinUpdate an entry without listeners. Each state has its own error text. The third
    // case fails on the broadcast side, because the mode asks for a listener and there is none.
    const std::vector<Case> cases = {
        {"remove from an unknown message", Message::OnTowerFall, [] {},
         [&] { Bus<Message::OnTowerFall>::RemoveListener(MakeCallback(&a, &Probe::OnBool)); },
         "ListenerException: Attempting to remove listener for type OnTowerFall but Messenger "
         "doesn't know about this event type."},
        {"remove from an empty entry", Message::OnCoinUpdate,
         [] { MessengerInternal::eventTable()[Message::OnCoinUpdate]; },
         [&] { Bus<Message::OnCoinUpdate>::RemoveListener(MakeCallback(&a, &Probe::OnBool)); },
         "ListenerException: Attempting to remove listener with for event type OnCoinUpdate but "
         "current listener is null."},
        {"require a listener that is missing", Message::OnUpdateInput, [] {},
         [] { Bus<Message::OnUpdateInput>::Broadcast(MessengerMode::REQUIRE_LISTENER); },
         "BroadcastException: Broadcasting message OnUpdateInput but no listener found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        // Taken after setup and before the misuse, so the comparison below shows only what the
        // failing call changed. Count and presence are both needed: an empty entry and a missing
        // entry can both count 0 listeners.
        const size_t count = MessengerInternal::ListenerCount(c.message);
        const bool known = MessengerInternal::eventTable().contains(c.message);
        EXPECT_EQ(Thrown(c.misuse), c.expected);
        EXPECT_EQ(MessengerInternal::ListenerCount(c.message), count);
        EXPECT_EQ(MessengerInternal::eventTable().contains(c.message), known);
        // The empty entry made by the second setup survives the failed removal and has to go
        // before the next case.
        test_support::ClearBus();
    }
}

TEST_F(BusFacadeTest, DefaultModeDecidesForBroadcastsThatNameNoMode) {
    // An assertion that stops the test, because the broadcasts without a mode below pass only
    // under this default.
    ASSERT_EQ(MessengerInternal::DEFAULT_MODE, MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_NO_THROW(Bus<Message::OnUpdateInput>::Broadcast());
    EXPECT_NO_THROW(Bus<Message::OnCombo>::Broadcast(3));
    EXPECT_BUS_EMPTY() << "a broadcast creates no entry";

    // The default is a shared variable read when a broadcast names no mode, so the same two calls
    // that passed above now throw. A mode given in the call still wins over it.
    MessengerInternal::DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;
    EXPECT_THROW(Bus<Message::OnUpdateInput>::Broadcast(), BroadcastException);
    EXPECT_THROW(Bus<Message::OnCombo>::Broadcast(3), BroadcastException);
    EXPECT_NO_THROW(Bus<Message::OnUpdateInput>::Broadcast(MessengerMode::DONT_REQUIRE_LISTENER));

    // With one listener in place the strict default is satisfied, so the broadcast of 4 is
    // delivered and not refused.
    const Subscription heard = Bus<Message::OnCombo>::Subscribe(&a, &Probe::OnInt);
    Bus<Message::OnCombo>::Broadcast(4);
    EXPECT_EQ(log, (Log{"a.OnInt(4)"}));
}

TEST_F(BusFacadeTest, HandlersRunInSubscriptionOrderAndRemovalTakesTheLastEqualEntry) {
    using Combo = Bus<Message::OnCombo>;
    Combo::AddListener(MakeCallback(&a, &Probe::OnInt));
    Combo::AddListener(MakeCallback(&b, &Probe::OnInt));
    // Adding an equal callback again is not merged: a now holds two places, with b between them.
    Combo::AddListener(MakeCallback(&a, &Probe::OnInt));
    Combo::Broadcast(1);
    EXPECT_EQ(log, (Log{"a.OnInt(1)", "b.OnInt(1)", "a.OnInt(1)"}));

    log.clear();
    // From a, b, a the last a goes and leaves a, b. Had the first one gone, the next broadcast
    // would log b before a.
    Combo::RemoveListener(MakeCallback(&a, &Probe::OnInt));
    Combo::Broadcast(2);
    EXPECT_EQ(log, (Log{"a.OnInt(2)", "b.OnInt(2)"})) << "the later duplicate went";

    Combo::RemoveListener(MakeCallback(&a, &Probe::OnInt));
    Combo::RemoveListener(MakeCallback(&b, &Probe::OnInt));
    EXPECT_FALSE(MessengerInternal::eventTable().contains(Message::OnCombo))
        << "the last removal deletes the entry";
    // With the entry gone, removal throws. While an entry with other listeners exists, removing a
    // callback that was not added is ignored, as the next test shows.
    EXPECT_THROW(Combo::RemoveListener(MakeCallback(&b, &Probe::OnInt)), ListenerException);
}

// Two polymorphic bases, so a Probe* and the complete object sit at different addresses.
class Tagged {
  public:
    virtual ~Tagged() = default;
    int tag = 7;
};
// Tagged comes first among the bases, so the Probe part lies at an offset inside the object. A
// receiver compared by raw address would then look different depending on the pointer type used.
class TaggedProbe : public Tagged, public Probe {
  public:
    using Probe::Probe;
};

TEST_F(BusFacadeTest, EqualityIsTheReceiverAndHandlerPair) {
    using Dice = Bus<Message::OnDiceUsed>;
    TaggedProbe d{"d", &log};
    Dice::AddListener(MakeCallback(&a, &Probe::OnInt));
    Dice::AddListener(MakeCallback(&d, &Probe::OnInt));
    // A lambda cannot be compared with another lambda, so such a callback carries a name, here
    // "tool", that stands for the handler when callbacks are compared.
    Dice::AddListener(
        MakeCallback(&a, "tool", [&](int v) { log.push_back("tool" + std::to_string(v)); }));

    // Never added: silently ignored, whatever part differs.
    Dice::RemoveListener(MakeCallback(&b, &Probe::OnInt));
    // These calls change one part at a time: the receiver, the member function, the name, or the
    // kind of handler. Three listeners must still answer the broadcast of 3.
    Dice::RemoveListener(MakeCallback(&a, &Probe::OnOtherInt));
    Dice::RemoveListener(MakeCallback(&b, "tool", [](int) {}));
    Dice::RemoveListener(MakeCallback(&a, "other", [](int) {}));
    Dice::RemoveListener(MakeCallback(&d, "tool", [](int) {}));  // d's is a member function
    Dice::Broadcast(3);
    EXPECT_EQ(log, (Log{"a.OnInt(3)", "d.OnInt(3)", "tool3"}));

    // Fresh callbacks from the same pair remove: through another base, with another callable.
    Dice::RemoveListener(MakeCallback(static_cast<Probe*>(&d), &Probe::OnInt));
    // The lambda differs from the one added, but receiver and name agree, and that is enough to
    // remove it.
    Dice::RemoveListener(MakeCallback(&a, "tool", [](int) {}));
    Dice::RemoveListener(MakeCallback(&a, &Probe::OnInt));
    EXPECT_BUS_EMPTY();
}

TEST_F(BusFacadeTest, ASubscriptionHoldsItsPlaceUntilItEnds) {
    using Combo = Bus<Message::OnCombo>;
    // The optional lets the test destroy this subscription at a chosen point, which exercises the
    // destructor and not just Reset.
    std::optional<Subscription> first(Combo::Subscribe(&a, &Probe::OnInt));
    Subscription second = Combo::Subscribe(&b, &Probe::OnInt);
    Subscription again = Combo::Subscribe(&a, &Probe::OnInt);
    Combo::Broadcast(1);
    EXPECT_EQ(log, (Log{"a.OnInt(1)", "b.OnInt(1)", "a.OnInt(1)"}));

    log.clear();
    // The move hands over b's existing place without subscribing anew, so b stays between the two
    // a entries in the next broadcast.
    Subscription moved = std::move(second);
    EXPECT_FALSE(second) << "a moved-from subscription holds nothing";
    second.Reset();  // and ending it ends nothing
    Combo::Broadcast(2);
    EXPECT_EQ(log, (Log{"a.OnInt(2)", "b.OnInt(2)", "a.OnInt(2)"}));

    log.clear();
    first.reset();           // destroyed: one of a's two places goes
    moved = Subscription();  // assigned over: b's place goes
    Combo::Broadcast(3);
    // Two of the three places have ended, one by destruction and one by assignment, so only the
    // place held by again is left to log.
    EXPECT_EQ(log, (Log{"a.OnInt(3)"}));

    again.Reset();
    EXPECT_FALSE(again);
    // A second Reset must do nothing: the entry is already gone, and a plain RemoveListener would
    // throw here.
    again.Reset();
    EXPECT_BUS_EMPTY() << "the last subscription's end deletes the entry";
}

// A component that keeps its subscriptions the way the game's components do.
class Hearer : public engine::Component {
  public:
    Log heard;
    void OnCombo(int v) { heard.push_back("combo " + std::to_string(v)); }
    void OnStates(GameState next, GameState) {
        heard.push_back("state " + std::to_string(static_cast<int>(next)));
    }

  protected:
    // Subscribing here and clearing in OnDisable makes the subscriptions follow the component's
    // activity, so switching the object back on subscribes afresh.
    void OnEnable() override {
        subscriptions_.Add<Message::OnCombo>(this, &Hearer::OnCombo);
        subscriptions_.Add<Message::PreGameStateChange>(this, &Hearer::OnStates);
    }
    void OnDisable() override { subscriptions_.Clear(); }

  private:
    game::BusSubscriptions subscriptions_;
};

TEST_F(BusFacadeTest, AComponentHearsWhileActiveAndNeverAfterItIsGone) {
    engine::Runtime runtime;
    engine::GameObject* go = engine::CreateGameObject("hearer");
    Hearer* hearer = go->AddComponent<Hearer>();
    // No Step comes first: adding the component to an active object has already run OnEnable, so
    // it hears at once.
    Bus<Message::OnCombo>::Broadcast(1);
    Bus<Message::PreGameStateChange>::Broadcast(GameState::Gameplay, GameState::PreGameplay);
    EXPECT_EQ(hearer->heard, (Log{"combo 1", "state 3"}));

    go->SetActive(false);
    EXPECT_BUS_EMPTY();
    // Sent while the object is inactive and not kept for later: "combo 2" is missing from the
    // final list although the component is enabled again before the next broadcast.
    Bus<Message::OnCombo>::Broadcast(2);
    go->SetActive(true);
    Bus<Message::OnCombo>::Broadcast(3);
    EXPECT_EQ(hearer->heard, (Log{"combo 1", "state 3", "combo 3"}));

    engine::Destroy(go);
    runtime.Step();
    EXPECT_BUS_EMPTY();
    EXPECT_NO_THROW(Bus<Message::OnCombo>::Broadcast(4));
}

TEST_F(BusFacadeTest, ASubscriptionThatOutlivesItsWorldEndsQuietly) {
    // Declared outside the inner scope so that the subscription is still held after the runtime it
    // was made in has gone.
    std::optional<Subscription> kept;
    {
        engine::Runtime runtime;
        kept.emplace(Bus<Message::OnCombo>::Subscribe(&a, &Probe::OnInt));
        Bus<Message::OnCombo>::Broadcast(1);
    }
    EXPECT_EQ(MessengerInternal::ListenersLeftAtTeardown(), 1u) << "the leak check still sees it";
    MessengerInternal::ResetListenersLeftAtTeardown();

    // The default world has a listener of its own under the same message: it stays.
    const Subscription here = Bus<Message::OnCombo>::Subscribe(&b, &Probe::OnInt);
    // The kept subscription must find that its own world has ended. Were it to look in the current
    // table, it could throw or disturb b's listener under the same message.
    EXPECT_NO_THROW(kept.reset());
    Bus<Message::OnCombo>::Broadcast(2);
    EXPECT_EQ(log, (Log{"a.OnInt(1)", "b.OnInt(2)"}));
}

TEST_F(BusFacadeTest, EachBroadcastCallsTheSnapshotTakenWhenItStarted) {
    using Combo = Bus<Message::OnCombo>;
    // Both places are declared before the handler that captures them by reference, so they exist
    // for as long as it can be called.
    std::optional<Subscription> bPlace;
    std::optional<Subscription> cPlace;
    const Subscription editor = Combo::Subscribe(MakeCallback(&a, "edit", [&](int v) {
        log.push_back("a.edit(" + std::to_string(v) + ")");
        bPlace.reset();
        // The check keeps c at one place, since this handler runs again in the second broadcast.
        // Resetting the already empty bPlace then is harmless.
        if (!cPlace) cPlace.emplace(Combo::Subscribe(&c, &Probe::OnInt));
    }));
    bPlace.emplace(Combo::Subscribe(&b, &Probe::OnInt));

    Combo::Broadcast(1);
    EXPECT_EQ(log, (Log{"a.edit(1)", "b.OnInt(1)"}))
        << "b was unsubscribed mid-broadcast and still heard it; c was added and did not";
    log.clear();
    Combo::Broadcast(2);
    EXPECT_EQ(log, (Log{"a.edit(2)", "c.OnInt(2)"}));
}

TEST_F(BusFacadeTest, BroadcastsNestAndTheOuterOneGoesOnAfterTheInner) {
    // The inner handler ends b's place while the outer broadcast is still running, so this checks
    // nesting and the outer snapshot together.
    std::optional<Subscription> bPlace;
    const Subscription outer =
        Bus<Message::OnTowerFall>::Subscribe(MakeCallback(&a, "outer", [&](bool) {
            log.push_back("a.outer");
            Bus<Message::OnCombo>::Broadcast(9);
        }));
    bPlace.emplace(Bus<Message::OnTowerFall>::Subscribe(&b, &Probe::OnBool));
    const Subscription inner =
        Bus<Message::OnCombo>::Subscribe(MakeCallback(&c, "inner", [&](int v) {
            log.push_back("c.inner(" + std::to_string(v) + ")");
            bPlace.reset();
        }));

    // The outer handler logs, its broadcast of 9 runs to the end and drops b, and then the outer
    // snapshot still calls b.
    Bus<Message::OnTowerFall>::Broadcast(true);
    EXPECT_EQ(log, (Log{"a.outer", "c.inner(9)", "b.OnBool(true)"}));
}

TEST_F(BusFacadeTest, AHandlersExceptionLeavesTheBroadcastAtOnce) {
    using Reroll = Bus<Message::OnManualReroll>;
    std::vector<Subscription> held;
    held.push_back(Reroll::Subscribe(&a, &Probe::Ping));
    held.push_back(Reroll::Subscribe(MakeCallback(&b, "boom", [&] {
        log.push_back("b.boom");
        throw std::runtime_error("boom");
    })));
    held.push_back(Reroll::Subscribe(&c, &Probe::Ping));
    // This handler starts the broadcast that throws, so the exception has to pass through two
    // running broadcasts before it reaches the test.
    held.push_back(Bus<Message::OnRerollVisible>::Subscribe(
        MakeCallback(&a, "nest", [](bool) { Reroll::Broadcast(); })));
    held.push_back(Bus<Message::OnRerollVisible>::Subscribe(&c, &Probe::OnBool));

    try {
        Bus<Message::OnRerollVisible>::Broadcast(true);
        ADD_FAILURE() << "the handler's exception was swallowed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "boom") << "passed through unchanged";
    }
    EXPECT_EQ(log, (Log{"a.Ping", "b.boom"})) << "neither c.Ping nor the outer c.OnBool ran";
    // Three places under OnManualReroll and two under OnRerollVisible: 3 + 2 = 5. An exception
    // cuts the broadcast short but unsubscribes nobody.
    EXPECT_EQ(MessengerInternal::ListenerCount(), 5u);
}

TEST_F(BusFacadeTest, PayloadsArriveInOrderAndEachHandlerGetsItsOwnValue) {
    using game::BlockData;
    using game::BlockDataList;
    const auto red =
        std::make_shared<BlockData>(game::BlockColor::Color_1, game::BlockShape::Shape_1);
    const auto blue =
        std::make_shared<BlockData>(game::BlockColor::Color_2, game::BlockShape::Shape_2);
    std::vector<size_t> sizes;
    // This handler takes its lists by value and changes them, while the next one takes const
    // references. It subscribes first so that a change leaking through would show in the second
    // handler's sizes.
    const Subscription mutate = Bus<Message::OnSetDices>::Subscribe(
        MakeCallback(&a, "mutate", [&](int n, BlockDataList all, BlockDataList up) {
            all.clear();
            up.push_back(nullptr);
            sizes.insert(sizes.end(), {static_cast<size_t>(n), all.size(), up.size()});
        }));
    const Subscription read = Bus<Message::OnSetDices>::Subscribe(
        MakeCallback(&b, "read", [&](int n, const BlockDataList& all, const BlockDataList& up) {
            sizes.insert(sizes.end(), {static_cast<size_t>(n), all.size(), up.size()});
        }));
    BlockDataList sent{red, blue};
    Bus<Message::OnSetDices>::Broadcast(1, sent, BlockDataList{blue});
    // The first handler turns sizes 2 and 1 into 0 and 2 and records 1, 0, 2. The second still
    // sees the sent sizes and records 1, 2, 1.
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 0, 2, 1, 2, 1}));
    EXPECT_EQ(sent, (BlockDataList{red, blue}));
}

// A component that (wrongly) subscribes for its whole life without holding a subscription.
class Forgetful : public engine::Component {
  public:
    // Static, so that the count can still be read after the component has been freed.
    static inline int heard = 0;
    void OnCombo(int) { ++heard; }

  protected:
    void Awake() override {
        // Nothing in this class removes the listener, so the place outlives the object unless the
        // bus is cleared or its world ends.
        Bus<Message::OnCombo>::AddListener(MakeCallback(this, &Forgetful::OnCombo));
    }
};

TEST_F(BusFacadeTest, AFreedReceiverIsNeverCalled) {
    Forgetful::heard = 0;
    engine::Runtime runtime;
    engine::GameObject* go = engine::CreateGameObject("forgetful");
    go->AddComponent<Forgetful>();
    Bus<Message::OnCombo>::Broadcast(1);
    EXPECT_EQ(Forgetful::heard, 1);
    engine::Destroy(go);
    runtime.Step();  // frees it; the subscription stays behind
    // Debug builds stop on the leaked listener; release builds skip it.
    EXPECT_DEBUG_DEATH(Bus<Message::OnCombo>::Broadcast(2), "receiver was freed");
    // Holds in both kinds of build: a death test runs its statement in a child process, whose
    // changes do not come back here, and otherwise the broadcast runs here and skips the freed
    // receiver.
    EXPECT_EQ(Forgetful::heard, 1);
    // The leftover listener is removed by hand, since no component is left to do it.
    test_support::ClearBus();
}

TEST_F(BusFacadeTest, ATornDownWorldTakesItsForgottenSubscriptionsWithIt) {
    Forgetful::heard = 0;
    {
        engine::Runtime runtime;
        engine::CreateGameObject("forgetful")->AddComponent<Forgetful>();
    }
    EXPECT_EQ(MessengerInternal::ListenersLeftAtTeardown(), 1u);  // the leak check sees it
    // Sent after the runtime has gone. Nothing was broadcast while it lived, so a count above 0
    // could only come from a call into the destroyed component.
    Bus<Message::OnCombo>::Broadcast(2);
    EXPECT_EQ(Forgetful::heard, 0);
    MessengerInternal::ResetListenersLeftAtTeardown();
}

}  // namespace
