/*
 * Checks the two pools of world-space labels, then the label component itself, by running a scene
 * through chosen spans of time and reading the labels' state. The fixtures make a pool with
 * MakePool and assign its template afterwards, so a test calls Show, moves time on with
 * StepSeconds and looks at the copies in `pools`, whose index follows the order they were made in.
 * Moments are picked inside a phase of the motion rather than on its edge, so frame rounding does
 * not decide a result. The last test goes round the pools and reads the draw list built for a
 * single label.
 */
#include "core/GameManager.h"
#include "pools/DamageTextActivePooling.h"
#include "pools/FloatingTextPooling.h"
#include "pools/WorldText.h"

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/SpriteLibrary.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"
#include "pools/PoolTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rg {
namespace {

using platform::Color;
using platform::Scene;
using platform::Vector3;
using platform::testing::StepSeconds;
using rg::testing::MakePool;

// Slack for values reached over many frames; starting values are compared more tightly.
constexpr float kTolerance = 1e-4f;
const Color kCrit = Color::Hex(0xFF3040);

// Pins the timing that the step lengths below are worked out from: the rise ends at 0.5 s and the
// wait at 0.5 + 0.4 = 0.9 s. Changing either duration means recalculating the steps.
class DamageTextTest : public ::testing::Test {
protected:
    // Awake has already run when the template is assigned, so the pool must not need it before the
    // first Show.
    DamageTextTest() : numbers(MakePool<DamageTextActivePooling>(scene, "DamageTextPooling")) {
        numbers.templateObj = WorldText::Template("DamageText");
        numbers.critColor = kCrit;
        numbers.durationMove = 0.5f;
        numbers.delayInactive = 0.4f;
        // Show scatters the number sideways at random; a fixed seed makes runs repeatable.
        platform::Random::Seed(7);
    }

    // `at` throws on an index the pool has not grown to, so a missing copy fails the test instead
    // of reading past the end.
    WorldText& Label(int nth = 0) { return *numbers.pools.at(static_cast<std::size_t>(nth)); }

    // Must stay declared before `numbers`: members are initialised in this order, and the pool is
    // created inside the scene, which owns it.
    Scene scene;
    DamageTextActivePooling& numbers;
};

// Follows one number through its whole life, at 0, 0.7, 1.0 and 1.5 s after Show. The critical
// case differs in colour, height of rise and size, not in timing.
TEST_F(DamageTextTest, NumbersRiseWaitThenShrinkSinkAndFadeOut) {
    const struct {
        bool crit;
        Color color;
        float rise, scale;
    } cases[] = {{false, Color{1, 1, 1, 1}, 1.0f, 1.0f}, {true, kCrit, 1.2f, 1.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crit ? "critical" : "normal");
        // The last argument lifts the start: 1 + 0.5 gives the 1.5 expected for y below.
        numbers.Show({2, 1, 0}, 37, c.crit, 0.5f);
        WorldText& label = Label(c.crit ? 1 : 0);
        platform::Transform& t = label.transform();
        // Kept from the start because the sideways scatter is random, up to 0.3 either way; the
        // final check shows that the motion leaves x alone.
        const float x = t.Position().x;
        EXPECT_EQ(label.text, "-37");
        EXPECT_GE(x, 1.7f);
        EXPECT_LE(x, 2.3f);
        EXPECT_FLOAT_EQ(t.Position().y, 1.5f);
        EXPECT_EQ(t.LocalScale(), (Vector3{0, 0, 0}));
        // Only alpha starts at zero; the colour is already the final one, so fading in changes
        // nothing else.
        EXPECT_EQ(label.color, (Color{c.color.r, c.color.g, c.color.b, 0}));

        StepSeconds(scene, 0.7);  // risen, waiting
        EXPECT_NEAR(t.Position().y, 1.5f + c.rise, kTolerance);
        EXPECT_NEAR(t.LocalScale().x, c.scale, kTolerance);
        EXPECT_NEAR(label.Alpha(), 1.0f, kTolerance);
        EXPECT_TRUE(label.gameObject().activeSelf());

        // Now 1.0 s after Show, just past the 0.9 s where the wait ends, so the label is fading
        // but still on.
        StepSeconds(scene, 0.3);  // the fade-out has begun
        EXPECT_TRUE(label.gameObject().activeSelf());
        EXPECT_LT(label.Alpha(), 1.0f);

        StepSeconds(scene, 0.5);
        EXPECT_FALSE(label.gameObject().activeSelf());
        // The sink is one unit whatever the rise was: a critical number ends at 1.5 + 1.2 - 1 =
        // 1.7, a normal one at 1.5.
        EXPECT_NEAR(t.Position().y, 1.5f + c.rise - 1.0f, kTolerance);
        EXPECT_NEAR(t.LocalScale().x, 0.5f, kTolerance);
        EXPECT_NEAR(label.Alpha(), 0.0f, kTolerance);
        EXPECT_FLOAT_EQ(t.Position().x, x);
        // Keep the normal label in use so the critical one is a second copy.
        label.gameObject().SetActive(!c.crit);
    }
}

// Reuses one copy while its first motion is unfinished. If the old tweens survived the return to
// the pool, they would go on moving, fading and switching off the label that now shows the second
// number.
TEST_F(DamageTextTest, AReusedNumberDropsItsEarlierMotion) {
    numbers.Show({0, 0, 0}, 5, false, 0);
    StepSeconds(scene, 0.3);
    numbers.ReturnAllToPool();  // a level is loaded mid-rise
    numbers.Show({0, 2, 0}, 6, true, 0);
    // One copy proves that the second Show took the returned label, without which the test would
    // show nothing about leftovers.
    ASSERT_EQ(numbers.pools.size(), 1u);
    WorldText& label = Label();

    // The earlier number would be sinking by now, and switching itself off a little later.
    StepSeconds(scene, 0.75);
    // The second number is 0.75 s old and waiting at 2 + 1.2 = 3.2, while the first would be 1.05
    // s old, past its 0.9 s wait.
    EXPECT_NEAR(label.transform().Position().y, 3.2f, kTolerance);
    StepSeconds(scene, 0.4);
    // At 1.15 s the new number is still sinking; the next step takes it to 1.55 s, past its end.
    EXPECT_TRUE(label.gameObject().activeSelf());
    StepSeconds(scene, 0.4);
    EXPECT_FALSE(label.gameObject().activeSelf());
}

// Measured in the x-y plane; depth is left out because it does not separate labels on screen.
float Distance(const WorldText& a, const WorldText& b) {
    const Vector3 d = a.transform().Position() - b.transform().Position();
    return std::hypot(d.x, d.y);
}

// Covers how a spot is shared: free places are used first, then the oldest number gives way, and
// places become free again when their numbers end.
TEST_F(DamageTextTest, NumbersOnOneTargetStandApartAndTheOldestMakesRoomWhenAllPlacesAreTaken) {
    // Three quick hits on one spider: each number takes its own place.
    for (int i = 0; i < 3; ++i) {
        numbers.Show({1, -2, 0}, 10, false, 0);
        // The short gaps give the numbers distinct ages, so "oldest" is unambiguous, while all
        // three are still rising when compared.
        StepSeconds(scene, 0.05);
    }
    ASSERT_EQ(numbers.pools.size(), 3u);
    // Compares each pair once: 0-1, 0-2 and 1-2.
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) EXPECT_GT(Distance(Label(a), Label(b)), 0.6f) << a << " and " << b;
    }
    // A hit on a far target starts on its own spot, not up a stack.
    numbers.Show({-3, -2, 0}, 10, false, 0);
    EXPECT_FLOAT_EQ(Label(3).transform().Position().y, -2.0f);
    // A fourth hit on the spider replaces the oldest number there.
    numbers.Show({1, -2, 0}, 10, false, 0);
    EXPECT_FALSE(Label(0).gameObject().activeSelf());
    // Three on the spider, one far away and one new make five: the replacement is a further copy,
    // although Label(0) has ended up switched off.
    ASSERT_EQ(numbers.pools.size(), 5u);
    EXPECT_FLOAT_EQ(Label(4).transform().Position().y, -2.0f) << "it took the oldest's place";

    // Once the numbers there have risen and gone, a new one starts on the spot again.
    StepSeconds(scene, 1.6);
    // All earlier numbers have ended after 1.6 s, so this one reuses a copy. The loop looks for
    // the active label instead of assuming which index was taken.
    numbers.Show({1, -2, 0}, 10, false, 0);
    for (int i = 0; i < 5; ++i) {
        if (Label(i).gameObject().activeSelf()) {
            EXPECT_FLOAT_EQ(Label(i).transform().Position().y, -2.0f);
        }
    }
}

// The numbers are asked for at 7 + 0.5 = 7.5, well above the ceiling of 5, so both the limit and
// the stacking have to work downward.
TEST_F(DamageTextTest, NumbersRiseNoHigherThanTheCeilingAndStackDownwardUnderIt) {
    numbers.ceilingY = 5;
    for (int i = 0; i < 3; ++i) numbers.Show({0, 7, 0}, 10, i == 0, 0.5f);  // a bat high on screen
    StepSeconds(scene, 0.7);  // all risen
    for (int i = 0; i < 3; ++i) {
        const WorldText& label = Label(i);
        // Position is the label's middle, so half the line height is added to get the top edge.
        // The scale matters: the critical number, Label(0), is 1.6 times as tall and must stand
        // lower.
        const float top = label.transform().Position().y + label.fontSize * label.lineSpacing * label.transform().LocalScale().y / 2;
        EXPECT_LE(top, 5.0f + kTolerance) << i;
    }
    EXPECT_GT(Distance(Label(1), Label(2)), 0.6f);
}

class FloatingTextTest : public ::testing::Test {
protected:
    FloatingTextTest() : labels(MakePool<FloatingTextPooling>(scene, "FloatingTextPooling")) {
        labels.templateObj = WorldText::Template("FloatingText");
        labels.critColor = kCrit;
    }

    Scene scene;
    FloatingTextPooling& labels;
};

// Runs both Show overloads, coins and free text, through the same timeline: visible at 0.78 s,
// still on at 0.96 s, off by 1.06 s.
TEST_F(FloatingTextTest, LabelsRiseOneUnitInOneSecondFadingInAndOutThenSwitchOff) {
    EXPECT_EQ(FloatingTextPooling::Instance(), &labels);
    const struct {
        bool coins;
        std::string text;
    } cases[] = {{true, "+5<sprite=0>"}, {false, "Level up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.coins) {
            labels.Show({2, 1, 0}, 5);
        } else {
            labels.Show({2, 1, 0}, c.text);
        }
        WorldText& label = *labels.pools.at(0);
        // Coins start under the point, clear of the killing hit's number there.
        const float startY = c.coins ? 1 + labels.coinOffsetY : 1;
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.color, (Color{1, 1, 1, 0}));
        EXPECT_EQ(label.transform().Position(), (Vector3{2, startY, 0}));

        StepSeconds(scene, 0.78);
        EXPECT_NEAR(label.Alpha(), 0.8f, 0.05f);
        StepSeconds(scene, 0.18);
        EXPECT_TRUE(label.gameObject().activeSelf());
        StepSeconds(scene, 0.1);
        EXPECT_FALSE(label.gameObject().activeSelf());
        EXPECT_NEAR(label.transform().Position().y, startY + 1, kTolerance);
        EXPECT_NEAR(label.Alpha(), 0.0f, kTolerance);
    }
    // The second label reused the first one's copy, which had switched itself off.
    EXPECT_EQ(labels.pools.size(), 1u);
}

// Unlike the coin labels, this one finishes within 0.9 s and is still fully opaque when it
// switches off, so it has no fade-out.
TEST_F(FloatingTextTest, DamageLabelsGrowWhileRisingAndSwitchOff) {
    labels.Show({0, 0, 0}, 9, true);
    WorldText& label = *labels.pools.at(0);
    EXPECT_EQ(label.text, "-9");
    EXPECT_EQ(label.color, (Color{kCrit.r, kCrit.g, kCrit.b, 0}));
    StepSeconds(scene, 0.9);
    EXPECT_FALSE(label.gameObject().activeSelf());
    EXPECT_NEAR(label.transform().LocalScale().x, 1.2f, kTolerance);
    EXPECT_NEAR(label.transform().Position().y, 1.0f, kTolerance);
    EXPECT_NEAR(label.Alpha(), 1.0f, kTolerance);
}

// The game is not handed the pool; the fixture's instance has to be the one it finds.
TEST_F(FloatingTextTest, TheGamesCoinEffectShowsTheCoinLabelWhereTheEnemyDied) {
    rg::testing::TempPrefs prefs;
    GameManager* game = nullptr;
    {
        // The inner block ends the assembly before the game is used, as MakePool does, so Awake
        // has run by then.
        Scene::Assembly assembly(scene);
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    }
    game->InCreaseCoinInLevelEffectInLevel({3, -1, 0}, 5);
    ASSERT_EQ(labels.pools.size(), 1u);
    WorldText& label = *labels.pools[0];
    EXPECT_EQ(label.text, "+5<sprite=0>");
    EXPECT_EQ(label.transform().Position(), (Vector3{3, -1 + labels.coinOffsetY, 0}));
    EXPECT_EQ(game->coinLostInLevel, 5);
}

// The first two points are 0.2 apart, closer than the 0.6 the labels must keep; the third is far
// enough away to start exactly on its own spot.
TEST_F(FloatingTextTest, CoinLabelsOfOneSpotStandApartAndAllStayUnderTheCounters) {
    labels.ceilingY = 5;
    // Two bats die side by side high up, a third far from them.
    labels.Show({1, 6, 0}, 5);
    labels.Show({1.2f, 6, 0}, 5);
    labels.Show({-3, 0, 0}, 5);
    ASSERT_EQ(labels.pools.size(), 3u);
    EXPECT_GT(Distance(*labels.pools[0], *labels.pools[1]), 0.6f);
    EXPECT_EQ(labels.pools[2]->transform().Position(), (Vector3{-3, labels.coinOffsetY, 0}));
    // Late in the one-second rise, so the labels are near their highest point but not yet switched
    // off.
    StepSeconds(scene, 0.95);
    for (int i = 0; i < 2; ++i) {
        const WorldText& label = *labels.pools[static_cast<std::size_t>(i)];
        EXPECT_LE(label.transform().Position().y + label.fontSize * label.lineSpacing / 2, 5.0f) << i;
    }
}

// Leaves alpha out on purpose: callers use it to pick out a colour and then check the fade
// separately.
bool IsColor(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

// Draws one label three ways: plain, with a rim, and in the two states where it must draw no text.
TEST(WorldTextTest, DrawsTheTextAndTheCoinIconAtTheLabelsAlpha) {
    Scene scene;
    platform::NullRenderBackend backend;
    platform::RenderSystem render(scene, backend);
    WorldText* label = nullptr;
    {
        Scene::Assembly assembly(scene);
        scene.CreateObject("Camera").AddComponent<platform::Camera>();
        label = &scene.CreateObject("Label").AddComponent<WorldText>();
    }
    label->text = "+5<sprite=0>";
    label->fontSize = 0.6f;
    label->color = Color{1, 1, 1, 0.5f};

    const platform::DrawList& list = render.BuildFrame();
    const float pixelsPerUnit = platform::Camera::Main(scene)->PixelsPerUnit();
    // The shadow first, then the text itself in the label's colour.
    ASSERT_EQ(list.Texts().size(), 2u);
    const platform::TextRun& shadow = list.Texts()[0];
    const platform::TextRun& run = list.Texts()[1];
    EXPECT_EQ(run.text, "+5");
    EXPECT_EQ(shadow.text, "+5");
    // Font size is in world units, so the camera's pixels per unit turn it into the run's size.
    EXPECT_NEAR(run.size, 0.6f * pixelsPerUnit, 1e-3f);
    EXPECT_EQ(run.color, (Color{1, 1, 1, 0.5f}));
    EXPECT_LT(shadow.color.a, run.color.a);
    EXPECT_GT(shadow.position.y, run.position.y) << "below, in screen pixels";
    EXPECT_NEAR(run.position.y, platform::Screen::Center().y, 1e-3f);
    // Number and icon share the label's centre: the number begins left of it and the icon's
    // vertices lie right of it.
    EXPECT_LT(run.position.x, platform::Screen::Center().x);

    int gold = 0;
    for (const auto& v : list.Vertices()) {
        if (!IsColor(v.color, platform::SpriteLibrary::Palette::Gold)) continue;
        ++gold;
        EXPECT_GT(v.position.x, platform::Screen::Center().x) << "the icon follows the number";
        EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    }
    // Without this count the loop would pass even if no icon had been drawn.
    EXPECT_GT(gold, 0);

    // A readable label adds a dark rim of eight copies around the glyphs, under the face.
    const float faceSize = run.size;  // the next frame's list replaces this one
    label->SetReadable();
    {
        const platform::DrawList& rimmed = render.BuildFrame();
        // One shadow, eight rim copies and the face make ten; the loop below therefore covers
        // indices 1 to 8.
        ASSERT_EQ(rimmed.Texts().size(), 10u);
        const platform::TextRun& face = rimmed.Texts().back();
        EXPECT_EQ(face.color, (Color{1, 1, 1, 0.5f}));
        for (std::size_t i = 1; i + 1 < rimmed.Texts().size(); ++i) {
            const platform::TextRun& rim = rimmed.Texts()[i];
            EXPECT_TRUE(IsColor(rim.color, label->outlineColor)) << i;
            EXPECT_NEAR(rim.color.a, label->outlineColor.a * 0.5f, 1e-4f) << "faded with the label";
            const float apart = std::hypot(rim.position.x - face.position.x, rim.position.y - face.position.y);
            // The rim's distance is a fraction of the text size, so it keeps its proportion when
            // the font size changes.
            EXPECT_NEAR(apart, label->outlineWidth * faceSize, 0.05f) << i;
        }
    }

    label->color.a = 0;
    EXPECT_TRUE(render.BuildFrame().Texts().empty());
    // Alpha is restored first, so that zero scale alone has to account for the empty list.
    label->color.a = 1;
    label->transform().SetLocalScale({0, 0, 0});
    EXPECT_TRUE(render.BuildFrame().Texts().empty());
}

}  // namespace
}  // namespace rg
