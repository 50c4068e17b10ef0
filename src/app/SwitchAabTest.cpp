/*
 * Applies the frame rate and touch settings when the component awakes, and pairs the optional
 * stderr log sink with its removal on destruction.
 */
#include "app/SwitchAabTest.h"

#include "platform/Log.h"
#include "platform/Time.h"

#include <cstdio>

namespace rg::app {

using platform::Log;

void SwitchAabTest::Awake() {
    time().SetTargetFrameRate(kTargetFrameRate);
    multiTouchEnabled = false;
    // The sink check keeps a repeated Awake from adding a second copy.
    if (isTestGame && !stderrSink_) {
        stderrSink_ = std::make_shared<platform::StreamLogSink>(stderr);
        Log::AddSink(stderrSink_);
    }
}

void SwitchAabTest::OnDestroy() {
    if (stderrSink_) Log::RemoveSink(stderrSink_);
    stderrSink_.reset();
}

}  // namespace rg::app
