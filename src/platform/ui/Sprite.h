#pragma once
// A sprite of the flat procedural art: a name, a native size in canvas units and a function that
// draws it into a local rectangle. Images and inline text icons draw sprites; the painter's tint
// and fill clip apply to everything a sprite draws.

#include "platform/Math.h"
#include "platform/render/Screen.h"

#include <functional>
#include <memory>
#include <string>

namespace rg::platform {

class UiPainter;

struct Sprite {
    std::string name;
    Vector2 nativeSize{100, 100};
    // Draws into `rect` (local units, y up, (x, y) the bottom-left corner).
    std::function<void(UiPainter& painter, const Rect& rect)> draw;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace rg::platform
