/*
 * Builds a playable showcase of the engine: drawn world objects, tweened balls, a joystick that
 * turns an arrow, pooled texts, sounds, buttons and a dialog. BuildDemoScene creates the world
 * objects first and then the canvas with its controls, wiring them as they appear. From then on
 * the small components here act each frame from their transform, the game clock or the joystick,
 * while taps run listeners. Those listeners outlive the builder, so they share their state through
 * shared pointers and reach scene objects through Ref handles that are tested before use.
 */
#include "app/DemoScene.h"
#include "app/UiNode.h"

#include "audio/SoundData.h"
#include "audio/SoundManager.h"
#include "core/PopupMessages.h"
#include "core/Strings.h"
#include "pools/DamageTextActivePooling.h"
#include "pools/FloatingTextPooling.h"
#include "pools/WorldText.h"
#include "ui/Popup.h"
#include "ui/ScreenOverlays.h"
#include "view/AutoScroll.h"
#include "view/Rotate.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace rg::app {
namespace {

using namespace rg::platform;

const Color kInk = Color::Hex(0x2E3A59);
const Color kSun = Color::Hex(0xF2B134);
const Color kCoral = Color::Hex(0xE76F51);
const Color kTeal = Color::Hex(0x2A9D8F);
const Color kCream = Color::Hex(0xFDF6E3);

// Hills and a railway that scroll left, the far layer slower than the near one.
class ScrollingStrip final : public Renderer2D {
public:
    // Distance per second of game time for the near layer; the hills use a quarter of it.
    float speed = 4;

    // Keeps no state: each frame's offsets follow from the game time alone. At 2 seconds and speed
    // 4 the hills are shifted by 2 and the sleepers by 8 modulo 1.2, which is 0.8.
    void Draw(WorldPainter& painter) override {
        const float t = static_cast<float>(time().GameTime());
        // The shift wraps after exactly one hill spacing, 6, where the row of equal hills looks
        // the same as at 0, so the jump can't be seen.
        const float far = std::fmod(t * speed * 0.25f, 6.0f);
        // Six hills are enough for any shift: their centres run from -12 to 18 at shift 0 and from
        // nearly -18 to 12 just before the wrap, beyond both ends of the 14-wide ground.
        for (int i = -2; i < 4; ++i) {
            painter.FillEllipse({i * 6.0f - far, 1.2f}, {3.6f, 2.0f}, Color::Hex(0x9CC5A1));
        }
        // Painted from back to front: the ground hides the feet of the hills, the sleepers lie on
        // the track bed, and the rails go over the sleepers.
        painter.FillRect({0, -0.6f}, {14, 2.4f}, Color::Hex(0x6A994E));
        painter.FillRect({0, -3.4f}, {14, 3.6f}, Color::Hex(0xA47551));
        painter.FillRect({0, -1.5f}, {14, 0.6f}, Color::Hex(0x8D6B48));
        const float near = std::fmod(t * speed, 1.2f);
        // Fifteen sleepers, 1.2 apart, reach from -8.4 to 8.4. Shifted by almost 1.2, the last
        // still stands near 7.2, past the ground's edge at 7, so no gap opens on the right.
        for (int i = -7; i < 8; ++i) {
            painter.FillRect({i * 1.2f - near, -1.5f}, {0.35f, 0.8f}, Color::Hex(0x5C4033));
        }
        painter.FillRect({0, -1.25f}, {14, 0.12f}, Color::Hex(0xB8C0C8));
        painter.FillRect({0, -1.75f}, {14, 0.12f}, Color::Hex(0xB8C0C8));
    }
};

// A cloud that AutoScroll drifts across the sky.
class Cloud final : public Renderer2D {
public:
    void Draw(WorldPainter& painter) override {
        const Color white{1, 1, 1, 0.9f};
        painter.FillEllipse({-0.45f, 0}, {0.5f, 0.3f}, white);
        painter.FillEllipse({0.1f, 0.12f}, {0.55f, 0.4f}, white);
        painter.FillEllipse({0.6f, -0.02f}, {0.45f, 0.28f}, white);
    }
};

// Brings a drifting object back in on the left once it has gone out on the right.
class WrapAround final : public Component {
public:
    float halfWidth = 7;

    // Runs in LateUpdate, so it sees where the frame's Update calls left the object. It handles
    // the right edge only; an object that drifts left is never brought back.
    void LateUpdate() override {
        Vector3 p = transform().Position();
        if (p.x <= halfWidth) return;
        // Moving by the full width keeps the overshoot: 7.1 becomes -6.9. Setting -halfWidth
        // instead would lose a little distance at each pass.
        p.x -= 2 * halfWidth;
        transform().SetPosition(p);
    }
};

// A coin that Rotate turns about its y axis: drawn flat, it narrows with the turn.
class SpinningCoin final : public Renderer2D {
public:
    void Draw(WorldPainter& painter) override {
        // The cosine of the turn gives the visible width: at 60 degrees it is half. The absolute
        // value draws the back like the front, and the floor of 0.06 leaves a thin edge at 90
        // degrees, where the coin would otherwise vanish.
        const float face = std::max(std::abs(std::cos(transform().EulerAngles().y * math::Deg2Rad)), 0.06f);
        painter.FillEllipse({0, 0}, {0.5f * face, 0.5f}, kSun);
        painter.FillEllipse({0, 0}, {0.34f * face, 0.34f}, Color::Hex(0xE9C46A));
    }
};

// A ball with the name of the ease that moves it.
class EaseBall final : public Renderer2D {
public:
    std::string label;
    Color color = kSun;

    void Draw(WorldPainter& painter) override {
        painter.FillCircle({0, 0}, 0.42f, color);
        painter.FillCircle({-0.12f, 0.14f}, 0.12f, Color{1, 1, 1, 0.55f});
        painter.Text(label, {0, -0.75f}, 0.34f, kInk);
    }
};

// The arrow the joystick turns.
class Arrow final : public Renderer2D {
public:
    // Drawn pointing along +x, so a rotation of 0 means right. ArrowFollowsJoystick depends on
    // this, since atan2 measures its angle from the same axis.
    void Draw(WorldPainter& painter) override {
        painter.FillCircle({0, 0}, 1.1f, Color{1, 1, 1, 0.35f});
        painter.FillRect({-0.2f, 0}, {1.4f, 0.34f}, kCoral);
        const Vector2 head[] = {{0.5f, 0.55f}, {1.25f, 0}, {0.5f, -0.55f}};
        painter.FillConvex(head, kCoral);
    }
};

// Without input it leaves the rotation alone, so the arrow keeps the last direction after the
// finger lifts.
class ArrowFollowsJoystick final : public Component {
public:
    Ref<FloatingJoystick> joystick;

    void Update() override {
        FloatingJoystick* stick = joystick.Get();
        if (!stick || !stick->HasInput()) return;
        // Only the direction matters, not how far the stick is pushed: horizontal 0 and vertical 1
        // give 90 degrees, which is up.
        const float degrees = std::atan2(stick->Vertical(), stick->Horizontal()) * math::Rad2Deg;
        transform().SetLocalEulerAngles({0, 0, degrees});
    }
};

// The label fills its parent's rectangle, so the parent's size decides where the text sits. The
// returned reference lets a caller change the alignment or keep hold of the text.
Text& AddLabel(Scene& scene, Transform& parent, const std::string& text, float size, Color color) {
    GameObject& go = scene.CreateObject("Label", &parent);
    RectTransform::Of(go).StretchToParent();
    Text& label = go.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

// The click is synthesized from a short falling tone with some noise mixed in, so the button needs
// no sound file.
std::shared_ptr<const AudioClip> ClickClip() {
    SynthParams click;
    click.waveform = Waveform::Triangle;
    click.startPitch = 1400;
    click.endPitch = 500;
    click.attack = 0.001f;
    click.decay = 0.04f;
    click.sustain = 0.2f;
    click.release = 0.03f;
    click.noise = 0.15f;
    click.length = 0.09f;
    click.volume = 0.7f;
    return AudioClip::Synthesize("DemoClick", click);
}

// Every so often a damage number (every third a critical one) and a coin label pop up by the arrow.
class DemoHits final : public Component {
public:
    void Start() override { StartRoutine(Loop()); }

private:
    // Has no end condition and repeats with a wait of 1.1 in each turn. The first turns show 12 on
    // the left, 19 on the right and a critical 26 on the left; the amounts stay between 12 and 41.
    Routine Loop() {
        for (int i = 0;; ++i) {
            co_await Wait(1.1);
            const Vector3 at = transform().Position();
            const float side = i % 2 == 0 ? -1.6f : 1.6f;
            // The pools are looked up at each hit and may be absent. BuildDemoScene adds this
            // component before it creates them, so the reference can't simply be taken at the
            // start.
            if (auto* damage = DamageTextActivePooling::Instance()) {
                damage->Show(at + Vector3{side, 0.6f, 0}, 12 + (i * 7) % 30, i % 3 == 2, 0.2f);
            }
            // Uses the opposite side from the damage number, so the two texts don't cover each
            // other.
            if (auto* coins = FloatingTextPooling::Instance()) coins->Show(at + Vector3{-side, 0.9f, 0}, 5);
        }
    }
};

// The sound list: step through the game's effects and play the one shown.
struct SoundBrowser {
    // An index into the effect names, kept from 0 to kSingleSoundFxCount - 1. It starts at the
    // first effect, although the label reads "Tap" until the first step.
    int current = 0;
    Ref<Text> label;

    void Step(int by) {
        // Adding the count before the remainder keeps the index from going negative: stepping back
        // from 0 gives count - 1, the last effect. This holds for steps down to -count.
        current = (current + by + kSingleSoundFxCount) % kSingleSoundFxCount;
        if (Text* t = label.Get()) t->text = std::string(kSingleSoundFxNames[static_cast<std::size_t>(current)]);
    }
    void Play() const {
        // The demo can run without sound data, and then there may be no manager; the tap does
        // nothing in that case.
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySingleSoundFx(static_cast<SingleSoundFx>(current), false);
        }
    }
};

Button& AddButton(Scene& scene, Transform& canvas, const char* name, Vector2 size, Vector2 position,
                  const char* sprite, Color color, const std::string& text, float textSize) {
    GameObject& go = UiNode(scene, canvas, name, {0.5f, 0.5f}, size, position);
    Image& image = go.AddComponent<Image>();
    image.SetSprite(sprite);
    image.color = color;
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = &image;
    // Empty text means no label at all, which leaves a caller free to add one and keep its
    // reference.
    if (!text.empty()) AddLabel(scene, go.transform(), text, textSize, kCream);
    return button;
}

void BuildPoolsAndSounds(Scene& scene, Transform& canvas, SoundData* sounds) {
    DamageTextActivePooling& damage = scene.CreateObject("DamageTextPooling").AddComponent<DamageTextActivePooling>();
    damage.templateObj = WorldText::Template("DamageText");
    FloatingTextPooling& labels = scene.CreateObject("FloatingTextPooling").AddComponent<FloatingTextPooling>();
    labels.templateObj = WorldText::Template("FloatingText");

    // A null pointer skips the sounds. Otherwise the caller's data is handed over by move, so the
    // caller must not count on its contents afterwards.
    if (sounds) SoundManager::Create(scene, std::move(*sounds)).InitSound(true);

    // Shared by the three listeners below, so the browser outlives this function and they all work
    // on one index.
    auto browser = std::make_shared<SoundBrowser>();
    Button& previous = AddButton(scene, canvas, "Previous Sound", {130, 120}, {-330, -160}, "PillButton",
                                 kInk, "<", 60);
    // Made with empty text because the browser needs the label itself, to write the effect's name
    // into it; AddButton returns only the button.
    Button& play = AddButton(scene, canvas, "Play Sound", {420, 120}, {0, -160}, "PillButton", kCoral, "", 0);
    browser->label = &AddLabel(scene, play.transform(), "Tap", 46, kCream);
    Button& next = AddButton(scene, canvas, "Next Sound", {130, 120}, {330, -160}, "PillButton", kInk, ">", 60);
    previous.onClick.AddListener([browser] { browser->Step(-1); });
    next.onClick.AddListener([browser] { browser->Step(1); });
    play.onClick.AddListener([browser] { browser->Play(); });
}

}  // namespace

void BuildDemoScene(Scene& scene, const SceneContext& context) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>().backgroundColor = Color::Hex(0xBFE3F0);

    GameObject& strip = scene.CreateObject("Scrolling Strip");
    strip.transform().SetPosition({0, -5.5f, 0});
    strip.AddComponent<ScrollingStrip>();

    // Five balls, one ease each, running back and forth forever.
    struct EaseSample {
        Ease ease;
        const char* name;
        Color color;
    };
    const std::array<EaseSample, 5> samples{{{Ease::Linear, "Linear", kSun},
                                             {Ease::InOutSine, "InOutSine", kTeal},
                                             {Ease::OutBack, "OutBack", kCoral},
                                             {Ease::OutBounce, "OutBounce", Color::Hex(0x8E7DBE)},
                                             {Ease::OutCubic, "OutCubic", Color::Hex(0x457B9D)}}};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        GameObject& ball = scene.CreateObject(std::string("Ease ") + samples[i].name);
        // The rows are 1.45 apart from the top down: 6.2, 4.75, 3.3, 1.85 and 0.4.
        ball.transform().SetPosition({-3.6f, 6.2f - 1.45f * static_cast<float>(i), 0});
        EaseBall& drawn = ball.AddComponent<EaseBall>();
        drawn.label = samples[i].name;
        drawn.color = samples[i].color;
        // Each ball crosses from -3.6 to 3.6 in 1.8 seconds. With -1 loops and Yoyo it turns back
        // at each end and never finishes. Equal distance and duration leave the ease as the only
        // difference between the rows.
        tweens::DOMoveX(scene.tweens(), ball.transform(), 3.6f, 1.8f)
            .SetEase(samples[i].ease)
            .SetLoops(-1, LoopType::Yoyo);
    }

    GameObject& cloud = scene.CreateObject("Cloud");
    cloud.transform().SetPosition({-4.0f, 7.0f, 0});
    cloud.AddComponent<Cloud>();
    cloud.AddComponent<AutoScroll>();
    // Pairs with AutoScroll, which moves the cloud but is not relied on to bring it back.
    cloud.AddComponent<WrapAround>();
    GameObject& coin = scene.CreateObject("Spinning Coin");
    coin.transform().SetPosition({-4.2f, 5.0f, 0});
    coin.AddComponent<SpinningCoin>();
    coin.AddComponent<Rotate>();

    GameObject& arrow = scene.CreateObject("Arrow");
    arrow.transform().SetPosition({0, -3.2f, 0});
    arrow.AddComponent<Arrow>().sortingOrder = 1;

    // The interface: a title, a joystick over the lower screen and a button.
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>().sortingOrder = 10;
    canvasObject.AddComponent<CanvasScaler>();
    Transform& canvas = canvasObject.transform();

    GameObject& banner = UiNode(scene, canvas, "Title", {0.5f, 1}, {900, 170}, {0, -130});
    Image& bannerImage = banner.AddComponent<Image>();
    bannerImage.SetSprite("Panel");
    bannerImage.color = kInk;
    // The banner is only decoration, so it lets touches through to whatever lies beneath.
    bannerImage.raycastTarget = false;
    AddLabel(scene, banner.transform(), Strings::Get("reels.title_start"), 78, kCream);

    // The offset of 340 is half the height of 680, so a centred rectangle stands on the canvas's
    // bottom edge.
    GameObject& area = UiNode(scene, canvas, "Joystick Area", {0.5f, 0}, {1080, 680}, {0, 340});
    Image& areaImage = area.AddComponent<Image>();
    areaImage.color = {1, 1, 1, 0};  // invisible, but it takes the touches
    GameObject& ring = UiNode(scene, area.transform(), "Ring", {0.5f, 0.5f}, {300, 300}, {0, 0});
    ring.AddComponent<Image>().SetSprite("JoystickRing");
    // The joystick component sits on the area, so the ring, and the knob below it, must not take
    // the touches that start on top of them.
    ring.GetComponent<Image>()->raycastTarget = false;
    GameObject& knob = UiNode(scene, ring.transform(), "Knob", {0.5f, 0.5f}, {130, 130}, {0, 0});
    knob.AddComponent<Image>().SetSprite("JoystickKnob");
    knob.GetComponent<Image>()->raycastTarget = false;
    FloatingJoystick& stick = area.AddComponent<FloatingJoystick>();
    stick.background = &RectTransform::Of(ring);
    stick.handle = &RectTransform::Of(knob);
    stick.deadZone = 0.1f;
    AddLabel(scene, area.transform(), Strings::Get("demo.drag_hint"), 40, Color{0.18f, 0.23f, 0.35f, 0.7f})
        .verticalAlignment = TextVerticalAlign::Bottom;
    // Connected only now because the arrow was created before the joystick existed.
    arrow.AddComponent<ArrowFollowsJoystick>().joystick = &stick;

    GameObject& buttonObject = UiNode(scene, canvas, "Tap Button", {0.5f, 0.5f}, {420, 140}, {0, 90});
    Image& buttonImage = buttonObject.AddComponent<Image>();
    buttonImage.SetSprite("PillButton");
    buttonImage.color = kTeal;
    Button& button = buttonObject.AddComponent<Button>();
    button.targetGraphic = &buttonImage;
    Text& buttonLabel = AddLabel(scene, buttonObject.transform(), Strings::Get("demo.tap_me"), 56, kCream);
    AudioSource& click = buttonObject.AddComponent<AudioSource>();
    click.clip = ClickClip();
    // The count lives on the heap because the listener goes on using it after this function has
    // returned.
    auto clicks = std::make_shared<int>(0);
    Ref<Transform> buttonTransform(buttonObject.transform());
    Ref<Text> labelRef(buttonLabel);
    Ref<AudioSource> clickRef(click);
    // The scene is captured by reference, so it must outlive the button that holds this listener.
    // The button's own parts are captured as Ref handles, each tested before use.
    button.onClick.AddListener([&scene, clicks, buttonTransform, labelRef, clickRef] {
        ++*clicks;
        if (AudioSource* source = clickRef.Get()) source->Play();
        if (Text* label = labelRef.Get()) label->text = Strings::Format("demo.tapped", *clicks);
        if (Transform* t = buttonTransform.Get()) {
            // A second tap can land while the last punch still runs. Ending that tween and
            // restoring the scale to one first makes each punch start from the true size;
            // otherwise quick taps could leave the button too large or too small.
            scene.tweens().KillTarget(t);
            t->SetLocalScale(Vector3::One());
            tweens::DOPunchScale(scene.tweens(), *t, {0.18f, 0.18f, 0}, 0.3f, 8, 0.6f);
        }
        Log::Infof("Demo button tapped ({})", *clicks);
    });

    // Placed on the arrow because DemoHits takes its own transform's position as the centre of the
    // hits.
    arrow.AddComponent<DemoHits>();
    BuildPoolsAndSounds(scene, canvas, context.sounds);
    // An empty holder that the listener captures now and that is filled at the end of the
    // function. The button has to exist before the dialog for the drawing order, so the dialog
    // can't be captured directly. A tap while the holder is empty does nothing.
    auto popup = std::make_shared<Ref<Popup>>();
    AddButton(scene, canvas, "Notice Button", {320, 110}, {-300, 300}, "PillButton", Color::Hex(0x8E7DBE),
              Strings::Get("demo.notice"), 46)
        .onClick.AddListener([popup] {
            if (Popup* p = popup->Get()) {
                p->ShowConfirmToClose("", Strings::Get(PopupMessages::ComingSoon), Strings::Get(PopupMessages::Ok),
                                      nullptr);
            }
        });
    // The dialog, the barrier and the loading banner are built last, so they draw above the rest.
    *popup = &BuildScreenOverlays(scene, canvas).popup;
}

}  // namespace rg::app
