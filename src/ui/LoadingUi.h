#pragma once
// The loading screen that hides every reset of the scene: the app's start, leaving a level and
// replaying one. A load fills the bar to 0.9 over firstLoadingTime while two runners cross the
// screen; one frame later the level controller sets up a fresh level (and, unless the load ends
// in a replay, the home screen replaces the in-level one and the background stops); then the bar
// fills to 1 over lastLoadingTime and, 0.7 s later, the screen opens on what comes next.
//
// The first load of an app run also decides where the player lands: on a first play of level 1
// straight into the level (with its tutorial), else on the home screen, with the ads loaded and
// the sound settings read. Later loads end on the home screen (banner, music back on) or, for a
// replay, restart the level behind a 0.3 s touch barrier. Every wait runs on game time.
//
//   loading.ShowLoadingFirstTime();        // once, from the screen manager's start
//   loading.ShowLoadingLevel(isReplay);     // leaving a level or replaying it

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rg {

class LoadingUi : public platform::Component {
public:
    // Every frame of the label reads the same: the table's text of this key.
    static constexpr const char* kLoadingLabel = "loading.label";
    static constexpr int kLabelFrames = 5;
    static constexpr float kLabelFrameSeconds = 0.15f;
    // The bar's fill where the first stretch ends and the level is set up.
    static constexpr float kMiddleFill = 0.9f;
    static constexpr float kOpeningDelay = 0.7f;
    static constexpr float kReplayBarrierSeconds = 0.3f;
    // The runners' world x at the start and the end of their run.
    static constexpr float kImpostorStartX = -1.5f;
    static constexpr float kImpostorEndX = 2.9f;
    static constexpr float kSpiderStartX = -2.4f;
    static constexpr float kSpiderEndX = 1.3f;

    // Designer data.
    platform::Ref<platform::Image> processFillImg;
    platform::Ref<platform::Text> loadingText;
    float fadingTime = 0.3f;        // only counted into the runners' time
    float firstLoadingTime = 2.2f;  // bar 0 to 0.9
    float lastLoadingTime = 0.6f;   // bar 0.9 to 1
    platform::Ref<platform::Transform> impostor;
    platform::Ref<platform::Transform> spider;

    // State.
    bool isFirstTimeLoaded = false;
    bool isFromReplay = false;
    bool isLoading = true;

    // The app's first load.
    void ShowLoadingFirstTime();
    // A load between levels; `_isFromReplay` ends it in a restart of the same level.
    void ShowLoadingLevel(bool _isFromReplay);

    // Seconds the runners take to cross.
    float RunTime() const { return firstLoadingTime + lastLoadingTime + 2 * fadingTime; }

private:
    void OpenLoad(bool isFirstLoad);
    void SetFill(float fill);
    void StartRunners();
    void StartRun(platform::Transform* runner, float startX, float endX);
    // What a level leaves behind: damage numbers, labels, the boss and every bullet.
    void ClearLeftovers();
    void OnFirstStretchDone();
    // The middle of the load: a fresh level, the home screen unless replaying, the background stopped.
    void SetUpLevel();
    void EndOfLoad();
    void FirstOpening();
    void LaterOpening();
    void Hide();
    // A bar tween over `seconds` from `from` to `to`, then `next`.
    void FillTo(float from, float to, float seconds, void (LoadingUi::*next)());

    platform::Routine LabelCycle();
    platform::Routine MiddleOfLoad();

    platform::Tween fillTween_;
    platform::Sequence pendingCall_;
    platform::RoutineHandle labelRoutine_;
    platform::RoutineHandle middleRoutine_;
};

}  // namespace rg
