#pragma once
// Draws the scene at the end of every frame: the world renderers through the main camera, by
// sorting order, then the screen layers (canvases), into one DrawList handed to the backend.
// Nothing is drawn while suspended (the window is minimised).

#include "platform/SceneSystem.h"
#include "platform/render/DrawList.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace rg::platform {

class RenderBackend;
class Renderer2D;
class Scene;
class ScreenLayer;

class RenderSystem final : public SceneSystem {
public:
    RenderSystem(Scene& scene, RenderBackend& backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void EndFrame() override;
    // Builds the frame's list without presenting it (tests read it).
    const DrawList& BuildFrame();

    void SetSuspended(bool suspended) { suspended_ = suspended; }
    // The next EndFrame draws nothing because a later frame of the same loop iteration will:
    // a wall-clock frame split into several scene frames is presented once.
    void SkipNextDraw() { skipNext_ = true; }
    bool Suspended() const { return suspended_; }
    RenderBackend& Backend() { return backend_; }
    // Drawn above everything (full-screen ads, debug overlays); cleared after each frame.
    DrawList& Overlay() { return overlay_; }

private:
    Scene& scene_;
    RenderBackend& backend_;
    DrawList list_;
    DrawList overlay_;
    // A frame's walk, kept so building a frame allocates nothing once they have grown.
    std::vector<Renderer2D*> renderers_, sortedRenderers_;
    std::vector<ScreenLayer*> layers_, sortedLayers_;
    std::vector<std::pair<int, std::uint32_t>> sortKeys_;
    bool suspended_ = false;
    bool skipNext_ = false;
};

}  // namespace rg::platform
