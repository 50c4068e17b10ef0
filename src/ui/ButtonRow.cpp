/*
 * Places a node's active children in one centred line: a first pass sums widths and gaps, a second
 * walks from the left edge. A child with the item component has its parent's row repeat this.
 */
#include "ui/ButtonRow.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace rg {

void ButtonRow::Arrange() {
    std::vector<platform::RectTransform*> shown;
    float total = 0;
    for (platform::Transform* child : transform().Children()) {
        platform::GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        platform::RectTransform& rect = platform::RectTransform::Of(object);
        if (!shown.empty()) total += spacing;
        total += rect.Size().x;
        shown.push_back(&rect);
    }
    // Widths 200 and 100 with spacing 40 total 340: left starts at -170 and the centres land at
    // -70 and 120.
    float left = -total / 2;
    for (platform::RectTransform* rect : shown) {
        const float width = rect->Size().x;
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->pivot = {0.5f, 0.5f};
        rect->SetAnchoredPosition({left + width / 2, 0});
        left += width + spacing;
    }
}

}  // namespace rg

namespace rg {

void ButtonRowItem::Rearrange() {
    platform::Transform* parent = transform().Parent();
    if (!parent) return;
    if (ButtonRow* row = parent->gameObject().GetComponent<ButtonRow>()) row->Arrange();
}

}  // namespace rg
