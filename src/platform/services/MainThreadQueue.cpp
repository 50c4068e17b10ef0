/*
 * Collects work under a mutex and runs it from the scene's frame, where BeginFrame splits the
 * items into due and waiting. The queue is registered with the scene for its whole life, so the
 * scene must outlive it.
 */
#include "platform/services/MainThreadQueue.h"

#include "platform/Scene.h"

#include <utility>

namespace rg::platform {

MainThreadQueue::MainThreadQueue(Scene& scene) : scene_(scene) { scene_.AddSystem(*this); }

MainThreadQueue::~MainThreadQueue() { scene_.RemoveSystem(*this); }

void MainThreadQueue::Post(std::function<void()> work, double delaySeconds) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    items_.push_back(Item{std::move(work), delaySeconds < 0 ? 0 : delaySeconds, std::nullopt});
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void MainThreadQueue::BeginFrame() {
    const double now = scene_.time().RealTime();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        std::vector<Item> waiting;
        for (Item& item : items_) {
            // The delay counts from the first frame that sees the item, not from Post: 0.25 first
            // seen at 10.0 is due at 10.25.
            if (!item.due) item.due = now + item.delay;
            if (*item.due <= now) {
                due.push_back(std::move(item.work));
            } else {
                waiting.push_back(std::move(item));
            }
        }
        items_ = std::move(waiting);
    }
    // Outside the lock: a callback may post again.
    for (auto& work : due) work();
}

}  // namespace rg::platform
