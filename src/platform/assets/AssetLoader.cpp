#include "platform/assets/AssetLoader.h"

#include "platform/Scene.h"

#include <utility>

namespace rg::platform {

AssetLoader::AssetLoader(Scene& scene) : scene_(scene) { scene_.AddSystem(*this); }

AssetLoader::~AssetLoader() { scene_.RemoveSystem(*this); }

AssetLoader* AssetLoader::Of(const Scene& scene) { return scene.GetSystem<AssetLoader>(); }

void AssetLoader::Queue(std::function<void()> complete) {
    // The frame count is the frame now running (or the last one, between frames); a load asked
    // for during it completes no sooner than the next.
    pending_.push_back({scene_.time().FrameCount() + latencyFrames_, std::move(complete)});
}

void AssetLoader::BeginFrame() {
    const std::int64_t frame = scene_.time().FrameCount();
    // Loads asked for by these callbacks are queued behind and wait for a later frame.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->readyAtFrame <= frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) p.complete();
}

}  // namespace rg::platform
