// The order a frame draws in: world renderers by sortingOrder, then screen layers by theirs;
// equal orders keep hierarchy order (roots in order, depth first), not creation order, frame
// after frame as objects turn off, move or change order.

#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg::platform {
namespace {

std::vector<std::string> gDrawn;

class NamedRenderer : public Renderer2D {
public:
    void Draw(WorldPainter&) override { gDrawn.push_back(gameObject().Name()); }
};

class NamedLayer : public ScreenLayer {
public:
    int order = 0;
    int SortingOrder() const override { return order; }
    void DrawLayer(DrawList&, const TextMetrics&) override { gDrawn.push_back(gameObject().Name()); }
};

struct Drawing : ::testing::Test {
    Scene scene;
    NullRenderBackend backend;
    RenderSystem render{scene, backend};

    Drawing() { scene.CreateObject("camera").AddComponent<Camera>(); }

    NamedRenderer& World(const std::string& name, int order, GameObject* parent = nullptr) {
        auto& r = scene.CreateObject(name, parent ? &parent->transform() : nullptr).AddComponent<NamedRenderer>();
        r.sortingOrder = order;
        return r;
    }
    NamedLayer& Layer(const std::string& name, int order) {
        auto& l = scene.CreateObject(name).AddComponent<NamedLayer>();
        l.order = order;
        return l;
    }
    std::vector<std::string> Frame() {
        gDrawn.clear();
        render.BuildFrame();
        return gDrawn;
    }
};

TEST_F(Drawing, OrdersBySortingOrderAndBreaksTiesByHierarchy) {
    NamedLayer& hud = Layer("hud", 5);
    NamedRenderer& a = World("a", 1);
    NamedRenderer& b = World("b", 0);
    World("a.child", 1, &a.gameObject());
    NamedRenderer& late = World("late", 1);
    // Made last, but placed under `b`: it ties with `a`'s tree after it in hierarchy order only
    // because `b` is a later root than `a`.
    World("b.child", 1, &b.gameObject());
    Layer("popup", 5);
    Layer("background", -1);
    NamedRenderer& off = World("off", 0);
    off.gameObject().SetActive(false);
    NamedRenderer& disabled = World("disabled", 1);
    disabled.SetEnabled(false);

    const std::vector<std::string> first{"b", "a", "a.child", "b.child", "late", "background", "hud", "popup"};
    EXPECT_EQ(Frame(), first);
    EXPECT_EQ(Frame(), first) << "the same again from the kept buffers";

    // A move in the hierarchy, a change of order, objects on and off.
    late.transform().SetParent(&a.transform());
    b.sortingOrder = 2;
    off.gameObject().SetActive(true);
    disabled.SetEnabled(true);
    hud.order = 6;
    a.gameObject().SetActive(false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"off", "b.child", "disabled", "b", "background", "popup", "hud"}));
}

}  // namespace
}  // namespace rg::platform
