/*
 * Collects the scene's active renderers and screen layers, sorts each group and has them draw into
 * one list, then passes that list to the backend. EndFrame calls BuildFrame, copies the overlay's
 * commands on top and renders. The list, the overlay and the sorting buffers persist between
 * frames, so each is cleared or refilled before reuse.
 */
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

namespace {

// Keeps the active ones of `items` (found in hierarchy order) and orders them by `order`, ties
// in hierarchy order as a stable sort would, through the caller's kept buffers: no allocation.
template <typename T, typename Order>
void SortActive(std::vector<T*>& items, std::vector<T*>& sorted, std::vector<std::pair<int, std::uint32_t>>& keys,
                Order&& order) {
    std::erase_if(items, [](T* t) { return !t->isActiveAndEnabled(); });
    keys.clear();
    for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(order(*items[i]), static_cast<std::uint32_t>(i));
    // The index is the second half of the key, so equal orders keep their sequence: orders 5, 1, 5
    // sort as (1,1), (5,0), (5,2).
    std::sort(keys.begin(), keys.end());
    sorted.clear();
    for (const auto& key : keys) sorted.push_back(items[key.second]);
    items.swap(sorted);
}

}  // namespace

const DrawList& RenderSystem::BuildFrame() {
    list_.Clear();
    const TextMetrics& metrics = backend_.Metrics();
    // Without a main camera the world renderers are left out, but the screen layers are still
    // drawn.
    if (Camera* camera = Camera::Main(scene_)) {
        scene_.FindObjectsOfType(renderers_);
        SortActive(renderers_, sortedRenderers_, sortKeys_, [](const Renderer2D& r) { return r.sortingOrder; });
        for (Renderer2D* r : renderers_) {
            WorldPainter painter(list_, *camera, r->transform(), metrics);
            r->Draw(painter);
        }
    }
    scene_.FindObjectsOfType(layers_);
    SortActive(layers_, sortedLayers_, sortKeys_, [](const ScreenLayer& l) { return l.SortingOrder(); });
    for (ScreenLayer* layer : layers_) layer->DrawLayer(list_, metrics);
    return list_;
}

void RenderSystem::EndFrame() {
    // A skip request is used up here even while suspended, and the overlay is dropped so that it
    // doesn't pile up until the next drawn frame.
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
            // AddPicture takes no alpha, so the recorded one is applied through the alpha stack.
            list_.PushAlpha(use.alpha);
            list_.AddPicture(use.picture, use.at);
            list_.PopAlpha();
            list_.PopClip();
        } else {
            std::vector<Vertex> vertices;
            std::vector<std::uint32_t> indices;
            for (std::uint32_t i = 0; i < command.count; ++i) {
                // The overlay's indices count from the start of its whole vertex array, while
                // AddTriangles wants them relative to the vertices given. Each index therefore
                // gets its own copy of the vertex: 8, 9, 10 become 0, 1, 2.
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
