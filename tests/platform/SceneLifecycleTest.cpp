/*
 * Pins down the order in which a scene calls its components' lifecycle hooks, and how its object
 * tree behaves when it is reordered, moved or torn down. Most lifecycle tests attach recorders
 * that write each hook to one shared journal, add marker entries of their own between calls, and
 * compare the whole sequence. That shows both what ran and whether it ran inside a call or in a
 * later frame. Waking happens inside the call that creates or activates, Start and Update belong
 * to frames, and destruction hides an object at once but runs its callbacks at the frame's end.
 * The hierarchy tests check sibling order, world positions and ids directly.
 */
#include "SceneTestSupport.h"

#include "platform/Ref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace rg::platform {
namespace {

using testing::AddRecorder;
using testing::Journal;
using testing::Recorder;
using testing::StepFrames;

// Counts exact matches, so an entry has to be given with its label, as in "a.Awake".
int CountOf(const Journal& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

TEST(SceneLifecycle, AwakeOnceAndOnEnableInsideSetActiveBeforeTheCallersNextLine) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& go = scene.CreateObject("a");
    // AddRecorder opens an Assembly around the component, so journal and label are set before
    // Awake runs. Without it the first hooks would find no journal and go unrecorded.
    AddRecorder(go, j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));

    go.SetActive(false);
    // The marker is written by the caller's next line, so a hook that was put off until a frame
    // would land behind it and break the comparison.
    j.push_back("after SetActive(false)");
    go.SetActive(true);
    j.push_back("after SetActive(true)");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "after SetActive(false)",
                          "a.OnEnable", "after SetActive(true)"}));
    EXPECT_EQ(CountOf(j, "a.Awake"), 1);
}

TEST(SceneLifecycle, ActivationThroughAParentReachesChildrenButNotInactiveOnes) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    // Both children are made and fitted with recorders while the parent is off, so their waking
    // has to wait for the parent.
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent.transform());
    GameObject& hidden = scene.CreateObject("hidden", &parent.transform());
    hidden.SetActive(false);
    AddRecorder(child, j, "child");
    AddRecorder(hidden, j, "hidden");
    EXPECT_TRUE(j.empty()) << "nothing wakes under an inactive parent";
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    // The hidden object gets no Awake either: its own switch is off, and the parent's activation
    // does not override that.
    EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable"}));
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_FALSE(hidden.activeInHierarchy());

    parent.SetActive(false);
    EXPECT_EQ(j.back(), "child.OnDisable");
    // activeSelf is the object's own switch and stays on; only the answer for the hierarchy
    // follows the parent.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST(SceneLifecycle, StartRunsAfterTheCreatingCallAndBeforeTheFirstUpdate) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& go = scene.CreateObject("a");
    AddRecorder(go, j, "a");
    j.push_back("created");
    StepFrames(scene, 2);
    // The marker sits between OnEnable and Start, so Start belongs to the first frame and not to
    // the creating call. The second frame adds an Update but no second Start.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "created", "a.Start", "a.Update", "a.Update"}));
}

TEST(SceneLifecycle, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& spawner = scene.CreateObject("spawner");
    auto& r = AddRecorder(spawner, j, "spawner");
    bool spawned = false;
    r.onUpdate = [&](Recorder&) {
        // Without this guard the second frame would spawn another "late", and the entries of the
        // two could not be told apart.
        if (spawned) return;
        spawned = true;
        AddRecorder(scene.CreateObject("late"), j, "late");
        j.push_back("spawn call returned");
    };
    StepFrames(scene, 2);
    // Start of the late object comes before its first Update, whichever order Updates run in.
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("spawn call returned"), pos("late.Start"));
    EXPECT_LT(pos("late.Start"), pos("late.Update"));
    // Two frames ran but only the second updated the late object, since it was created during the
    // first.
    EXPECT_EQ(CountOf(j, "late.Update"), 1);
}

TEST(SceneLifecycle, AssemblyRunsEveryAwakeBeforeAnyStartAndSiblingsExistInAwake) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    Recorder* second = nullptr;
    {
        // While this Assembly is open nothing wakes, so journal, label and onAwake can be set
        // after AddComponent. Closing the scope wakes both objects, and by then second points to
        // b's recorder.
        Scene::Assembly assembly(scene);
        GameObject& a = scene.CreateObject("a");
        auto& first = a.AddComponent<Recorder>();
        first.journal = &j;
        first.label = "a";
        first.onAwake = [&](Recorder& self) {
            // The whole tree is built before anything wakes.
            j.push_back(self.GetComponent<Recorder>() && second ? "a sees b" : "a alone");
        };
        GameObject& b = scene.CreateObject("b", &a.transform());
        second = &b.AddComponent<Recorder>();
        second->journal = &j;
        second->label = "b";
        EXPECT_TRUE(j.empty());
    }
    StepFrames(scene, 1);
    // Waking goes object by object, Awake and OnEnable together, parent first. "a sees b" follows
    // "a.Awake" because the recorder writes its entry before it calls the hook. Both Starts then
    // come before either Update.
    EXPECT_EQ(j, (Journal{"a.Awake", "a sees b", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                          "b.Start", "a.Update", "b.Update"}));
}

TEST(SceneLifecycle, PrefabCopyIsEnabledBeforeTheCallerPlacesIt) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    Prefab<Recorder> prefab("Enemy", [&](Scene& s, Transform* parent) -> Recorder& {
        GameObject& go = s.CreateObject("Enemy", parent);
        // The label is set after AddComponent and no Assembly is opened here, yet "enemy.Awake" is
        // expected. Instantiate therefore has to hold back the waking until this builder returns.
        auto& r = go.AddComponent<Recorder>();
        r.journal = &j;
        r.label = "enemy";
        return r;
    });
    Recorder& copy = scene.Instantiate(prefab);
    j.push_back("placed");
    // Awake and OnEnable have already run by now, so code in them cannot rely on the position the
    // caller gives the copy.
    copy.transform().SetPosition({3, 4, 0});
    EXPECT_EQ(j, (Journal{"enemy.Awake", "enemy.OnEnable", "placed"}));
    Recorder& other = scene.Instantiate(prefab);
    EXPECT_NE(copy.GetInstanceID(), other.GetInstanceID()) << "every copy is a fresh build";
}

TEST(SceneLifecycle, DisabledComponentAwakensButDoesNotEnableOrStart) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& go = scene.CreateObject("a");
    Recorder* r = nullptr;
    {
        // This outer Assembly keeps the recorder asleep after the one inside AddRecorder closes,
        // which leaves room to disable it before it wakes.
        Scene::Assembly assembly(scene);
        r = &AddRecorder(go, j, "a");
        r->SetEnabled(false);
    }
    StepFrames(scene, 1);
    EXPECT_EQ(j, (Journal{"a.Awake"}));
    r->SetEnabled(true);
    StepFrames(scene, 1);
    // Enabling makes up for what was held back: OnEnable, then Start before the first Update.
    // Awake ran earlier and is not repeated.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST(SceneLifecycle, DestroyIsDeferredToTheFrameEndAndRefsReadNullAtOnce) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& go = scene.CreateObject("doomed");
    GameObject& child = scene.CreateObject("child", &go.transform());
    auto& r = AddRecorder(go, j, "doomed");
    AddRecorder(child, j, "child");
    Ref<Recorder> ref(r);
    Ref<GameObject> childRef(child);
    StepFrames(scene, 1);
    // Drops the waking, Start and Update entries, so that the checks below see just what
    // destruction causes.
    j.clear();

    scene.Destroy(go);
    EXPECT_FALSE(ref) << "a destroyed object reads as gone at once";
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_TRUE(j.empty()) << "callbacks wait for the frame's end";
    // Both objects still count until the frame ends, although the refs already read null.
    EXPECT_EQ(scene.ObjectCount(), 2);

    StepFrames(scene, 1);
    // Destruction goes in two passes, OnDisable for the whole subtree and then OnDestroy, each
    // with the parent first. No Update appears, so a destroyed object is left out of the frame
    // that frees it.
    EXPECT_EQ(j, (Journal{"doomed.OnDisable", "child.OnDisable", "doomed.OnDestroy",
                          "child.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0);
    EXPECT_FALSE(ref);
}

TEST(SceneLifecycle, DestroyingAComponentKeepsTheObject) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& go = scene.CreateObject("a");
    auto& r = AddRecorder(go, j, "a");
    Ref<Recorder> ref(r);
    scene.Destroy(r);
    EXPECT_FALSE(ref);
    // The lookup skips the component at once, before the frame that frees it.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    StepFrames(scene, 1);
    // Destroyed before its first frame, the recorder gets neither Start nor Update, yet still
    // receives the OnDisable and OnDestroy that answer its waking.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 1);
}

TEST(SceneLifecycle, CallbacksThatDestroyAndCreateDuringIterationAreSafe) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    std::vector<Recorder*> rs;
    for (int i = 0; i < 5; ++i) {
        rs.push_back(&AddRecorder(scene.CreateObject("o" + std::to_string(i)), j,
                                  "o" + std::to_string(i)));
    }
    StepFrames(scene, 1);
    int created = 0;
    // Each Update destroys its neighbour and spawns a new object.
    for (int i = 0; i < 5; ++i) {
        rs[i]->onUpdate = [&, i](Recorder&) {
            // In registration order o0 removes o1 and itself, o2 removes o3 and itself, and o4
            // wraps round to o0, since (4 + 1) % 5 is 0. That last call destroys o0 a second time
            // and reads it through a raw pointer, which works because freeing waits for the
            // frame's end.
            scene.Destroy(rs[(i + 1) % 5]->gameObject());
            scene.Destroy(rs[i]->gameObject());
            AddRecorder(scene.CreateObject("new"), j, "new" + std::to_string(created++));
        };
    }
    j.clear();
    StepFrames(scene, 1);
    EXPECT_EQ(CountOf(j, "o0.Update"), 1);
    EXPECT_EQ(CountOf(j, "o1.Update"), 0) << "a destroyed object gets no more Updates";
    StepFrames(scene, 1);
    // The five originals are gone, so the remaining roots are those spawned by the Updates.
    for (auto* go : scene.RootObjects()) EXPECT_EQ(go->Name(), "new");
}

// Updates go in registration order whatever was switched off and on before, and a walk follows
// the changes its callbacks make: a later component switched off is skipped, a later one
// switched on is reached, an earlier one switched off and on is not updated twice, and one made
// during the walk waits for the next frame.
TEST(SceneLifecycle, UpdateOrderAndChangesDuringTheWalk) {
    Journal j;
    Scene scene;
    std::vector<Recorder*> rs;
    for (int i = 0; i < 5; ++i) rs.push_back(&AddRecorder(scene.CreateObject("o"), j, "o" + std::to_string(i)));
    StepFrames(scene, 1);
    // Switching off and on before the frame must not send o2 to the back: it is still expected
    // between o1 and o4.
    rs[2]->gameObject().SetActive(false);
    rs[2]->gameObject().SetActive(true);
    // Stays off until o1's callback switches it on again in the middle of the walk.
    rs[4]->gameObject().SetActive(false);
    // Runs when o0 has had its turn and o2 to o4 have not, so the changes touch both sides of the
    // walk's position.
    rs[1]->onUpdate = [&](Recorder&) {
        rs[0]->gameObject().SetActive(false);
        rs[0]->gameObject().SetActive(true);
        rs[3]->gameObject().SetActive(false);
        rs[4]->gameObject().SetActive(true);
        AddRecorder(scene.CreateObject("late"), j, "late");
    };
    j.clear();
    StepFrames(scene, 1);
    Journal updates;
    // The callback also causes OnEnable and OnDisable entries and wakes "late"; only the Updates
    // show the course of the walk.
    std::copy_if(j.begin(), j.end(), std::back_inserter(updates),
                 [](const std::string& e) { return e.ends_with(".Update"); });
    EXPECT_EQ(updates, (Journal{"o0.Update", "o1.Update", "o2.Update", "o4.Update"}));
}

// A copy built switched off wakes (Awake, OnEnable) when first switched on, not when built.
TEST(SceneLifecycle, PrefabCopyBuiltSwitchedOffWakesWhenFirstSwitchedOn) {
    Journal j;
    Scene scene;
    Prefab<Recorder> prefab("Thing", [&j](Scene& s, Transform* parent) -> Recorder& {
        GameObject& go = s.CreateObject("Thing", parent);
        // The child gets its recorder before the root does, yet the root wakes first below: waking
        // follows the hierarchy, not the order in which components were added.
        AddRecorder(s.CreateObject("Child", &go.transform()), j, "child");
        return AddRecorder(go, j, "root");
    });
    Recorder& copy = prefab.InstantiateInactive(scene);
    EXPECT_FALSE(copy.gameObject().activeSelf());
    EXPECT_TRUE(j.empty()) << "nothing wakes while it is off";
    StepFrames(scene, 1);
    EXPECT_TRUE(j.empty());
    copy.gameObject().SetActive(true);
    EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(SceneLifecycle, DestroyingParentAndChildInOneFrameFreesEachOnce) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = scene.CreateObject("c", &parent.transform());
    AddRecorder(child, j, "c");
    scene.Destroy(child);
    // The child is reached twice, by its own Destroy and again through its parent. It must be
    // reported and freed once.
    scene.Destroy(parent);
    StepFrames(scene, 1);
    EXPECT_EQ(CountOf(j, "c.OnDestroy"), 1);
    EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST(SceneLifecycle, FindObjectsOfTypeFollowsHierarchyOrder) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    GameObject& a1 = scene.CreateObject("a1", &a.transform());
    GameObject& off = scene.CreateObject("off");
    // Recorders are added in an order unlike the tree's, so a search that followed creation would
    // return b first.
    AddRecorder(b, j, "b");
    AddRecorder(a1, j, "a1");
    AddRecorder(a, j, "a");
    AddRecorder(off, j, "off");
    off.SetActive(false);
    auto labels = [](const std::vector<Recorder*>& rs) {
        std::vector<std::string> out;
        for (auto* r : rs) out.push_back(r->label);
        return out;
    };
    EXPECT_EQ(labels(scene.FindObjectsOfType<Recorder>()), (std::vector<std::string>{"a", "a1", "b"}));
    EXPECT_EQ(labels(scene.FindObjectsOfType<Recorder>(true)),
              (std::vector<std::string>{"a", "a1", "b", "off"}));
    // b is a root, so this reorders the scene's top level. The search then gives b before a, with
    // a1 still directly behind its parent.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(labels(scene.FindObjectsOfType<Recorder>()), (std::vector<std::string>{"b", "a", "a1"}));
}

TEST(SceneHierarchy, SiblingIndexRemovesThenInserts) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c", "d"}) kids.push_back(&scene.CreateObject(n, &root.transform()));
    // Joins the children's names in sibling order. kids keeps the order of creation, so kids[3]
    // stays d wherever it moves.
    auto order = [&] {
        std::string s;
        for (Transform* t : root.transform().Children()) s += t->gameObject().Name();
        return s;
    };
    kids[0]->transform().SetSiblingIndex(2);  // remove a -> bcd, insert at 2 -> bcad
    EXPECT_EQ(order(), "bcad");
    kids[3]->transform().SetAsFirstSibling();
    EXPECT_EQ(order(), "dbca");
    kids[3]->transform().SetAsLastSibling();
    EXPECT_EQ(order(), "bcad");
    // An index past the end is clamped: b leaves bcad, giving cad, and goes in last at index 3.
    kids[1]->transform().SetSiblingIndex(99);
    EXPECT_EQ(order(), "cadb");
    EXPECT_EQ(kids[1]->transform().GetSiblingIndex(), 3);
}

TEST(SceneHierarchy, WorldPositionsFollowParentsAndSurviveReparenting) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = scene.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale, rotation and offset apply in that order: (1, 0, 0) doubles to (2, 0, 0), turns by 90
    // degrees to (0, 2, 0), and moves to (10, 2, 0).
    Vector3 world = child.transform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);

    // Setting a world position has to work back through the parent: the local position becomes (0,
    // 5, 0), which doubles, turns to (-10, 0, 0) and cancels the parent's offset.
    child.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().Position().x, 0, 1e-4);
    EXPECT_NEAR(child.transform().Position().y, 0, 1e-4);

    // Leaving the parent keeps the world placement, so the parent's rotation of 90 and scale of 2
    // become the child's own local values.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().LocalPosition().x, 0, 1e-4);
    EXPECT_NEAR(child.transform().LocalEulerAngles().z, 90, 1e-4);
    EXPECT_NEAR(child.transform().LocalScale().x, 2, 1e-4);
}

TEST(SceneHierarchy, InstanceIdsAreUniqueAndNegative) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    // An object and its transform have separate ids, so an id names one of them and not the pair.
    EXPECT_NE(a.GetInstanceID(), a.transform().GetInstanceID());
    EXPECT_LT(a.GetInstanceID(), 0);
}

TEST(SceneHierarchy, RefToAComponentOutlivingItsSceneReadsNull) {
    // Declared outside the scope so that it outlives the scene. Reading it afterwards must give
    // null and not touch the freed object.
    Ref<GameObject> ref;
    {
        Scene scene;
        ref = &scene.CreateObject("short-lived");
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace rg::platform
