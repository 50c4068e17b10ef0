#include "app/DemoScene.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"

#include <cmath>

namespace rg::app {
namespace {

using namespace rg::platform;

// A placeholder card: one rounded shape with a title and a ball swinging, so a running loop shows.
class DemoCard final : public Renderer2D {
public:
    void Draw(WorldPainter& painter) override {
        const float swing = 2.2f * std::sin(static_cast<float>(time().GameTime()) * 2.0f);
        painter.FillRoundedRect({0, 0}, {6.4f, 3.2f}, 0.5f, Color::Hex(0x2E3A59));
        painter.FillCircle({swing, 0.55f}, 0.6f, Color::Hex(0xF2B134));
        painter.Text("选择开始能力", {0, -0.8f}, 0.8f, Color::Hex(0xFFFFFF));
    }
};

}  // namespace

void BuildDemoScene(Scene& scene, const SceneContext&) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();

    GameObject& card = scene.CreateObject("Demo Card");
    card.AddComponent<DemoCard>();
}

}  // namespace rg::app
