/*
 * Draws the loading screen's backdrop in code and assembles the screen: backdrop, title, bar,
 * label and two runners under one stretched root. BuildLoadingUi registers the backdrop sprite
 * before an image uses it, then gives LoadingUi the fill, the label and the runners that it drives
 * during a load. The root is left switched off until LoadingUi opens a load.
 */
#include "ui/LoadingUiBuilder.h"

#include "ui/HomeLayout.h"
#include "ui/LoadingUiRunner.h"
#include "ui/UiStyle.h"

#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiPainter.h"

#include <cmath>

namespace rg {

namespace {

using namespace home_layout;
using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::Scene;
using platform::Transform;
using platform::UiPainter;
using platform::Vector2;

// Register and AddImage both use this name, which ties the image to its drawing.
constexpr const char* kBackdropSprite = "LoadingBackdrop";

// Blends from `a` at t = 0 to `b` at t = 1. The result is opaque, whatever alpha the two colours
// have.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// An evening sky over rolling hills and a railway, drawn for any rectangle.
void DrawBackdrop(UiPainter& p, const Rect& r) {
    const Color top = Color::Hex(0x2B2D42), horizon = Color::Hex(0xF4A261);
    constexpr int kBands = 24;
    for (int i = 0; i < kBands; ++i) {
        const float t = static_cast<float>(i) / kBands;
        // A band is 1 higher than its 1/24 share, so it overlaps its neighbour and no seam shows
        // between them.
        p.FillRect({r.x, r.y + r.height * (1 - (t + 1.0f / kBands)), r.width, r.height / kBands + 1},
                   Mix(top, horizon, 1 - t * t));
    }
    const float w = r.width, h = r.height;
    // Stars in the high sky.
    for (int i = 0; i < 26; ++i) {
        // Multiples of a fraction wrapped by fmod scatter the stars without a random generator, so
        // the picture is the same at each drawing. Star 2 lands at 0.236 of the width and 0.72 +
        // 0.234 = 0.954 of the height; the heights stay between 0.72 and 0.98.
        const float fx = std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
        const float fy = 0.72f + std::fmod(static_cast<float>(i) * 0.377f, 0.26f);
        p.FillCircle({r.x + w * fx, r.y + h * fy}, 2.5f + static_cast<float>(i % 3), {1, 1, 1, 0.55f});
    }
    // A low sun.
    p.FillCircle({r.x + w * 0.72f, r.y + h * 0.42f}, w * 0.16f, Color::Hex(0xFFD88A, 0.45f));
    // Painted over the wider, half-clear disc, which stays visible around it as a glow.
    p.FillCircle({r.x + w * 0.72f, r.y + h * 0.42f}, w * 0.11f, Color::Hex(0xFFE9B0));
    // Far and near hills.
    for (int i = -1; i < 5; ++i) {
        // The centres run from -0.18 to 1.22 of the width, past both edges, so the row doesn't
        // stop inside the picture.
        p.FillEllipse({r.x + w * (0.28f * static_cast<float>(i) + 0.1f), r.y + h * 0.34f}, {w * 0.24f, h * 0.1f},
                      Color::Hex(0x6D597A));
    }
    // These hills are centred at 0.28 of the height, exactly the top of the ground painted next,
    // which leaves their upper halves in sight.
    for (int i = -1; i < 4; ++i) {
        p.FillEllipse({r.x + w * (0.36f * static_cast<float>(i) + 0.22f), r.y + h * 0.28f}, {w * 0.3f, h * 0.09f},
                      Color::Hex(0x355070));
    }
    // The ground and a railway with its sleepers.
    p.FillRect({r.x, r.y, w, h * 0.28f}, Color::Hex(0x2E4057));
    const float rail = r.y + h * 0.2f;
    // Sleepers are 40 wide at a step of 70, so 30 of ground shows between them. They reach from 16
    // below `rail` to 28 above it, and the two rails are painted afterwards to lie across them.
    for (float x = r.x - 20; x < r.x + w; x += 70) {
        p.FillRect({x, rail - 16, 40, 44}, Color::Hex(0x5C4033));
    }
    p.FillRect({r.x, rail + 16, w, 8}, Color::Hex(0xB8C0C8));
    p.FillRect({r.x, rail - 4, w, 8}, Color::Hex(0xB8C0C8));
}

LoadingUiRunner& AddRunner(Scene& scene, Transform& parent, const char* name, LoadingUiRunner::Kind kind,
                           Color body, Vector2 size, Vector2 feet) {
    // The pivot is at the bottom centre, so `feet` is the point the runner stands on. LoadingUi
    // replaces its x at the start of a run and keeps the height given here.
    GameObject& object = Placed(scene, name, parent, {0.5f, 0.5f}, size, feet, {0.5f, 0});
    LoadingUiRunner& runner = object.AddComponent<LoadingUiRunner>();
    runner.kind = kind;
    runner.body = body;
    // The runners let touches through to the backdrop, which takes them.
    runner.raycastTarget = false;
    return runner;
}

}  // namespace

LoadingUi& BuildLoadingUi(Scene& scene, Transform& canvas) {
    platform::SpriteLibrary::Register({kBackdropSprite, {1080, 1920}, DrawBackdrop});
    Scene::Assembly assembly(scene);
    GameObject& root = Stretched(scene, "LoadingUi", canvas);
    LoadingUi& loading = root.AddComponent<LoadingUi>();

    // Takes every touch, so nothing under the load can be pressed.
    AddImage(Stretched(scene, "Backdrop", root.transform()), kBackdropSprite, {1, 1, 1, 1}, true);

    GameObject& title = Placed(scene, "Title", root.transform(), {0.5f, 0.5f}, {1000, 200}, {0, 480});
    AddShadowedLabel(scene, title, TextKey{"game.title"}, 150, UiStyle::BannerLabel, {0, 0, 0, 0.35f}, 10);

    // The bar: an ink frame, a dark groove and the fill, all capsules.
    const Vector2 barSize{780, 76};
    const float barY = -260;
    GameObject& frame = Placed(scene, "Bar", root.transform(), {0.5f, 0.5f}, barSize, {0, barY});
    AddImage(frame, "Capsule", UiStyle::Ink);
    // Taking 24 off both sizes gives 756 by 52 and leaves 12 of the ink frame showing on each
    // side. The fill has the same size, so it covers the groove exactly when full.
    GameObject& groove = Placed(scene, "Groove", frame.transform(), {0.5f, 0.5f}, barSize - Vector2{24, 24});
    AddImage(groove, "Capsule", Color::Hex(0x1B1C2B));
    GameObject& fill = Placed(scene, "Fill", frame.transform(), {0.5f, 0.5f}, barSize - Vector2{24, 24});
    platform::Image& fillImage = AddImage(fill, "Capsule", UiStyle::Accent);
    // Horizontal filling lets LoadingUi show progress by changing fillAmount alone, without
    // resizing the object.
    fillImage.fillMethod = platform::Image::FillMethod::Horizontal;
    fillImage.fillAmount = 0;
    GameObject& shine = Placed(scene, "Shine", fill.transform(), {0.5f, 0.72f}, {barSize.x - 80, 8});
    AddImage(shine, "Capsule", {1, 1, 1, 0.3f});

    // The bar's lower edge is at -260 - 38 = -298 and the label's box starts at -360 + 45 = -315,
    // 17 below it.
    GameObject& label = Placed(scene, "LoadingText", root.transform(), {0.5f, 0.5f}, {400, 90}, {0, barY - 100});
    platform::Text& text = AddLabel(label, TextKey{LoadingUi::kLoadingLabel}, 60, UiStyle::BannerLabel);

    // The runners stand on the bar, the spider a little behind and below the courier.
    LoadingUiRunner& courier = AddRunner(scene, root.transform(), "Impostor", LoadingUiRunner::Kind::Courier,
                                         UiStyle::CancelFace, {130, 150}, {-150, barY + 44});
    // The bar's top is at -260 + 38 = -222. The spider's feet are at -220 and the courier's at
    // -216, so both positions depend on barY and the bar's height.
    LoadingUiRunner& spider = AddRunner(scene, root.transform(), "Spider", LoadingUiRunner::Kind::Spider,
                                        Color::Hex(0x8E7DBE), {170, 110}, {-240, barY + 40});
    spider.stepsPerSecond = 4.5f;
    // The courier runs in front.
    courier.transform().SetAsLastSibling();

    loading.processFillImg = &fillImage;
    loading.loadingText = &text;
    loading.impostor = &courier.transform();
    loading.spider = &spider.transform();

    // LoadingUi::OpenLoad switches the root on again.
    root.SetActive(false);
    return loading;
}

}  // namespace rg
