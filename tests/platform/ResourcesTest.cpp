/*
 * Checks two ways of getting a prefab by name: `Resources`, which answers within the call, and
 * `AssetLoader`, which answers on a later frame through a callback and a request object. Both are
 * tried with a good key, an unknown key and a key that holds another type. Loader results arrive
 * only as the scene is stepped, so those tests look at the state before and after `StepFrames`.
 */
#include "SceneTestSupport.h"

#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::StepFrames;

// Two empty components that differ in nothing but their type, which is what the typed loads
// compare.
struct HealingFx : Component {};
struct Hand : Component {};

// The key and the object's name differ on purpose of lookup: the prefab is loaded as
// "Ability_HealingFx", but the object it builds is found in the scene as "HealingFx".
Prefab<HealingFx> HealingPrefab() {
    return Prefab<HealingFx>("Ability_HealingFx", [](Scene& scene, Transform* parent) -> HealingFx& {
        return scene.CreateObject("HealingFx", parent).AddComponent<HealingFx>();
    });
}

TEST(ResourcesByName, LoadsWhatWasRegisteredAndLogsWhatWasNot) {
    ScopedLogCapture log;
    Scene scene;
    Resources resources(scene);
    // No key is passed here, so the prefab's own name serves as one; `AssetLoader::Register` below
    // takes its key separately.
    resources.Register(Prefab<Hand>("Tutorial", [](Scene& s, Transform* parent) -> Hand& {
        return s.CreateObject("Tutorial", parent).AddComponent<Hand>();
    }));
    ASSERT_EQ(Resources::Of(scene), &resources);

    auto tutorial = resources.Load<Hand>("Tutorial");
    ASSERT_TRUE(tutorial);
    Hand& built = scene.Instantiate(tutorial);
    EXPECT_EQ(built.gameObject().Name(), "Tutorial");

    // One letter too many is enough to miss: the result is empty and the log names the key.
    EXPECT_FALSE(resources.Load<Hand>("Tutorials"));
    EXPECT_TRUE(log->Contains("Resources: cannot load 'Tutorials': nothing is stored under 'Tutorials'"));
    EXPECT_FALSE(resources.Load<HealingFx>("Tutorial"));
    // The expected text spells out Hand's full type name, so moving or renaming that struct
    // changes it.
    EXPECT_TRUE(log->Contains("'Tutorial' is a template of rg::platform::(anonymous namespace)::Hand, not of"));
}

// The loader is built on the scene, so `scene` has to be declared first: members are built in that
// order and destroyed in reverse.
class AssetLoaderTest : public ::testing::Test {
protected:
    AssetLoaderTest() { loader.Register("Ability_HealingFx", HealingPrefab()); }

    Scene scene;
    AssetLoader loader{scene};
};

TEST_F(AssetLoaderTest, CompletesOnTheNextFrameNeverInsideTheCall) {
    int calls = 0;
    auto request = loader.LoadAsync<HealingFx>("Ability_HealingFx", [&](const AssetLoadResult<HealingFx>& result) {
        ++calls;
        EXPECT_TRUE(result.Succeeded());
        EXPECT_EQ(result.key, "Ability_HealingFx");
        scene.Instantiate(result.asset);
    });
    // Still zero right after the call, though the key is registered and nothing has to be waited
    // for.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(request.IsDone());
    StepFrames(scene, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request.Status(), AssetLoadStatus::Succeeded);
    EXPECT_NE(scene.Find("HealingFx"), nullptr);
    StepFrames(scene, 3);
    // Further frames must not deliver the same result again.
    EXPECT_EQ(calls, 1);
}

// Asks for the effect from its first Update, as the train does, and again from the callback.
struct Asker : Component {
    // -1 means not asked yet; `Update` uses it to ask a single time.
    std::int64_t askedAt = -1;
    std::vector<std::int64_t> completedAt;
    void Update() override {
        if (askedAt >= 0) return;
        askedAt = time().FrameCount();
        Ask();
    }
    void Ask() {
        AssetLoader::Of(scene())->LoadAsync<HealingFx>("Ability_HealingFx", [this](const AssetLoadResult<HealingFx>&) {
            completedAt.push_back(time().FrameCount());
            // Asks again from inside the first completion and then stops; without the size check
            // it would go on asking after every result.
            if (completedAt.size() == 1) Ask();
        });
    }
};

// If the first request is made in frame n, it completes in n + 1, and the one made from its
// callback in n + 2. A request added during delivery therefore waits for the next frame instead of
// joining the current round.
TEST_F(AssetLoaderTest, ALoadAskedForDuringAFrameCompletesInALaterOne) {
    auto& asker = scene.CreateObject("Train").AddComponent<Asker>();
    StepFrames(scene, 5);
    ASSERT_EQ(asker.completedAt.size(), 2u);
    EXPECT_EQ(asker.completedAt[0], asker.askedAt + 1);
    EXPECT_EQ(asker.completedAt[1], asker.askedAt + 2);
}

TEST_F(AssetLoaderTest, AMissingKeyFailsOnALaterFrameNamingTheKey) {
    ScopedLogCapture log;
    // The callback copies its result here, so it can be compared with the one the request keeps.
    AssetLoadResult<Hand> seen;
    auto request = loader.LoadAsync<Hand>("HandGraphic", [&](const AssetLoadResult<Hand>& r) { seen = r; });
    EXPECT_FALSE(request.IsDone());
    StepFrames(scene, 1);
    EXPECT_EQ(seen.status, AssetLoadStatus::Failed);
    EXPECT_FALSE(seen.asset);
    EXPECT_EQ(seen.error, "cannot load the asset 'HandGraphic': nothing is stored under 'HandGraphic'");
    EXPECT_EQ(request.Result().error, seen.error);
    EXPECT_TRUE(log->Contains("AssetLoader: cannot load the asset 'HandGraphic'"));
}

TEST_F(AssetLoaderTest, AKeyOfAnotherTypeFails) {
    // No callback is given: the outcome can be read from the request alone.
    auto request = loader.LoadAsync<Hand>("Ability_HealingFx");
    StepFrames(scene, 1);
    EXPECT_EQ(request.Status(), AssetLoadStatus::Failed);
    EXPECT_NE(request.Result().error.find("is a template of"), std::string::npos);
}

TEST_F(AssetLoaderTest, ALongerLatencyHoldsTheResultBack) {
    // Set before the load is asked for. With 3, the request is still pending after two frames and
    // completes on the third.
    loader.SetLatencyFrames(3);
    auto request = loader.LoadAsync<HealingFx>("Ability_HealingFx");
    StepFrames(scene, 2);
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(loader.PendingCount(), 1);
    StepFrames(scene, 1);
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(loader.PendingCount(), 0);
}

}  // namespace
}  // namespace rg::platform
