/*
 * Assembles the station as a tree of scene objects and wires their components together by
 * reference. The skeletons are settled first: Pick takes a loaded one if it is complete and
 * otherwise a built-in one. The objects follow, parents before children, and once Station's
 * references are filled in, the station is set up with its gates closed. The slide points are
 * built by a separate call and share nothing with the building.
 */
#include "level/StationBuilder.h"

#include "level/StationBuildingRenderer.h"
#include "level/StationGateFrontRenderer.h"
#include "level/StationGateRenderer.h"
#include "level/StationGateSplitter.h"
#include "level/StationUpgradeTableRenderer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <memory>
#include <vector>

namespace rg {

using platform::AnimationData;
using platform::GameObject;
using platform::Log;
using platform::Scene;
using platform::SkeletonAnimation;
using platform::SkeletonData;
using platform::SkeletonLibrary;
using platform::Transform;

namespace {

struct Needed {
    const char* skeleton;
    std::vector<const char*> animations;
};

// BuildStation picks the entries by position, gate at 0 and table at 1, so their order matters.
const std::vector<Needed>& NeededSkeletons() {
    static const std::vector<Needed> needed = {
        {kStationGateSkeleton, {Station::kGateOpen, Station::kGateClose}},
        {kStationTableSkeleton, {Station::kTableStart, Station::kTableClose}},
    };
    return needed;
}

// The data's skeleton when it has every animation the station plays, else the built-in one.
std::shared_ptr<const SkeletonData> Pick(const SkeletonLibrary& skeletons, const Needed& needed) {
    if (skeletons.Contains(needed.skeleton)) {
        auto data = skeletons.Find(needed.skeleton);
        bool complete = true;
        // The loop goes on after a miss so that one run reports each absent animation. One gap
        // rejects the whole skeleton: with kGateOpen present and kGateClose missing, the built-in
        // gate serves for both.
        for (const char* animation : needed.animations) {
            if (data->FindAnimation(animation)) continue;
            Log::Errorf("{}: {}: no animation '{}'; the station uses its built-in skeleton", kStationSkeletonFileName,
                        needed.skeleton, animation);
            complete = false;
        }
        if (complete) return data;
    } else {
        Log::Errorf("{}: no skeleton '{}'; the station uses its built-in one", kStationSkeletonFileName,
                    needed.skeleton);
    }
    // Made on the first fallback and kept for the rest of the run. Its result isn't checked, so
    // BuiltInStationSkeletons has to supply each entry of NeededSkeletons with its animations.
    static const SkeletonLibrary builtIn = BuiltInStationSkeletons();
    return builtIn.Find(needed.skeleton);
}

// Puts the back parts on the gate object and the front post on a child, since a renderer has one
// sortingOrder and the two parts need different ones while the train passes.
SkeletonAnimation& AddGate(Scene& scene, Transform& parent, const char* name, std::shared_ptr<const SkeletonData> data,
                           StationBuildingRenderer& building) {
    GameObject& gate = scene.CreateObject(name, &parent);
    auto& skeleton = gate.AddComponent<SkeletonAnimation>();
    skeleton.SetSkeletonData(std::move(data));
    auto& splitter = gate.AddComponent<StationGateSplitter>();
    splitter.frontSortingOrder = StationSortingOrder::GateFront;
    splitter.SetEnabled(false);  // gates start closed
    auto& back = gate.AddComponent<StationGateRenderer>();
    back.skeleton = &skeleton;
    back.building = &building;
    back.sortingOrder = StationSortingOrder::GateBack;

    GameObject& frontObject = scene.CreateObject("Front", &gate.transform());
    auto& front = frontObject.AddComponent<StationGateFrontRenderer>();
    front.gate = &back;
    front.splitter = &splitter;
    // Starts level with the back, as suits a closed gate; the front renderer's LateUpdate then
    // picks the order anew each frame.
    front.sortingOrder = StationSortingOrder::GateBack;
    return skeleton;
}

platform::ParticleEffect& AddSparkle(Scene& scene, Transform& parent) {
    GameObject& object = scene.CreateObject("UpgradeFx", &parent);
    object.transform().SetLocalPosition({0, 1.8f, 0});
    auto& fx = object.AddComponent<platform::ParticleEffect>();
    fx.sortingOrder = StationSortingOrder::UpgradeFx;
    fx.main.duration = 1.4f;
    fx.main.loop = false;
    fx.main.playOnAwake = false;  // the station plays it when the table has landed
    fx.main.startLifetime = 0.9f;
    fx.main.startSpeed = 3.2f;
    fx.main.startSize = 0.3f;
    fx.main.startColor = platform::Color::Hex(0xFFC93C);
    fx.main.gravityModifier = 0.15f;
    fx.main.maxParticles = 160;
    // 70 a second over 1.4 seconds gives 98 particles, and with a burst of 30 that makes 128, so
    // maxParticles at 160 doesn't cut the effect short.
    fx.emission.rateOverTime = 70;
    fx.emission.burstCount = 30;
    fx.shape.radius = 2.8f;
    fx.shape.direction = 90;
    fx.shape.spread = 70;
    fx.overLifetime.endColor = platform::Color::Hex(0xFFF4DC, 0);
    fx.overLifetime.endSizeMultiplier = 0.3f;
    object.SetActive(false);
    return fx;
}

}  // namespace

SkeletonLibrary LoadStationSkeletons(platform::DataErrors& errors) {
    return SkeletonLibrary::Load(platform::DataFile(kStationSkeletonFileName), kStationSkeletonFileName, errors);
}

SkeletonLibrary BuiltInStationSkeletons() {
    SkeletonLibrary library;
    // StationGateRenderer::PoseOpenness compares animation names as text and holds the shutter
    // still for unknown ones, so these must stay Station's constants.
    library.Add(std::make_shared<const SkeletonData>(
        kStationGateSkeleton,
        std::vector<AnimationData>{{Station::kGateOpen, 0.8f, false, {}}, {Station::kGateClose, 0.7f, false, {}}}));
    library.Add(std::make_shared<const SkeletonData>(
        kStationTableSkeleton,
        std::vector<AnimationData>{{Station::kTableStart, 0.9f, false, {}}, {Station::kTableClose, 0.7f, false, {}}}));
    return library;
}

Station& BuildStation(Scene& scene, Transform* parent, const SkeletonLibrary& skeletons) {
    Scene::Assembly assembly(scene);
    const auto& needed = NeededSkeletons();
    // Both gates share this data, while each has its own SkeletonAnimation and so its own playing
    // state.
    auto gateData = Pick(skeletons, needed[0]);
    auto tableData = Pick(skeletons, needed[1]);

    GameObject& root = scene.CreateObject("Station", parent);
    Station& station = root.AddComponent<Station>();

    GameObject& buildingObject = scene.CreateObject("Building", &root.transform());
    auto& building = buildingObject.AddComponent<StationBuildingRenderer>();
    building.sortingOrder = StationSortingOrder::Building;
    station.stationRender = &building;

    station.leftGate = &AddGate(scene, root.transform(), "LeftGate", gateData, building);
    station.rightGate = &AddGate(scene, root.transform(), "RightGate", gateData, building);

    GameObject& tableObject = scene.CreateObject("UpgradeTable", &root.transform());
    auto& table = tableObject.AddComponent<SkeletonAnimation>();
    table.SetSkeletonData(tableData);
    auto& tableRender = tableObject.AddComponent<StationUpgradeTableRenderer>();
    tableRender.skeleton = &table;
    tableRender.sortingOrder = StationSortingOrder::UpgradeTable;
    tableObject.SetActive(false);
    station.upgradeSkeleton = &table;

    station.upgradeFx = &AddSparkle(scene, root.transform());

    // Has to follow the wiring above, since set-up reaches the gates and the building through
    // those references. It puts the left gate at the given point, which leaves the root off by the
    // gate distance, 4.6 for a station.
    station.SetupStationOrCheckpoint({0, 0, 0}, false);
    // Takes that shift back, so the building's centre and not its left gate lies at the parent's
    // origin.
    root.transform().SetLocalPosition({0, 0, 0});
    return station;
}

Station& BuildStation(Scene& scene, Transform* parent) {
    platform::DataErrors errors;
    SkeletonLibrary skeletons = LoadStationSkeletons(errors);
    // Load problems don't stop the build: the library goes on to Pick, which fills the gaps.
    for (const std::string& error : errors) Log::Error(error);
    return BuildStation(scene, parent, skeletons);
}

StationPoint& BuildStationPoint(Scene& scene, Transform* parent, const StationPointLayout& layout) {
    Scene::Assembly assembly(scene);
    GameObject& root = scene.CreateObject("StationPoint", parent);
    // Comes before the points are made, because each of them reads its height from the root.
    root.transform().SetLocalPosition(layout.position);
    StationPoint& points = root.AddComponent<StationPoint>();
    const auto point = [&](const char* name, float x) {
        GameObject& object = scene.CreateObject(name, &root.transform());
        // A world position, so the layout's x values don't move with the root: with position.x at
        // 2, a startX of 6 still means world x 6.
        object.transform().SetPosition({x, root.transform().Position().y, 0});
        return &object.transform();
    };
    points.startPoint = point("StartPoint", layout.startX);
    points.beforeBarierPoint = point("BeforeBarierPoint", layout.beforeBarierX);
    points.endPoint = point("EndPoint", layout.endX);
    return points;
}

}  // namespace rg
