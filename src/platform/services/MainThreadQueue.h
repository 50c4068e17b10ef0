#pragma once
// Hands the outside services' completions to the main thread. Work may be posted from any
// thread; it runs at the start of a scene frame, in the order posted, once its delay has passed
// on the scene's real-time clock (the local services use the delay as their latency). Work
// posted while the queue runs waits for the next frame, so a callback that posts again cannot
// spin the frame forever.
//
//   MainThreadQueue queue(scene);                 // registers itself with the scene
//   queue.Post([] { /* on the main thread */ }, 0.25);

#include "platform/SceneSystem.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace rg::platform {

class Scene;

class MainThreadQueue final : public SceneSystem {
public:
    explicit MainThreadQueue(Scene& scene);
    ~MainThreadQueue() override;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Runs `work` at the first frame that starts at least `delaySeconds` of real time after the
    // next frame's start; 0 means the next frame.
    void Post(std::function<void()> work, double delaySeconds = 0);
    std::size_t Pending() const;

    void BeginFrame() override;

private:
    struct Item {
        std::function<void()> work;
        double delay = 0;
        std::optional<double> due;  // real time, fixed the first frame the item is seen
    };

    Scene& scene_;
    mutable std::mutex mutex_;
    std::vector<Item> items_;
};

}  // namespace rg::platform
