// Hit testing and delivery of the finger to the UI: topmost drawn first, only graphics that
// receive touches, the barrier swallowing, canvas order, groups and masks, and who gets what.
#include "UiTestSupport.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::UiScene;
using testing::WorldTouches;
using Clicks = std::vector<std::string>;

// Sends simulated touches through a small UI scene and checks who gets them. Each test builds its
// own UiScene, places graphics by their offset from the canvas centre (y up), then calls Tap, or
// Press, Move and Release in that order, with points that Screen turns into pixels. Buttons append
// their name to a log that is not cleared between steps, so a later expectation repeats the
// earlier clicks. WorldTouches collects the phases that the UI lets through.
TEST(UiEventSystem, LaterSiblingIsHitFirstAndReorderingChangesWhoIsHit) {
    UiScene ui;
    Clicks clicks;
    Button& a = ui.MakeButton("A", {0, 0}, {300, 300}, clicks);
    ui.MakeButton("B", {100, 0}, {300, 300}, clicks);
    // A spans x -150 to 150 and B spans -50 to 250, so x 50 lies on both and sibling order alone
    // decides.
    const Vector2 overlap = ui.Screen({50, 0});

    ui.Tap(overlap);
    EXPECT_EQ(clicks, (Clicks{"B"}));

    a.transform().SetAsLastSibling();
    ui.Tap(overlap);
    ui.Tap(ui.Screen({200, 0}));  // only B is there
    EXPECT_EQ(clicks, (Clicks{"B", "A", "B"}));
}

TEST(UiEventSystem, BarrierSwallowsEverythingBeneathItUntilHidden) {
    UiScene ui;
    WorldTouches world(ui.input);
    Clicks clicks;
    ui.MakeButton("Play", {0, 0}, {300, 120}, clicks);
    Image& barrier = ui.MakeImage("Barrier", {0, 0}, {0, 0});
    // The image is made with size 0 x 0 and covers nothing until it is stretched over the canvas;
    // without this the tap at (400, 800) would miss it.
    RectTransform::Of(barrier.gameObject()).StretchToParent();
    barrier.color = {0, 0, 0, 0};  // invisible, still takes touches

    ui.Tap(ui.Screen({0, 0}));
    ui.Tap(ui.Screen({400, 800}));  // over nothing but the barrier
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(world.events.empty()) << "the barrier's touches must not reach the world";

    barrier.gameObject().SetActive(false);
    ui.Tap(ui.Screen({0, 0}));
    ui.Tap(ui.Screen({400, 800}));
    EXPECT_EQ(clicks, (Clicks{"Play"}));
    EXPECT_EQ(world.events, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Up}))
        << "a touch that misses the UI goes on to the world";
}

TEST(UiEventSystem, GraphicsThatDoNotReceiveTouchesLetTheClickThrough) {
    UiScene ui;
    Clicks clicks;
    ui.MakeButton("Below", {0, 0}, {300, 300}, clicks);
    // As the later sibling and the larger graphic it would win the hit test; with touches off it
    // is passed over.
    Image& decoration = ui.MakeImage("Glow", {0, 0}, {600, 600}, /*touches=*/false);
    ui.Tap(ui.Screen({0, 0}));
    EXPECT_EQ(clicks, (Clicks{"Below"}));

    decoration.raycastTarget = true;
    ui.Tap(ui.Screen({0, 0}));
    EXPECT_EQ(clicks, (Clicks{"Below"})) << "with touches on, the decoration covers the button";
}

TEST(UiEventSystem, HigherSortingOrderCanvasIsHitFirstWhateverTheHierarchyOrder) {
    UiScene ui;
    Clicks clicks;
    GameObject& popups = ui.MakeCanvas("Popups", 5);
    ui.MakeButton("Hud", {0, 0}, {300, 300}, clicks);
    Image& ok = ui.MakeImage("Ok", popups.transform(), {0, 0}, {300, 300});
    ok.gameObject().AddComponent<Button>().onClick.AddListener([&] { clicks.push_back("Ok"); });
    // The popup canvas comes later in the hierarchy; move it first to show order alone decides.
    popups.transform().SetAsFirstSibling();

    ui.Tap(ui.Screen({0, 0}));
    ui.canvas.sortingOrder = 9;
    ui.Tap(ui.Screen({0, 0}));
    popups.GetComponent<Canvas>()->SetEnabled(false);
    // Order 0 puts Hud below the popups' 5 again, so the last tap reaches Hud because the disabled
    // canvas is left out, not because of sorting.
    ui.canvas.sortingOrder = 0;
    ui.Tap(ui.Screen({0, 0}));
    EXPECT_EQ(clicks, (Clicks{"Ok", "Hud", "Hud"}));
}

TEST(UiEventSystem, CanvasGroupsPassTouchesOrBlockClicks) {
    UiScene ui;
    Clicks clicks;
    ui.MakeButton("Back", {0, 0}, {300, 300}, clicks);
    GameObject& panel = ui.scene.CreateObject("Panel", &ui.canvasObject.transform());
    RectTransform::Of(panel).StretchToParent();
    // The group sits on Panel and so governs Front, its child; Back is a sibling of Panel and is
    // not affected.
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Image& front = ui.MakeImage("Front", panel.transform(), {0, 0}, {300, 300});
    front.gameObject().AddComponent<Button>().onClick.AddListener([&] { clicks.push_back("Front"); });

    // blocksRaycasts is still on, so Front is hit and its click dropped, and Back beneath gets
    // nothing either.
    group.interactable = false;
    ui.Tap(ui.Screen({0, 0}));
    EXPECT_TRUE(clicks.empty()) << "a group that is not interactable still takes the touch";

    // interactable is still false here: with blocksRaycasts off the hit test skips Front
    // altogether and goes on to Back.
    group.blocksRaycasts = false;
    ui.Tap(ui.Screen({0, 0}));
    EXPECT_EQ(clicks, (Clicks{"Back"}));

    group.interactable = group.blocksRaycasts = true;
    ui.Tap(ui.Screen({0, 0}));
    EXPECT_EQ(clicks, (Clicks{"Back", "Front"}));
}

TEST(UiEventSystem, ClickNeedsTheUpOverTheButtonThatGotTheDown) {
    UiScene ui;
    Clicks clicks;
    Button& a = ui.MakeButton("A", {-300, 0}, {200, 200}, clicks);
    ui.MakeButton("B", {300, 0}, {200, 200}, clicks);

    ui.Press(ui.Screen({-300, 0}));
    EXPECT_TRUE(a.IsPressed());
    EXPECT_EQ(a.targetGraphic->StateTint(), a.pressedColor);
    ui.Move(ui.Screen({300, 0}));
    ui.Release(ui.Screen({300, 0}));
    EXPECT_TRUE(clicks.empty()) << "released over another button";
    EXPECT_EQ(a.targetGraphic->StateTint(), a.normalColor);

    ui.Press(ui.Screen({-300, 0}));
    ui.Move(ui.Screen({0, 500}));
    // Away from the press point but inside A: the click asks for the same button, not the same
    // spot.
    ui.Move(ui.Screen({-280, 20}));
    ui.Release(ui.Screen({-280, 20}));
    EXPECT_EQ(clicks, (Clicks{"A"})) << "leaving and coming back still clicks";

    a.interactable = false;
    ui.Tap(ui.Screen({-300, 0}));
    ui.Frame();
    EXPECT_EQ(clicks, (Clicks{"A"}));
    EXPECT_EQ(a.targetGraphic->StateTint(), a.disabledColor);
}

TEST(UiEventSystem, ListenersCanReplaceThemselvesDuringTheClick) {
    UiScene ui;
    Clicks clicks;
    Button& b = ui.MakeButton("Confirm", {0, 0}, {300, 120}, clicks);
    // This listener runs after the one MakeButton added, so Confirm is already logged when both
    // are removed.
    b.onClick.AddListener([&] {
        // What a dialog does when a click opens it again with new handlers.
        b.onClick.RemoveAllListeners();
        b.onClick.AddListener([&] { clicks.push_back("second show"); });
    });
    ui.Tap(ui.Screen({0, 0}));
    EXPECT_EQ(clicks, (Clicks{"Confirm"})) << "handlers added during the click wait for the next one";
    ui.Tap(ui.Screen({0, 0}));
    EXPECT_EQ(clicks, (Clicks{"Confirm", "second show"}));
    EXPECT_EQ(b.onClick.ListenerCount(), 1);
}

// Records what the event system hands it.
class Recorder final : public Component, public IPointerDownHandler, public IPointerUpHandler,
                       public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> log;
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    // hitObject is null when nothing lies under the finger as it lifts; a different graphic there
    // would still log "up over".
    void OnPointerUp(const PointerEventData& d) override { log.push_back(d.hitObject ? "up over" : "up outside"); }
    void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(const PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
};

TEST(UiEventSystem, ThePressGoesToTheNearestHandlerAboveTheHitAndStaysWithIt) {
    UiScene ui;
    WorldTouches world(ui.input);
    Image& panel = ui.MakeImage("Panel", {0, 0}, {400, 400});
    Recorder& recorder = panel.gameObject().AddComponent<Recorder>();
    // Drawn over the middle of Panel, Icon takes the hit at (0, 0), so the press has to climb to
    // its parent to find the Recorder.
    ui.MakeImage("Icon", panel.transform(), {0, 0}, {100, 100});  // no handler of its own

    ui.Press(ui.Screen({0, 0}));
    ui.Move(ui.Screen({5, 0}));      // under the drag threshold
    ui.Move(ui.Screen({300, 600}));  // far outside the panel
    ui.Release(ui.Screen({300, 600}));
    // The 5 unit move logs nothing; the long one logs both begin and drag. The up arrives before
    // the end of the drag, and the order is part of what is checked.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"down", "begin", "drag", "up outside", "end"}));
    EXPECT_TRUE(world.events.empty()) << "the whole press belongs to the UI";
}

TEST(UiEventSystem, TurnedAndScaledNodesAreHitWhereTheyAreDrawn) {
    UiScene ui;
    Clicks clicks;
    Button& bar = ui.MakeButton("Bar", {0, 0}, {400, 40}, clicks);
    // Turning swaps the spans to x -20 to 20 and y -200 to 200, so (150, 0) misses and (0, 150)
    // hits.
    bar.transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
    ui.Tap(ui.Screen({150, 0}));
    ui.Tap(ui.Screen({0, 150}));
    EXPECT_EQ(clicks, (Clicks{"Bar"}));

    bar.transform().SetLocalEulerAngles({0, 0, 0});
    bar.transform().SetLocalScale({0.5f, 1, 1});
    ui.Tap(ui.Screen({150, 0}));
    ui.Tap(ui.Screen({90, 0}));
    EXPECT_EQ(clicks, (Clicks{"Bar", "Bar"}));
}

TEST(UiEventSystem, MaskedChildrenAreNotHitOutsideTheMask) {
    UiScene ui;
    Clicks clicks;
    Image& window = ui.MakeImage("Window", {0, 0}, {200, 200}, /*touches=*/false);
    window.gameObject().AddComponent<RectMask>();
    // The cell reaches from y -300 to 300, the window just from -100 to 100, so the point at y 250
    // is on the cell but cut away by the mask.
    Image& cell = ui.MakeImage("Cell", window.transform(), {0, 0}, {200, 600});
    cell.gameObject().AddComponent<Button>().onClick.AddListener([&] { clicks.push_back("Cell"); });
    ui.Tap(ui.Screen({0, 250}));  // on the cell, outside the window
    ui.Tap(ui.Screen({0, 50}));
    EXPECT_EQ(clicks, (Clicks{"Cell"}));
}

}  // namespace
}  // namespace rg::platform
