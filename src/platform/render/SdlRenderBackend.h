#pragma once
// Draws the frame's DrawList into an SDL window: the logical 1080 x 1920 screen letterboxed to
// the window's drawable size with black bars, triangles sent through SDL_RenderGeometry in one
// call per run of same-clip commands, text from a glyph atlas of the game font, pictures from
// textures drawn once per picture and window scale and copied whole-pixel aligned. Presents with
// vsync when the driver offers it. A screenshot redraws the last frame and reads it back, since
// a presented back buffer cannot be trusted to hold the picture.

#include "platform/render/DrawList.h"
#include "platform/render/FontTextMetrics.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Screen.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;
struct SDL_Rect;

namespace rg::platform {

class SdlRenderBackend final : public RenderBackend {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    // What the last Render sent to SDL (tests check the batching).
    struct FrameStats {
        int geometryCalls = 0;
        std::size_t triangles = 0;
        std::size_t unblendedTriangles = 0;  // of those, sent without blending (opaque)
        std::size_t glyphs = 0;
        int pictureCopies = 0;
        int picturesDrawn = 0;  // textures made this frame
        // Draw calls made to SDL (clears, fills, copies, geometry), and the runs of them with one
        // texture and blend mode and no clip change between, which SDL sends to the driver as one.
        int drawCalls = 0;
        int batches = 0;
        int midFrameFlushes = 0;  // sends of the frame's first part to the driver
    };

    struct Result {
        std::unique_ptr<SdlRenderBackend> backend;
        std::string error;  // one line naming what is missing (the renderer, the font package)
    };
    static Result Create(SDL_Window& window);

    SdlRenderBackend(PassKey, SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void Render(const DrawList& list, Color clearColor) override;
    bool SaveScreenshot(const std::string& path) override;
    const TextMetrics& Metrics() const override { return *metrics_; }

    const FrameStats& LastFrameStats() const { return stats_; }
    // A frame of at least `kSplitMinTriangles` shape triangles is handed to the driver in two
    // parts: `flush` runs once `1 / kSplitShare` of them are queued (on OpenGL, glFlush, so a
    // software rasteriser fills the backdrop, which the frame starts with and which is most of
    // its filling, while the rest is set up). Once: on llvmpipe a second flush costs more than
    // it saves, and so does one far into the frame. Empty: sent whole.
    static constexpr std::size_t kSplitMinTriangles = 200;
    static constexpr std::size_t kSplitShare = 8;
    void SetMidFrameFlush(std::function<void()> flush) { midFrameFlush_ = std::move(flush); }
    bool Vsync() const { return vsync_; }
    const std::string& RendererName() const { return rendererName_; }
    SDL_Renderer* Handle() const { return renderer_.get(); }
    // Frames presented so far.
    long long Presented() const { return presented_; }
    // Pictures kept as textures now. A picture gets its texture when drawn a second time.
    std::size_t KeptPictures() const;

private:
    struct DestroyRenderer {
        void operator()(SDL_Renderer* renderer) const;
    };
    struct DestroyTexture {
        void operator()(SDL_Texture* texture) const;
    };
    // A picture drawn into a texture at one window scale; `corner` is where the picture's origin
    // falls in it, negated (whole pixels).
    struct KeptPicture {
        std::weak_ptr<const DrawList> source;
        const DrawList* key = nullptr;
        float scaleX = 0, scaleY = 0;
        bool waiting = true;  // seen in one frame only: drawn as shapes until it comes again
        std::uint64_t firstSeen = 0;
        std::unique_ptr<SDL_Texture, DestroyTexture> texture;  // null otherwise: too large, drawn as shapes
        int cornerX = 0, cornerY = 0, width = 0, height = 0;
        // The texture's parts worth copying, in runs of cells along its rows: the opaque ones
        // are copied without blending (software only; a GPU blends them all, so it keeps one
        // list), the empty ones not at all.
        std::vector<SDL_Rect> opaque, blended;
    };
    void FindCoveredParts(KeptPicture& kept);
    static void AddPart(std::vector<SDL_Rect>& parts, const SDL_Rect& part);

    void Draw(const DrawList& list, Color clearColor);
    // The command's clip in output pixels, inside the letterboxed screen; empty when nothing shows.
    std::optional<SDL_Rect> OutputClip(const Rect& clip) const;
    void UseClip(const SDL_Rect& clip);
    // The frame's triangles from index `first`, `count` indices.
    void DrawTriangles(std::uint32_t first, std::uint32_t count);
    // Triangles in output pixels; runs of opaque ones that fill enough are sent unblended.
    void DrawGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    void AddText(const TextRun& run);
    // Makes the textures of the list's pictures from `firstCommand` on that have none at this
    // scale; drops those whose picture is gone.
    void KeepPictures(const DrawList& list, std::size_t firstCommand);
    KeptPicture* Find(const DrawList& picture);
    void MakeTexture(KeptPicture& kept, const DrawList& picture);
    void DrawPicture(const PictureUse& use);
    void FlushGlyphs();
    // Notes a draw call to SDL in the stats; a negative blend mode is a clear.
    void Counted(const SDL_Texture* texture, int blendMode);
    Vector2 ToOutput(Vector2 logical) const { return box_.LogicalToWindow(logical); }

    std::unique_ptr<SDL_Renderer, DestroyRenderer> renderer_;
    std::unique_ptr<GlyphAtlas> atlas_;  // after the renderer: its textures go first
    std::unique_ptr<FontTextMetrics> metrics_;
    std::vector<KeptPicture> pictures_;  // after the renderer: its textures go first
    std::string rendererName_;
    bool vsync_ = false;
    std::size_t pictureMinTriangles_ = 1;  // pictures with fewer are drawn as shapes
    bool unblendedCopies_ = true;          // opaque parts copied without blending
    int maxTextureWidth_ = 0, maxTextureHeight_ = 0;  // 0: no limit given

    Letterbox box_;
    FrameStats stats_;
    std::vector<Rect> visibleClips_;  // per command of the frame
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> pictureVertices_;  // the frame's own vertices_ stay in use meanwhile
    std::vector<int> pictureIndices_;
    std::vector<int> keptIndices_;  // a geometry call's triangles that reach into the clip
    std::vector<SDL_Vertex> glyphVertices_;
    std::vector<int> glyphIndices_;
    int glyphPage_ = -1;
    std::optional<std::tuple<int, int, int, int>> clip_;  // the clip SDL has now
    // The last draw call's texture and blend mode, until a clip change.
    std::optional<std::pair<const SDL_Texture*, int>> lastCall_;
    const DrawList* last_ = nullptr;  // the caller's, kept until the next Render: not copied
    Color lastClear_{0, 0, 0, 1};
    long long presented_ = 0;
    std::uint64_t draws_ = 0;  // Draw calls so far: frames and screenshot redraws
    std::function<void()> midFrameFlush_;
    std::size_t splitAt_ = 0;  // shape triangles queued before the mid-frame flush; 0: none
};

}  // namespace rg::platform
