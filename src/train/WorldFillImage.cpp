/*
 * Paints a rounded bar whose left edge stays fixed, limiting the corner radius to half the filled
 * width when little is left.
 */
#include "train/WorldFillImage.h"

#include <algorithm>

namespace rg {

void WorldFillImage::Draw(platform::WorldPainter& painter) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || color.a <= 0) return;
    const float width = size.x * fill;
    const float radius = std::min(size.y * 0.5f, width * 0.5f);
    painter.FillRoundedRect({-size.x * 0.5f + width * 0.5f, 0}, {width, size.y}, radius, color);
}

}  // namespace rg
