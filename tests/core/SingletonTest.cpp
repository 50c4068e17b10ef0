/*
 * Takes a singleton component through its life in a scene: resolved by the first read, kept when
 * copies turn up, replaced after its destruction. Without the Persistent flag it is the read of
 * Instance() that resolves the type, so it matters whether a test reads before or after adding a
 * second copy. Destruction is marked at once and finished by the next frame, so tests step the
 * scene before they check the destroy hook or look an object up by name.
 */
#include "core/Singleton.h"

#include "platform/Log.h"
#include "platform/Scene.h"

#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace rg {
namespace {

using platform::GameObject;
using platform::Scene;
using platform::ScopedLogCapture;
using platform::testing::StepFrames;

// The counters are static, so they add up over all copies and outlast them; the fixture has to
// zero them before each test.
class Probe : public Singleton<Probe> {
public:
    inline static int awakeCount = 0;
    inline static int destroyedCount = 0;

protected:
    void OnAwake() override { ++awakeCount; }
    void OnDestroyed() override { ++destroyedCount; }
};

const std::string kDuplicateWarning =
    "There is more than one instance of Singleton of type \"Probe\". Keeping the first one. "
    "Destroying the others.";

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Probe::awakeCount = Probe::destroyedCount = 0; }

    // An object carrying a Probe whose Persistent flag is set before it wakes.
    Probe& AddProbe(const std::string& name, bool persistent = false) {
        // The probe wakes when this scope closes on return, so a flag set later would miss the
        // wake-up. A late duplicate is returned already marked destroyed, but it can still be
        // inspected until the next frame.
        Scene::Assembly assembly(scene);
        auto& probe = scene.CreateObject(name).AddComponent<Probe>();
        probe.Persistent = persistent;
        return probe;
    }

    Scene scene;
};

TEST_F(SingletonTest, DuplicatesLiveUntilTheFirstReadWhichKeepsTheFirstAndWarnsOnce) {
    ScopedLogCapture log;
    Probe& first = AddProbe("A");
    Probe& second = AddProbe("B");
    // Waking alone resolves nothing, so both copies live side by side until the read below.
    EXPECT_FALSE(Probe::Instantiated());
    EXPECT_FALSE(second.IsDestroyed());

    EXPECT_EQ(&Probe::Instance(), &first);
    EXPECT_TRUE(Probe::Instantiated());
    EXPECT_TRUE(second.gameObject().IsDestroyed());
    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_EQ(log->Count(kDuplicateWarning), 1);

    // The duplicate's destruction unresolves the type; the next read finds the survivor alone.
    StepFrames(scene, 1);
    EXPECT_EQ(scene.Find("B"), nullptr);
    EXPECT_FALSE(Probe::Instantiated());
    EXPECT_EQ(&Probe::Instance(), &first);
    EXPECT_EQ(log->Count(kDuplicateWarning), 1);
}

TEST_F(SingletonTest, ACopyMadeWhileAnInstanceLivesDestroysItselfWithoutWaking) {
    Probe& first = AddProbe("A");
    ASSERT_EQ(&Probe::Instance(), &first);
    // The type is already resolved here, so the newcomer is turned away as it is created and the
    // awake count stays at the 1 of the first copy.
    Probe& late = AddProbe("Late");
    EXPECT_TRUE(late.gameObject().IsDestroyed());
    EXPECT_EQ(Probe::awakeCount, 1);
    StepFrames(scene, 1);
    EXPECT_EQ(Probe::destroyedCount, 0);  // only the kept copy runs its hooks
    EXPECT_EQ(&Probe::Instance(), &first);
}

TEST_F(SingletonTest, WithNoObjectTheFirstReadCreatesOneNamedAfterTheType) {
    ASSERT_EQ(scene.Find("Probe"), nullptr);
    Probe& made = Probe::Instance();
    EXPECT_EQ(made.gameObject().Name(), "Probe");
    EXPECT_EQ(scene.Find("Probe"), &made.gameObject());
    EXPECT_EQ(Probe::awakeCount, 1);
    EXPECT_EQ(&Probe::Instance(), &made);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedTheNextReadCreatesANewOne) {
    Probe& old = Probe::Instance();
    GameObject* oldObject = &old.gameObject();
    scene.Destroy(*oldObject);
    // Same frame: the destroyed instance is never handed out, even before it is freed.
    Probe& fresh = Probe::Instance();
    // The old object is still allocated in this frame, so its address cannot have been reused and
    // comparing pointers is sound.
    EXPECT_NE(&fresh.gameObject(), oldObject);
    EXPECT_FALSE(fresh.IsDestroyed());
    StepFrames(scene, 1);
    EXPECT_EQ(Probe::destroyedCount, 1);
    EXPECT_EQ(&Probe::Instance(), &fresh);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedTheNextReadFindsAnotherCopy) {
    Probe& old = AddProbe("Old");
    ASSERT_EQ(&Probe::Instance(), &old);
    // A copy that was inactive while the first lived; it wakes once the first is gone.
    Probe* waiting = nullptr;
    {
        Scene::Assembly assembly(scene);
        GameObject& object = scene.CreateObject("Waiting");
        // Switched off before the assembly closes, so the copy does not wake beside the first one,
        // where it would destroy itself as a duplicate.
        object.SetActive(false);
        waiting = &object.AddComponent<Probe>();
    }
    scene.Destroy(old.gameObject());
    StepFrames(scene, 1);
    waiting->gameObject().SetActive(true);
    EXPECT_FALSE(waiting->IsDestroyed());
    EXPECT_EQ(&Probe::Instance(), waiting);
}

TEST_F(SingletonTest, APersistentCopyResolvesWhenCreatedAndSurvivesSceneLoads) {
    Probe& kept = AddProbe("Kept", /*persistent=*/true);
    // No read has happened yet: the persistent copy resolved the type by itself while waking.
    EXPECT_TRUE(Probe::Instantiated());
    EXPECT_TRUE(kept.gameObject().IsDontDestroyOnLoad());
    EXPECT_EQ(&Probe::Instance(), &kept);

    Probe& extra = AddProbe("Extra", /*persistent=*/true);
    // Even a rejected copy gets the keep-on-load mark, so that mark does not show which copy was
    // kept.
    EXPECT_TRUE(extra.gameObject().IsDontDestroyOnLoad());
    EXPECT_TRUE(extra.gameObject().IsDestroyed());
    EXPECT_EQ(&Probe::Instance(), &kept);
}

TEST(SingletonNoSceneTest, ReadingWithNoLoadedSceneThrowsWithTheTypeName) {
    // A scene still loaded from elsewhere would let the read create an instance instead of
    // throwing. For the same reason this test does not use the fixture, which owns a scene.
    ASSERT_EQ(Scene::Loaded(), nullptr);
    ScopedLogCapture log;
    EXPECT_THROW(Probe::Instance(), std::logic_error);
    EXPECT_TRUE(log->Contains("Probe::Instance() was read with no loaded scene"));
}

}  // namespace
}  // namespace rg
