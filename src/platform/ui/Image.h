#pragma once
// A sprite (or a plain rectangle when it has none) drawn into its node's rectangle, tinted by the
// colour, optionally filled: horizontally from the left or right edge, or radially around the
// centre from the top (or another edge), clockwise or not. The fill cuts the sprite's shapes, so
// any procedural sprite fills. fillAmount is clamped to 0..1 when drawn.
//
//   Image& ring = go.AddComponent<Image>();
//   ring.SetSprite("Ring");
//   ring.fillMethod = Image::FillMethod::Radial360;
//   ring.fillAmount = 0.25f;   // a quarter, clockwise from the top

#include "platform/render/DrawList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <string_view>

namespace rg::platform {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Radial360 };
    enum class OriginHorizontal { Left, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    OriginHorizontal fillOriginHorizontal = OriginHorizontal::Left;
    Origin360 fillOrigin360 = Origin360::Top;
    bool fillClockwise = true;
    // Keeps the sprite's native proportions, centred in the rectangle.
    bool preserveAspect = false;

    const SpriteRef& sprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    // By name from the SpriteLibrary; an unknown name logs an error naming it and this object,
    // and leaves the image without a sprite. An empty name clears the sprite.
    bool SetSprite(std::string_view name);
    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    void Populate(UiPainter& painter) override;

private:
    // What an unfilled sprite was last drawn with: when it comes twice the same (moving does not
    // count), it is recorded once and shown as a picture, which a backend copies from a texture
    // instead of setting up every shape again.
    struct Look {
        const Sprite* sprite = nullptr;
        Rect rect;
        Color tint;
        Vector2 axisX, axisY;
        bool operator==(const Look&) const = default;
    };
    // Adds the sprite as a picture; false when it is to be drawn as shapes this frame.
    bool DrawAsPicture(UiPainter& painter, const Rect& rect);

    SpriteRef sprite_;
    Look look_;
    std::shared_ptr<const DrawList> picture_;
    bool pictureUnfit_ = false;  // the sprite draws what a picture leaves out (text)
};

}  // namespace rg::platform
