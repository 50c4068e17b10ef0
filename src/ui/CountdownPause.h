#pragma once
// The countdown shown before play resumes, after the pause screen and after a revival: the game
// is frozen (time scale 0) while the number counts down from maxCountdown, one step per second
// of real time, each step with its sound (the last one, 1, with CountdownLast). At the end the
// countdown hides and the game runs again. Its object covers the screen, so nothing can be
// tapped while it counts.
//
//   countdown.Show();   // 3 at once, 2 after 1 s, 1 after 2 s, play resumes after 3 s

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"

namespace rg {

class CountdownPause : public platform::Component {
public:
    // Each number pops in from this scale, back to its own over kPopSeconds of real time.
    static constexpr float kPopScale = 1.5f;
    static constexpr float kPopSeconds = 0.25f;

    // Designer data.
    int maxCountdown = 3;
    platform::Ref<platform::Text> textMesh;
    // What pops in with each number; the label itself when unset.
    platform::Ref<platform::Transform> popNode;

    // Freezes the game, shows maxCountdown and counts down; a count under way starts over.
    void Show();

private:
    platform::Routine CountDown();
    void ShowNumber(int value);
};

}  // namespace rg
