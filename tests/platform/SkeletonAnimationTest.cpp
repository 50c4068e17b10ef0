/*
 * Checks how skeleton animations are played, queued and reported, and how their data is read from
 * JSON. A small fixed set of animations with known lengths and event times lets each expected
 * callback be worked out by hand. Playback is driven either by scene frames through a component or
 * by calling Update on a bare AnimationState, which allows one long step. Listeners write what the
 * state raises into a journal, so order counts as well as number. The remaining tests cover the
 * lifetime and reuse of track entries and the messages the loader gives for faulty data.
 */
#include "SceneTestSupport.h"

#include "platform/Log.h"
#include "platform/RecyclingAllocator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/SkeletonLibrary.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::StepFrames;
using testing::StepSeconds;
using Journal = std::vector<std::string>;

// Each entry gives name, length in seconds, whether it loops, and its events with their times. The
// expected times in the tests follow from these numbers. "edges" has events at exactly 0 and at
// its full length, the two places where a range check easily drops or doubles one.
std::shared_ptr<const SkeletonData> Gunner() {
    return std::make_shared<const SkeletonData>(
        "gunner", std::vector<AnimationData>{
                      {"idle", 1.0f, true, {}},
                      {"shoot", 0.4f, false, {{"Fire", 0.1f}}},
                      {"attack", 1.0f, false, {{"Attack", 0.5f}}},
                      {"die", 0.8f, false, {}},
                      {"walk", 0.5f, true, {{"Step", 0.25f}}},
                      {"edges", 0.5f, false, {{"Begin", 0.0f}, {"Finish", 0.5f}}},
                  });
}

// Writes "Start shoot", "Event Fire", "Complete shoot", ... for everything the state raises.
void Listen(AnimationState& state, Journal& journal) {
    // Handlers on the state hear about entries that are set later too, while those on a TrackEntry
    // hear about that entry alone. Calling Listen after SetAnimation therefore leaves that entry's
    // Start out of the journal.
    state.Start += [&](TrackEntry& e) { journal.push_back("Start " + e.AnimationName()); };
    state.Interrupt += [&](TrackEntry& e) { journal.push_back("Interrupt " + e.AnimationName()); };
    state.End += [&](TrackEntry& e) { journal.push_back("End " + e.AnimationName()); };
    state.Complete += [&](TrackEntry& e) { journal.push_back("Complete " + e.AnimationName()); };
    state.Event += [&](TrackEntry&, const AnimationEvent& ev) { journal.push_back("Event " + ev.name); };
}

// Plays the test data on a component in a scene. The constructor's body runs after the members are
// initialised, so the journal exists when Listen binds to it.
class SkeletonTest : public ::testing::Test {
protected:
    SkeletonTest() {
        skeleton.SetSkeletonData(Gunner());
        Listen(skeleton.state(), journal);
    }

    // Must be declared before skeleton, whose initialiser creates an object in this scene.
    Scene scene;
    SkeletonAnimation& skeleton = scene.CreateObject("Gunner").AddComponent<SkeletonAnimation>();
    Journal journal;
};

TEST_F(SkeletonTest, QueuedAnimationsFollowEachOtherUnderTheTimeScale) {
    skeleton.timeScale = 2;
    auto shoot = skeleton.state().SetAnimation(0, "shoot", false);
    // Without a delay the entry waits for the end of the one before it, so shoot, die and idle
    // follow one another.
    auto die = skeleton.state().AddAnimation(0, "die", false);
    skeleton.state().AddAnimation(0, "idle", true);
    int shootCompletions = 0, dieCompletions = 0;
    shoot->Complete += [&](TrackEntry&) { ++shootCompletions; };
    die->Complete += [&](TrackEntry&) { ++dieCompletions; };

    // 23 frames, or 0.383 s at double speed, leave shoot just short of its 0.4 s; the two frames
    // stepped next take it past.
    StepSeconds(scene, 0.19);  // shoot lasts 0.4 s of its time, 0.2 s of ours
    EXPECT_EQ(skeleton.AnimationName(), "shoot");
    StepSeconds(scene, 0.02);
    EXPECT_EQ(skeleton.AnimationName(), "die");
    // Brings the total to 72 frames, 1.2 s of skeleton time, which is just the 0.4 s of shoot plus
    // the 0.8 s of die. Reaching an end exactly has to count as reaching it.
    StepSeconds(scene, 0.39);  // die: 0.4 s of ours
    EXPECT_EQ(skeleton.AnimationName(), "idle");
    // 132 frames give idle 2.2 s of its own time, hence the two completions at the end of the
    // journal.
    StepSeconds(scene, 1.1);   // idle loops every 0.5 s of ours

    EXPECT_EQ(shootCompletions, 1);
    EXPECT_EQ(dieCompletions, 1);
    const Journal expected = {"Start shoot", "Event Fire",  "Complete shoot", "Interrupt shoot", "End shoot",
                              "Start die",   "Complete die", "Interrupt die",  "End die",         "Start idle",
                              "Complete idle", "Complete idle"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SkeletonTest, AnInterruptedEntryNeverCompletes) {
    skeleton.timeScale = 0.5f;
    auto attack = skeleton.state().SetAnimation(0, "attack", false);
    int attackCompletions = 0, interruptions = 0;
    attack->Complete += [&](TrackEntry&) { ++attackCompletions; };
    attack->Interrupt += [&](TrackEntry&) { ++interruptions; };

    StepSeconds(scene, 1.5);  // 0.75 s into the 1 s attack: its event has fired, its end has not
    EXPECT_NEAR(attack->TrackTime(), 0.75f, 1e-4f);
    auto shoot = skeleton.state().SetAnimation(0, "shoot", false);
    StepSeconds(scene, 3);

    EXPECT_EQ(attackCompletions, 0);
    EXPECT_EQ(interruptions, 1);
    // An entry counts as done once it has been replaced, so IsDone does not mean that it played to
    // its end; CompletedRuns tells the two apart.
    EXPECT_TRUE(attack->IsDone());
    EXPECT_EQ(shoot->CompletedRuns(), 1);
    // shoot completes but gets no Interrupt or End: with nothing queued behind it, a finished
    // entry stays on its track.
    const Journal expected = {"Start attack", "Event Attack", "Interrupt attack", "End attack",
                              "Start shoot",  "Event Fire",   "Complete shoot"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SkeletonTest, ALoopCompletesEveryRunAndRaisesItsEventsEveryRun) {
    skeleton.state().SetAnimation(0, "walk", true);
    StepSeconds(scene, 1.6);
    // Runs end at 0.5, 1.0 and 1.5 s, and Step falls at 0.25, 0.75 and 1.25 s. The fourth run is
    // 0.1 s old at 1.6 s, short of its own Step.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Complete walk"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Event Step"), 3);
    EXPECT_NEAR(skeleton.AnimationTime(), 0.1f, 1e-4f);
}

TEST(AnimationStateTiming, OneLongUpdateRaisesEverythingInTimeOrder) {
    AnimationState state;
    state.SetSkeletonData(Gunner());
    Journal journal;
    auto walk = state.SetAnimation(0, "walk", true);
    Listen(state, journal);
    // One update spans two full runs and part of a third. Events and completions must be merged by
    // time, 0.25, 0.5, 0.75, 1.0 and 1.25 s, and not grouped by kind.
    state.Update(1.3f);
    const Journal expected = {"Event Step", "Complete walk", "Event Step", "Complete walk", "Event Step"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(walk->CompletedRuns(), 2);
}

TEST(AnimationStateTiming, EventsAtTheStartAndAtTheEndOfARun) {
    AnimationState state;
    state.SetSkeletonData(Gunner());
    Journal journal;
    Listen(state, journal);
    state.SetAnimation(0, "edges", false);
    state.Update(0.25f);
    state.Update(0.25f);
    // The run already ended with the second update, so this one must not raise Finish or Complete
    // again.
    state.Update(0.25f);
    Journal expected = {"Start edges", "Event Begin", "Event Finish", "Complete edges"};
    EXPECT_EQ(journal, expected);

    journal.clear();
    // The finished entry is still on the track, so replacing it raises Interrupt and End although
    // it had completed.
    state.SetAnimation(0, "edges", true);
    state.Update(0.5f);
    state.Update(0.5f);
    // The second run begins the moment the first ends, so its start event comes with that update.
    expected = {"Interrupt edges", "End edges", "Start edges", "Event Begin",  "Event Finish",
                "Complete edges",  "Event Begin", "Event Finish", "Complete edges", "Event Begin"};
    EXPECT_EQ(journal, expected);
}

TEST(AnimationStateTiming, NothingMovesWhileTheTimeScaleIsZero) {
    AnimationState state;
    state.SetSkeletonData(Gunner());
    Journal journal;
    auto shoot = state.SetAnimation(0, "shoot", false);
    state.AddAnimation(0, "idle", true);
    Listen(state, journal);
    // A step of zero must leave the entry and its queue alone, so shoot stays current and idle
    // goes on waiting.
    state.Update(0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(state.GetCurrent(0), shoot);
}

TEST_F(SkeletonTest, AQueuedEntryWaitsForTheRunInProgressOfALoop) {
    skeleton.state().SetAnimation(0, "idle", true);
    StepSeconds(scene, 1.25);
    skeleton.state().AddAnimation(0, "die", false);
    // This reaches 1.95 s. The run of idle that was under way when die was queued ends at 2.0 s,
    // so die has to wait until the next 0.1 s.
    StepSeconds(scene, 0.7);
    EXPECT_EQ(skeleton.AnimationName(), "idle");
    StepSeconds(scene, 0.1);
    EXPECT_EQ(skeleton.AnimationName(), "die");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Complete idle"), 2);
}

TEST_F(SkeletonTest, APositiveDelayCountsFromThePreviousEntrysStart) {
    skeleton.state().SetAnimation(0, "attack", false);
    // The delay is measured from the start of attack, so attack is cut off at 0.3 s although it
    // lasts 1 s.
    auto shoot = skeleton.state().AddAnimation(0, "shoot", false, 0.3f);
    StepSeconds(scene, 0.29);
    EXPECT_EQ(skeleton.AnimationName(), "attack");
    StepSeconds(scene, 0.02);
    EXPECT_EQ(skeleton.AnimationName(), "shoot");
    // 35 and 2 frames make 0.308 s. The part beyond the 0.3 s delay is passed on to shoot, so it
    // does not begin at 0 in the frame that starts it.
    EXPECT_NEAR(shoot->TrackTime(), 0.01f, 0.005f);

    // On an empty track, a delay postpones the entry's own time.
    skeleton.state().ClearTrack(0);
    auto die = skeleton.state().AddAnimation(0, "die", false, 0.5f);
    // With nothing to wait for, the entry becomes current at once, but its time stays at 0 until
    // the 0.5 s have passed.
    EXPECT_EQ(skeleton.AnimationName(), "die");
    StepSeconds(scene, 0.5);
    EXPECT_NEAR(die->TrackTime(), 0.0f, 1e-4f);
    StepSeconds(scene, 0.25);
    EXPECT_NEAR(die->TrackTime(), 0.25f, 1e-3f);
}

TEST_F(SkeletonTest, RunsOnGameTimeUnlessToldToUseRealTime) {
    skeleton.state().SetAnimation(0, "idle", true);
    scene.time().SetTimeScale(0);
    StepSeconds(scene, 0.5);
    EXPECT_EQ(skeleton.AnimationTime(), 0.0f);

    auto& hand = scene.CreateObject("Hand").AddComponent<SkeletonGraphic>();
    hand.SetSkeletonData(Gunner());
    // Makes this component advance by real time, so it plays on while the scene's time scale is 0
    // and the other skeleton stands still.
    hand.unscaledTime = true;
    hand.state().SetAnimation(0, "idle", true);
    StepSeconds(scene, 0.5);
    EXPECT_NEAR(hand.AnimationTime(), 0.5f, 1e-3f);
    EXPECT_EQ(skeleton.AnimationTime(), 0.0f);
}

TEST_F(SkeletonTest, CallbacksMaySetAndQueueAnimations) {
    // The gun's rhythm: each shot's end sets the next shot from inside the completion.
    int shots = 0;
    skeleton.state().Complete += [&](TrackEntry& e) {
        // The count goes up only for shoot. The first and second completions set another shot and
        // the third does not, so three runs of 0.4 s fit into the 1.3 s stepped below.
        if (e.AnimationName() == "shoot" && ++shots < 3) skeleton.state().SetAnimation(0, "shoot", false);
    };
    // Starting "die" queues "idle" from inside the Start callback.
    skeleton.state().Start += [&](TrackEntry& e) {
        if (e.AnimationName() == "die") skeleton.state().AddAnimation(0, "idle", true);
    };
    skeleton.state().SetAnimation(0, "shoot", false);
    StepSeconds(scene, 1.3);
    EXPECT_EQ(shots, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Event Fire"), 3);

    skeleton.state().SetAnimation(0, "die", false);
    // Start is raised inside SetAnimation, so idle is already queued when that call returns.
    EXPECT_EQ(skeleton.state().QueuedCount(0), 1);
    StepSeconds(scene, 0.85);
    EXPECT_EQ(skeleton.AnimationName(), "idle");
}

TEST_F(SkeletonTest, AnEntryReplacedByItsOwnEventRaisesNothingMore) {
    auto attack = skeleton.state().SetAnimation(0, "attack", false);
    // Replaces the entry while its own event is being raised, at 0.5 s of an update that would
    // have reached the end at 1 s.
    attack->Event += [&](TrackEntry&, const AnimationEvent&) { skeleton.state().SetAnimation(0, "die", false); };
    int completions = 0;
    attack->Complete += [&](TrackEntry&) { ++completions; };
    // One frame covering the event and the end: the end is never reached.
    skeleton.state().Update(2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(skeleton.AnimationName(), "die");
    // die has started but not completed, although 1.5 s of the update were left and die lasts 0.8
    // s: the rest of the step does not run the replacement to its end.
    const Journal expected = {"Start attack", "Event Attack", "Interrupt attack", "End attack", "Start die"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SkeletonTest, CallbacksMayAddAndRemoveCallbacks) {
    auto walk = skeleton.state().SetAnimation(0, "walk", true);
    int once = 0, later = 0;
    // Declared ahead of the handler because the handler reads it by reference. It gets its value
    // when += returns, well before the first completion.
    int id = 0;
    id = walk->Complete += [&](TrackEntry& e) {
        ++once;
        // Removes the handler that is running at this moment, so the list has to cope with losing
        // the entry it is calling.
        e.Complete -= id;
        // Enough new listeners to make the list grow while it is being raised.
        for (int i = 0; i < 64; ++i) e.Complete += [&](TrackEntry&) { ++later; };
    };
    // Covers the completions at 0.5 and 1.0 s. The first runs the one handler, the second the 64
    // it added.
    StepSeconds(scene, 1.2);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(later, 64);  // added during the first completion, run at the second
}

TEST_F(SkeletonTest, AnUnknownNameLogsOneErrorAndKeepsTheCurrentAnimation) {
    ScopedLogCapture log;
    skeleton.state().SetAnimation(0, "idle", true);
    // A bad name still yields an entry that can be used, so callers may attach handlers without
    // testing the result first.
    auto missing = skeleton.state().SetAnimation(0, "jump", false);
    auto queued = skeleton.state().AddAnimation(0, "fly", false);
    missing->Complete += [](TrackEntry&) { FAIL() << "a stand-in entry never plays"; };
    StepSeconds(scene, 1.2);

    EXPECT_EQ(skeleton.AnimationName(), "idle");
    EXPECT_EQ(skeleton.state().QueuedCount(0), 0);
    // The message gives the name of the data and that of the object, so a bad name can be traced
    // to its skeleton. A count of 1 also shows that the frames stepped in between do not repeat
    // it.
    EXPECT_EQ(log->Count("Skeleton 'gunner' on 'Gunner': no animation named 'jump'; keeping 'idle'"), 1);
    EXPECT_EQ(log->Count("Skeleton 'gunner' on 'Gunner': no animation named 'fly'; keeping 'idle'"), 1);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(queued->AnimationName(), "");
}

TEST(SkeletonEntries, AnEndedEntryDropsItsCallbacksSoSelfReferencesAreFreed) {
    AnimationState state;
    state.SetSkeletonData(Gunner());
    std::weak_ptr<TrackEntry> watch;
    {
        // The inner scope drops this pointer, so that afterwards just the state and the entry's
        // own handler keep the entry alive.
        auto entry = state.SetAnimation(0, "walk", true);
        entry->Complete += [entry](TrackEntry&) {};  // holds itself
        watch = entry;
    }
    // Replacing walk ends it. The state lets go of the entry, and its handlers are cleared, which
    // breaks the cycle that would otherwise keep it alive.
    state.SetAnimation(0, "idle", true);
    EXPECT_TRUE(watch.expired());
}

TEST(SkeletonEntries, SkeletonsPreparedAheadPlayOnTheStockedEntryBlocks) {
    using Entries = RecyclingAllocator<TrackEntry>;
    std::vector<std::unique_ptr<AnimationState>> states;
    for (int i = 0; i < 5; ++i) {
        states.push_back(std::make_unique<AnimationState>());
        states.back()->SetSkeletonData(Gunner());
    }
    states.front()->Reserve();
    // Blocks in use and free ones are added together, because the sum grows only when a new block
    // is made. Moving a block between the two leaves it unchanged.
    const std::size_t stocked = Entries::Blocks().inUse + Entries::Blocks().free;
    // At least two for each state, one entry playing and one queued. The counts belong to the
    // entry type and not to a state, so blocks made earlier may push the sum higher.
    EXPECT_GE(stocked, 2 * states.size());
    for (auto& state : states) state->Reserve();  // the others find the stock made
    EXPECT_EQ(Entries::Blocks().inUse + Entries::Blocks().free, stocked);

    // Every skeleton playing one animation with another queued, through changes, takes no new
    // block: what ends goes back to the list before what starts takes one.
    for (int round = 0; round < 3; ++round) {
        for (auto& state : states) {
            state->SetAnimation(0, "shoot", false);
            state->AddAnimation(0, "walk", true);
        }
        // 0.5 s takes each state past the 0.4 s of shoot and into the queued walk, so the next
        // round replaces an entry that really played.
        for (auto& state : states) state->Update(0.5f);
    }
    EXPECT_EQ(Entries::Blocks().inUse + Entries::Blocks().free, stocked);
}

TEST(SkeletonDataFile, ReadsSkeletonsAndTheirEventsInTimeOrder) {
    DataErrors errors;
    auto json = nlohmann::json::parse(R"({
        "gun": {"animations": {
            "idle": {"length": 1, "loop": true},
            "burst": {"length": 0.6, "events": [{"name": "Fire", "time": 0.4}, {"name": "Fire", "time": 0.2}]}},
            "look": {"color": "#3A7BD5"}},
        "hand": {"animations": {"Touch": {"length": 0.3}}}
    })");
    SkeletonLibrary library = SkeletonLibrary::FromJson(json, "skeletons.json", errors);
    // front() is evaluated only if the check fails, that is, when the list has an element to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(library.Count(), 2);
    auto gun = library.Find("gun");
    ASSERT_TRUE(gun);
    const AnimationData* burst = gun->FindAnimation("burst");
    ASSERT_TRUE(burst);
    EXPECT_FALSE(burst->loop);
    ASSERT_EQ(burst->events.size(), 2u);
    // The file gives 0.4 before 0.2, so the loader has to sort the events by time.
    EXPECT_FLOAT_EQ(burst->events[0].time, 0.2f);
    EXPECT_TRUE(gun->FindAnimation("idle")->loop);
    // The "look" object is handed on as it was written, without the checks for known fields that
    // animations go through.
    EXPECT_EQ(gun->Look()["color"], "#3A7BD5");
}

TEST(SkeletonDataFile, EveryMistakeIsReportedWithItsField) {
    DataErrors errors;
    auto json = nlohmann::json::parse(R"({
        "bat": {"animations": {
            "fly": {"loop": true},
            "attack": {"length": 0.5, "events": [{"name": "Attack", "time": 0.7}, {"time": 0.1}]},
            "hover": {"length": -1, "lop": true}}},
        "spider": {"anims": {}}
    })");
    SkeletonLibrary library = SkeletonLibrary::FromJson(json, "skeletons.json", errors);
    // The loader carries on after a mistake, so one pass reports them together. Objects in
    // nlohmann::json keep their keys sorted, so attack comes before fly although the text has them
    // the other way round. A misspelt field such as "anims" gives two messages, one for the
    // missing name and one for the unknown.
    const DataErrors expected = {
        "skeletons.json: bat.animations.attack.events[0].time: 0.7 is outside 0 to 0.5",
        "skeletons.json: bat.animations.attack.events[1].name: missing: every event needs a name",
        "skeletons.json: bat.animations.fly.length: missing: every animation needs its length in seconds",
        "skeletons.json: bat.animations.hover.length: -1 is outside 0 to 3600",
        "skeletons.json: bat.animations.hover.lop: unknown field",
        "skeletons.json: spider.animations: missing: a skeleton needs at least one animation",
        "skeletons.json: spider.anims: unknown field",
    };
    EXPECT_EQ(errors, expected);
    // The faulty animations are left out; the skeletons stay usable.
    ASSERT_TRUE(library.Contains("bat"));
    EXPECT_TRUE(library.Find("bat")->Animations().empty());
}

TEST(SkeletonDataFile, AnAbsurdNumberOfEventsIsRefused) {
    // 20,000 "Fire" events once passed and then choked the physics.
    nlohmann::json events = nlohmann::json::array();
    // One more than the 64 that an animation may have, so the limit itself is what gets tested.
    for (int i = 0; i < 65; ++i) events.push_back({{"name", "Fire"}, {"time", 0.1}});
    const nlohmann::json json = {{"gun", {{"animations", {{"shoot", {{"length", 0.3}, {"events", events}}}}}}}};
    DataErrors errors;
    SkeletonLibrary::FromJson(json, "skeletons/gun.json", errors);
    EXPECT_EQ(errors, DataErrors{"skeletons/gun.json: gun.animations.shoot.events: 65 events; an animation may have at most 64"});
}

TEST(SkeletonDataFile, AMissingSkeletonIsLogged) {
    ScopedLogCapture log;
    SkeletonLibrary library;
    // An unknown name gives a null result and a log entry, so a caller has to check the pointer
    // before using it.
    EXPECT_FALSE(library.Find("dragon"));
    EXPECT_TRUE(log->Contains("No skeleton named 'dragon'"));
}

}  // namespace
}  // namespace rg::platform
