// Kinds a scene lists: the lookup (Scene::Listed filtered by Scene::Found, GameObject::GetComponent
// without a cast) agrees with a walk of the scene through activation, destruction and late
// additions; Camera::Main still lets the hierarchy's order decide between competing cameras.

#include "SceneTestSupport.h"

#include "platform/GameObject.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace rg::platform {
namespace {

using testing::StepFrames;

// ListedKind names the type whose list the component joins. A class derived from this one inherits
// the alias, so it is listed as a Marker too.
class Marker : public Component {
public:
    using ListedKind = Marker;
};
class SubMarker : public Marker {};
// Has no ListedKind. On the root it sits ahead of the marker, so a lookup that merely took the
// first added component would be caught.
class Unlisted : public Component {};

// The list also holds markers that are inactive or destroyed but not yet freed, so each one has to
// pass Scene::Found. Sorting by address lets the result be compared with the walk, whose order is
// that of the hierarchy.
std::vector<Marker*> FoundByLookup(const Scene& scene) {
    std::vector<Marker*> out;
    for (Marker* m : scene.Listed<Marker>()) {
        if (Scene::Found(*m)) out.push_back(m);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Marker*> FoundByWalk(const Scene& scene) {
    std::vector<Marker*> out = scene.FindObjectsOfType<Marker>();
    std::sort(out.begin(), out.end());
    return out;
}

// A root with two children, one holding a grandchild; markers (one a subclass) on several of them.
struct Tree {
    // The members are initialised in the order they are declared, and leaf needs right's
    // transform, so right must stay declared before leaf. Markers go on root, left and leaf, which
    // makes 3; right has none of its own.
    explicit Tree(Scene& scene)
        : root(scene.CreateObject("root")),
          left(scene.CreateObject("left", &root.transform())),
          right(scene.CreateObject("right", &root.transform())),
          leaf(scene.CreateObject("leaf", &right.transform())) {
        root.AddComponent<Unlisted>();
        root.AddComponent<Marker>();
        left.AddComponent<SubMarker>();
        leaf.AddComponent<Marker>();
    }
    GameObject& root;
    GameObject& left;
    GameObject& right;
    GameObject& leaf;
};

TEST(SceneListed, LookupAgreesWithTheWalkThroughEveryChange) {
    struct Case {
        const char* what;
        std::function<void(Scene&, Tree&)> change;
        // How many markers both searches should report right after the change. With right switched
        // off, for example, leaf's marker drops out and 3 becomes 2.
        std::size_t found;
    };
    const std::vector<Case> cases{
        {"as built", [](Scene&, Tree&) {}, 3},
        {"a parent deactivated hides its subtree", [](Scene&, Tree& t) { t.right.SetActive(false); }, 2},
        {"the root deactivated hides all", [](Scene&, Tree& t) { t.root.SetActive(false); }, 0},
        {"a disabled component still counts", [](Scene&, Tree& t) { t.leaf.GetComponent<Marker>()->SetEnabled(false); }, 3},
        {"a destroyed object leaves at once", [](Scene& s, Tree& t) { s.Destroy(t.right); }, 2},
        {"a destroyed component leaves at once", [](Scene& s, Tree& t) { s.Destroy(*t.left.GetComponent<Marker>()); }, 2},
        {"a marker added later joins",
         [](Scene& s, Tree& t) { s.CreateObject("late", &t.left.transform()).AddComponent<SubMarker>(); }, 4},
        {"one made under an inactive parent waits",
         [](Scene& s, Tree& t) {
             t.right.SetActive(false);
             // Both leaf and this new marker lie under the inactive branch, so root and left are
             // the 2 that remain.
             s.CreateObject("late", &t.right.transform()).AddComponent<Marker>();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new scene and tree, so no change carries over to the next.
        Scene scene;
        Tree tree(scene);
        StepFrames(scene, 1);
        c.change(scene, tree);
        // Checked before another frame runs, so a destroyed marker must be filtered out while it
        // is still in memory.
        EXPECT_EQ(FoundByLookup(scene), FoundByWalk(scene));
        EXPECT_EQ(FoundByLookup(scene).size(), c.found);
        // Once the frame has freed what was destroyed, the list holds nothing dangling.
        StepFrames(scene, 1);
        EXPECT_EQ(FoundByLookup(scene), FoundByWalk(scene));
        std::size_t listed = 0;
        // Counts the entries not marked destroyed. It equals the list's size only if freeing also
        // removed each destroyed marker from the list.
        for (Marker* m : scene.Listed<Marker>()) listed += m->IsDestroyed() ? 0 : 1;
        EXPECT_EQ(listed, scene.Listed<Marker>().size());
    }
}

TEST(SceneListed, ObjectsFindListedKindsAndTheirSubclassesWithoutACast) {
    Scene scene;
    Tree tree(scene);
    Marker* sub = tree.left.GetComponent<Marker>();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub, dynamic_cast<Marker*>(tree.left.GetComponent<SubMarker>()));
    // Index 2 because one component is there before the two that Tree adds: Unlisted takes 1 and
    // the marker 2.
    EXPECT_EQ(tree.root.GetComponent<Marker>(), tree.root.Components()[2].get());
    // leaf below it has a marker, but GetComponent looks at the object itself and not at its
    // children.
    EXPECT_EQ(tree.right.GetComponent<Marker>(), nullptr);
    // The search through children begins with the object itself, so the root's own marker comes
    // before left's.
    EXPECT_EQ(tree.root.GetComponentInChildren<Marker>(), tree.root.GetComponent<Marker>());

    scene.Destroy(*tree.root.GetComponent<Marker>());
    EXPECT_EQ(tree.root.GetComponent<Marker>(), nullptr) << "a destroyed component is not found";
}

TEST(SceneListed, TheMainCameraIsTheFirstTaggedOneInTheHierarchyWhateverTheCreationOrder) {
    Scene scene;
    GameObject& first = scene.CreateObject("first");
    GameObject& second = scene.CreateObject("second");
    // Made second, but under the first root: ahead of `second` in the hierarchy.
    GameObject& nested = scene.CreateObject("nested", &first.transform());
    Camera& plain = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &plain) << "the only camera, untagged";

    // second now has two cameras, and as the tag belongs to the object it covers both. The check
    // with the nested camera disabled needs this pair.
    second.AddComponent<Camera>();
    second.SetTag("MainCamera");
    Camera& nestedTagged = nested.AddComponent<Camera>();
    nested.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(scene), &nestedTagged) << "two tagged cameras: the hierarchy's first";

    nestedTagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &plain) << "two tagged on one object: the first added";
    nested.SetTag("Untagged");
    second.SetTag("Untagged");
    // Enabled again but with both tags removed, the nested camera wins by place alone, since its
    // root comes first.
    nestedTagged.SetEnabled(true);
    EXPECT_EQ(Camera::Main(scene), &nestedTagged) << "none tagged: the hierarchy's first enabled camera";
    // Switching off the root hides the nested camera although the camera itself stays enabled.
    first.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &plain);
    second.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

// Kinds listed for the first time by this test.
template <int N> class Newcomer : public Component {
public:
    using ListedKind = Newcomer<N>;
};

TEST(SceneListed, AWalkSurvivesKindsListedForTheFirstTimeDuringIt) {
    // Each new kind makes room for its own list: the lists being walked must stay where they are.
    Scene scene;
    Tree tree(scene);
    int visited = 0;
    // The loop holds iterators into the marker list while components are added. The newcomers are
    // not markers, so this list does not grow; only the storage of the lists as a whole does.
    for (Marker* m : scene.Listed<Marker>()) {
        ++visited;
        GameObject& go = m->gameObject();
        // The first pass brings in eight kinds that the scene has not listed before; later passes
        // add to lists that already exist.
        go.AddComponent<Newcomer<0>>();
        go.AddComponent<Newcomer<1>>();
        go.AddComponent<Newcomer<2>>();
        go.AddComponent<Newcomer<3>>();
        go.AddComponent<Newcomer<4>>();
        go.AddComponent<Newcomer<5>>();
        go.AddComponent<Newcomer<6>>();
        go.AddComponent<Newcomer<7>>();
    }
    EXPECT_EQ(visited, 3);
    // One Newcomer<7> for each of the three markers visited, so the additions made during the walk
    // were listed too.
    EXPECT_EQ(scene.Listed<Newcomer<7>>().size(), 3u);
}

}  // namespace
}  // namespace rg::platform
