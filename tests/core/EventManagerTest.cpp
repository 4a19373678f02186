/*
 * Pins down how named events reach their listeners: in which order, with which payload types, and
 * what happens when listeners are added, removed or fail during a delivery. Handlers write a line
 * to a shared journal, and the tests compare that journal with the exact sequence expected.
 * Listeners are handled in two ways: by key, with AddListener() and RemoveListener(), and by an
 * EventSubscription that removes its own entry. The bus is static, so the fixture empties it
 * around each test.
 */
#include "core/EventManager.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bulwark {
namespace {

// A listener owner with several handlers, recording what it was called with.
struct Recorder {
    // Marks the journal lines, so two recorders with the same handler can be told apart.
    std::string name;
    // Not owned. Both recorders of the fixture write to the same list, which makes the order
    // between them visible.
    std::vector<std::string>* journal = nullptr;

    void OnPlain() { journal->push_back(name + ":plain"); }
    void OnOther() { journal->push_back(name + ":other"); }
    void OnInt(int value) { journal->push_back(name + ":int " + std::to_string(value)); }
    // The same signature as OnInt, so only the identity of the handler can tell the two apart.
    void OnIntTwo(int value) { journal->push_back(name + ":int2 " + std::to_string(value)); }
    void OnBool(bool value) { journal->push_back(name + (value ? ":true" : ":false")); }
    void OnPair(int a, const std::string& b) { journal->push_back(name + ":pair " + std::to_string(a) + b); }
};

// Supplies two listener owners. Their addresses are part of a listener's key, so `a` and `b` with
// the same handler are different listeners.
class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::ResetForTesting(); }
    void TearDown() override { EventManager::ResetForTesting(); }

    std::vector<std::string> journal;
    Recorder a{"A", &journal};
    Recorder b{"B", &journal};
    // Collects the log messages, as a refused call shows itself there and not by a return value or
    // an exception.
    test::LogCapture log;
};

TEST_F(EventManagerTest, RaisingAnUnknownOrEmptiedNameDoesNothingAndReportsNothing) {
    EventManager::NotifyEvent("NEVER_REGISTERED");
    EventManager::NotifyEvent<int>("NEVER_REGISTERED", 3);

    // One entry without payload and one with an int, both emptied again, so that raising "E"
    // either way meets a name that was used before.
    EventManager::AddListener("E", &a, &Recorder::OnPlain);
    EventManager::AddListener("E", &a, &Recorder::OnInt);
    EventManager::RemoveListener("E", &a, &Recorder::OnPlain);
    EventManager::RemoveListener("E", &a, &Recorder::OnInt);
    EventManager::NotifyEvent("E");
    EventManager::NotifyEvent<int>("E", 1);

    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.All().empty());
}

TEST_F(EventManagerTest, NoPayloadAndPayloadNamesAreSeparateNameSpaces) {
    EventManager::AddListener("ZOMBIE_KILLED", &a, &Recorder::OnPlain);
    EventManager::AddListener("ZOMBIE_KILLED", &b, &Recorder::OnInt);

    // Same name, but the int raise reaches only B and the plain raise only A.
    EventManager::NotifyEvent<int>("ZOMBIE_KILLED", 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"B:int 7"}));
    journal.clear();
    EventManager::NotifyEvent("ZOMBIE_KILLED");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:plain"}));
}

TEST_F(EventManagerTest, ListenersRunInOrderAddedAndADuplicateRunsTwice) {
    EventManager::AddListener("E", &a, &Recorder::OnPlain);
    EventManager::AddListener("E", &b, &Recorder::OnPlain);
    // Adding does not look for duplicates: the third call appends a second entry for A.
    EventManager::AddListener("E", &a, &Recorder::OnPlain);
    EventManager::NotifyEvent("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:plain", "B:plain", "A:plain"}));
}

TEST_F(EventManagerTest, RemovalTakesTheMostRecentEqualListenerOnly) {
    EventManager::AddListener("E", &a, &Recorder::OnInt);
    EventManager::AddListener("E", &b, &Recorder::OnInt);
    EventManager::AddListener("E", &a, &Recorder::OnInt);
    // The list is A, B, A. Taking the last A leaves A, B; taking the first would have left B, A
    // and a different journal.
    EventManager::RemoveListener("E", &a, &Recorder::OnInt);
    EventManager::NotifyEvent<int>("E", 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:int 1", "B:int 1"}));
}

TEST_F(EventManagerTest, AnOwnersHandlersOnOneNameStayApart) {
    EventManager::AddListener("E", &a, &Recorder::OnPlain);
    EventManager::AddListener("E", &a, &Recorder::OnOther);
    EventManager::AddListener("P", &a, &Recorder::OnInt);
    EventManager::AddListener("P", &a, &Recorder::OnIntTwo);
    // Removes the handler added first on "E" and the one added last on "P", so neither result can
    // come from position alone.
    EventManager::RemoveListener("E", &a, &Recorder::OnPlain);
    EventManager::RemoveListener("P", &a, &Recorder::OnIntTwo);
    // Same handler, other owner: not equal, nothing removed.
    EventManager::RemoveListener("E", &b, &Recorder::OnOther);

    EventManager::NotifyEvent("E");
    EventManager::NotifyEvent<int>("P", 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:other", "A:int 2"}));
}

// Lambdas cannot be compared with each other, so the caller supplies an id, and removal needs the
// same owner and id again.
TEST_F(EventManagerTest, CallablesAreIdentifiedByOwnerAndId) {
    int first = 0;
    int second = 0;
    EventManager::AddListener<int>("E", &a, HandlerId{1}, [&](int v) { first += v; });
    EventManager::AddListener<int>("E", &a, HandlerId{2}, [&](int v) { second += v; });
    EventManager::RemoveListener<int>("E", &a, HandlerId{1});
    EventManager::NotifyEvent<int>("E", 5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 5);
}

TEST_F(EventManagerTest, AnIncompatibleAddOrRemoveIsLoggedAndChangesNothing) {
    EventManager::AddListener("E", &a, &Recorder::OnInt);
    // The first listener fixed the entry to an int payload; the bool handler is turned away and
    // the entry stays as it was.
    EventManager::AddListener("E", &b, &Recorder::OnBool);
    EXPECT_EQ(log.Count("Incompatible delegate types to combine"), 1u);

    // The signature is checked for removals as well, even though the owner has a listener under
    // this name.
    EventManager::RemoveListener("E", &a, &Recorder::OnBool);
    EXPECT_EQ(log.Count("Incompatible delegate types to remove"), 1u);

    EventManager::NotifyEvent<int>("E", 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:int 4"}));
    // The flag selects the names with payload; false counts those without.
    EXPECT_EQ(EventManager::ListenerCount("E", true), 1u);
}

TEST_F(EventManagerTest, AnEmptiedEntryTakesAnySignatureAgain) {
    EventManager::AddListener("E", &a, &Recorder::OnInt);
    EventManager::RemoveListener("E", &a, &Recorder::OnInt);
    // With its last listener gone the entry forgets the int signature, so the bool handler is
    // accepted without a message.
    EventManager::AddListener("E", &a, &Recorder::OnBool);
    EventManager::NotifyEvent<bool>("E", true);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:true"}));
    EXPECT_TRUE(log.All().empty());
}

TEST_F(EventManagerTest, ARaiseWithTheWrongPayloadIsRefusedAndLogged) {
    EventManager::AddListener("E", &a, &Recorder::OnInt);
    // Payload types must match exactly. The float is not converted to an int, so the handler is
    // not called with 1.
    EventManager::NotifyEvent<float>("E", 1.5f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1u);
}

TEST_F(EventManagerTest, TwoPayloadValuesReachTheHandler) {
    // OnPair takes its text as a const reference, yet it matches a raise typed as plain
    // std::string.
    EventManager::AddListener("E", &a, &Recorder::OnPair);
    EventManager::NotifyEvent<int, std::string>("E", 3, "x");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:pair 3x"}));
}

// Changes made during a delivery count from the next raise: the running delivery sees the list as
// it was when it began.
TEST_F(EventManagerTest, DeliveryRunsOverTheListAsItWasWhenTheRaiseBegan) {
    int selfRemoving = 0;
    int added = 0;
    const auto self = HandlerId{1};
    // On its first call the handler removes itself and adds another listener, one change that
    // shortens the list and one that extends it.
    EventManager::AddListener("E", &a, self, [&] {
        ++selfRemoving;
        EventManager::RemoveListener("E", &a, self);
        EventManager::AddListener("E", &b, HandlerId{2}, [&] { ++added; });
    });
    EventManager::AddListener("E", &a, &Recorder::OnPlain);

    EventManager::NotifyEvent("E");
    // The first raise still works on the old list: the handler runs, OnPlain behind it is not
    // skipped, and the new listener waits.
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:plain"}));

    // By now the list is OnPlain followed by the added listener, so the first handler's count
    // stays at 1 and `added` goes to 1.
    EventManager::NotifyEvent("E");
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:plain", "A:plain"}));
}

TEST_F(EventManagerTest, ANestedRaiseIsDeliveredBeforeTheOuterOneGoesOn) {
    EventManager::AddListener("OUTER", &a, HandlerId{1}, [&] {
        journal.push_back("outer-1");
        // The raise is a direct call and nothing is queued, so B's line lands between the two
        // outer ones.
        EventManager::NotifyEvent<int>("INNER", 9);
    });
    EventManager::AddListener("OUTER", &a, HandlerId{2}, [&] { journal.push_back("outer-2"); });
    EventManager::AddListener("INNER", &b, &Recorder::OnInt);
    EventManager::NotifyEvent("OUTER");
    EXPECT_EQ(journal, (std::vector<std::string>{"outer-1", "B:int 9", "outer-2"}));
}

TEST_F(EventManagerTest, AThrowingListenerEndsTheDeliveryAndTheFailureReachesTheRaiser) {
    EventManager::AddListener<int>("E", &a, HandlerId{1}, [&](int v) {
        journal.push_back("thrower " + std::to_string(v));
        // Comes before the throw, so the change is made while the failing delivery is still
        // running.
        EventManager::RemoveListener<int>("E", &a, HandlerId{1});
        throw std::runtime_error("listener failed");
    });
    EventManager::AddListener("E", &b, &Recorder::OnInt);

    EXPECT_THROW(EventManager::NotifyEvent<int>("E", 1), std::runtime_error);
    // B stands behind the thrower and is not reached in this raise.
    EXPECT_EQ(journal, (std::vector<std::string>{"thrower 1"}));

    // The bus stays usable and the removal made during the failed delivery holds.
    EventManager::NotifyEvent<int>("E", 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"thrower 1", "B:int 2"}));
}

// Listens by event name and raises through the shortcut functions, so a wrong name or a swapped
// argument in a shortcut shows up in the list.
TEST_F(EventManagerTest, TypedShortcutsRaiseTheirCatalogueNames) {
    std::vector<std::string> seen;
    EventManager::AddListener<float>(MissionEvents::WAVE_COUNTDOWN_TIMER_UPDATE, &a, HandlerId{1},
                                     [&](float s) { seen.push_back("timer " + std::to_string(int(s))); });
    EventManager::AddListener<std::string, ButtonTriggerType>(
        "FIRE_COMMAND", &a, HandlerId{2}, [&](const std::string& action, ButtonTriggerType type) {
            seen.push_back(action + " " + std::string(ToString(type)));
        });
    EventManager::AddListener<int, int>("ON_MAX_KILL_COUNT_INCREASE", &a, HandlerId{3},
                                        [&](int o, int n) { seen.push_back(std::to_string(o) + ">" + std::to_string(n)); });
    EventManager::AddListener<glm::vec3>("GUN_RECOIL", &a, HandlerId{4},
                                         [&](const glm::vec3& v) { seen.push_back("recoil " + std::to_string(int(v.y))); });

    EventManager::NotifyWaveTimerEvent(3.0f);
    EventManager::NotifyInputEvent("FIRE_COMMAND", "FIRE_COMMAND_CONCRETE", ButtonTriggerType::DOWN);
    EventManager::NotifyKillCountIncreaseEvent(4, 5);
    // Only the middle component is set, so a mixed-up order of the vector would print 0.
    EventManager::NotifyGunRecoilEvent({0.0f, 2.0f, 0.0f});
    EXPECT_EQ(seen, (std::vector<std::string>{"timer 3", "FIRE_COMMAND_CONCRETE DOWN", "4>5", "recoil 2"}));
}

// ---- scoped subscriptions ---------------------------------------------------------------------

TEST_F(EventManagerTest, ASubscriptionRemovesItsListenerWhenResetOrDestroyed) {
    // Kept in a variable because the listener lives as long as the handle does.
    EventSubscription plain = EventManager::Subscribe("E", &a, &Recorder::OnPlain);
    {
        // Even a const handle removes its listener when the block ends; no call is needed.
        const EventSubscription scoped = EventManager::Subscribe("P", &a, &Recorder::OnInt);
        EXPECT_EQ(EventManager::ListenerCount("P", true), 1u);
    }
    EXPECT_EQ(EventManager::ListenerCount("P", true), 0u);

    // A handle converts to true while it holds a listener.
    EXPECT_TRUE(plain);
    plain.Reset();
    EXPECT_FALSE(plain);
    plain.Reset(); // a second reset has nothing left to remove
    EventManager::NotifyEvent("E");
    EventManager::NotifyEvent<int>("P", 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, MovingASubscriptionMovesTheListenerItRemoves) {
    EventSubscription first = EventManager::Subscribe("E", &a, &Recorder::OnPlain);
    // The listener stays registered throughout; what moves is the duty to remove it.
    EventSubscription moved = std::move(first);
    first.Reset(); // moved-from: holds nothing
    EXPECT_EQ(EventManager::ListenerCount("E", false), 1u);

    // Move-assigning ends the listener held before and takes over the other one.
    EventSubscription other = EventManager::Subscribe("E", &b, &Recorder::OnPlain);
    // `moved` held A's listener, which ends here, and then takes B's, so the raise below gives B's
    // line alone.
    moved = std::move(other);
    EventManager::NotifyEvent("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"B:plain"}));

    // Assigning an empty handle has the same effect as Reset().
    moved = EventSubscription();
    EXPECT_EQ(EventManager::ListenerCount("E", false), 0u);
}

TEST_F(EventManagerTest, ASubscriptionRemovesExactlyItsOwnListener) {
    // Same owner and handler twice: each subscription takes its own entry, not the latest equal one.
    EventSubscription older = EventManager::Subscribe("P", &a, &Recorder::OnInt);
    EventManager::AddListener("P", &b, &Recorder::OnInt);
    const EventSubscription newer = EventManager::Subscribe("P", &a, &Recorder::OnInt);
    // The list is A, B, A and the older handle takes the first A, leaving B, A. Removal by key
    // would have taken the last A and left A, B.
    older.Reset();
    EventManager::NotifyEvent<int>("P", 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"B:int 1", "A:int 1"}));
}

TEST_F(EventManagerTest, ResettingASubscriptionKeepsTheOrderOfTheOthers) {
    EventManager::AddListener("E", &a, HandlerId{1}, [&] { journal.push_back("1"); });
    // No owner or id is passed: the handle is the way to remove this listener.
    EventSubscription second = EventManager::Subscribe("E", [&] { journal.push_back("2"); });
    const EventSubscription third = EventManager::Subscribe("E", [&] { journal.push_back("3"); });
    EventManager::AddListener("E", &a, HandlerId{4}, [&] { journal.push_back("4"); });

    EventManager::NotifyEvent("E");
    // Leaves a gap between 1 and 3 that closes without moving the others.
    second.Reset();
    EventManager::NotifyEvent("E");
    // Subscribing again appends, as adding does.
    second = EventManager::Subscribe("E", [&] { journal.push_back("2"); });
    EventManager::NotifyEvent("E");
    // Three raises in a row: 1 2 3 4, then 1 3 4, then 1 3 4 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"1", "2", "3", "4", "1", "3", "4", "1", "3", "4", "2"}));
}

TEST_F(EventManagerTest, ASubscriptionResetFromItsOwnHandlerStopsFromTheNextRaise) {
    // Declared before it is assigned, because the handler captures it by reference and has to name
    // it.
    EventSubscription once;
    once = EventManager::Subscribe<int>("P", [&](int v) {
        once.Reset();
        // The running delivery keeps the handler alive: its captures are still usable here.
        journal.push_back("once " + std::to_string(v));
    });
    EventManager::AddListener("P", &b, &Recorder::OnInt);

    // The first raise reaches both listeners although the first one has just ended itself; the
    // second raise reaches only B.
    EventManager::NotifyEvent<int>("P", 1);
    EventManager::NotifyEvent<int>("P", 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"once 1", "B:int 1", "B:int 2"}));
    EXPECT_FALSE(once);
}

// Two ways for a listener to vanish behind its handle: removal by key, and a reset of the whole
// bus.
TEST_F(EventManagerTest, ASubscriptionWhoseListenerIsAlreadyGoneRemovesNothingElse) {
    EventSubscription removedByKey = EventManager::Subscribe("E", &a, &Recorder::OnPlain);
    EventManager::RemoveListener("E", &a, &Recorder::OnPlain);
    EventSubscription clearedByBus = EventManager::Subscribe("P", &a, &Recorder::OnInt);
    EventManager::ResetForTesting();

    // Equal listeners added afterwards are not the subscriptions' own.
    EventManager::AddListener("E", &a, &Recorder::OnPlain);
    EventManager::AddListener("P", &a, &Recorder::OnInt);
    // Both handles now refer to entries that no longer exist. Had they searched by owner and
    // handler, they would have taken the new listeners and left the journal empty.
    removedByKey.Reset();
    clearedByBus.Reset();
    EventManager::NotifyEvent("E");
    EventManager::NotifyEvent<int>("P", 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:plain", "A:int 3"}));
}

TEST_F(EventManagerTest, ARefusedSubscriptionIsEmpty) {
    EventManager::AddListener("P", &a, &Recorder::OnInt);
    // The entry takes an int, so the bool handler is refused and the handle comes back empty, with
    // nothing to remove later.
    const EventSubscription refused = EventManager::Subscribe("P", &b, &Recorder::OnBool);
    EXPECT_FALSE(refused);
    EXPECT_EQ(log.Count("Incompatible delegate types to combine"), 1u);
    EXPECT_EQ(EventManager::ListenerCount("P", true), 1u);
}

TEST_F(EventManagerTest, ASubscriptionGroupAddsInOrderAndEndsTogether) {
    // Room for three handles. The test fills two and later one, so unused places are allowed and a
    // group without any listener converts to false.
    EventSubscriptions<3> group;
    EXPECT_FALSE(group);
    // The items of a braced list are evaluated from left to right, which fixes the order of the
    // listeners as A, then B.
    group = {EventManager::Subscribe("E", &a, &Recorder::OnPlain),
             EventManager::Subscribe("E", &b, &Recorder::OnPlain)};
    EXPECT_TRUE(group);
    EventManager::NotifyEvent("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:plain", "B:plain"}));

    // Assigning over a held group ends the listeners held before.
    group = {EventManager::Subscribe("E", &b, &Recorder::OnOther)};
    journal.clear();
    EventManager::NotifyEvent("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"B:other"}));

    // One call ends the whole group, as a count of 0 shows.
    group.Reset();
    EXPECT_FALSE(group);
    EXPECT_EQ(EventManager::ListenerCount("E", false), 0u);
}

} // namespace
} // namespace bulwark
