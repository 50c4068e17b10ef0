#pragma once
// Draws a frame's DrawList somewhere: the SDL window, or nowhere (headless). It also measures
// text and writes screenshots.

#include "platform/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextMetrics.h"

#include <string>

namespace rg::platform {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws `list` over `clearColor` and presents it (the letterbox bars are black). The list
    // stays alive and unchanged until the next Render (a screenshot redraws it).
    virtual void Render(const DrawList& list, Color clearColor) = 0;
    // Writes the last presented frame as a PNG of the window's size; false with a log line
    // naming the file when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual const TextMetrics& Metrics() const = 0;
};

// Headless: keeps the last list's counts for tests, draws nothing.
class NullRenderBackend final : public RenderBackend {
public:
    void Render(const DrawList& list, Color) override {
        ++frames_;
        lastTriangles_ = list.TriangleCount();
        lastTexts_ = list.Texts().size();
    }
    bool SaveScreenshot(const std::string&) override { return false; }
    const TextMetrics& Metrics() const override { return metrics_; }

    long long Frames() const { return frames_; }
    std::size_t LastTriangles() const { return lastTriangles_; }
    std::size_t LastTexts() const { return lastTexts_; }

private:
    TextMetrics metrics_;
    long long frames_ = 0;
    std::size_t lastTriangles_ = 0;
    std::size_t lastTexts_ = 0;
};

}  // namespace rg::platform
