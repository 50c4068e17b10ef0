/*
 * Draws a sprite, or a plain rectangle without one, into the node's rectangle, optionally fitted
 * to the sprite's proportions and cut to a partial fill. An unfilled sprite whose look holds from
 * one draw to the next is recorded once into a draw list and replayed as a picture; otherwise its
 * shapes are drawn afresh.
 */
#include "platform/ui/Image.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>

namespace rg::platform {
namespace {

float OriginDegrees(Image::Origin360 origin) {
    switch (origin) {
        case Image::Origin360::Bottom: return 270;
        case Image::Origin360::Right: return 0;
        case Image::Origin360::Top: return 90;
        case Image::Origin360::Left: return 180;
    }
    return 90;
}

// The smaller ratio wins, so the sprite fits inside and is centred. A 50 x 50 sprite in a 200 x
// 100 rectangle scales by 2 to 100 x 100, with 50 free on either side. Empty sizes return the
// rectangle unchanged, which avoids dividing by zero.
Rect FitAspect(const Rect& r, Vector2 native) {
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float scale = std::min(r.width / native.x, r.height / native.y);
    Vector2 size = native * scale;
    Vector2 c = r.Center();
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

}  // namespace

bool Image::SetSprite(std::string_view name) {
    if (name.empty()) {
        sprite_.reset();
        return true;
    }
    // A failed lookup also drops the previous sprite.
    sprite_ = SpriteLibrary::Find(name);
    if (!sprite_) {
        Log::Errorf("Image on '{}': there is no sprite called '{}'; drawn as a plain rectangle",
                    gameObject().Name(), name);
        return false;
    }
    return true;
}

void Image::SetNativeSize() {
    if (sprite_) rectTransform().SetSize(sprite_->nativeSize);
}

void Image::Populate(UiPainter& painter) {
    Rect rect = rectTransform().LocalRect();
    if (preserveAspect && sprite_) rect = FitAspect(rect, sprite_->nativeSize);
    const float fill = math::Clamp01(fillAmount);
    switch (fillMethod) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal:
            // For x from -100 to 100 and a fill of 0.25, Left keeps -100 to -50 and Right keeps 50
            // to 100.
            painter.SetClipper(fillOriginHorizontal == OriginHorizontal::Left
                                   ? ShapeClipper::Horizontal(rect.x, rect.x + rect.width * fill)
                                   : ShapeClipper::Horizontal(rect.Right() - rect.width * fill, rect.Right()));
            break;
        case FillMethod::Radial360:
            painter.SetClipper(ShapeClipper::Radial(rect.Center(), OriginDegrees(fillOrigin360), fill, fillClockwise));
            break;
    }
    if (sprite_ && sprite_->draw) {
        if (fillMethod == FillMethod::None && DrawAsPicture(painter, rect)) return;
        sprite_->draw(painter, rect);
    } else {
        painter.FillRect(rect, {1, 1, 1, 1});
    }
}

// Returns false when the caller must draw the shapes itself.
bool Image::DrawAsPicture(UiPainter& painter, const Rect& rect) {
    DrawList& list = painter.List();
    // A faded group fades shape by shape; a copy faded as a whole would differ where they overlap.
    if (list.CurrentAlpha() < 1) return false;
    const Affine2D& map = painter.ToScreen();
    // The origin is left out of the comparison, so an image that only moves keeps its picture.
    const Look look{sprite_.get(), rect, painter.Tint(), map.axisX, map.axisY};
    if (!(look == look_)) {
        // Changing (a tint fading, a resize): shapes until it holds.
        look_ = look;
        picture_.reset();
        pictureUnfit_ = false;
        return false;
    }
    if (pictureUnfit_) return false;
    if (!picture_) {
        auto recorded = std::make_shared<DrawList>();
        // Recorded around (0, 0); AddPicture supplies the current position at replay.
        UiPainter recorder(*recorded, painter.Metrics(), Affine2D{{0, 0}, map.axisX, map.axisY}, painter.Tint());
        sprite_->draw(recorder, rect);
        if (!recorded->Texts().empty() || !recorded->Pictures().empty()) {
            // Remembered until the look changes, so the recording is not retried on each draw.
            pictureUnfit_ = true;
            return false;
        }
        picture_ = std::move(recorded);
    }
    list.AddPicture(picture_, map.origin);
    return true;
}

}  // namespace rg::platform
