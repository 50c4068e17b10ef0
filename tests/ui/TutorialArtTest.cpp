// The tutorial's dim layer: dark everywhere once, clear at the spotlight's centre, fading at its rim.

#include "ui/TutorialDim.h"

#include "platform/UiTestSupport.h"
#include "platform/render/TextMetrics.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using platform::Vector2;

// The summed alpha of the triangles that cover `p`.
float CoverageAt(const platform::DrawList& list, Vector2 p) {
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    float alpha = 0;
    // Every three indices form a triangle. Writing the test as i + 2 < size also copes with an
    // empty list, where size - 2 would wrap around because the type is unsigned.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // The sign of this cross product tells on which side of the line p0 to p1 the point lies.
        // From (0,0) to (10,0), the point (0,5) gives 50 and (0,-5) gives -50.
        auto side = [](Vector2 p0, Vector2 p1, Vector2 q) { return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x); };
        const float d0 = side(a, b, p), d1 = side(b, c, p), d2 = side(c, a, p);
        // A point is outside only when the signs are mixed, so triangles of either winding work. A
        // point exactly on a shared edge counts for both triangles, so sample points should keep
        // off such edges.
        const bool neg = d0 < 0 || d1 < 0 || d2 < 0, pos = d0 > 0 || d1 > 0 || d2 > 0;
        // The first vertex's alpha is taken for the whole triangle. Alphas are added, not blended,
        // so a spot dimmed twice exceeds the full value and breaks the upper bound.
        if (!(neg && pos)) alpha += v[idx[i]].color.a;
    }
    return alpha;
}

TEST(TutorialArt, TheDimCoversTheScreenOnceAndOpensASoftCircleOnTheSpotlight) {
    platform::testing::UiScene ui;
    platform::GameObject& spot = ui.scene.CreateObject("Spotlight", &ui.canvasObject.transform());
    platform::RectTransform& spotRect = platform::RectTransform::Of(spot);
    spotRect.sizeDelta = {450, 450};
    spotRect.SetAnchoredPosition({100, 300});
    platform::GameObject& dimObject = ui.scene.CreateObject("Background", &spot.transform());
    platform::RectTransform& dimRect = platform::RectTransform::Of(dimObject);
    dimRect.sizeDelta = {1080, 1920};
    dimRect.SetAnchoredPosition({-100, -300});  // over the whole canvas again
    TutorialDim& dim = dimObject.AddComponent<TutorialDim>();
    ui.Frame();

    platform::DrawList list;
    platform::TextMetrics metrics;
    ui.canvas.DrawLayer(list, metrics);
    const Vector2 hole = spotRect.ScreenPosition();
    // The expected darkness is read from the component, so changing the dim's colour does not
    // break the cases.
    const float full = dim.dimColor.a;
    // The spotlight is 450 wide, so its radius is 225. The point 215 away is 10 inside the rim and
    // must be partly dim. The offset (175, 150) is about 230 from the centre: outside the circle
    // yet within its square, so it shows that the square's corners are filled. The offset of -300
    // lies 75 beyond the square's side.
    struct Case {
        const char* where;
        Vector2 point;
        float low, high;
    } cases[] = {
        {"centre of the spotlight", hole, 0, 0},
        {"inside, away from the rim", hole + Vector2{120, 0}, 0, 0},
        {"just inside the rim", hole + Vector2{0, -215}, 0.05f, full - 0.05f},
        {"just outside the rim", hole + Vector2{175, 150}, full - 0.001f, full + 0.001f},
        {"beside the spotlight's square", hole + Vector2{-300, 0}, full - 0.001f, full + 0.001f},
        {"top left of the screen", {20, 20}, full - 0.001f, full + 0.001f},
        {"bottom right of the screen", {1060, 1900}, full - 0.001f, full + 0.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const float a = CoverageAt(list, c.point);
        EXPECT_GE(a, c.low);
        EXPECT_LE(a, c.high);
    }
    EXPECT_FALSE(dim.raycastTarget) << "taps belong to the overlay's tap area";
}

}  // namespace
}  // namespace rg
