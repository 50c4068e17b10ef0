// Round shapes are cut into as few straight pieces as their size on screen allows: each chord
// stays within the tolerance of the true curve, tiny or huge shapes get sane counts, and rings
// close on themselves while sectors end where they should.

#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Curves.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/TextMetrics.h"
#include "platform/ui/UiPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace rg::platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The gap between a chord over `degrees` of a circle of `radius` and the circle.
float ChordGap(float radius, float degrees) { return radius * (1 - std::cos(degrees * math::Deg2Rad / 2)); }

TEST(CurveSegments, EveryChordWithinTheToleranceAndNoneToSpare) {
    for (float radius : {0.25f, 1.0f, 3.0f, 10.0f, 40.0f, 200.0f, 900.0f}) {
        for (float sweep : {360.0f, 180.0f, 90.0f, 30.0f, -250.0f}) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << ", sweep " << sweep);
            const int n = curves::Segments(radius, sweep);
            const float turn = std::abs(sweep) / 360;
            ASSERT_GE(n, 1);
            EXPECT_GE(n, std::ceil(curves::kMinPerTurn * turn - 1e-3f)) << "a dot stays round-ish";
            EXPECT_LE(ChordGap(radius, std::abs(sweep) / static_cast<float>(n)), curves::kTolerance + 1e-3f);
            // One piece fewer would stray too far, unless the count is already at its floor.
            if (n > 1 && n > std::ceil(curves::kMinPerTurn * turn - 1e-3f)) {
                EXPECT_GT(ChordGap(radius, std::abs(sweep) / static_cast<float>(n - 1)), curves::kTolerance * 0.99f);
            }
        }
    }
}

TEST(CurveSegments, TinyHugeAndBrokenSizesGetSaneCounts) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> cases[] = {{0, 360},   {-5, 360},   {nan, 360}, {1e9f, 360}, {inf, 360},
                                             {1e9f, 90}, {10, 1e6f}, {10, 0},    {10, nan},   {10, -inf}};
    for (const auto& [radius, sweep] : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << radius << ", sweep " << sweep);
        const int n = curves::Segments(radius, sweep);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, curves::kMaxPerTurn);
    }
    EXPECT_EQ(curves::Segments(1e9f, 360), curves::kMaxPerTurn);
    EXPECT_EQ(curves::Segments(0, 360), curves::kMinPerTurn);
}

// What a list's triangles make: their area and the edges on the outline (used by one triangle).
struct Outline {
    float area = 0;
    std::vector<std::pair<Vector2, Vector2>> edges;
};

Outline OutlineOf(const DrawList& list) {
    Outline out;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    const auto& idx = list.Indices();
    const auto& v = list.Vertices();
    for (std::size_t i = 0; i + 3 <= idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        out.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t p = idx[i + k], q = idx[i + (k + 1) % 3];
            ++uses[std::minmax(p, q)];
        }
    }
    for (const auto& [edge, count] : uses) {
        if (count == 1) out.edges.emplace_back(v[edge.first].position, v[edge.second].position);
    }
    return out;
}

struct ArcCase {
    std::string name;
    // Draws the shape; the ring's centre, radii and sweep on screen are what it should cover.
    std::function<void(DrawList&)> draw;
    Vector2 center;
    float inner, outer, sweep;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class CurvedShapes : public ::testing::TestWithParam<ArcCase> {};

// A painter's world: 100 pixels a unit, an object at the screen's centre, scaled 2, turned 30 degrees.
struct World {
    Scene scene;
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
    GameObject& thing = scene.CreateObject("thing");
    TextMetrics metrics;
    World() {
        camera.orthographicSize = 9.6f;
        thing.transform().SetLocalEulerAngles({0, 0, 30});
        thing.transform().SetLocalScale({2, 2, 1});
    }
};

void InWorld(DrawList& list, const std::function<void(WorldPainter&)>& draw) {
    World world;
    WorldPainter painter(list, world.camera, world.thing.transform(), world.metrics);
    draw(painter);
}

void InUi(DrawList& list, const std::function<void(UiPainter&)>& draw) {
    TextMetrics metrics;
    // 3 pixels a unit, y up, origin at (500, 500).
    UiPainter painter(list, metrics, Affine2D{{500, 500}, {3, 0}, {0, -3}});
    draw(painter);
}

TEST_P(CurvedShapes, CoverTheirCurveAndCloseOrEndProperly) {
    const ArcCase& c = GetParam();
    DrawList list;
    c.draw(list);
    ASSERT_FALSE(list.Indices().empty());
    const Outline outline = OutlineOf(list);
    const float turn = std::min(std::abs(c.sweep), 360.0f) / 360;
    const float trueArea = kPi * (c.outer * c.outer - c.inner * c.inner) * turn;
    EXPECT_LE(outline.area, trueArea * 1.0001f) << "no piece drawn twice";
    // Chords cut at most the tolerance off the outer curve.
    EXPECT_GE(outline.area, trueArea - 2 * kPi * c.outer * curves::kTolerance * turn) << "no piece missing";

    int ends = 0;
    for (const auto& [a, b] : outline.edges) {
        const float ra = (a - c.center).Magnitude(), rb = (b - c.center).Magnitude();
        if (std::abs(ra - rb) > 0.01f * c.outer) {
            ++ends;  // across the ring: one of the sector's two ends
            continue;
        }
        EXPECT_NEAR(ra, ra > (c.inner + c.outer) / 2 ? c.outer : c.inner, 0.01f * c.outer) << "points on the curve";
        const float gap = ra - ((a + b) * 0.5f - c.center).Magnitude();
        EXPECT_LE(gap, curves::kTolerance + 0.02f) << "a chord strays from the curve";
    }
    EXPECT_EQ(ends, turn >= 1 ? 0 : 2) << "a whole ring closes on itself, a sector has two ends";
}

const Vector2 kAt{300, 400};
const Vector2 kWorldCentre{540, 960};

INSTANTIATE_TEST_SUITE_P(
    Painters, CurvedShapes,
    ::testing::Values(
        ArcCase{"ListTinyDot", [](DrawList& l) { l.FillCircle(kAt, 1.5f, {}); }, kAt, 0, 1.5f, 360},
        ArcCase{"ListParticle", [](DrawList& l) { l.FillCircle(kAt, 12, {}); }, kAt, 0, 12, 360},
        ArcCase{"ListLargeDisc", [](DrawList& l) { l.FillCircle(kAt, 600, {}); }, kAt, 0, 600, 360},
        ArcCase{"ListThinRing", [](DrawList& l) { l.StrokeCircle(kAt, 40, 4, {}); }, kAt, 38, 42, 360},
        ArcCase{"ListRingSweptTwice", [](DrawList& l) { l.FillArc(kAt, 20, 30, 45, 720, {}); }, kAt, 20, 30, 720},
        ArcCase{"ListTimerArc", [](DrawList& l) { l.FillArc(kAt, 48, 58, -90, 250, {}); }, kAt, 48, 58, 250},
        ArcCase{"ListBackwardArc", [](DrawList& l) { l.FillArc(kAt, 48, 58, 10, -100, {}); }, kAt, 48, 58, -100},
        ArcCase{"ListPie", [](DrawList& l) { l.FillArc(kAt, 0, 50, 180, 180, {}); }, kAt, 0, 50, 180},
        // 0.05 units scaled 2 at 100 px a unit: 10 pixels on screen.
        ArcCase{"WorldSmallCircle",
                [](DrawList& l) { InWorld(l, [](WorldPainter& p) { p.FillCircle({}, 0.05f, {}); }); }, kWorldCentre, 0,
                10, 360},
        ArcCase{"WorldRing", [](DrawList& l) { InWorld(l, [](WorldPainter& p) { p.FillArc({}, 1, 1.2f, 0, 360, {}); }); },
                kWorldCentre, 200, 240, 360},
        ArcCase{"WorldTinyRing",
                [](DrawList& l) { InWorld(l, [](WorldPainter& p) { p.FillArc({}, 0.02f, 0.03f, 0, 360, {}); }); },
                kWorldCentre, 4, 6, 360},
        ArcCase{"WorldSector",
                [](DrawList& l) { InWorld(l, [](WorldPainter& p) { p.FillArc({}, 0.5f, 1, 20, 140, {}); }); },
                kWorldCentre, 100, 200, 140},
        ArcCase{"WorldHalfDome",
                [](DrawList& l) { InWorld(l, [](WorldPainter& p) { p.FillArc({}, 0, 0.3f, 180, 180, {}); }); },
                kWorldCentre, 0, 60, 180},
        ArcCase{"UiDisc", [](DrawList& l) { InUi(l, [](UiPainter& p) { p.FillCircle({}, 20, {}); }); }, {500, 500}, 0,
                60, 360},
        ArcCase{"UiRing", [](DrawList& l) { InUi(l, [](UiPainter& p) { p.FillRing({}, 9, 10, {}); }); }, {500, 500}, 27,
                30, 360},
        ArcCase{"UiArc", [](DrawList& l) { InUi(l, [](UiPainter& p) { p.FillArc({}, 9, 10, 90, -270, {}); }); },
                {500, 500}, 27, 30, -270}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST(CurvedShapes, SectorsEndAtTheirAnglesOnScreen) {
    DrawList list;
    list.FillArc(kAt, 48, 58, -90, 90, {});  // from straight up (y down) to the right
    const Outline outline = OutlineOf(list);
    std::vector<Vector2> endDirections;
    for (const auto& [a, b] : outline.edges) {
        if (std::abs((a - kAt).Magnitude() - (b - kAt).Magnitude()) > 1) endDirections.push_back((a - kAt).Normalized());
    }
    ASSERT_EQ(endDirections.size(), 2u);
    std::sort(endDirections.begin(), endDirections.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    EXPECT_NEAR(endDirections[0].x, 0, 1e-4f);
    EXPECT_NEAR(endDirections[0].y, -1, 1e-4f);
    EXPECT_NEAR(endDirections[1].x, 1, 1e-4f);
    EXPECT_NEAR(endDirections[1].y, 0, 1e-4f);
}

TEST(CurvedShapes, RoundedCornersFollowTheirSizeOnScreen) {
    // The same rounded rectangle, small and large on screen: corners within the tolerance, and
    // the small one far cheaper.
    std::size_t triangles[2] = {};
    for (int large = 0; large < 2; ++large) {
        DrawList list;
        const float scale = large ? 40.0f : 1.0f;
        TextMetrics metrics;
        UiPainter painter(list, metrics, Affine2D{{0, 0}, {scale, 0}, {0, scale}});
        painter.FillRoundedRect({10, 10, 20, 8}, 3, {});
        triangles[large] = list.TriangleCount();
        // Every outline point of a corner lies on that corner's circle, and the chords between
        // them stay within the tolerance (checked on the corner at the least x and y).
        const Vector2 corner = Vector2{13, 13} * scale;
        for (const auto& [a, b] : OutlineOf(list).edges) {
            if (a.x > corner.x + 1e-3f || b.x > corner.x + 1e-3f || a.y > corner.y + 1e-3f || b.y > corner.y + 1e-3f) continue;
            EXPECT_NEAR((a - corner).Magnitude(), 3 * scale, 1e-3f * scale);
            EXPECT_LE(3 * scale - ((a + b) * 0.5f - corner).Magnitude(), curves::kTolerance + 1e-3f);
        }
    }
    EXPECT_LT(triangles[0] * 2, triangles[1]);
}

TEST(CurvedShapes, NothingToFillDrawsNothing) {
    DrawList list;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    list.FillCircle(kAt, 0, {});
    list.FillCircle(kAt, nan, {});
    list.FillEllipse(kAt, {10, 0}, {});
    list.FillArc(kAt, 10, 0, 0, 360, {});
    list.FillArc(kAt, 10, 20, 0, 0, {});
    InWorld(list, [&](WorldPainter& p) {
        p.FillCircle({}, 0, {});
        p.FillArc({}, 0, nan, 0, 90, {});
    });
    EXPECT_EQ(list.TriangleCount(), 0u);
}

}  // namespace
}  // namespace rg::platform
