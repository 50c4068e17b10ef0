/*
 * Checks how a train's pose becomes draw commands: recorded pictures for parts that keep their
 * shape, and loose triangles for parts that turn or for the whole train during a flash. Each test
 * sets an animation, steps the scene so that the pose advances, takes a fresh DrawList and
 * compares it with an earlier one. The comparisons use picture identity, position, vertices and
 * triangle counts, not pixels.
 */
#include "train/TrainBuilder.h"
#include "train/TrainRenderer.h"

#include "platform/Scene.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMetrics.h"

#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace rg {
namespace {

using namespace rg::platform;
using platform::testing::StepSeconds;
using Kind = DrawList::Command::Kind;

class TrainRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &scene.CreateObject("camera").AddComponent<Camera>();
        DataErrors errors;
        auto data = LoadTrainSkeleton(errors);
        // The message is evaluated only on failure, and relies on a failed load having left at
        // least one error.
        ASSERT_TRUE(data) << errors.front();
        GameObject& train = scene.CreateObject("train");
        train.transform().SetPosition({-1, -2, 0});
        skeleton = &train.AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonData(data);
        renderer = &train.AddComponent<TrainRenderer>();
        renderer->skeleton = skeleton;
    }

    // The list is new on each call but the renderer is not, so a picture pointer that matches
    // across two calls shows that the recording was reused.
    DrawList Frame() {
        DrawList list;
        WorldPainter painter(list, *camera, renderer->transform(), metrics);
        renderer->Draw(painter);
        return list;
    }

    // Keeps only the order of the commands, so one comparison checks what is drawn under what.
    static std::vector<Kind> Kinds(const DrawList& list) {
        std::vector<Kind> kinds;
        for (const auto& command : list.Commands()) kinds.push_back(command.kind);
        return kinds;
    }

    Scene scene;
    Camera* camera = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    TrainRenderer* renderer = nullptr;
    TextMetrics metrics;
};

// Riding, the underside stays put, the body bobs as one picture, and the spokes and rod that
// turn are drawn between the two, under the body as before.
TEST_F(TrainRendererTest, ARidingTrainIsTwoPicturesAroundItsTurningParts) {
    skeleton->state().SetAnimation(0, "Move1", true);
    StepSeconds(scene, 0.05);
    const DrawList first = Frame();
    // Fatal because the lines below index two pictures.
    ASSERT_EQ(Kinds(first), (std::vector<Kind>{Kind::Picture, Kind::Triangles, Kind::Picture}));
    const PictureUse underside = first.Pictures()[0];
    const PictureUse body = first.Pictures()[1];
    bool bobbed = false, turned = false;
    // Twelve steps of 0.07 s cover 0.84 s of the ride. A single sample may fall on the starting
    // pose again, so the two flags need a difference in just one frame, while the picture checks
    // must hold in every frame.
    for (int frame = 0; frame < 12; ++frame) {
        StepSeconds(scene, 0.07);
        const DrawList list = Frame();
        ASSERT_EQ(Kinds(list), Kinds(first));
        EXPECT_EQ(list.Pictures()[0].picture, underside.picture) << "recorded once";
        EXPECT_EQ(list.Pictures()[1].picture, body.picture) << "recorded once";
        EXPECT_EQ(list.Pictures()[0].at, underside.at);
        EXPECT_FLOAT_EQ(list.Pictures()[1].at.x, body.at.x) << "a bob is up and down only";
        bobbed = bobbed || list.Pictures()[1].at.y != body.at.y;
        turned = turned || list.Vertices().front().position != first.Vertices().front().position;
    }
    EXPECT_TRUE(bobbed);
    EXPECT_TRUE(turned) << "the spokes turn";

    // Uses the same renderer, so pictures wrongly kept from the healthy look would show up as
    // equal pointers.
    skeleton->state().SetAnimation(0, "Move2", true);
    StepSeconds(scene, 0.05);
    const DrawList damaged = Frame();
    ASSERT_EQ(Kinds(damaged), Kinds(first));
    EXPECT_NE(damaged.Pictures()[0].picture, underside.picture) << "the damaged look has its own pictures";
    EXPECT_NE(damaged.Pictures()[1].picture, body.picture);
    EXPECT_GT(damaged.Pictures()[1].picture->TriangleCount(), body.picture->TriangleCount()) << "soot and cracks";
}

// A hit flashes the train white, a new colour every frame: it is drawn as shapes, the same
// shapes as its pictures hold, until the flash is over.
TEST_F(TrainRendererTest, AFlashingTrainIsDrawnAsShapes) {
    skeleton->state().SetAnimation(0, "Move1", true);
    StepSeconds(scene, 0.05);
    // The count includes triangles held inside pictures; otherwise it could not equal that of the
    // flash, which has no pictures.
    const std::size_t riding = Frame().TriangleCount();
    skeleton->state().SetAnimation(0, "HitNormal", false);
    // Queued behind the hit, which does not loop, so the ride resumes without a further call.
    skeleton->state().AddAnimation(0, "Move1", true, 0);
    StepSeconds(scene, 0.05);
    const DrawList flash = Frame();
    EXPECT_TRUE(flash.Pictures().empty());
    EXPECT_EQ(flash.TriangleCount(), riding);
    StepSeconds(scene, 0.05);
    // Samples the hit at about 0.1 s, against 0.05 s for the frame before.
    const DrawList later = Frame();
    EXPECT_NE(later.Vertices().back().color, flash.Vertices().back().color) << "the flash fades";
    StepSeconds(scene, 2);
    // Makes sure that the hit has ended, so a wrong picture count below cannot be blamed on a
    // flash still running.
    ASSERT_EQ(skeleton->AnimationName(), "Move1");
    EXPECT_EQ(Frame().Pictures().size(), 2u);
}

}  // namespace
}  // namespace rg
