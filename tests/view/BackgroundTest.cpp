#include "view/BackgroundBuilder.h"
#include "view/HillsLayer.h"
#include "view/LayerArt.h"
#include "view/Paralax.h"
#include "view/ParallaxManager.h"

#include "../platform/SceneTestSupport.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rg {
namespace {

using namespace rg::platform;
using platform::testing::StepFrames;

class BackgroundTest : public ::testing::Test {
protected:
    BackgroundTest() {
        GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Camera>();
    }

    // The layer's picture on the logical screen with the layer at world x `x`.
    DrawList Picture(LayerArt& art, float x) {
        // Only x is replaced, and the layer stays there after the call, so a caller that needs a
        // known x must pass it each time.
        Vector3 p = art.transform().Position();
        art.transform().SetPosition({x, p.y, p.z});
        DrawList list;
        TextMetrics metrics;
        WorldPainter painter(list, *camera, art.transform(), metrics);
        art.Draw(painter);
        return list;
    }

    // Declared before the scene, so it is constructed first and destroyed last and spans the
    // scene's whole life.
    ScopedLogCapture log;
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(BackgroundTest, BuildsEveryLayerFollowingTheManager) {
    BackgroundSettings settings;
    settings.speedMove = 6;
    ParallaxManager& manager = BuildBackground(scene, nullptr, settings);
    StepFrames(scene, 1);

    EXPECT_EQ(manager.speedMove, 6);
    const auto layers = scene.FindObjectsOfType<Paralax>();
    // This is an assertion because the loop indexes both lists with the same i; the checks also
    // rely on the scene returning layers in the order of the settings.
    ASSERT_EQ(layers.size(), settings.layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(settings.layers[i].name);
        const Paralax& layer = *layers[i];
        EXPECT_EQ(layer.gameObject().Name(), settings.layers[i].name);
        EXPECT_EQ(layer.parallaxMg.Get(), &manager);
        EXPECT_EQ(layer.parallaxEffect, settings.layers[i].parallaxEffect);
        EXPECT_EQ(layer.length, settings.tileWidth);
        EXPECT_EQ(layer.transform().Position().y, settings.layers[i].y);
        EXPECT_EQ(layer.GetComponent<LayerArt>()->sortingOrder, settings.layers[i].sortingOrder);
    }
}

TEST_F(BackgroundTest, AnUnknownLayerIsReportedAndSkipped) {
    BackgroundSettings settings;
    // The unknown entry sits at index 1, which is the index the message must name; the valid one
    // before it still has to be built.
    settings.layers = {{"Sky", 0.1f, 0, -100}, {"Moon", 0.1f, 0, -99}};
    BuildBackground(scene, nullptr, settings);
    EXPECT_EQ(scene.FindObjectsOfType<Paralax>().size(), 1u);
    EXPECT_TRUE(log->Contains("layers[1] is named 'Moon', which has no art"));
}

// The hills are drawn one tile after another: a ridge that did not meet itself at the seam
// would show a step every tile.
TEST_F(BackgroundTest, HillRidgesMeetThemselvesAtTheSeam) {
    HillsLayer& hills = scene.CreateObject("hills").AddComponent<HillsLayer>();
    // Two widths, one of them fractional, make sure the ridge's period follows tileWidth rather
    // than a fixed length.
    for (float width : {20.0f, 13.5f}) {
        hills.tileWidth = width;
        for (bool front : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "width " << width << (front ? " front" : " back"));
            EXPECT_NEAR(hills.RidgeHeight(front, 0), hills.RidgeHeight(front, width), 1e-4);
            const float d = 0.01f;
            // The rise over the first 0.01 units is compared with the rise over the last 0.01.
            // With that step, the tolerance of 1e-3 allows the two slopes to differ by about 0.1.
            const float slopeStart = hills.RidgeHeight(front, d) - hills.RidgeHeight(front, 0);
            const float slopeEnd = hills.RidgeHeight(front, width) - hills.RidgeHeight(front, width - d);
            EXPECT_NEAR(slopeStart, slopeEnd, 1e-3) << "no kink either";
        }
    }
}

// A square one unit into each tile and a band as its backdrop; counts its drawings.
class ProbeArt final : public LayerArt {
public:
    int tilesDrawn = 0;

protected:
    void DrawTile(WorldPainter& painter, float left) override {
        ++tilesDrawn;
        painter.FillRect({left + 1, 0.5f}, {0.5f, 0.5f}, Color::Hex(0xFF0000));
    }
    void DrawBackdrop(WorldPainter& painter, float fromX, float toX) override {
        painter.FillRect({(fromX + toX) / 2, -1}, {toX - fromX, 1}, Color::Hex(0x00FF00));
    }
    float Overhang() const override { return 1.5f; }
};

// The local x of the tiles the picture shows (its tile pictures' places, mapped back).
std::vector<float> TileLefts(const DrawList& list, const LayerArt& art, const Camera& camera) {
    TextMetrics metrics;
    DrawList scratch;
    WorldPainter painter(scratch, camera, art.transform(), metrics);
    const float origin = painter.ToScreen({0, 0}).x, unit = painter.ToScreen({1, 0}).x - origin;
    std::vector<float> lefts;
    const auto& pictures = list.Pictures();
    // The backdrops come first, then as many tiles.
    for (std::size_t i = pictures.size() / 2; i < pictures.size(); ++i) {
        lefts.push_back(std::round((pictures[i].at.x - origin) / unit / art.tileWidth) * art.tileWidth);
    }
    return lefts;
}

// The picture is cut to what the camera sees; the cut must keep every tile whose shapes (up to
// the overhang past its sides) reach into view, wherever the layer and the camera stand.
TEST_F(BackgroundTest, CullingKeepsEveryTileThatReachesTheView) {
    ProbeArt& art = scene.CreateObject("probe").AddComponent<ProbeArt>();
    art.tileWidth = 4;
    for (float cameraX : {0.0f, 7.5f}) {
        camera->transform().SetPosition({cameraX, 0, -10});
        for (float scale : {1.0f, 0.5f}) {
            art.transform().SetLocalScale({scale, 1, 1});
            for (float x = -20; x <= 20; x += 0.37f) {
                const std::vector<float> lefts = TileLefts(Picture(art, x), art, *camera);
                // The visible world span in the layer's local x.
                const float from = (cameraX - camera->HalfExtents().x - x) / scale;
                const float to = (cameraX + camera->HalfExtents().x - x) / scale;
                for (int k = -40; k <= 40; ++k) {
                    const float left = static_cast<float>(k) * art.tileWidth;
                    const bool reaches = left - 1.5f < to && left + art.tileWidth + 1.5f > from;
                    if (!reaches) continue;
                    EXPECT_NE(std::find(lefts.begin(), lefts.end(), left), lefts.end())
                        << "tile " << k << " missing with the layer at x " << x << ", scale " << scale
                        << ", camera at " << cameraX;
                }
                EXPECT_LE(lefts.size(), static_cast<std::size_t>((to - from + 3) / art.tileWidth) + 3);
            }
        }
    }
}

// The tile is drawn once and shown at every place: wherever the layer scrolls, each place shows
// exactly what drawing the tile there would; only a change of size on screen draws it again.
TEST_F(BackgroundTest, TheTileIsDrawnOnceAndShownAtEveryPlace) {
    ProbeArt& art = scene.CreateObject("probe").AddComponent<ProbeArt>();
    art.tileWidth = 4;
    for (float x = -7; x <= 7; x += 0.61f) {
        const DrawList list = Picture(art, x);
        ASSERT_FALSE(list.Pictures().empty());
        TextMetrics metrics;
        DrawList scratch;
        WorldPainter painter(scratch, *camera, art.transform(), metrics);
        const std::vector<float> lefts = TileLefts(list, art, *camera);
        const std::size_t tiles = list.Pictures().size() / 2;
        for (std::size_t i = 0; i < tiles; ++i) {
            const PictureUse& tile = list.Pictures()[tiles + i];
            // The square's corner, as drawing the tile at its place would put it.
            const Vector2 expected = painter.ToScreen({lefts[i] + 0.75f, 0.25f});
            Vector2 lowest = tile.picture->Vertices().front().position;
            for (const Vertex& v : tile.picture->Vertices()) {
                lowest = {std::min(lowest.x, v.position.x), std::max(lowest.y, v.position.y)};
            }
            EXPECT_NEAR(lowest.x + tile.at.x, expected.x, 0.01f) << "layer at " << x;
            EXPECT_NEAR(lowest.y + tile.at.y, expected.y, 0.01f) << "layer at " << x;
            // The backdrop reaches a little past both sides of its tile, so neighbours leave no gap.
            const PictureUse& backdrop = list.Pictures()[i];
            float left = backdrop.picture->Vertices().front().position.x, right = left;
            for (const Vertex& v : backdrop.picture->Vertices()) {
                left = std::min(left, v.position.x);
                right = std::max(right, v.position.x);
            }
            EXPECT_LT(left + backdrop.at.x, painter.ToScreen({lefts[i], 0}).x - 1);
            EXPECT_GT(right + backdrop.at.x, painter.ToScreen({lefts[i] + art.tileWidth, 0}).x + 1);
        }
    }
    EXPECT_EQ(art.tilesDrawn, 1);
    camera->orthographicSize *= 1.5f;
    Picture(art, 0);
    EXPECT_EQ(art.tilesDrawn, 2) << "a zoom draws the tile again";
    art.tileWidth = 5;
    Picture(art, 0);
    EXPECT_EQ(art.tilesDrawn, 3) << "so does a new tile width";
}

}  // namespace
}  // namespace rg
