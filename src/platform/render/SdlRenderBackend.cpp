#include "platform/render/SdlRenderBackend.h"

#include "platform/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Utf8.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace rg::platform {
namespace {

// The side of the square cells a picture's texture is sorted into (empty, opaque, partly covered).
constexpr int kPictureCell = 32;
// Fewer triangles than this are drawn as shapes on a GPU (a backdrop's few large rectangles).
constexpr std::size_t kGpuPictureMinTriangles = 64;
// Runs of opaque triangles filling fewer output pixels than this stay in the blended call.
constexpr float kUnblendedMinPixels = 4096;

SDL_Color ToSdl(Color c) {
    // lround's result for these non-negative values (the sum is exact in double), without its call.
    auto channel = [](float v) {
        const float scaled = math::Clamp01(v) * 255.0f;
        return static_cast<Uint8>(scaled == scaled ? static_cast<double>(scaled) + 0.5 : 0.0);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

void SdlRenderBackend::DestroyRenderer::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void SdlRenderBackend::DestroyTexture::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

SdlRenderBackend::SdlRenderBackend(PassKey, SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderBackend::~SdlRenderBackend() {
    pictures_.clear();
    metrics_.reset();
    atlas_.reset();
}

SdlRenderBackend::Result SdlRenderBackend::Create(SDL_Window& window) {
    Result out;
    // Batching lets SDL merge our calls into few driver calls; it is read when the renderer is made.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        out.error = fmt::format("cannot make a renderer for the window: {}", SDL_GetError());
        return out;
    }
    auto backend = std::make_unique<SdlRenderBackend>(PassKey{}, renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    backend->rendererName_ = info.name ? info.name : "?";
    // A GPU fills a few large shapes faster than it copies a texture over them; the software
    // renderer rasterises large shapes slowly and blits fast, so there every picture is kept.
    const bool software = backend->rendererName_ == "software";
    backend->pictureMinTriangles_ = software ? 1 : kGpuPictureMinTriangles;
    // Software blits opaque parts as plain copies; a GPU would need another shader for them and
    // gains little.
    backend->unblendedCopies_ = software;
    backend->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (backend->rendererName_.starts_with("opengl")) {
        using Flush = void(GLAPIENTRY*)();
        if (auto flush = reinterpret_cast<Flush>(SDL_GL_GetProcAddress("glFlush"))) {
            backend->midFrameFlush_ = [flush] { flush(); };
        }
    }
    if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
        backend->maxTextureWidth_ = backend->maxTextureHeight_ = -1;  // pictures are drawn as shapes
    } else {
        backend->maxTextureWidth_ = info.max_texture_width;
        backend->maxTextureHeight_ = info.max_texture_height;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    FontLookup font = FindFont(kGameFontFamily, kGameFontPackage);
    if (!font.font) {
        out.error = font.error;
        return out;
    }
    auto atlas = GlyphAtlas::Create(*renderer, *font.font);
    if (!atlas.atlas) {
        out.error = atlas.error;
        return out;
    }
    backend->atlas_ = std::move(atlas.atlas);
    backend->metrics_ = std::make_unique<FontTextMetrics>(*backend->atlas_);
    Log::Infof("Renderer '{}'{}, font '{}'", backend->rendererName_, backend->vsync_ ? " with vsync" : "",
               font.font->path);
    out.backend = std::move(backend);
    return out;
}

void SdlRenderBackend::Render(const DrawList& list, Color clearColor) {
    Draw(list, clearColor);
    SDL_RenderPresent(renderer_.get());
    ++presented_;
    last_ = &list;
    lastClear_ = clearColor;
}

void SdlRenderBackend::Draw(const DrawList& list, Color clearColor) {
    SDL_Renderer* r = renderer_.get();
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(r, &outputWidth, &outputHeight);
    box_ = Letterbox::Fit(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    stats_ = {};
    ++draws_;
    const std::size_t shapeTriangles = list.Indices().size() / 3;
    splitAt_ = midFrameFlush_ && shapeTriangles >= kSplitMinTriangles ? shapeTriangles / kSplitShare : 0;
    // What lies under a later cover of opaque screen-wide bands (a full-screen backdrop) is not
    // drawn: the same pixels, less work.
    const std::optional<DrawList::Position> visible = list.FirstVisible();
    const std::size_t firstCommand = visible ? visible->command : 0;
    // Before the frame's own state is set: drawing into a texture changes the target.
    KeepPictures(list, firstCommand);

    SDL_RenderSetClipRect(r, nullptr);
    clip_.reset();
    lastCall_.reset();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    Counted(nullptr, -1);
    const SDL_Color clear = ToSdl(clearColor);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
    const Vector2 topLeft = ToOutput({0, 0});
    const Vector2 bottomRight = ToOutput(Screen::Size());
    const SDL_FRect screen{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    if (!visible) {
        // Opaque, so unblended like other opaque fills.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(r, &screen);
        Counted(nullptr, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }

    const auto& source = list.Vertices();
    vertices_.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Vector2 p = ToOutput(source[i].position);
        vertices_[i] = SDL_Vertex{{p.x, p.y}, ToSdl(source[i].color), {0, 0}};
    }
    indices_.assign(list.Indices().begin(), list.Indices().end());

    // Rows that later opaque shapes hide are clipped off: fewer pixels filled, the same picture.
    // A kept picture lands within half an output pixel of its shapes; a pixel of margin covers it.
    list.VisibleClips(1.0f / box_.scale, visibleClips_);
    const auto& commands = list.Commands();
    for (std::size_t i = firstCommand; i < commands.size();) {
        const DrawList::Command& command = commands[i];
        const Rect& commandClip = visibleClips_[i];
        const auto clip = OutputClip(commandClip);
        if (command.kind == DrawList::Command::Kind::Triangles) {
            // The covered start of the first visible command is left out.
            const std::uint32_t first = visible && i == firstCommand ? visible->index : command.first;
            // Neighbouring triangle commands under the same clip go in one call.
            std::uint32_t count = command.first + command.count - first;
            ++i;
            while (i < commands.size() && commands[i].kind == DrawList::Command::Kind::Triangles &&
                   visibleClips_[i] == commandClip && commands[i].first == first + count) {
                count += commands[i].count;
                ++i;
            }
            if (!clip || count == 0) continue;
            UseClip(*clip);
            DrawTriangles(first, count);
        } else if (command.kind == DrawList::Command::Kind::Picture) {
            ++i;
            if (!clip) continue;
            UseClip(*clip);
            DrawPicture(list.Pictures()[command.first]);
        } else {
            // Neighbouring text under the same clip shares the atlas's texture, so one call.
            const bool visible = clip.has_value();
            if (visible) UseClip(*clip);
            while (i < commands.size() && commands[i].kind == DrawList::Command::Kind::Text &&
                   visibleClips_[i] == commandClip) {
                if (visible) AddText(list.Texts()[commands[i].first]);
                ++i;
            }
            FlushGlyphs();
        }
    }
}

void SdlRenderBackend::DrawTriangles(std::uint32_t first, std::uint32_t count) {
    DrawGeometry(vertices_, std::span<const int>(indices_).subspan(first, count));
}

void SdlRenderBackend::DrawGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> all) {
    SDL_Renderer* r = renderer_.get();
    // Triangles wholly outside the clip cover no pixel centre there: left out, the driver need
    // not set them up.
    keptIndices_.clear();
    if (clip_) {
        const auto [cx, cy, cw, ch] = *clip_;
        const float left = static_cast<float>(cx), top = static_cast<float>(cy);
        const float right = static_cast<float>(cx + cw), bottom = static_cast<float>(cy + ch);
        for (std::size_t i = 0; i + 3 <= all.size(); i += 3) {
            const SDL_FPoint& a = vertices[static_cast<std::size_t>(all[i])].position;
            const SDL_FPoint& b = vertices[static_cast<std::size_t>(all[i + 1])].position;
            const SDL_FPoint& c = vertices[static_cast<std::size_t>(all[i + 2])].position;
            if (std::max({a.x, b.x, c.x}) <= left || std::min({a.x, b.x, c.x}) >= right ||
                std::max({a.y, b.y, c.y}) <= top || std::min({a.y, b.y, c.y}) >= bottom) {
                continue;
            }
            keptIndices_.insert(keptIndices_.end(), {all[i], all[i + 1], all[i + 2]});
        }
    } else {
        keptIndices_.assign(all.begin(), all.end());
    }
    const std::span<const int> indices(keptIndices_);
    auto call = [&](std::size_t from, std::size_t to, bool opaque) {
        if (to == from) return;
        if (opaque) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(r, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data() + from,
                           static_cast<int>(to - from));
        if (opaque) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        Counted(nullptr, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        ++stats_.geometryCalls;
        stats_.triangles += (to - from) / 3;
        if (opaque) stats_.unblendedTriangles += (to - from) / 3;
    };
    // The frame's first part goes to the driver where it ends, inside a call if need be.
    auto send = [&](std::size_t from, std::size_t to, bool opaque) {
        if (splitAt_ && stats_.triangles + (to - from) / 3 >= splitAt_) {
            const std::size_t middle = from + (splitAt_ - std::min(splitAt_, stats_.triangles)) * 3;
            call(from, middle, opaque);
            SDL_RenderFlush(r);
            midFrameFlush_();
            ++stats_.midFrameFlushes;
            splitAt_ = 0;
            from = middle;
        }
        call(from, to, opaque);
    };
    // Opaque triangles come out the same unblended, and are filled without reading what lies
    // below (the software renderer fills them several times faster). A call of their own costs
    // a little, so only runs that fill enough pixels get one; the rest stay in the blended call.
    std::size_t blendedFrom = 0;
    for (std::size_t i = 0; i + 3 <= indices.size();) {
        std::size_t end = i;
        float area = 0;
        while (end + 3 <= indices.size()) {
            const SDL_Vertex& a = vertices[static_cast<std::size_t>(indices[end])];
            const SDL_Vertex& b = vertices[static_cast<std::size_t>(indices[end + 1])];
            const SDL_Vertex& c = vertices[static_cast<std::size_t>(indices[end + 2])];
            if (a.color.a != 255 || b.color.a != 255 || c.color.a != 255) break;
            area += std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                             (c.position.x - a.position.x) * (b.position.y - a.position.y)) / 2;
            end += 3;
        }
        if (area >= kUnblendedMinPixels) {
            send(blendedFrom, i, false);
            send(i, end, true);
            blendedFrom = end;
        }
        i = end > i ? end : i + 3;
    }
    send(blendedFrom, indices.size(), false);
}

void SdlRenderBackend::KeepPictures(const DrawList& list, std::size_t firstCommand) {
    std::erase_if(pictures_, [](const KeptPicture& kept) { return kept.source.expired(); });
    const auto& commands = list.Commands();
    for (std::size_t c = firstCommand; c < commands.size(); ++c) {
        if (commands[c].kind != DrawList::Command::Kind::Picture) continue;
        const PictureUse& use = list.Pictures()[commands[c].first];
        if (use.picture->TriangleCount() < pictureMinTriangles_) continue;  // drawn as shapes
        if (KeptPicture* kept = Find(*use.picture)) {
            // Seen again in a later frame: worth a texture. One seen in a single frame (a zoom
            // or a resize under way) is not.
            if (kept->waiting && kept->firstSeen != draws_) MakeTexture(*kept, *use.picture);
            continue;
        }
        // A texture per picture and scale: an old scale's copy (the window was resized) goes.
        std::erase_if(pictures_, [&](const KeptPicture& kept) { return kept.key == use.picture.get(); });
        KeptPicture kept;
        kept.source = use.picture;
        kept.key = use.picture.get();
        kept.scaleX = box_.scaleX;
        kept.scaleY = box_.scaleY;
        kept.firstSeen = draws_;
        pictures_.push_back(std::move(kept));
    }
}

void SdlRenderBackend::MakeTexture(KeptPicture& kept, const DrawList& picture) {
    SDL_Renderer* r = renderer_.get();
    kept.waiting = false;
    const auto& source = picture.Vertices();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const float x = source[i].position.x * box_.scaleX, y = source[i].position.y * box_.scaleY;
        minX = i ? std::min(minX, x) : x;
        minY = i ? std::min(minY, y) : y;
        maxX = i ? std::max(maxX, x) : x;
        maxY = i ? std::max(maxY, y) : y;
    }
    kept.cornerX = static_cast<int>(std::floor(minX));
    kept.cornerY = static_cast<int>(std::floor(minY));
    kept.width = static_cast<int>(std::ceil(maxX)) - kept.cornerX + 1;
    kept.height = static_cast<int>(std::ceil(maxY)) - kept.cornerY + 1;
    const bool fits = maxTextureWidth_ >= 0 && (maxTextureWidth_ == 0 || kept.width <= maxTextureWidth_) &&
                      (maxTextureHeight_ == 0 || kept.height <= maxTextureHeight_);
    if (fits) {
        kept.texture.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kept.width,
                                             kept.height));
    }
    if (kept.texture && SDL_SetRenderTarget(r, kept.texture.get()) == 0) {
        SDL_SetTextureBlendMode(kept.texture.get(), SDL_BLENDMODE_BLEND);
        // Copied unscaled onto whole pixels, linear filtering reads each texel as it is; it is
        // what the glyphs use, so a GPU driver needs no other shader for pictures.
        SDL_SetTextureScaleMode(kept.texture.get(), SDL_ScaleModeLinear);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        vertices_.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            const Vector2 p{source[i].position.x * box_.scaleX - static_cast<float>(kept.cornerX),
                            source[i].position.y * box_.scaleY - static_cast<float>(kept.cornerY)};
            vertices_[i] = SDL_Vertex{{p.x, p.y}, ToSdl(source[i].color), {0, 0}};
        }
        indices_.assign(picture.Indices().begin(), picture.Indices().end());
        SDL_RenderGeometry(r, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        FindCoveredParts(kept);
        SDL_SetRenderTarget(r, nullptr);
        ++stats_.picturesDrawn;
    } else if (kept.texture) {
        Log::Warningf("Renderer: cannot draw into a texture ({}); a picture is drawn as shapes", SDL_GetError());
        kept.texture.reset();
    }
}

void SdlRenderBackend::FindCoveredParts(KeptPicture& kept) {
    enum class Cover { Empty, Opaque, Blended };
    const int w = kept.width;
    std::vector<Uint32> strip(static_cast<std::size_t>(w) * kPictureCell);
    std::vector<Cover> cells;
    for (int y = 0; y < kept.height; y += kPictureCell) {
        const int rows = std::min(kPictureCell, kept.height - y);
        const SDL_Rect band{0, y, w, rows};
        if (SDL_RenderReadPixels(renderer_.get(), &band, SDL_PIXELFORMAT_ARGB8888, strip.data(), w * 4) != 0) {
            // Unreadable: copy the whole band, blended, as if every cell had something in it.
            kept.blended.push_back(band);
            continue;
        }
        // Shapes blended into a clear texture leave their colour times their alpha; the copy
        // blends by alpha again, so partly covered texels get their own colour back.
        bool partial = false;
        for (Uint32& texel : std::span(strip).first(static_cast<std::size_t>(w) * rows)) {
            const Uint32 alpha = texel >> 24;
            if (alpha == 0 || alpha == 255) continue;
            partial = true;
            auto channel = [&](int shift) {
                const Uint32 c = std::min<Uint32>(255, (((texel >> shift) & 0xFF) * 255 + alpha / 2) / alpha);
                return c << shift;
            };
            texel = (alpha << 24) | channel(16) | channel(8) | channel(0);
        }
        if (partial) SDL_UpdateTexture(kept.texture.get(), &band, strip.data(), w * 4);
        cells.assign(static_cast<std::size_t>((w + kPictureCell - 1) / kPictureCell), Cover::Empty);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const int x0 = static_cast<int>(c) * kPictureCell, x1 = std::min(w, x0 + kPictureCell);
            bool any = false, all = true;
            for (int row = 0; row < rows; ++row) {
                for (int x = x0; x < x1; ++x) {
                    const Uint32 alpha = strip[static_cast<std::size_t>(row * w + x)] >> 24;
                    any = any || alpha != 0;
                    all = all && alpha == 255;
                }
            }
            // Where every copy is blended anyway (a GPU), opaque and partly covered cells make one
            // run: fewer, longer copies, and each costs the driver a set-up.
            cells[c] = !any ? Cover::Empty : (all && unblendedCopies_ ? Cover::Opaque : Cover::Blended);
        }
        for (std::size_t c = 0; c < cells.size();) {
            const Cover cover = cells[c];
            std::size_t end = c + 1;
            while (end < cells.size() && cells[end] == cover) ++end;
            if (cover != Cover::Empty) {
                const int x0 = static_cast<int>(c) * kPictureCell;
                const int x1 = std::min(w, static_cast<int>(end) * kPictureCell);
                AddPart(cover == Cover::Opaque ? kept.opaque : kept.blended, {x0, y, x1 - x0, rows});
            }
            c = end;
        }
    }
}

void SdlRenderBackend::AddPart(std::vector<SDL_Rect>& parts, const SDL_Rect& part) {
    // A run right under one of the band above with the same ends lengthens it: fewer, taller
    // copies of the same texels.
    for (SDL_Rect& above : parts) {
        if (above.x == part.x && above.w == part.w && above.y + above.h == part.y) {
            above.h += part.h;
            return;
        }
    }
    parts.push_back(part);
}

SdlRenderBackend::KeptPicture* SdlRenderBackend::Find(const DrawList& picture) {
    for (KeptPicture& kept : pictures_) {
        if (kept.key == &picture && kept.scaleX == box_.scaleX && kept.scaleY == box_.scaleY) return &kept;
    }
    return nullptr;
}

std::size_t SdlRenderBackend::KeptPictures() const {
    return static_cast<std::size_t>(
        std::count_if(pictures_.begin(), pictures_.end(), [](const KeptPicture& kept) { return kept.texture != nullptr; }));
}

void SdlRenderBackend::DrawPicture(const PictureUse& use) {
    SDL_Renderer* r = renderer_.get();
    const Vector2 at = ToOutput(use.at);
    const KeptPicture* kept = Find(*use.picture);
    if (kept && kept->texture) {
        // Whole pixels, unscaled: the copy is the texture's pixels as they were drawn.
        const SDL_Rect to{static_cast<int>(std::lround(at.x)) + kept->cornerX,
                          static_cast<int>(std::lround(at.y)) + kept->cornerY, kept->width, kept->height};
        SDL_Texture* texture = kept->texture.get();
        const Uint8 alpha = static_cast<Uint8>(std::lround(math::Clamp01(use.alpha) * 255));
        SDL_SetTextureAlphaMod(texture, alpha);
        // The parts do not overlap, so their order does not matter.
        for (const auto* parts : {&kept->opaque, &kept->blended}) {
            const bool opaque = unblendedCopies_ && parts == &kept->opaque && alpha == 255;
            SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            for (const SDL_Rect& part : *parts) {
                const SDL_Rect target{to.x + part.x, to.y + part.y, part.w, part.h};
                SDL_RenderCopy(r, texture, &part, &target);
                Counted(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                ++stats_.pictureCopies;
            }
        }
        return;
    }
    const auto& source = use.picture->Vertices();
    pictureVertices_.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Vector2 p = ToOutput(source[i].position + use.at);
        Color c = source[i].color;
        c.a *= use.alpha;
        pictureVertices_[i] = SDL_Vertex{{p.x, p.y}, ToSdl(c), {0, 0}};
    }
    pictureIndices_.assign(use.picture->Indices().begin(), use.picture->Indices().end());
    DrawGeometry(pictureVertices_, pictureIndices_);
}

std::optional<SDL_Rect> SdlRenderBackend::OutputClip(const Rect& clip) const {
    const Rect inside = Rect::Intersect(clip, {0, 0, Screen::kWidth, Screen::kHeight});
    const Vector2 a = ToOutput({inside.x, inside.y});
    const Vector2 b = ToOutput({inside.Right(), inside.Bottom()});
    // The edges are rounded, not the size, so neighbouring clips share a border without a gap. At
    // scale 0.5 and no offset, logical 1 to 3 becomes 1 to 2, and 3 to 5 becomes 2 to 3.
    const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderBackend::UseClip(const SDL_Rect& clip) {
    auto key = std::make_tuple(clip.x, clip.y, clip.w, clip.h);
    if (clip_ == key) return;
    // SDL flushes its batch on a clip change, so only change it when it differs.
    SDL_RenderSetClipRect(renderer_.get(), &clip);
    clip_ = key;
    lastCall_.reset();
}

void SdlRenderBackend::AddText(const TextRun& run) {
    if (run.size <= 0 || run.text.empty()) return;
    const int raster = atlas_->RasterFor(run.size * box_.scale);
    const float rasterScale = run.size / atlas_->LineHeight(raster);  // logical px per raster px
    const float width = metrics_->Width(run.text, run.size);
    float pen = run.position.x;
    if (run.align == TextAlign::Center) pen -= width / 2;
    if (run.align == TextAlign::Right) pen -= width;
    const float top = run.position.y - run.size / 2;
    const SDL_Color color = ToSdl(run.color);
    const bool rotated = std::abs(run.rotationDegrees) > 1e-3f;
    const float inverseWidth = 1.0f / static_cast<float>(GlyphAtlas::kPageSize);

    for (std::size_t i = 0; i < run.text.size();) {
        const char32_t c = NextCodePoint(run.text, i);
        const GlyphAtlas::Glyph& glyph = atlas_->Get(c, raster);
        if (glyph.page >= 0) {
            if (glyph.page != glyphPage_) {
                FlushGlyphs();
                glyphPage_ = glyph.page;
            }
            const float x0 = pen + glyph.left * rasterScale, y0 = top + glyph.top * rasterScale;
            const float x1 = x0 + glyph.width * rasterScale, y1 = y0 + glyph.height * rasterScale;
            const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            const float inverseHeight = 1.0f / static_cast<float>(atlas_->PageHeight(glyph.page));
            const float u0 = glyph.u * inverseWidth, v0 = glyph.v * inverseHeight;
            const float u1 = (glyph.u + glyph.width) * inverseWidth, v1 = (glyph.v + glyph.height) * inverseHeight;
            const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            const int base = static_cast<int>(glyphVertices_.size());
            for (int k = 0; k < 4; ++k) {
                Vector2 p = corners[k];
                // Counter-clockwise on screen, as a rotation about z looks; y points down here.
                if (rotated) p = run.position + math::Rotate(p - run.position, -run.rotationDegrees);
                const Vector2 out = ToOutput(p);
                glyphVertices_.push_back(SDL_Vertex{{out.x, out.y}, color, uv[k]});
            }
            glyphIndices_.insert(glyphIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            ++stats_.glyphs;
        }
        pen += atlas_->Advance(c, run.size);
    }
}

void SdlRenderBackend::Counted(const SDL_Texture* texture, int blendMode) {
    ++stats_.drawCalls;
    const auto call = std::make_pair(texture, blendMode);
    if (lastCall_ != call) ++stats_.batches;
    // A clear is a command of its own: nothing merges with it.
    lastCall_ = blendMode < 0 ? std::nullopt : std::optional(call);
}

void SdlRenderBackend::FlushGlyphs() {
    if (!glyphIndices_.empty() && glyphPage_ >= 0) {
        SDL_RenderGeometry(renderer_.get(), atlas_->Page(glyphPage_), glyphVertices_.data(),
                           static_cast<int>(glyphVertices_.size()), glyphIndices_.data(),
                           static_cast<int>(glyphIndices_.size()));
        Counted(atlas_->Page(glyphPage_), SDL_BLENDMODE_BLEND);
        ++stats_.geometryCalls;
    }
    glyphVertices_.clear();
    glyphIndices_.clear();
    glyphPage_ = -1;
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
    static const DrawList kNothing;
    Draw(last_ ? *last_ : kNothing, lastClear_);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    std::unique_ptr<SDL_Surface, FreeSurface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) {
        Log::Errorf("Cannot write the screenshot '{}': {}", path, SDL_GetError());
        return false;
    }
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                             surface->pitch) != 0) {
        Log::Errorf("Cannot write the screenshot '{}': reading the frame failed: {}", path, SDL_GetError());
        return false;
    }
    if (const std::string error = SavePngRgb(path, width, height, static_cast<const std::uint8_t*>(surface->pixels),
                                             surface->pitch);
        !error.empty()) {
        Log::Errorf("Cannot write the screenshot '{}': {}", path, error);
        return false;
    }
    Log::Infof("Screenshot saved to '{}' ({}x{})", path, width, height);
    return true;
}

}  // namespace rg::platform
