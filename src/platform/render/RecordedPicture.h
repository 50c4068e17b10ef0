#pragma once
// Art recorded once as a picture and shown again while it would come out the same: while the
// painter maps local units to the screen with the same axes (a zoom, a scale or a turn changes
// them; moving does not) and the owner's appearance key is the one it was recorded with. What
// changes from frame to frame by a translation only can be shown at its offset, as one picture.
// Art that changes shape or colour meanwhile is drawn as shapes instead.

#include "platform/render/DrawList.h"
#include "platform/render/Renderer2D.h"

#include <memory>
#include <utility>

namespace rg::platform {

// The painter's screen pixels per local unit along x and y.
struct PaintAxes {
    Vector2 x, y;

    static PaintAxes Of(const WorldPainter& painter);
    // The same, give or take float noise from where the object stands.
    bool Near(const PaintAxes& other) const;
};

template <class Key = int>
class RecordedPicture {
public:
    // The picture of what `draw(WorldPainter&)` paints through `painter`, around where local
    // (0, 0) lands; recorded again when the axes or `key` changed.
    template <class DrawFn>
    const std::shared_ptr<const DrawList>& Get(const WorldPainter& painter, const Key& key, DrawFn&& draw) {
        const PaintAxes axes = PaintAxes::Of(painter);
        if (picture_ && key_ == key && axes_.Near(axes)) return picture_;
        // A new picture, not the old one redrawn: a backend's copy of the old one goes with it.
        auto list = std::make_shared<DrawList>();
        WorldPainter recorder(*list, painter);
        std::forward<DrawFn>(draw)(recorder);
        list->Offset(Vector2{0, 0} - painter.ToScreen({0, 0}));
        picture_ = std::move(list);
        key_ = key;
        axes_ = axes;
        return picture_;
    }

    // Adds the picture to the painter's list with local (0, 0) of the art at local `at`.
    template <class DrawFn>
    void Draw(WorldPainter& painter, Vector2 at, const Key& key, DrawFn&& draw) {
        const auto& picture = Get(painter, key, std::forward<DrawFn>(draw));
        painter.List().AddPicture(picture, painter.ToScreen(at));
    }

    // Lets the picture go (and with it a backend's copy) until the next Get.
    void Forget() { picture_.reset(); }

private:
    std::shared_ptr<const DrawList> picture_;
    Key key_{};
    PaintAxes axes_;
};

}  // namespace rg::platform
