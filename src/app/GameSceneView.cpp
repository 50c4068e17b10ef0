// The camera, the scrolling background and the world's edge pins.

#include "app/GameSceneBuilder.h"

#include "combat/PlayAreaBoundary.h"
#include "view/BackgroundBuilder.h"
#include "view/CustomLockCameraY.h"
#include "view/EdgeBound.h"
#include "view/ParallaxManager.h"
#include "view/ScaleCamera.h"

#include "platform/render/Camera.h"

namespace rg::app {

using namespace rg::platform;

// Builds what the player looks through and the limits around it, all from tuning_. It uses nothing
// the other build steps leave behind except the scene itself.
void GameSceneBuilder::BuildView() {
    GameObject& cameraObject = Object("Main Camera");
    cameraObject.SetTag("MainCamera");
    // The same lockY goes to the lock component below, so the camera already starts at the height
    // it is held at.
    cameraObject.transform().SetPosition({0, tuning_.camera.lockY, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = tuning_.camera.orthographicSize;
    camera.backgroundColor = Color::Hex(0xBFE3F0);
    cameraObject.AddComponent<CustomLockCameraY>().m_YPosition = tuning_.camera.lockY;
    ScaleCamera& fit = cameraObject.AddComponent<ScaleCamera>();
    const GameTuning::ScaleCamera& fitValues = tuning_.scaleCamera;
    fit.originOrthor = fitValues.originOrthor;
    fit.canChangeOrthographicSize = fitValues.canChangeOrthographicSize;
    fit.punchDur = fitValues.punchDur;
    fit.vibrato = fitValues.vibrato;
    fit.strength = fitValues.strength;

    BackgroundSettings background;
    background.speedMove = tuning_.parallax.speedMove;
    background.tileWidth = tuning_.parallax.tileWidth;
    // Drops any layers the settings come with; otherwise the tuned ones would be added behind them
    // instead of replacing them.
    background.layers.clear();
    for (const GameTuning::Layer& layer : tuning_.parallax.layers) {
        background.layers.push_back({layer.name, layer.parallaxEffect, layer.y, layer.sortingOrder});
    }
    BuildBackground(scene_, nullptr, background);

    // The world's edge pins, placed against the screen's edges.
    GameObject& edges = Object("EdgePins");
    const GameTuning::Bounds& bounds = tuning_.bounds;
    // The component is taken as auto& because the four bounds are separate types; the lambda needs
    // no more from them than an offset and a game object. The component is already attached when
    // its offset is set here.
    auto pin = [&](const char* name, auto& component, Vector2 offset) {
        component.offset = offset;
        component.gameObject().SetName(name);
        component.gameObject().SetTag("BoundaryDestroy");
    };
    // The four pins share one parent, and each offset comes from the tuning field of the same
    // side.
    pin("LeftBoundary", Object("LeftBoundary", &edges.transform()).AddComponent<LeftBound>(), bounds.left);
    pin("RightBoundary", Object("RightBoundary", &edges.transform()).AddComponent<RightBound>(), bounds.right);
    pin("TopBoundary", Object("TopBoundary", &edges.transform()).AddComponent<TopBound>(), bounds.top);
    pin("BotBoundary", Object("BotBoundary", &edges.transform()).AddComponent<BotBound>(), bounds.bot);

    // The walls where stray bullets leave the level.
    const GameTuning::PlayArea& area = tuning_.playArea;
    // When the file has a playArea section, GameTuning::FromJson has already refused a size
    // smaller than the camera's view, so these walls stand outside the visible area as long as the
    // centre stays near the camera.
    PlayAreaBoundary::Build(scene_, nullptr, {.center = area.center, .size = area.size, .thickness = area.thickness});
}

}  // namespace rg::app
