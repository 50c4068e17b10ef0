// The queue that hands service completions to the main thread: order, delays on the real-time
// clock, work posted while it runs, and work posted from another thread.
#include "platform/services/MainThreadQueue.h"

#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace rg::platform {
namespace {

using testing::kFrame;

TEST(MainThreadQueue, RunsWorkAtTheFrameItIsDueInPostingOrder) {
    Scene scene;
    MainThreadQueue queue(scene);
    std::vector<std::string> ran;
    // Posted first but due last, so posting order alone would give the wrong result.
    queue.Post([&] { ran.push_back("later"); }, 0.5);
    queue.Post([&] { ran.push_back("first"); });
    queue.Post([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside Post";

    scene.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    testing::StepSeconds(scene, 0.45);
    EXPECT_EQ(ran.size(), 2u) << "0.5 s have not passed yet";
    testing::StepSeconds(scene, 0.1);
    EXPECT_EQ(ran.back(), "later");
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueue, DelaysCountRealTimeSoAFrozenGameStillGetsItsAnswers) {
    Scene scene;
    MainThreadQueue queue(scene);
    // Game time stands still from here, so a delay counted in it would never run out.
    scene.time().SetTimeScale(0);
    bool ran = false;
    queue.Post([&] { ran = true; }, 0.2);
    testing::StepSeconds(scene, 0.3);
    EXPECT_TRUE(ran);
}

TEST(MainThreadQueue, WorkPostedWhileRunningWaitsForTheNextFrame) {
    Scene scene;
    MainThreadQueue queue(scene);
    int runs = 0;
    // Captures itself by reference in order to post itself again. If the queue ran new work in the
    // same frame, the first frame would never end; instead three frames give three runs.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    testing::StepFrames(scene, 3);
    EXPECT_EQ(runs, 3);
}

TEST(MainThreadQueue, WorkFromAnotherThreadRunsOnTheMainThread) {
    Scene scene;
    MainThreadQueue queue(scene);
    std::thread::id ranOn;
    std::thread worker([&] { queue.Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Once the worker has ended, the post is complete and only the frame below can run the work.
    // An id that was never set equals no running thread, so work that did not run fails too.
    worker.join();
    scene.Frame(kFrame);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace rg::platform
