/*
 * Plays the pooled damage numbers and floating labels in a stepped scene and samples their
 * position, scale, colour and alpha at chosen moments, then checks what a world label puts into a
 * frame. The two fixtures each build a pool component on a fresh scene, give it a label template
 * and reach the shown labels through its pools list. A test calls Show, steps the scene's time and
 * reads the same label again, so the checks depend on the order and the sum of the steps. The last
 * test needs no pool: it builds a frame from one label and compares the text runs and vertices
 * with the camera's scale and the screen centre.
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

// Wide enough for the rounding that builds up over many small time steps, yet far below the
// differences the tests tell apart, such as a rise of 1.0 against 1.2.
constexpr float kTolerance = 1e-4f;
const Color kCrit = Color::Hex(0xFF3040);

class DamageTextTest : public ::testing::Test {
protected:
    // The pool is already awake when the body runs, so the template, colour and timings are set
    // afterwards and must be in place before the first Show.
    DamageTextTest() : numbers(MakePool<DamageTextActivePooling>(scene, "DamageTextPooling")) {
        numbers.templateObj = WorldText::Template("DamageText");
        numbers.critColor = kCrit;
        // With these two values a number rises until 0.5 s and waits until 0.9 s; the sample times
        // in the tests are picked around those borders, so changing either value moves them all.
        numbers.durationMove = 0.5f;
        numbers.delayInactive = 0.4f;
        platform::Random::Seed(7);
    }

    // Goes by the place in the pool, not by the order of the Show calls: a reused label keeps its
    // index. An index past the end throws through at() instead of reading stray memory.
    WorldText& Label(int nth = 0) { return *numbers.pools.at(static_cast<std::size_t>(nth)); }

    // Must stay declared before the pool reference: members are initialised in declaration order,
    // and the constructor builds the pool inside this scene.
    Scene scene;
    DamageTextActivePooling& numbers;
};

// Samples each phase once: at 0.7 s the number stands at its peak, at 1.0 s it is fading but still
// active, and at 1.5 s it is done. Height starts at 1 + 0.5 = 1.5, the last argument of Show being
// added to y.
TEST_F(DamageTextTest, NumbersRiseWaitThenShrinkSinkAndFadeOut) {
    const struct {
        bool crit;
        Color color;
        float rise, scale;
    } cases[] = {{false, Color{1, 1, 1, 1}, 1.0f, 1.0f}, {true, kCrit, 1.2f, 1.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crit ? "critical" : "normal");
        numbers.Show({2, 1, 0}, 37, c.crit, 0.5f);
        WorldText& label = Label(c.crit ? 1 : 0);
        platform::Transform& t = label.transform();
        // Kept because the start is scattered up to 0.3 to either side of 2; the final check
        // compares against this value to show that the motion is purely vertical.
        const float x = t.Position().x;
        EXPECT_EQ(label.text, "-37");
        EXPECT_GE(x, 1.7f);
        EXPECT_LE(x, 2.3f);
        EXPECT_FLOAT_EQ(t.Position().y, 1.5f);
        EXPECT_EQ(t.LocalScale(), (Vector3{0, 0, 0}));
        EXPECT_EQ(label.color, (Color{c.color.r, c.color.g, c.color.b, 0}));

        StepSeconds(scene, 0.7);  // risen, waiting
        EXPECT_NEAR(t.Position().y, 1.5f + c.rise, kTolerance);
        EXPECT_NEAR(t.LocalScale().x, c.scale, kTolerance);
        EXPECT_NEAR(label.Alpha(), 1.0f, kTolerance);
        EXPECT_TRUE(label.gameObject().activeSelf());

        StepSeconds(scene, 0.3);  // the fade-out has begun
        EXPECT_TRUE(label.gameObject().activeSelf());
        EXPECT_LT(label.Alpha(), 1.0f);

        StepSeconds(scene, 0.5);
        EXPECT_FALSE(label.gameObject().activeSelf());
        // The sink is one unit whatever the rise was, so a normal number ends at 1.5 + 1.0 - 1.0 =
        // 1.5 and a critical one at 1.5 + 1.2 - 1.0 = 1.7.
        EXPECT_NEAR(t.Position().y, 1.5f + c.rise - 1.0f, kTolerance);
        EXPECT_NEAR(t.LocalScale().x, 0.5f, kTolerance);
        EXPECT_NEAR(label.Alpha(), 0.0f, kTolerance);
        EXPECT_FLOAT_EQ(t.Position().x, x);
        // Keep the normal label in use so the critical one is a second copy.
        label.gameObject().SetActive(!c.crit);
    }
}

TEST_F(DamageTextTest, AReusedNumberDropsItsEarlierMotion) {
    numbers.Show({0, 0, 0}, 5, false, 0);
    StepSeconds(scene, 0.3);
    numbers.ReturnAllToPool();  // a level is loaded mid-rise
    numbers.Show({0, 4, 0}, 6, true, 0);
    // A single entry proves that the second Show took the returned label; with two labels the
    // checks below would say nothing about leftover motion.
    ASSERT_EQ(numbers.pools.size(), 1u);
    WorldText& label = Label();

    // The earlier number would be sinking by now, and switching itself off a little later.
    StepSeconds(scene, 0.75);
    // The critical number peaks at 4 + 1.2 = 5.2. The first number, 0.3 s older, would be 1.05 s
    // old here, past the end of its wait at 0.9 s, so motion left over from it would pull the
    // height down.
    EXPECT_NEAR(label.transform().Position().y, 5.2f, kTolerance);
    StepSeconds(scene, 0.4);
    EXPECT_TRUE(label.gameObject().activeSelf());
    StepSeconds(scene, 0.4);
    EXPECT_FALSE(label.gameObject().activeSelf());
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

// Both Show overloads share one timeline, and the second case must reuse the label that the first
// one switched off, which the pool size of 1 at the end confirms.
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
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.color, (Color{1, 1, 1, 0}));
        EXPECT_EQ(label.transform().Position(), (Vector3{2, 1, 0}));

        // The samples add up to 0.78, 0.96 and 1.06 s, which puts the last two on either side of
        // the one-second end.
        StepSeconds(scene, 0.78);
        EXPECT_NEAR(label.Alpha(), 0.8f, 0.05f);
        StepSeconds(scene, 0.18);
        EXPECT_TRUE(label.gameObject().activeSelf());
        StepSeconds(scene, 0.1);
        EXPECT_FALSE(label.gameObject().activeSelf());
        EXPECT_NEAR(label.transform().Position().y, 2.0f, kTolerance);
        EXPECT_NEAR(label.Alpha(), 0.0f, kTolerance);
    }
    EXPECT_EQ(labels.pools.size(), 1u);
}

// Unlike the other labels, this one is still fully opaque when it switches off, so its end shows
// in activeSelf and not in the alpha.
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

TEST_F(FloatingTextTest, TheGamesCoinEffectShowsTheCoinLabelWhereTheEnemyDied) {
    rg::testing::TempPrefs prefs;
    GameManager* game = nullptr;
    {
        // The block closes the assembly before the game is used, so that its Awake has run by the
        // time the coin effect is asked for.
        Scene::Assembly assembly(scene);
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    }
    // The game is handed no pool here; the label turning up in the fixture's list shows that it
    // finds the pool by itself.
    game->InCreaseCoinInLevelEffectInLevel({3, -1, 0}, 5);
    ASSERT_EQ(labels.pools.size(), 1u);
    WorldText& label = *labels.pools[0];
    EXPECT_EQ(label.text, "+5<sprite=0>");
    EXPECT_EQ(label.transform().Position(), (Vector3{3, -1, 0}));
    EXPECT_EQ(game->coinLostInLevel, 5);
}

bool IsColor(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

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
    EXPECT_NEAR(run.size, 0.6f * pixelsPerUnit, 1e-3f);
    EXPECT_EQ(run.color, (Color{1, 1, 1, 0.5f}));
    EXPECT_LT(shadow.color.a, run.color.a);
    EXPECT_GT(shadow.position.y, run.position.y) << "below, in screen pixels";
    EXPECT_NEAR(run.position.y, platform::Screen::Center().y, 1e-3f);
    EXPECT_LT(run.position.x, platform::Screen::Center().x);

    // Counted so that the loop can't pass by finding no gold vertex at all.
    int gold = 0;
    for (const auto& v : list.Vertices()) {
        if (!IsColor(v.color, platform::SpriteLibrary::Palette::Gold)) continue;
        ++gold;
        EXPECT_GT(v.position.x, platform::Screen::Center().x) << "the icon follows the number";
        EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    }
    EXPECT_GT(gold, 0);

    // Each of the two reasons for drawing nothing is tried alone: alpha goes back to 1 before the
    // scale drops to zero.
    label->color.a = 0;
    EXPECT_TRUE(render.BuildFrame().Texts().empty());
    label->color.a = 1;
    label->transform().SetLocalScale({0, 0, 0});
    EXPECT_TRUE(render.BuildFrame().Texts().empty());
}

}  // namespace
}  // namespace rg
