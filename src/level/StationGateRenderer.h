#pragma once
// Draws a gate of the station from its skeleton's animation: two posts (one behind the track,
// one in front of it, seen slightly from above), a housing across their tops and a striped
// shutter that rises into the housing while "Open_Start" plays and comes down with
// "Close_Start". A signal lamp on the front post shows red while closed, green once open. This
// renderer draws the back post, the shutter and the housing; StationGateFrontRenderer, on a child
// object, draws the front post so that the splitter can put it over the train. While the shutter
// stands still the gate is drawn as a picture; while it moves, as shapes.
//
// Local units: x along the track from the gate's centre line, y up from the rail top.

#include "level/StationSprite.h"

#include "platform/Ref.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/RecordedPicture.h"
#include "platform/render/Renderer2D.h"

namespace rg {

class StationBuildingRenderer;

class StationGateRenderer : public platform::Renderer2D {
public:
    static constexpr platform::Vector2 kDepth = kStationDepth;
    static constexpr float kPostWidth = 0.42f;
    // Clear height under the housing: the train fits below it.
    static constexpr float kOpeningHeight = 4.3f;
    static constexpr float kHousingHeight = 0.8f;

    platform::Ref<platform::SkeletonAnimation> skeleton;
    // The building whose picture the gate's colours follow (checkpoint wood or terminal iron).
    platform::Ref<StationBuildingRenderer> building;

    // 0 closed, 1 open, as drawn this frame.
    float Openness() const { return openness_; }
    // The gate's colours now.
    StationSprite Sprite() const;

    void OnEnable() override;
    void LateUpdate() override;
    void Draw(platform::WorldPainter& painter) override;

    // Where the animation `name` at `time` of `length` seconds puts the shutter, given where it
    // was drawn last: a close never opens a closed gate, an open never shuts an open one.
    static float PoseOpenness(const std::string& name, float time, float length, float shown);

private:
    struct Look {
        StationSprite sprite;
        float openness = 0;
        bool operator==(const Look&) const = default;
    };
    void Refresh();
    static void DrawGate(platform::WorldPainter& painter, const Look& look);

    float openness_ = 0;
    float drawnOpenness_ = -1;  // at the last draw
    platform::RecordedPicture<Look> picture_;
};

}  // namespace rg
