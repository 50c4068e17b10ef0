#pragma once
// Base of everything a canvas draws (images, text labels, UI skeletons): a colour with alpha, a
// "receives touches" flag (raycastTarget) and a state tint that selectables such as buttons set
// (pressed, disabled) without touching the colour the game chose. A graphic draws into its
// node's local rectangle through Populate and is hit where its rectangle is. A graphic with
// raycastTarget on swallows every touch on it, even when fully transparent: that is how the
// touch barrier works (a full-screen Image with raycastTarget on).

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Affine2D.h"

namespace rg::platform {

class RectTransform;
class UiPainter;

class Graphic : public Component {
public:
    using ListedKind = Graphic;

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // The node's RectTransform (added when missing).
    RectTransform& rectTransform() const;

    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    // The colour drawn: colour times state tint.
    Color DrawColor() const;

    // Draws into rectTransform().LocalRect(); the painter is already tinted with DrawColor().
    virtual void Populate(UiPainter& painter) = 0;
    // True when `screen` hits this graphic; `toScreen` is the node's local-to-screen map.
    virtual bool RaycastHit(Vector2 screen, const Affine2D& toScreen) const;

    void Awake() override;

private:
    Color stateTint_{1, 1, 1, 1};
};

}  // namespace rg::platform
