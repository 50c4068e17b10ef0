#pragma once
// Where a component receives work from callbacks that may arrive on another thread: on the
// component's own (main) thread the work runs at once, from anywhere else it waits until the
// component drains the inbox in its Update. Held by a shared pointer so a late callback can
// still post after the component is gone; nothing drains it then and the work is dropped.
//
//   std::shared_ptr<MainThreadInbox> inbox_ = MainThreadInbox::Create();   // on the main thread
//   client.Fetch(..., [inbox = inbox_, self = Ref(this)](TaskOutcome o) {
//       inbox->RunOrPost([self, o] { if (auto* c = self.Get()) c->OnFetched(o); });
//   });
//   void Update() override { inbox_->Drain(); }

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace rg::platform {

class MainThreadInbox {
public:
    // The constructing thread counts as the main thread.
    MainThreadInbox() : mainThread_(std::this_thread::get_id()) {}
    static std::shared_ptr<MainThreadInbox> Create() { return std::make_shared<MainThreadInbox>(); }

    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }

    void RunOrPost(std::function<void()> work) {
        if (!work) return;
        if (OnMainThread()) {
            work();
            return;
        }
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(work));
    }

    // Runs what was posted, in order; call it on the main thread.
    void Drain() {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(mutex_);
            work.swap(posted_);
        }
        for (auto& item : work) item();
    }

private:
    std::thread::id mainThread_;
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace rg::platform
