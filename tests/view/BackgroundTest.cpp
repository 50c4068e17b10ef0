/*
 * Checks the layered background: that settings become scrolling layers, that the hill outline
 * repeats cleanly from tile to tile, and that drawing leaves out only tiles beyond the view. The
 * fixture owns a scene with a tagged camera, and its drawing helper paints one layer straight into
 * a temporary list, so the culling test steps no frames. The builder tests read the finished
 * layers back from the scene by type, while the culling test uses a layer that records tile
 * positions instead of drawing.
 */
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

// Records the tiles it is asked to draw.
class ProbeArt final : public LayerArt {
public:
    std::vector<float> lefts;

protected:
    void DrawTile(WorldPainter&, float left) override { lefts.push_back(left); }
    // The same 1.5 appears in the test's reach condition, and twice over as the 3 in its upper
    // bound, so the three must change together.
    float Overhang() const override { return 1.5f; }
};

// The picture is cut to what the camera sees; the cut must keep every tile whose shapes (up to
// the overhang past its sides) reach into view, wherever the layer and the camera stand.
TEST_F(BackgroundTest, CullingKeepsEveryTileThatReachesTheView) {
    ProbeArt& art = scene.CreateObject("probe").AddComponent<ProbeArt>();
    art.tileWidth = 4;
    for (float cameraX : {0.0f, 7.5f}) {
        camera->transform().SetPosition({cameraX, 0, -10});
        for (float scale : {1.0f, 0.5f}) {
            art.transform().SetLocalScale({scale, 1, 1});
            // A step of 0.37 does not divide the tile width of 4, so tile edges meet the view's
            // edges at many different offsets.
            for (float x = -20; x <= 20; x += 0.37f) {
                // The recorder only appends, so tiles left from the previous position would hide a
                // missing one.
                art.lefts.clear();
                Picture(art, x);
                // The visible world span in the layer's local x.
                const float from = (cameraX - camera->HalfExtents().x - x) / scale;
                const float to = (cameraX + camera->HalfExtents().x - x) / scale;
                // These tiles start at local x -160 to 160. At scale 0.5 the view's centre lies
                // between about -40 and 55 in local x, well inside that range.
                for (int k = -40; k <= 40; ++k) {
                    const float left = static_cast<float>(k) * art.tileWidth;
                    const bool reaches = left - 1.5f < to && left + art.tileWidth + 1.5f > from;
                    if (!reaches) continue;
                    // Comparing floats exactly works because multiples of 4 in this range have
                    // exact float values.
                    EXPECT_NE(std::find(art.lefts.begin(), art.lefts.end(), left), art.lefts.end())
                        << "tile " << k << " missing with the layer at x " << x << ", scale " << scale
                        << ", camera at " << cameraX;
                }
                // Without an upper bound, drawing every tile would pass too. A visible span of 10
                // gives 13 / 4, cut to 3, plus 3 to spare: at most 6 tiles.
                EXPECT_LE(art.lefts.size(), static_cast<std::size_t>((to - from + 3) / art.tileWidth) + 3);
            }
        }
    }
}

}  // namespace
}  // namespace rg
