/*
 * Draws the gun, the gunner and the gunner's hands from plain shapes, with no drawing state kept
 * between frames. Gun and gunner read the current animation's name and time from the skeleton
 * component and turn them into offsets: recoil for the barrel, bob, lean and slump for the body.
 * Colours and recoil strength come from the skeleton's look data, with built-in values as
 * fallback.
 */
#include "combat/GunRenderer.h"

#include "combat/GunnerRenderer.h"

#include "platform/ColorText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rg {

using platform::Color;
using platform::Vector2;

namespace {

// "#RRGGBB" from the look, else `fallback`.
Color LookColor(const platform::SkeletonComponent* skeleton, const char* key, unsigned fallback) {
    if (skeleton && skeleton->skeletonData()) {
        const auto& look = skeleton->skeletonData()->Look();
        const auto it = look.find(key);
        // A missing key, a value that is not a string and text that does not parse all end at the
        // fallback.
        if (it != look.end() && it->is_string()) {
            if (auto colour = platform::ParseHexColor(it->get_ref<const std::string&>())) return *colour;
        }
    }
    return Color::Hex(fallback);
}

// Same lookup for numbers; a number written as a string counts as missing.
float LookNumber(const platform::SkeletonComponent* skeleton, const char* key, float fallback) {
    if (skeleton && skeleton->skeletonData()) {
        const auto& look = skeleton->skeletonData()->Look();
        const auto it = look.find(key);
        if (it != look.end() && it->is_number()) return it->get<float>();
    }
    return fallback;
}

}  // namespace

float GunRenderer::Recoil() const {
    const platform::SkeletonAnimation* body = skeleton.Get();
    if (!body || body->AnimationName() != shootAnim || !body->skeletonData()) return 0;
    const auto* anim = body->skeletonData()->FindAnimation(shootAnim);
    // Also keeps the division below from dividing by zero.
    if (!anim || anim->length <= 0) return 0;
    // A sharp kick at the start that eases back over the shot.
    const float t = std::clamp(body->AnimationTime() / anim->length, 0.0f, 1.0f);
    // Rises to 1 over the first 15% of the shot, then falls back to 0 at its end. Squaring softens
    // the return: at t = 0.575 `kick` is 0.5, so the default 0.18 gives 0.045 units.
    const float kick = t < 0.15f ? t / 0.15f : 1 - (t - 0.15f) / 0.85f;
    return LookNumber(body, "recoil", 0.18f) * kick * kick;
}

void GunRenderer::Draw(platform::WorldPainter& p) {
    const platform::SkeletonAnimation* body = skeleton.Get();
    const Color bodyColor = LookColor(body, "body", 0x4A5568);
    const Color barrelColor = LookColor(body, "barrel", 0x2D3748);
    const Color trim = LookColor(body, "trim", 0xF6AD55);
    const float back = Recoil();

    // Barrel first so the turret covers its root.
    const float root = 0.1f - back;
    // Both ends shift by the same amount, so the barrel slides without changing length. At rest it
    // runs from 0.1 to 0.75; at the default peak from -0.08 to 0.57, its root still under the
    // turret.
    const float tip = barrelLength - back;
    p.FillRect({(root + tip) / 2, 0}, {tip - root, 0.16f}, barrelColor);
    p.FillRect({tip - 0.06f, 0}, {0.12f, 0.22f}, barrelColor);
    p.FillRect({tip - 0.2f, 0}, {0.05f, 0.2f}, trim);
    p.FillCircle({0, 0}, 0.32f, bodyColor);
    p.FillCircle({0, 0}, 0.2f, barrelColor);
    p.FillCircle({0.04f, 0.04f}, 0.08f, trim);
}

void GunnerRenderer::Draw(platform::WorldPainter& p) {
    const platform::SkeletonAnimation* body = skeleton.Get();
    const Color skin = LookColor(body, "skin", 0xF2C39B);
    const Color shirt = LookColor(body, "shirt", 0x3182CE);
    const Color helmet = LookColor(body, "helmet", 0x2F855A);
    // The conditional yields a temporary string, which this reference keeps alive to the end of
    // the function.
    const std::string& anim = body ? body->AnimationName() : std::string();
    const float time = body ? body->AnimationTime() : 0;

    // One bob takes about 1.4 s. It applies to every animation but the shot.
    float bob = 0.03f * std::sin(time * 4.5f);
    float lean = 0;
    if (anim == "shoot") {
        bob = 0;
        // Starts at -0.06, is half that after 0.15 s, and stays 0 from 0.3 s on.
        lean = -0.06f * std::max(0.0f, 1 - time / 0.3f);
    }
    float slump = 0;
    // Reaches 1 after 0.9 s and is capped there, so the fallen pose holds.
    if (anim == "die") slump = std::min(1.0f, time / 0.9f);

    const Vector2 hip{lean, -0.1f - 0.25f * slump};
    p.FillRoundedRect(hip + Vector2{0, 0.28f + bob}, {0.42f, 0.5f - 0.15f * slump}, 0.1f, shirt);
    // Built on `hip`, which already contains the lean and the drop, so the head leans 1.5 times as
    // far as the body.
    const Vector2 head = hip + Vector2{lean * 0.5f + 0.1f * slump, 0.72f + bob - 0.2f * slump};
    p.FillCircle(head, 0.17f, skin);
    p.FillEllipse(head + Vector2{0, 0.07f}, {0.2f, 0.12f}, helmet);
    p.FillRect(head + Vector2{0.1f, 0.02f}, {0.12f, 0.04f}, helmet);
}

// Drawn around the object's own origin; the hand moves only through its transform.
void GunnerHandRenderer::Draw(platform::WorldPainter& p) {
    p.FillCircle({0, 0}, 0.09f, Color::Hex(0x744210));
    p.FillCircle({0.02f, 0.02f}, 0.05f, Color::Hex(0x975A16));
}

}  // namespace rg
