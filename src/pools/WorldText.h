#pragma once
// A text label drawn in the world (damage numbers, floating coin amounts): UTF-8 text with inline
// `<sprite=N>` icons (0 and 1 the coin, 2 the egg) and '\n' line breaks, centred on its object,
// `fontSize` world units per line at scale 1, in its colour; the alpha fades it, icons included
// (alpha above 1, as an overshooting fade gives, draws as 1). The text is drawn with the game's
// font by the render backend, over a soft drop shadow and, when asked for, a dark outline.
//
//   auto& label = go.AddComponent<WorldText>();
//   label.text = "+5<sprite=0>";
//   DOFade(scene.tweens(), label, 1.0f, 0.8f).SetEase(Ease::OutBack);

#include "platform/Prefab.h"
#include "platform/render/Renderer2D.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RichText.h"

#include <string>
#include <vector>

namespace rg {

class WorldText : public platform::Renderer2D {
public:
    std::string text;
    platform::Color color{1, 1, 1, 1};
    float fontSize = 0.7f;
    float lineSpacing = 1.2f;  // line height in font sizes
    platform::TextAlign alignment = platform::TextAlign::Center;
    // Drawn under the text, a little down and right, faded with the label; alpha 0 turns it off.
    platform::Color shadowColor{0.17f, 0.18f, 0.26f, 0.55f};
    // A rim around every glyph, `outlineWidth` font sizes thick, faded with the label; it keeps
    // the text legible on the bright sky and the dark train alike. Alpha 0 turns it off.
    platform::Color outlineColor{0.11f, 0.11f, 0.18f, 0};
    float outlineWidth = 0.06f;

    // Turns the rim on (and deepens the shadow) for labels that must read on any background.
    void SetReadable();

    WorldText() { sortingOrder = 100; }

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    void Draw(platform::WorldPainter& painter) override;

    // A label template: an object named `name` carrying a readable WorldText of that size.
    static platform::Prefab<WorldText> Template(std::string name, float fontSize = 0.7f);

private:
    const std::vector<platform::RichTextRun>& Runs();

    std::string parsedText_;
    bool parsed_ = false;
    std::vector<platform::RichTextRun> runs_;
    std::vector<platform::TextLayoutLine> lines_;  // laid out again each frame, into the same room
};

// Tweens the label's alpha to `alpha`; the tween targets the label.
platform::Tween DOFade(platform::TweenManager& tweens, WorldText& label, float alpha, float duration);

}  // namespace rg
