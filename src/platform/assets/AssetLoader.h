#pragma once
// The asynchronous loader of templates by key ("Ability_HealingFx", "HandGraphic"). A load
// never completes inside the call that asks for it: it completes at the start of a later frame
// (the next one by default), with the template or with a failure naming the key. Callbacks run
// on the main thread, from the scene's frame; the returned request can be polled instead.
//
//   auto request = AssetLoader::Of(scene())->LoadAsync<HealingFx>("Ability_HealingFx",
//       [self = Ref<Train>(this)](const AssetLoadResult<HealingFx>& result) {
//           if (self && result.Succeeded()) self->healingFx = &self->scene().Instantiate(result.asset);
//       });
//   co_await WaitUntil([request] { return request.IsDone(); });

#include "platform/Log.h"
#include "platform/SceneSystem.h"
#include "platform/assets/PrefabRegistry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rg::platform {

class Scene;

enum class AssetLoadStatus { Pending, Succeeded, Failed };

template <typename T>
struct AssetLoadResult {
    std::string key;
    AssetLoadStatus status = AssetLoadStatus::Pending;
    Prefab<T> asset;    // set when it succeeded
    std::string error;  // set when it failed: what went wrong, naming the key
    bool Succeeded() const { return status == AssetLoadStatus::Succeeded; }
};

// A handle on one load; copies share it.
template <typename T>
class AssetRequest {
public:
    AssetRequest() : result_(std::make_shared<AssetLoadResult<T>>()) {}
    explicit AssetRequest(std::shared_ptr<AssetLoadResult<T>> result) : result_(std::move(result)) {}

    bool IsDone() const { return result_->status != AssetLoadStatus::Pending; }
    AssetLoadStatus Status() const { return result_->status; }
    const AssetLoadResult<T>& Result() const { return *result_; }

private:
    std::shared_ptr<AssetLoadResult<T>> result_;
};

class AssetLoader final : public SceneSystem {
public:
    explicit AssetLoader(Scene& scene);
    ~AssetLoader() override;
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // The loader of a scene, when one was made for it.
    static AssetLoader* Of(const Scene& scene);

    template <typename T>
    void Register(const std::string& key, Prefab<T> prefab) {
        if (!prefab) {
            Log::Warningf("AssetLoader: the template registered under '{}' builds nothing; ignored", key);
            return;
        }
        registry_.Add(key, std::move(prefab));
    }
    bool Contains(const std::string& key) const { return registry_.Contains(key); }

    // The key is looked up when the load completes, so a template registered meanwhile is found.
    template <typename T>
    AssetRequest<T> LoadAsync(const std::string& key, std::function<void(const AssetLoadResult<T>&)> onDone = {}) {
        auto result = std::make_shared<AssetLoadResult<T>>();
        result->key = key;
        Queue([this, result, onDone = std::move(onDone)] {
            std::string whyNot;
            result->asset = registry_.Find<T>(result->key, whyNot);
            if (result->asset) {
                result->status = AssetLoadStatus::Succeeded;
            } else {
                result->status = AssetLoadStatus::Failed;
                result->error = "cannot load the asset '" + result->key + "': " + whyNot;
                Log::Error("AssetLoader: " + result->error);
            }
            if (onDone) onDone(*result);
        });
        return AssetRequest<T>(result);
    }

    // Frames a load takes (at least 1).
    void SetLatencyFrames(int frames) { latencyFrames_ = frames < 1 ? 1 : frames; }
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    void BeginFrame() override;

private:
    struct Pending {
        std::int64_t readyAtFrame;
        std::function<void()> complete;
    };
    void Queue(std::function<void()> complete);

    Scene& scene_;
    PrefabRegistry registry_;
    std::vector<Pending> pending_;
    int latencyFrames_ = 1;
};

}  // namespace rg::platform
