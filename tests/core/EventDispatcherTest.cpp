/*
 * Checks the event bus through both its own methods and the static forwarding functions, which
 * reach whichever bus is the current instance. Most tests register callbacks that append a name to
 * a shared list, post an event, and compare the list to see who was called and in what order.
 * Others look at the listener count and at whether an id still has an entry. The last tests cover
 * the listener field, which ties a registration to a component being enabled or to its own
 * lifetime.
 */
#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/EventListener.h"

#include "platform/Log.h"
#include "platform/Scene.h"

#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace rg {
namespace {

using platform::Scene;
using platform::ScopedLogCapture;
using platform::testing::StepFrames;

class EventDispatcherTest : public ::testing::Test {
protected:
    // Every call makes a new callback with its own identity, so a test that wants to remove a
    // registration must keep the returned object or a copy of it. The callback captures the
    // fixture and writes to its list.
    EventCallback Recording(const std::string& name) {
        return EventCallback([this, name] { calls.push_back(name); });
    }

    Scene scene;
    // Created from the scene, so the scene must be declared first. Adding the component also makes
    // this bus the current instance, which is what the forwarding functions use.
    EventDispatcher& bus = scene.CreateObject("Bus").AddComponent<EventDispatcher>();
    std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, CallsInRegistrationOrderAndRemovesTheMostRecentRegistration) {
    EventCallback a = Recording("A");
    EventCallback b = Recording("B");
    EventDispatcherExtension::RegisterListener(EventID::EnemyDeath, a);
    EventDispatcherExtension::RegisterListener(EventID::EnemyDeath, b);
    EventDispatcherExtension::RegisterListener(EventID::EnemyDeath, a);

    EventDispatcherExtension::PostEvent(EventID::EnemyDeath);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));

    calls.clear();
    // The callback is registered twice, at both ends of the list. Removing the later one leaves A,
    // B; removing the earlier one would have left B, A, so the order shows which was taken.
    EventDispatcherExtension::RemoveListener(EventID::EnemyDeath, a);
    EventDispatcherExtension::PostEvent(EventID::EnemyDeath);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventDispatcherTest, CallbacksHaveIdentityNotCode) {
    // Two callbacks made from the same code are different; a copy is the same callback.
    EventCallback first = Recording("A");
    EventCallback again = Recording("A");
    EventCallback copy = first;
    EXPECT_FALSE(first == again);
    EXPECT_TRUE(first == copy);

    bus.RegisterListener(EventID::StartShoot, first);
    // The callback passed here was never registered, although it runs the same code as the one
    // that was. The removal must leave the count at 1.
    bus.RemoveListener(EventID::StartShoot, again);
    EXPECT_EQ(bus.ListenerCount(EventID::StartShoot), 1);
    bus.RemoveListener(EventID::StartShoot, copy);
    EXPECT_EQ(bus.ListenerCount(EventID::StartShoot), 0);
}

TEST_F(EventDispatcherTest, RemovingTheOnlyCallbackRemovesTheEntry) {
    EventCallback a = Recording("A");
    bus.RegisterListener(EventID::StopShoot, a);
    ASSERT_TRUE(bus.HasEntry(EventID::StopShoot));
    // The entry for the id goes away with its last callback, so an id without listeners looks the
    // same as one that was never used.
    bus.RemoveListener(EventID::StopShoot, a);
    EXPECT_FALSE(bus.HasEntry(EventID::StopShoot));
    // Posting must not bring the entry back as a side effect of looking it up.
    bus.PostEvent(EventID::StopShoot);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(bus.HasEntry(EventID::StopShoot));
}

TEST_F(EventDispatcherTest, PostingAnIdNobodyListensToChangesNothing) {
    bus.RegisterListener(EventID::StartShoot, Recording("A"));
    // Another id has a listener at this point, so the test also shows that a post does not spill
    // over to it.
    bus.PostEvent(EventID::TrainStopMove);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(bus.HasEntry(EventID::TrainStopMove));
    EXPECT_EQ(bus.ListenerCount(EventID::StartShoot), 1);
}

TEST_F(EventDispatcherTest, ChangesMadeDuringAPostCountFromTheNextPost) {
    EventCallback late = Recording("Late");
    EventCallback b = Recording("B");
    // Changes the list while the bus is going through it: one callback is added and one that has
    // not run yet is removed. The running post still calls B and leaves out Late, so it works from
    // the list as it stood when the post began.
    EventCallback a([&] {
        calls.push_back("A");
        bus.RegisterListener(EventID::EnemyDeath, late);
        bus.RemoveListener(EventID::EnemyDeath, b);
    });
    bus.RegisterListener(EventID::EnemyDeath, a);
    bus.RegisterListener(EventID::EnemyDeath, b);

    bus.PostEvent(EventID::EnemyDeath);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));

    calls.clear();
    // Removed before the second post, since running it again would register Late a second time.
    // Late is then the only one left, because B's removal has taken effect.
    bus.RemoveListener(EventID::EnemyDeath, a);
    bus.PostEvent(EventID::EnemyDeath);
    EXPECT_EQ(calls, (std::vector<std::string>{"Late"}));
}

TEST_F(EventDispatcherTest, ThePostedArgumentReachesEveryCallbackAndNoArgumentIsEmpty) {
    std::vector<std::optional<int>> seen;
    EventCallback reader([&](const std::any& param) {
        // A post without an argument hands over an empty std::any, and any_cast would throw on
        // that, so has_value is asked first. The two posts are recorded as 7 and nullopt.
        seen.push_back(param.has_value() ? std::optional<int>(std::any_cast<int>(param))
                                         : std::nullopt);
    });
    bus.RegisterListener(EventID::EnemyDeath, reader);
    bus.PostEvent(EventID::EnemyDeath, 7);
    bus.PostEvent(EventID::EnemyDeath);
    EXPECT_EQ(seen, (std::vector<std::optional<int>>{7, std::nullopt}));
}

TEST_F(EventDispatcherTest, ASecondBusDestroysItselfAndTheFirstClearsOnDestruction) {
    ScopedLogCapture log;
    auto& second = scene.CreateObject("Bus2").AddComponent<EventDispatcher>();
    // The second bus is marked destroyed as soon as it is added, and the first stays the instance.
    EXPECT_TRUE(second.gameObject().IsDestroyed());
    EXPECT_EQ(EventDispatcher::Instance(), &bus);
    EXPECT_EQ(log->Count("An instance of EventDispatcher already exist : Bus, So destroy this "
                         "instance : Bus2"),
              1);
    // Lets the frame finish the second bus's destruction. The clearing message must not appear for
    // it, since it never became the instance.
    StepFrames(scene, 1);
    EXPECT_EQ(log->Count("Clear all listenser"), 0);

    bus.RegisterListener(EventID::StartShoot, Recording("A"));
    scene.Destroy(bus.gameObject());
    // The instance is gone right after Destroy, before the next frame, so the post below finds no
    // bus and the registered callback stays silent.
    EXPECT_EQ(EventDispatcher::Instance(), nullptr);
    EventDispatcherExtension::PostEvent(EventID::StartShoot);
    StepFrames(scene, 1);
    EXPECT_EQ(log->Count("Clear all listenser"), 1);
    EXPECT_TRUE(calls.empty());
}

TEST(EventDispatcherNoBusTest, ForwardingWithNoBusDoesNothing) {
    int calls = 0;
    EventCallback counter([&] { ++calls; });
    // Runs once without any scene and once with a scene that holds no bus; both must leave the
    // forwarding functions without effect.
    for (int withScene = 0; withScene < 2; ++withScene) {
        std::optional<Scene> scene;
        if (withScene) scene.emplace();
        ASSERT_EQ(EventDispatcher::Instance(), nullptr);
        EventDispatcherExtension::RegisterListener(EventID::StartShoot, counter);
        EventDispatcherExtension::PostEvent(EventID::StartShoot);
        EventDispatcherExtension::PostEvent(EventID::StartShoot, 3);
        EventDispatcherExtension::RemoveListener(EventID::StartShoot, counter);
        EventDispatcherExtension::ClearAllListener();
    }
    EXPECT_EQ(calls, 0);
}

// A component following the listener convention.
class Listening : public platform::Component {
public:
    int heard = 0;
    EventListener _OnEnemyDeath;

    // Registers on every enable and removes on every disable, so the count on the bus follows the
    // active state of the object.
    void OnEnable() override { _OnEnemyDeath.Register(EventID::EnemyDeath, [this] { ++heard; }); }
    void OnDisable() override { _OnEnemyDeath.Remove(); }
};

TEST_F(EventDispatcherTest, TheListenerConventionKeepsOneRegistrationAndRemovesItOnDisable) {
    auto& listener = scene.CreateObject("Listener").AddComponent<Listening>();
    listener.OnEnable();  // a second registration replaces the first
    EXPECT_EQ(bus.ListenerCount(EventID::EnemyDeath), 1);
    bus.PostEvent(EventID::EnemyDeath);
    EXPECT_EQ(listener.heard, 1);

    // Switching the object off runs OnDisable, and switching it on again registers exactly once
    // more.
    listener.gameObject().SetActive(false);
    EXPECT_FALSE(bus.HasEntry(EventID::EnemyDeath));
    listener.gameObject().SetActive(true);
    EXPECT_EQ(bus.ListenerCount(EventID::EnemyDeath), 1);

    // Destroying the object while it is enabled must also remove the registration, or the bus
    // would keep a callback that points to a dead component.
    scene.Destroy(listener.gameObject());
    StepFrames(scene, 1);
    EXPECT_FALSE(bus.HasEntry(EventID::EnemyDeath));
}

TEST_F(EventDispatcherTest, ADestroyedListenerFieldLeavesNothingOnTheBus) {
    {
        // Goes out of scope without a call to Remove, so its destructor has to take the callback
        // off the bus.
        EventListener held;
        held.Register(EventID::StopShoot, [this] { calls.push_back("held"); });
        EXPECT_EQ(bus.ListenerCount(EventID::StopShoot), 1);
    }
    bus.PostEvent(EventID::StopShoot);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace rg
