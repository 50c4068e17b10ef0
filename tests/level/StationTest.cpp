// The station building as the level flow drives it: set up as a checkpoint or a station, the
// gates' animations with their completion callbacks and draw-order splitters, the upgrade
// table's sequence up to the next checkpoint, the slide points on wide screens, and a data file
// that lacks what the station plays.
#include "audio/SoundManager.h"
#include "level/StationBuilder.h"
#include "level/StationBuildingRenderer.h"
#include "level/StationGateFrontRenderer.h"
#include "level/StationGateRenderer.h"
#include "level/StationGateSplitter.h"
#include "level/StationUpgradeTableRenderer.h"
#include "view/ScaleCamera.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMetrics.h"

#include "platform/SceneTestSupport.h"
#include "ui/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace rg {
namespace {

using platform::GameObject;
using platform::Scene;
using platform::ScopedLogCapture;
using platform::SkeletonAnimation;
using platform::Vector3;
using platform::testing::StepFrames;
using platform::testing::StepSeconds;

// The train's renderer draws at this order; an open gate's parts must sit on either side of it.
constexpr int kTrainSortingOrder = 10;
// Lengths in the built-in skeletons (the same as assets/data/skeletons/station.json).
constexpr double kOpenSeconds = 0.8, kCloseSeconds = 0.7, kDropSeconds = 0.9, kLiftSeconds = 0.7;
// Slack in seconds on each side of an expected end. A check at the length minus this must find the
// step unfinished, and one at the length plus this must find it done: for the opening, 0.75 s and
// 0.85 s.
constexpr double kMargin = 0.05;

// This helper and the two after it dereference what they find without a check, so they work only
// on gates that carry these components, as those from BuildStation do here.
StationGateSplitter& SplitterOf(SkeletonAnimation& gate) { return *gate.GetComponent<StationGateSplitter>(); }
StationGateRenderer& BackOf(SkeletonAnimation& gate) { return *gate.GetComponent<StationGateRenderer>(); }
// The splitter and the back are looked up on the gate's own object, but the front may sit on a
// child, hence the search through the children.
StationGateFrontRenderer& FrontOf(SkeletonAnimation& gate) {
    return *gate.gameObject().GetComponentInChildren<StationGateFrontRenderer>();
}

// Holds a built station in a running scene, with the log captured. The order of the members
// matters: each is built from those above it, and destruction runs the other way, so the station's
// references never outlive the scene.
class StationTest : public ::testing::Test {
protected:
    // The body runs after all the members below are built, so this first frame already includes
    // the sound manager and the station.
    StationTest() { StepFrames(scene, 1); }

    // Counts matching log lines since the last log->Clear(), so a test that wants the sounds of
    // one step alone has to clear the log just before it.
    int Plays(const char* effect) { return log->Count(std::string("Play sound ") + effect); }

    // Declared ahead of the scene so that it also catches what building logs, and is still there
    // while the scene is torn down.
    ScopedLogCapture log;
    Scene scene;
    SoundManager& sounds = rg::testing::MakeSoundManager(scene);
    // The built-in skeletons are passed in explicitly, so the animation lengths match the
    // constants above whatever the data file holds.
    Station& station = BuildStation(scene, nullptr, BuiltInStationSkeletons());
    // Bound once to the gate objects, not to the station's pointers: a test may set
    // station.leftGate to null and this reference still names the same gate.
    SkeletonAnimation& left = *station.leftGate;
    SkeletonAnimation& right = *station.rightGate;
};

// The whole station is shifted so that its left gate, not its centre, lands on the spawn point.
// For the checkpoint the station goes to x = 6 + 3.9 = 9.9 and the gate sits at -3.9 inside it,
// which is x = 6 again.
TEST_F(StationTest, SetupPlacesTheLeftGateOnTheSpawnPointWithThePictureOfItsKind) {
    // The two distances differ, so using the one of the wrong kind fails the checks on the offset
    // and on the positions.
    station.checkpointGateX = 3.9f;
    station.stationGateX = 4.7f;
    // The heights differ and the depths are not zero, to show what setup touches: it keeps each
    // gate's local y, and sets x and z.
    left.transform().SetLocalPosition({0, 0.3f, 0.5f});
    right.transform().SetLocalPosition({0, -0.2f, 0.5f});
    struct Case {
        bool isCheckpoint;
        float gateX;
        StationSprite picture;
    };
    // The checkpoint comes a second time after the station, so going back to an earlier kind is
    // covered as well as the first change.
    for (const Case& c : {Case{true, 3.9f, station.checkpointSpr}, Case{false, 4.7f, station.stationSpr},
                          Case{true, 3.9f, station.checkpointSpr}}) {
        SCOPED_TRACE(c.picture.name);
        const Vector3 spawn{6.0f, -2.2f, 0.25f};
        station.SetupStationOrCheckpoint(spawn, c.isCheckpoint);

        EXPECT_EQ(station.stationRender->sprite, c.picture);
        EXPECT_FLOAT_EQ(station.offset, c.gateX);
        EXPECT_EQ(left.transform().LocalPosition(), (Vector3{-c.gateX, 0.3f, 0}));
        EXPECT_EQ(right.transform().LocalPosition(), (Vector3{c.gateX, -0.2f, 0}));
        EXPECT_EQ(station.transform().Position(), (Vector3{spawn.x + c.gateX, spawn.y, spawn.z}));
        EXPECT_FLOAT_EQ(left.transform().Position().x, spawn.x);
    }
    // Without a difference between the two pictures, the sprite check in the loop could pass with
    // the wrong one in place.
    EXPECT_NE(station.checkpointSpr.style, station.stationSpr.style);
}

// Starts from two fully open gates, because a station that is set up again may have been left that
// way.
TEST_F(StationTest, SetupClosesBothGatesAndTakesTheirSplittersOff) {
    station.OpenLeftGate(nullptr);
    station.OpenRightGate(nullptr);
    StepSeconds(scene, kOpenSeconds + kMargin);
    // If opening had not switched the splitters on, finding them off after setup would prove
    // nothing, so the test stops here in that case.
    ASSERT_TRUE(SplitterOf(left).enabled());
    ASSERT_TRUE(SplitterOf(right).enabled());

    // The closing animation and the removal of the splitters are checked with no frame in between,
    // so both must happen inside this call. The shutters are checked only once the animation has
    // had time to finish.
    station.SetupStationOrCheckpoint({6, 0, 0}, true);
    for (SkeletonAnimation* gate : {&left, &right}) {
        EXPECT_EQ(gate->AnimationName(), Station::kGateClose);
        EXPECT_FALSE(SplitterOf(*gate).enabled());
    }
    StepSeconds(scene, kCloseSeconds + kMargin);
    EXPECT_FLOAT_EQ(BackOf(left).Openness(), 0);
    EXPECT_FLOAT_EQ(BackOf(right).Openness(), 0);
}

// Runs the same checks on both gates. Until the opening ends, the front part is drawn behind the
// train's order of 10; afterwards the back is below 10 and the front above it, so the train shows
// between them.
TEST_F(StationTest, AnOpenedGateCallsBackOnceAndLetsTheTrainPassBetweenItsParts) {
    using Open = std::function<void(Station&, std::function<void()>)>;
    struct Case {
        const char* name;
        SkeletonAnimation* gate;
        Open open;
    };
    // Each entry pairs a gate with the call that opens it, so a call that moved the other gate
    // would fail on the animation name.
    const Case cases[] = {
        {"left", &left, [](Station& s, std::function<void()> done) { s.OpenLeftGate(std::move(done)); }},
        {"right", &right, [](Station& s, std::function<void()> done) { s.OpenRightGate(std::move(done)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the opening sound of the previous gate, so the count below is of this gate's sound
        // alone.
        log->Clear();
        int calls = 0;
        c.open(station, [&] { ++calls; });
        EXPECT_EQ(Plays("GateOpen"), 1);
        EXPECT_EQ(c.gate->AnimationName(), Station::kGateOpen);

        // At 0.75 of 0.8 s the callback must not have come and the splitter must still be off.
        StepSeconds(scene, kOpenSeconds - kMargin);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(SplitterOf(*c.gate).enabled());
        EXPECT_LT(FrontOf(*c.gate).sortingOrder, kTrainSortingOrder);

        // Moves on from 0.75 s to 0.85 s, just past the end. The callback, the splitter and the
        // new drawing orders must all be there by now.
        StepSeconds(scene, 2 * kMargin);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(SplitterOf(*c.gate).enabled());
        EXPECT_FLOAT_EQ(BackOf(*c.gate).Openness(), 1);
        EXPECT_LT(BackOf(*c.gate).sortingOrder, kTrainSortingOrder);
        EXPECT_GT(FrontOf(*c.gate).sortingOrder, kTrainSortingOrder);

        // Far beyond the end of the animation, to show that the callback is not made again on
        // later frames.
        StepSeconds(scene, 2);
        EXPECT_EQ(calls, 1);
    }
}

// Closing is not the mirror of opening: the splitter goes off at the start, not at the end, so the
// gate is one whole while its shutter comes down. Only the callback waits for the end.
TEST_F(StationTest, ClosingTheLeftGateDrawsItWholeAtOnceAndCallsBackWhenShut) {
    station.OpenLeftGate(nullptr);
    StepSeconds(scene, kOpenSeconds + kMargin);
    // Forgets the opening's own sound, so the zero count below speaks for the closing alone.
    log->Clear();

    int calls = 0;
    station.CloseLeftGate([&] { ++calls; });
    EXPECT_FALSE(SplitterOf(left).enabled());
    EXPECT_EQ(Plays("GateOpen"), 0);
    // The drawing orders are compared after a frame, whereas the splitter's state is checked
    // straight after the call.
    StepFrames(scene, 1);
    EXPECT_EQ(FrontOf(left).sortingOrder, BackOf(left).sortingOrder);

    // With the single frame above, this comes to a little over 0.65 s of the 0.7 s, so the gate is
    // not yet shut. The next step takes it past the end.
    StepSeconds(scene, kCloseSeconds - kMargin);
    EXPECT_EQ(calls, 0);
    StepSeconds(scene, 2 * kMargin);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(BackOf(left).Openness(), 0);
}

// A late callback would tell its caller that the way is open when the gate is shut. Here the
// closing starts 0.4 s into the 0.8 s opening, and must drop the pending callback and the
// splitter's switching on.
TEST_F(StationTest, AGateClosedWhileOpeningNeverReportsTheOpening) {
    int opened = 0;
    station.OpenRightGate([&] { ++opened; });
    StepSeconds(scene, kOpenSeconds / 2);
    station.CloseRightGate();
    // Longer than both animations together, so a callback still pending would have come by now.
    StepSeconds(scene, 2);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(SplitterOf(right).enabled());
    EXPECT_FLOAT_EQ(BackOf(right).Openness(), 0);
}

// Checks the pose alone, without a scene: name, time and length give where the animation stands,
// and the last value shown limits it. At 0.4 of 0.8 s the opening gives 0.5 from a shut gate,
// while an opening at time 0 leaves a gate already at 1 where it is. With no animation name, the
// shown value 0.25 stays.
TEST(StationGatePose, TheShutterMovesOnlyTheWayTheAnimationGoes) {
    struct Case {
        const char* name;
        float time, shown, expected;
    };
    const float length = 0.8f;
    for (const Case& c : {Case{Station::kGateOpen, 0, 0, 0}, Case{Station::kGateOpen, 0.4f, 0, 0.5f},
                          Case{Station::kGateOpen, 0.8f, 0, 1}, Case{Station::kGateOpen, 0, 1, 1},
                          Case{Station::kGateClose, 0, 1, 1}, Case{Station::kGateClose, 0.8f, 1, 0},
                          // A gate that is already shut stays shut while "Close_Start" plays.
                          Case{Station::kGateClose, 0, 0, 0}, Case{Station::kGateClose, 0.1f, 0, 0},
                          Case{"", 0.3f, 0.25f, 0.25f}}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.time));
        EXPECT_NEAR(StationGateRenderer::PoseOpenness(c.name, c.time, length, c.shown), c.expected, 1e-5f);
    }
}

// Adds direct references to the table and its sparkle, and reads the end of the sequence from the
// log, where the call to the next checkpoint leaves its trace.
class UpgradeTableTest : public StationTest {
protected:
    // The gift screen is left out, so the station's call to start the next checkpoint shows as
    // one error line at the moment it is made.
    bool NextCheckpointCalled() { return log->Contains("abilityGiftEndCheckpoint is not set"); }

    // Like the gates, bound to the object at construction, so it can be checked whatever a test
    // later does to the station's own pointers.
    SkeletonAnimation& table = *station.upgradeSkeleton;
    platform::ParticleEffect& fx = *station.upgradeFx;
};

// Follows one sequence along a single time line: the table lands at 0.9 s, the sparkle plays for
// its duration, the table lifts for 0.7 s, and the next checkpoint is called after a last delay.
// Each change is checked just before and just after it is due.
TEST_F(UpgradeTableTest, DropsSparklesLiftsAndSetsOffHalfASecondAfterItIsGone) {
    const double landed = kDropSeconds;
    // Read from the effect itself rather than written as a constant, so the time line follows the
    // sparkle's own duration.
    const double lifting = landed + fx.main.duration;
    const double gone = lifting + kLiftSeconds;
    const double next = gone + Station::kNextCheckpointDelay;
    double now = 0;
    // Takes times counted from the start of the sequence and steps only the difference, so each
    // call must name a later time than the one before.
    const auto stepTo = [&](double t) {
        StepSeconds(scene, t - now);
        now = t;
    };
    // Both must start hidden, or finding them active later would not show that the sequence had
    // switched them on.
    ASSERT_FALSE(table.gameObject().activeSelf());
    ASSERT_FALSE(fx.gameObject().activeSelf());

    station.ShowUpgradeTable();
    EXPECT_TRUE(table.gameObject().activeSelf());
    EXPECT_EQ(table.AnimationName(), Station::kTableStart);
    EXPECT_EQ(Plays("WoodDrop"), 1);

    stepTo(landed - kMargin);
    EXPECT_EQ(Plays("UpgradeTrain"), 0);
    EXPECT_FALSE(fx.gameObject().activeSelf());

    stepTo(landed + kMargin);
    EXPECT_EQ(Plays("UpgradeTrain"), 1);
    EXPECT_TRUE(fx.gameObject().activeSelf());
    EXPECT_TRUE(fx.isPlaying());
    // The table keeps its first animation while the sparkle plays; the lifting one is set only
    // when the sparkle is over.
    EXPECT_EQ(table.AnimationName(), Station::kTableStart);

    stepTo(lifting - kMargin);
    EXPECT_EQ(Plays("WoodUp"), 0);
    EXPECT_TRUE(fx.gameObject().activeSelf());

    stepTo(lifting + kMargin);
    EXPECT_EQ(Plays("WoodUp"), 1);
    EXPECT_FALSE(fx.gameObject().activeSelf());
    EXPECT_EQ(table.AnimationName(), Station::kTableClose);

    stepTo(gone - kMargin);
    EXPECT_TRUE(table.gameObject().activeSelf());
    stepTo(gone + kMargin);
    EXPECT_FALSE(table.gameObject().activeSelf());

    stepTo(next - kMargin);
    EXPECT_FALSE(NextCheckpointCalled());
    stepTo(next + kMargin);
    EXPECT_TRUE(NextCheckpointCalled());
    // The count still covers the whole run, so this also shows that the table did not drop a
    // second time.
    EXPECT_EQ(Plays("WoodDrop"), 1);
}

// The sparkle's duration is normally the pause between landing and lifting. With no effect there
// is nothing to wait for, so both sounds are due within the margin after the landing.
TEST_F(UpgradeTableTest, WithoutTheSparkleTheTableStillLiftsAndSetsOff) {
    station.upgradeFx = nullptr;
    station.ShowUpgradeTable();
    StepSeconds(scene, kDropSeconds + kMargin);
    EXPECT_EQ(Plays("UpgradeTrain"), 1);
    EXPECT_EQ(Plays("WoodUp"), 1);
    // The 0.05 s already stepped past the landing counts too, so the last check falls 0.1 s after
    // the call is due.
    StepSeconds(scene, kLiftSeconds + Station::kNextCheckpointDelay + kMargin);
    EXPECT_FALSE(table.gameObject().activeSelf());
    EXPECT_TRUE(NextCheckpointCalled());
}

// Lift 0 is the table in place and kDropHeight is out of sight. The drop goes from up to 0 and the
// lift from 0 to up; with no animation playing the table has to hang up high, or it would show
// before its turn.
TEST(StationUpgradeTablePose, HangsOutOfSightUntilDroppedAndAfterLifted) {
    constexpr float up = StationUpgradeTableRenderer::kDropHeight;
    struct Case {
        const char* name;
        float time, expected;
    };
    for (const Case& c : {Case{"", 0, up}, Case{Station::kTableStart, 0, up}, Case{Station::kTableStart, 0.9f, 0},
                          Case{Station::kTableClose, 0, 0}, Case{Station::kTableClose, 0.9f, up}}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.time));
        EXPECT_NEAR(StationUpgradeTableRenderer::PoseLift(c.name, c.time, 0.9f), c.expected, 1e-4f);
    }
}

// No frame is stepped here: both callbacks must come within the calls themselves. A caller that
// goes on only from the callback would otherwise wait for ever on a gate that is not there.
TEST_F(StationTest, AMissingGateIsReportedAndTheLevelGoesOn) {
    station.leftGate = nullptr;
    int opened = 0, closed = 0;
    station.OpenLeftGate([&] { ++opened; });
    station.CloseLeftGate([&] { ++closed; });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log->Contains("leftGate is not set"));
}

// Works through the log: building with a skeleton or animation missing logs a line with "built-in"
// in it, so the lack of such a line means that the file had everything.
TEST(StationData, TheShippedSkeletonsHoldEveryAnimationTheStationPlays) {
    platform::DataErrors errors;
    platform::SkeletonLibrary skeletons = LoadStationSkeletons(errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ScopedLogCapture log;
    Scene scene;
    BuildStation(scene, nullptr, skeletons);
    EXPECT_FALSE(log->Contains("built-in")) << "the data file lacks a skeleton or an animation";
}

// The data here has a gate that can close but not open, and no table at all, so it covers both a
// missing animation and a missing skeleton.
TEST(StationData, MissingSkeletonsOrAnimationsFallBackToTheBuiltInOnes) {
    platform::DataErrors errors;
    const auto json = nlohmann::json::parse(R"({"station_gate": {"animations": {"Close_Start": {"length": 0.5}}}})");
    const platform::SkeletonLibrary partial = platform::SkeletonLibrary::FromJson(json, "station.json", errors);
    // Incomplete data still parses without errors; the gaps are reported later, when the station
    // is built.
    ASSERT_TRUE(errors.empty());

    ScopedLogCapture log;
    Scene scene;
    Station& station = BuildStation(scene, nullptr, partial);
    EXPECT_TRUE(log->Contains("station_gate: no animation 'Open_Start'"));
    EXPECT_TRUE(log->Contains("no skeleton 'upgrade_table'"));

    int opened = 0;
    station.OpenRightGate([&] { ++opened; });
    // The built-in opening has to be the one that plays, since its 0.8 s is over within this step
    // and brings the callback.
    StepSeconds(scene, kOpenSeconds + kMargin);
    EXPECT_EQ(opened, 1);
    station.ShowUpgradeTable();
    StepSeconds(scene, kDropSeconds + kMargin);
    // The table has landed but the sparkle still runs, so the fallback table must show its first
    // animation, not the lifting one.
    EXPECT_EQ(station.upgradeSkeleton->AnimationName(), Station::kTableStart);
}

TEST_F(StationTest, TheTwoBuildingsAndTheTableAreDrawn) {
    // Takes the place of a real renderer; the test only reads the draw lists that BuildFrame
    // returns.
    platform::NullRenderBackend backend;
    platform::RenderSystem render(scene, backend);
    scene.CreateObject("Camera").AddComponent<platform::Camera>();
    // The frame's shapes and its pictures'.
    const auto drawnColours = [&] {
        // Gathers both sources, because still parts are recorded in pictures and their vertices
        // are not among the frame's own. Looking at the shapes alone would miss the walls.
        std::vector<platform::Color> colours;
        const platform::DrawList& frame = render.BuildFrame();
        for (const auto& v : frame.Vertices()) colours.push_back(v.color);
        for (const auto& use : frame.Pictures()) {
            for (const auto& v : use.picture->Vertices()) colours.push_back(v.color);
        }
        return colours;
    };
    const auto has = [](const std::vector<platform::Color>& colours, platform::Color c) {
        return std::find(colours.begin(), colours.end(), c) != colours.end();
    };

    station.SetupStationOrCheckpoint({-4.2f, 0, 0}, true);
    StepFrames(scene, 1);
    const auto checkpoint = drawnColours();
    station.SetupStationOrCheckpoint({-4.6f, 0, 0}, false);
    StepFrames(scene, 1);
    const auto terminal = drawnColours();
    // The wall colour stands for the building. Each kind must show its own and not the other's, so
    // a building left over from the previous setup is noticed too.
    EXPECT_TRUE(has(checkpoint, station.checkpointSpr.wall));
    EXPECT_FALSE(has(checkpoint, station.stationSpr.wall));
    EXPECT_TRUE(has(terminal, station.stationSpr.wall));
    EXPECT_FALSE(has(terminal, station.checkpointSpr.wall));

    // Counted with the terminal already in place, so the larger count after the drop comes from
    // the table.
    const std::size_t withoutTable = render.BuildFrame().TriangleCount();
    station.ShowUpgradeTable();
    StepSeconds(scene, kDropSeconds + kMargin);
    EXPECT_GT(render.BuildFrame().TriangleCount(), withoutTable);
}

// What holds still between frames is drawn as pictures, recorded again only when the look
// changes; what moves on the clock is drawn as shapes, in its place in the drawing order.
TEST_F(StationTest, StillPartsAreDrawnAsPicturesRecordedAgainWhenTheLookChanges) {
    using Kind = platform::DrawList::Command::Kind;
    platform::Camera& camera = scene.CreateObject("Camera").AddComponent<platform::Camera>();
    platform::TextMetrics metrics;
    // Paints one renderer into a list of its own, without the render system, so the commands and
    // pictures seen are that renderer's alone.
    const auto draw = [&](platform::Renderer2D& renderer) {
        platform::DrawList list;
        platform::WorldPainter painter(list, camera, renderer.transform(), metrics);
        renderer.Draw(painter);
        return list;
    };
    const auto kinds = [](const platform::DrawList& list) {
        std::vector<Kind> out;
        for (const auto& command : list.Commands()) out.push_back(command.kind);
        return out;
    };
    StationBuildingRenderer& building = *station.stationRender;
    for (const bool checkpoint : {true, false}) {
        SCOPED_TRACE(checkpoint ? "checkpoint" : "terminal");
        station.SetupStationOrCheckpoint({-4.2f, 0, 0}, checkpoint);
        StepFrames(scene, 1);
        const platform::DrawList first = draw(building);
        // Behind the flag or the clock's hands, the flag or the hands, over them.
        ASSERT_EQ(kinds(first), (std::vector<Kind>{Kind::Picture, Kind::Triangles, Kind::Picture}));
        // Long enough for the flag or the hands to move, while nothing about the building's look
        // changes.
        StepSeconds(scene, 0.3);
        const platform::DrawList later = draw(building);
        ASSERT_EQ(kinds(later), kinds(first));
        // The vertices are compared by index below, which needs two lists of the same length.
        ASSERT_EQ(later.Vertices().size(), first.Vertices().size());
        bool moved = false;
        for (std::size_t i = 0; i < first.Vertices().size(); ++i) {
            moved = moved || later.Vertices()[i].position != first.Vertices()[i].position;
        }
        EXPECT_TRUE(moved) << "it moves on the clock";
        // Compares the picture objects, not their content: the same object means that nothing was
        // recorded again.
        for (std::size_t i : {0u, 1u}) EXPECT_EQ(later.Pictures()[i].picture, first.Pictures()[i].picture);

        // A change of width and then of zoom must each replace both pictures. The last check of
        // the loop draws once more with nothing changed and must get the same picture back.
        building.halfWidth += 0.5f;
        const platform::DrawList wider = draw(building);
        for (std::size_t i : {0u, 1u}) EXPECT_NE(wider.Pictures()[i].picture, first.Pictures()[i].picture);
        camera.orthographicSize *= 1.2f;
        const platform::DrawList zoomed = draw(building);
        for (std::size_t i : {0u, 1u}) EXPECT_NE(zoomed.Pictures()[i].picture, wider.Pictures()[i].picture);
        EXPECT_EQ(draw(building).Pictures()[1].picture, zoomed.Pictures()[1].picture);
    }

    // A gate is a picture while its shutter stands, shapes while it rolls up.
    StationGateRenderer& back = BackOf(left);
    StationGateFrontRenderer& front = FrontOf(left);
    // Outlasts the 0.7 s closing started by the setup above, so the shutter stands still when the
    // closed gate is drawn.
    StepSeconds(scene, 1);
    const platform::DrawList closed = draw(back);
    const platform::DrawList closedFront = draw(front);
    EXPECT_EQ(kinds(draw(back)), std::vector<Kind>{Kind::Picture});
    station.OpenLeftGate(nullptr);
    // Halfway through the opening the shutter is moving, so the back must be shapes, and still be
    // shapes one frame later. The front keeps its closed picture until the gate is fully open.
    StepSeconds(scene, kOpenSeconds / 2);
    EXPECT_EQ(kinds(draw(back)), std::vector<Kind>{Kind::Triangles});
    StepFrames(scene, 1);
    EXPECT_EQ(kinds(draw(back)), std::vector<Kind>{Kind::Triangles});
    EXPECT_EQ(draw(front).Pictures().at(0).picture, closedFront.Pictures().at(0).picture) << "red until open";
    StepSeconds(scene, kOpenSeconds);
    // The result of this draw is dropped: only the second draw after the shutter has stopped is
    // required to be a picture.
    draw(back);
    const platform::DrawList open = draw(back);
    ASSERT_EQ(kinds(open), std::vector<Kind>{Kind::Picture});
    EXPECT_LT(open.Pictures()[0].picture->TriangleCount(), closed.TriangleCount()) << "the shutter is up";
    EXPECT_NE(draw(front).Pictures().at(0).picture, closedFront.Pictures().at(0).picture) << "the lamp turned green";
}

// The points are read on the logical screen in play; the other sizes stand for the wide screens
// the layout also has to serve.
TEST(StationPointSpread, PointsSpreadAlongXOnlyOnScreensWiderThanTheReference) {
    // Scaler is static and FitToScreen changes it, so it is put back at the end for the tests that
    // run after this one.
    const float savedScaler = ScaleCamera::Scaler;
    struct Case {
        platform::Vector2 screen;
        float factor;
    };
    // The factor is the screen's width over height against that of 1920x1080, and never below 1:
    // 2340/1080 = 2.1667, divided by 1.7778, gives 1.21875. The portrait screen is narrower, so it
    // stays at 1.
    for (const Case& c : {Case{{1080, 1920}, 1}, Case{{1920, 1080}, 1}, Case{{2340, 1080}, 1.21875f}}) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        Scene scene;
        // The screen is fitted before the points are built and run their first frame, since the
        // spread they take then depends on it.
        scene.CreateObject("ScaleCamera").AddComponent<ScaleCamera>().FitToScreen(c.screen);
        const StationPointLayout layout;
        StationPoint& points = BuildStationPoint(scene, nullptr, layout);
        // Moves the start point off the layout's line, to show that the first frame brings y and z
        // back while x is only scaled.
        points.startPoint->SetPosition({layout.startX, -2.2f, 3});
        StepFrames(scene, 1);

        EXPECT_NEAR(points.startPoint->Position().x, layout.startX * c.factor, 1e-4f);
        EXPECT_NEAR(points.beforeBarierPoint->Position().x, layout.beforeBarierX * c.factor, 1e-4f);
        EXPECT_NEAR(points.endPoint->Position().x, layout.endX * c.factor, 1e-4f);
        for (platform::Transform* p : {points.startPoint.Get(), points.beforeBarierPoint.Get(), points.endPoint.Get()}) {
            EXPECT_FLOAT_EQ(p->Position().y, layout.position.y);
            EXPECT_FLOAT_EQ(p->Position().z, 0);
        }
        // The parent stays where the layout puts it; only the points are spread, or the shift
        // would count twice.
        EXPECT_EQ(points.transform().Position(), layout.position);
    }
    ScaleCamera::Scaler = savedScaler;
}

}  // namespace
}  // namespace rg
