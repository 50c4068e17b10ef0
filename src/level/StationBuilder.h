#pragma once
// Builds the station building with its gates, their splitters, the upgrade table and its sparkle,
// and the station's slide points, as the main scene and the tests use them. The skeletons come
// from assets/data/skeletons/station.json; a skeleton missing from the data is reported and
// replaced by the built-in one, so the level can still be played.
//
//   platform::DataErrors errors;
//   auto skeletons = LoadStationSkeletons(errors);
//   Station& station = BuildStation(scene, nullptr, skeletons);
//   StationPoint& points = BuildStationPoint(scene, nullptr, StationPointLayout{});

#include "level/Station.h"
#include "level/StationPoint.h"

#include "platform/JsonReader.h"
#include "platform/Scene.h"
#include "platform/anim/SkeletonLibrary.h"

namespace rg {

inline constexpr const char* kStationSkeletonFileName = "skeletons/station.json";
inline constexpr const char* kStationGateSkeleton = "station_gate";
inline constexpr const char* kStationTableSkeleton = "upgrade_table";

// World-drawing order of the station's parts around the train's (10).
struct StationSortingOrder {
    static constexpr int Building = 5;
    // A closed gate, and the back of an open one.
    static constexpr int GateBack = 6;
    // The front of an open gate, drawn over the train.
    static constexpr int GateFront = 30;
    static constexpr int UpgradeTable = 32;
    static constexpr int UpgradeFx = 33;
};

// Reads assets/data/skeletons/station.json; problems are appended to `errors`.
platform::SkeletonLibrary LoadStationSkeletons(platform::DataErrors& errors);
// The gate and table skeletons as the game ships them, for data that lacks them.
platform::SkeletonLibrary BuiltInStationSkeletons();

// The building "Station" under `parent`, set up as a station at the origin, active.
Station& BuildStation(platform::Scene& scene, platform::Transform* parent,
                      const platform::SkeletonLibrary& skeletons);
Station& BuildStation(platform::Scene& scene, platform::Transform* parent);

// Where the slide points stand, world units on the reference screen. The defaults fit the train
// riding at x -0.8 on rails at y -2.2: the building enters and leaves off screen and stops with
// its left gate just ahead of the locomotive.
struct StationPointLayout {
    // The station's place at a level's set-up, centred on the train standing at x 0.
    platform::Vector3 position{0, -2.2f, 0};
    float startX = 6.0f;
    float beforeBarierX = 3.6f;
    float endX = -7.4f;
};

// "StationPoint" with its children "StartPoint", "BeforeBarierPoint" and "EndPoint".
StationPoint& BuildStationPoint(platform::Scene& scene, platform::Transform* parent,
                                const StationPointLayout& layout);

}  // namespace rg
