#pragma once
// Small helpers the screen builders share to place UI nodes in canvas units
// (y up, 1080 x 1920 reference) and give them images and labels.

#include "ui/LocalizedText.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rg::home_layout {

// A node of `size` whose pivot sits `offset` from the anchor point `anchor` of its parent.
inline platform::GameObject& Placed(platform::Scene& scene, const char* name, platform::Transform& parent,
                                    platform::Vector2 anchor, platform::Vector2 size,
                                    platform::Vector2 offset = {}, platform::Vector2 pivot = {0.5f, 0.5f}) {
    platform::GameObject& object = scene.CreateObject(name, &parent);
    platform::RectTransform& rect = platform::RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(offset);
    return object;
}

inline platform::GameObject& Stretched(platform::Scene& scene, const char* name, platform::Transform& parent) {
    platform::GameObject& object = scene.CreateObject(name, &parent);
    platform::RectTransform::Of(object).StretchToParent();
    return object;
}

inline platform::Image& AddImage(platform::GameObject& object, const char* sprite, platform::Color color,
                                 bool touches = false) {
    platform::Image& image = object.AddComponent<platform::Image>();
    if (sprite) image.SetSprite(sprite);
    image.color = color;
    image.raycastTarget = touches;
    return image;
}

inline platform::Text& AddLabel(platform::GameObject& object, const char* text, float size, platform::Color color,
                                platform::TextAlign align = platform::TextAlign::Center) {
    platform::Text& label = object.AddComponent<platform::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = align;
    label.verticalAlignment = platform::TextVerticalAlign::Middle;
    label.wordWrap = false;
    return label;
}

// A label with a soft drop shadow under it, both filling `object`.
inline platform::Text& AddShadowedLabel(platform::Scene& scene, platform::GameObject& object, const char* text,
                                        float size, platform::Color color, platform::Color shadow,
                                        float drop) {
    platform::GameObject& under = Stretched(scene, "Shadow", object.transform());
    platform::RectTransform::Of(under).SetAnchoredPosition({drop * 0.4f, -drop});
    AddLabel(under, text, size, shadow);
    platform::GameObject& face = Stretched(scene, "Face", object.transform());
    return AddLabel(face, text, size, color);
}

// The same two, showing the string table's text of `key` in the language in use.
inline platform::Text& AddLabel(platform::GameObject& object, TextKey key, float size, platform::Color color,
                                platform::TextAlign align = platform::TextAlign::Center) {
    return LocalizedText::Attach(AddLabel(object, "", size, color, align), key.key);
}

inline platform::Text& AddShadowedLabel(platform::Scene& scene, platform::GameObject& object, TextKey key,
                                        float size, platform::Color color, platform::Color shadow,
                                        float drop) {
    platform::Text& face = AddShadowedLabel(scene, object, "", size, color, shadow, drop);
    // The shadow is the child added just before the face.
    const int count = object.transform().ChildCount();
    platform::Transform* under = count >= 2 ? object.transform().GetChild(count - 2) : nullptr;
    if (platform::Text* shadowLabel = under ? under->gameObject().GetComponent<platform::Text>() : nullptr) {
        LocalizedText::Attach(*shadowLabel, key.key);
    }
    return LocalizedText::Attach(face, key.key);
}

}  // namespace rg::home_layout
