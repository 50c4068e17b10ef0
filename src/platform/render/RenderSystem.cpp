#include "platform/render/RenderSystem.h"

#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer2D.h"

#include <algorithm>

namespace rg::platform {

RenderSystem::RenderSystem(Scene& scene, RenderBackend& backend) : scene_(scene), backend_(backend) {
    scene_.AddSystem(*this);
}

RenderSystem::~RenderSystem() { scene_.RemoveSystem(*this); }

const DrawList& RenderSystem::BuildFrame() {
    list_.Clear();
    const TextMetrics& metrics = backend_.Metrics();
    if (Camera* camera = Camera::Main(scene_)) {
        auto renderers = scene_.FindObjectsOfType<Renderer2D>();
        std::erase_if(renderers, [](Renderer2D* r) { return !r->isActiveAndEnabled(); });
        std::stable_sort(renderers.begin(), renderers.end(),
                         [](Renderer2D* a, Renderer2D* b) { return a->sortingOrder < b->sortingOrder; });
        for (Renderer2D* r : renderers) {
            WorldPainter painter(list_, *camera, r->transform(), metrics);
            r->Draw(painter);
        }
    }
    auto layers = scene_.FindObjectsOfType<ScreenLayer>();
    std::erase_if(layers, [](ScreenLayer* l) { return !l->isActiveAndEnabled(); });
    std::stable_sort(layers.begin(), layers.end(),
                     [](ScreenLayer* a, ScreenLayer* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (ScreenLayer* layer : layers) layer->DrawLayer(list_, metrics);
    return list_;
}

void RenderSystem::EndFrame() {
    if (suspended_ || skipNext_) {
        skipNext_ = false;
        overlay_.Clear();
        return;
    }
    BuildFrame();
    // The overlay goes last, above every screen.
    for (const auto& command : overlay_.Commands()) {
        if (command.kind == DrawList::Command::Kind::Text) {
            list_.PushClip(command.clip);
            list_.AddText(overlay_.Texts()[command.first]);
            list_.PopClip();
        } else if (command.kind == DrawList::Command::Kind::Picture) {
            const PictureUse& use = overlay_.Pictures()[command.first];
            list_.PushClip(command.clip);
            list_.PushAlpha(use.alpha);
            list_.AddPicture(use.picture, use.at);
            list_.PopAlpha();
            list_.PopClip();
        } else {
            std::vector<Vertex> vertices;
            std::vector<std::uint32_t> indices;
            for (std::uint32_t i = 0; i < command.count; ++i) {
                vertices.push_back(overlay_.Vertices()[overlay_.Indices()[command.first + i]]);
                indices.push_back(i);
            }
            list_.PushClip(command.clip);
            list_.AddTriangles(vertices, indices);
            list_.PopClip();
        }
    }
    overlay_.Clear();
    Camera* camera = Camera::Main(scene_);
    backend_.Render(list_, camera ? camera->backgroundColor : Color{0, 0, 0, 1});
}

}  // namespace rg::platform
