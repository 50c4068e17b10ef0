// What images draw: fills cut to the right part, drawing order, group alpha, and the built-in
// sprites staying inside their rectangles.
#include "UiTestSupport.h"

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ShapeClipper.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiPainter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rg::platform {
namespace {

using testing::UiScene;

// Shoelace formula: the cross products of neighbouring corners sum to twice the signed area. The
// modulo closes the outline, the absolute value makes the winding irrelevant, and fewer than three
// points give 0.
float Area(const std::vector<Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// Walks the outline and compares the turn at each corner: a convex shape turns the same way
// throughout, in either winding.
bool IsConvex(const std::vector<Vector2>& p) {
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Straight or doubled corners have no direction and are skipped. The limit has to stay
        // below the turns of the test disc, which are about 0.0015 for 256 points at radius 10.
        if (std::abs(cross) < 1e-4f) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// The points run counter-clockwise with y up, from (radius, 0). The first isn't repeated at the
// end, as Area and IsConvex close the outline themselves.
std::vector<Vector2> Disc(int n, float radius) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return pts;
}

TEST(UiImageFill, RadialFillKeepsTheSectorAsConvexPieces) {
    const auto disc = Disc(256, 10);
    const float whole = Area(disc);
    // Fills above a half matter most: the sector is then wider than 180 degrees and not convex, so
    // it can only pass as several pieces.
    for (float fill : {0.0f, 0.1f, 0.25f, 0.5f, 0.62f, 0.75f, 0.99f, 1.0f}) {
        for (bool clockwise : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "fill " << fill << (clockwise ? " clockwise" : " counter-clockwise"));
            std::vector<std::vector<Vector2>> pieces;
            ShapeClipper::Radial({0, 0}, 90, fill, clockwise).Clip(disc, pieces);
            float area = 0;
            for (const auto& piece : pieces) {
                EXPECT_TRUE(IsConvex(piece));
                area += Area(piece);
            }
            // The disc is a polygon, and a cut between two of its corners doesn't take a share
            // exactly in line with the angle. The slack is 0.2% of the whole, about 0.63 of 314.
            // Overlapping pieces would push the sum too high, gaps too low.
            EXPECT_NEAR(area, whole * fill, whole * 0.002f);
        }
    }
    // A quarter from the top: clockwise is the top-right quadrant, the other way the top-left.
    std::vector<std::vector<Vector2>> pieces;
    ShapeClipper::Radial({0, 0}, 90, 0.25f, true).Clip(disc, pieces);
    for (const auto& piece : pieces) {
        for (Vector2 p : piece) EXPECT_TRUE(p.x >= -1e-4f && p.y >= -1e-4f);
    }
    pieces.clear();
    ShapeClipper::Radial({0, 0}, 90, 0.25f, false).Clip(disc, pieces);
    for (const auto& piece : pieces) {
        for (Vector2 p : piece) EXPECT_TRUE(p.x <= 1e-4f && p.y >= -1e-4f);
    }
}

// The screen-space bounds of what a list holds.
Rect Bounds(const DrawList& list) {
    // The edges start inside out so that the first vertex replaces all four. A list without
    // vertices gives a negative size, so callers need to know that something was drawn.
    Rect r{1e9f, 1e9f, 0, 0};
    float right = -1e9f, bottom = -1e9f;
    for (const Vertex& v : list.Vertices()) {
        r.x = std::min(r.x, v.position.x);
        r.y = std::min(r.y, v.position.y);
        right = std::max(right, v.position.x);
        bottom = std::max(bottom, v.position.y);
    }
    r.width = right - r.x;
    r.height = bottom - r.y;
    return r;
}

TEST(UiImageFill, ImagesDrawOnlyTheirFilledPart) {
    struct Case {
        const char* what;
        Image::FillMethod method;
        Image::OriginHorizontal origin;
        float fill;
        Rect drawn;  // screen bounds of a 400 x 200 image centred on the screen (x 340..740, y 860..1060)
    } cases[] = {
        {"none", Image::FillMethod::None, Image::OriginHorizontal::Left, 0.3f, {340, 860, 400, 200}},
        {"from the left", Image::FillMethod::Horizontal, Image::OriginHorizontal::Left, 0.25f, {340, 860, 100, 200}},
        {"from the right", Image::FillMethod::Horizontal, Image::OriginHorizontal::Right, 0.25f, {640, 860, 100, 200}},
        {"clamped", Image::FillMethod::Horizontal, Image::OriginHorizontal::Left, 7.0f, {340, 860, 400, 200}},
        // Half a turn clockwise from the top is the right half.
        {"radial half", Image::FillMethod::Radial360, Image::OriginHorizontal::Left, 0.5f, {540, 860, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so no fill setting carries over from the one before.
        UiScene ui;
        Image& image = ui.MakeImage("Bar", {0, 0}, {400, 200});
        image.fillMethod = c.method;
        image.fillOriginHorizontal = c.origin;
        image.fillAmount = c.fill;
        DrawList list;
        TextMetrics metrics;
        ui.canvas.DrawLayer(list, metrics);
        Rect b = Bounds(list);
        // A quarter of 400 is 100 wide. From the left it begins at 340, from the right at 740 -
        // 100 = 640. A fill of 7 must act like 1, and without a fill method the amount of 0.3 is
        // ignored.
        EXPECT_NEAR(b.x, c.drawn.x, 1e-2f);
        EXPECT_NEAR(b.y, c.drawn.y, 1e-2f);
        EXPECT_NEAR(b.width, c.drawn.width, 1e-2f);
        EXPECT_NEAR(b.height, c.drawn.height, 1e-2f);
    }

    UiScene ui;
    Image& empty = ui.MakeImage("Empty", {0, 0}, {400, 200});
    empty.fillMethod = Image::FillMethod::Radial360;
    empty.fillAmount = 0;
    DrawList list;
    TextMetrics metrics;
    ui.canvas.DrawLayer(list, metrics);
    // An empty fill must produce no triangles at all. It is checked apart from the table because
    // there are no bounds to compare.
    EXPECT_EQ(list.TriangleCount(), 0u);
}

TEST(UiCanvas, DrawsInSortingThenSiblingOrderWithGroupAlpha) {
    UiScene ui;
    NullRenderBackend backend;
    RenderSystem render(ui.scene, backend);
    GameObject& top = ui.MakeCanvas("Top", 3);
    // First among its siblings, so hierarchy order alone would draw it before the others. Only its
    // sorting value of 3 can put blue last.
    top.transform().SetAsFirstSibling();
    Image& overlay = ui.MakeImage("Overlay", top.transform(), {0, 0}, {10, 10});
    overlay.color = Color::Hex(0x0000FF);
    Image& a = ui.MakeImage("A", {0, 0}, {10, 10});
    a.color = Color::Hex(0xFF0000, 0.8f);
    Image& b = ui.MakeImage("B", {0, 0}, {10, 10});
    b.color = Color::Hex(0x00FF00);
    CanvasGroup& group = a.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;

    auto colours = [&] {
        std::vector<Color> out;
        const DrawList& list = render.BuildFrame();
        // Each of these plain images is one quad of four vertices, so every fourth vertex gives
        // one colour per image, in drawing order.
        for (std::size_t i = 0; i < list.Vertices().size(); i += 4) out.push_back(list.Vertices()[i].color);
        return out;
    };
    // The image's own alpha of 0.8 times the group's 0.5 gives the expected 0.4.
    const Color red = Color::Hex(0xFF0000, 0.4f), green = Color::Hex(0x00FF00), blue = Color::Hex(0x0000FF);
    EXPECT_EQ(colours(), (std::vector<Color>{red, green, blue}));
    a.transform().SetAsLastSibling();
    EXPECT_EQ(colours(), (std::vector<Color>{green, red, blue}));
    // A fully faded group drops its image from the list altogether and leaves no transparent quad
    // behind.
    group.alpha = 0;
    EXPECT_EQ(colours(), (std::vector<Color>{green, blue}));
}

// An unfilled sprite that comes out the same twice is drawn from then on as one picture of the
// same triangles, placed where the image is: moving keeps the picture, a new tint or size makes
// a new one after a frame of shapes. What a picture cannot carry the same (a group fade applied
// shape by shape, a fill, a sprite's text) stays shapes.
TEST(UiImagePicture, AStillSpriteBecomesOnePictureThatFollowsItsMoves) {
    UiScene ui;
    TextMetrics metrics;
    Image& coin = ui.MakeImage("Coin", {0, 0}, {100, 100});
    ASSERT_TRUE(coin.SetSprite("Coin"));
    // Each call draws into an empty list, but the image remembers what it drew before. The number
    // and order of calls is therefore part of the test, and an extra one would shift the results.
    auto frame = [&] {
        DrawList list;
        ui.canvas.DrawLayer(list, metrics);
        return list;
    };
    const DrawList first = frame();
    ASSERT_GT(first.Indices().size(), 0u);
    EXPECT_TRUE(first.Pictures().empty()) << "seen once: shapes";

    const DrawList second = frame();
    ASSERT_EQ(second.Pictures().size(), 1u);
    EXPECT_TRUE(second.Indices().empty());
    const PictureUse use = second.Pictures()[0];
    ASSERT_EQ(use.picture->Indices(), first.Indices());
    for (std::size_t i = 0; i < first.Vertices().size(); ++i) {
        const Vertex& shape = first.Vertices()[i];
        const Vertex& pictured = use.picture->Vertices()[i];
        // A picture's vertices are relative to where it is placed; adding the offset must give
        // back the shapes of the first frame.
        EXPECT_NEAR(pictured.position.x + use.at.x, shape.position.x, 1e-3f);
        EXPECT_NEAR(pictured.position.y + use.at.y, shape.position.y, 1e-3f);
        EXPECT_EQ(pictured.color, shape.color);
    }

    RectTransform::Of(coin.gameObject()).SetAnchoredPosition({50, 20});
    const DrawList moved = frame();
    ASSERT_EQ(moved.Pictures().size(), 1u);
    EXPECT_EQ(moved.Pictures()[0].picture, use.picture) << "a move keeps the picture";
    // The expected shift is taken in screen space, since canvas units may be scaled and flipped on
    // the way there.
    const Vector2 shift = ui.Screen({50, 20}) - ui.Screen({0, 0});
    EXPECT_NEAR(moved.Pictures()[0].at.x, use.at.x + shift.x, 1e-3f);
    EXPECT_NEAR(moved.Pictures()[0].at.y, use.at.y + shift.y, 1e-3f);

    coin.color = Color::Hex(0xFF0000);
    // This call is itself the first frame with the new tint, so the next one is the second alike
    // and may use a picture again.
    EXPECT_TRUE(frame().Pictures().empty()) << "a new tint: shapes until it holds";
    const DrawList tinted = frame();
    ASSERT_EQ(tinted.Pictures().size(), 1u);
    EXPECT_NE(tinted.Pictures()[0].picture, use.picture);
    // A red tint leaves no green, which shows that the new picture was built from the tinted
    // colours.
    EXPECT_EQ(tinted.Pictures()[0].picture->Vertices()[0].color.g, 0.0f);

    // A sprite with both a shape and a text. The shape alone could become a picture, so the text
    // is what the last case tests.
    SpriteLibrary::Register({"TestLabelled", {100, 100}, [](UiPainter& p, const Rect& r) {
                                 p.FillRect(r, Color::Hex(0x336699));
                                 p.Text("7", r.Center(), 40, Color::Hex(0xFFFFFF));
                             }});
    struct Case {
        const char* what;
        void (*set)(Image& image);
    } cases[] = {
        {"faded by a group", [](Image& image) { image.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f; }},
        {"filled", [](Image& image) {
             image.fillMethod = Image::FillMethod::Horizontal;
             image.fillAmount = 0.5f;
         }},
        {"with text", [](Image& image) { image.SetSprite("TestLabelled"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene scene;
        Image& image = scene.MakeImage("Image", {0, 0}, {100, 100});
        // The coin is known from above to become a picture when left alone, so what the case sets
        // afterwards is the only thing that keeps it as shapes.
        image.SetSprite("Coin");
        c.set(image);
        // One frame more than a still sprite needs to turn into a picture, so a late switch would
        // show as well.
        for (int i = 0; i < 3; ++i) {
            DrawList list;
            scene.canvas.DrawLayer(list, metrics);
            EXPECT_TRUE(list.Pictures().empty());
            // Without this check an image that drew nothing would pass too.
            EXPECT_GT(list.Indices().size(), 0u);
        }
    }
}

TEST(UiSprites, EveryBuiltInSpriteDrawsInsideItsRectangle) {
    for (const std::string& name : SpriteLibrary::Names()) {
        SCOPED_TRACE(name);
        SpriteRef sprite = SpriteLibrary::Find(name);
        // Stops the test here, as the sprite and its draw function are both used below.
        ASSERT_TRUE(sprite && sprite->draw);
        DrawList list;
        TextMetrics metrics;
        // Local units straight onto the screen, y flipped, around (500, 500).
        UiPainter painter(list, metrics, Affine2D{{500, 500}, {1, 0}, {0, -1}});
        // Lands on x 440 to 560 and y 460 to 540 once moved to (500, 500). It is wider than high
        // and centred on the origin, so a sprite that assumes a square or a corner at zero would
        // stick out.
        const Rect local{-60, -40, 120, 80};
        sprite->draw(painter, local);
        // Has to hold before Bounds is asked, and keeps a sprite that draws nothing from passing
        // as inside.
        ASSERT_GT(list.TriangleCount(), 0u);
        const Rect b = Bounds(list);
        EXPECT_GE(b.x, 440 - 0.5f);
        EXPECT_GE(b.y, 460 - 0.5f);
        EXPECT_LE(b.x + b.width, 560 + 0.5f);
        EXPECT_LE(b.y + b.height, 540 + 0.5f);
    }
    EXPECT_TRUE(SpriteLibrary::Find("Coin"));
    EXPECT_TRUE(SpriteLibrary::Find("Egg"));
    EXPECT_FALSE(SpriteLibrary::Find("coin")) << "names are case-sensitive";
}

}  // namespace
}  // namespace rg::platform
