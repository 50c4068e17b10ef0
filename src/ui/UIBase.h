#pragma once
// Base of the screens that open and close through two animator states, "Active" and "Deactive".
// Active() switches the screen on and plays "Active"; Close() plays "Deactive" and switches the
// screen off once that clip has run (plus 0.1 s). Each phase ends with a timer of the clip's
// length that calls CallActived or CallClosed. The timers run on real time when the animator
// does, so such a screen opens and closes while the game is frozen (time scale 0). Opening a
// screen again while it is still closing cancels the pending close, so it stays open.
//
//   class Shop : public UIBase { protected: void CallActived() override { ... } };
//   shop.Active();   // later: shop.Close();

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/anim/Animator.h"
#include "platform/tween/TweenId.h"
#include "platform/ui/Button.h"

#include <string_view>

namespace rg {

class UIBase : public platform::Component {
public:
    // Designer data; an empty animator is taken from the screen's own object.
    platform::Ref<platform::Animator> animator;
    // When set, a click on it closes the screen.
    platform::Ref<platform::Button> closeButton;
    // The instance id of the screen's object; it names the close timer.
    int instanceId = 0;

    // Plays the state `name` from its start and returns the length of the clip of that name in
    // seconds (0 when there is none). `isOpen` only says which way the screen is going.
    float RunAnim(std::string_view name, bool isOpen);

    void Active();
    virtual void ActiveAction();
    virtual void Close();
    virtual void CloseAction();

    // The id of the pending close timer: "Deactive" followed by the instance id.
    platform::TweenId CloseTimerId() const;
    // The timers follow real time (the animator runs on unscaled time).
    bool RunsOnRealTime() const;

    void Awake() override;

protected:
    // Wires the close button.
    void Start() override;

    // When the opening or the closing animation has ended.
    virtual void CallActived() {}
    virtual void CallClosed() {}

private:
    // Reads the instance id and finds the animator, once; also when an action comes first.
    void Wire();

    bool wired_ = false;
    bool warnedNoAnimator_ = false;
};

}  // namespace rg
