/*
 * Rasterises characters with SDL_ttf the first time they are asked for and packs their inked
 * pixels into texture pages. Create opens the face and records a line height for each raster size.
 * Get then answers from a cache and on a miss runs Rasterise, which sizes the face through FontAt,
 * trims the bitmap and takes a cell from Place. Advance keeps its own cache, measured at the
 * largest raster and scaled to the line asked for. All sizes share one open face, so its current
 * size is state that FontAt has to settle before a glyph is rendered or measured.
 */
#include "platform/render/GlyphAtlas.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace rg::platform {
namespace {

// Point sizes of the rasters; line heights come out about 1.2 times larger.
constexpr std::array kPointSizes = {16, 32, 64, 128};
constexpr int kPadding = 1;  // transparent pixels around each glyph, so scaling never bleeds

// The raster sits in the low 8 bits and the character above it, so pairs stay distinct while there
// are at most 256 rasters. U+0041 at raster 2 gives 0x4102.
std::uint64_t Key(char32_t c, int raster) {
    return (static_cast<std::uint64_t>(c) << 8) | static_cast<std::uint64_t>(raster);
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

}  // namespace

void GlyphAtlas::CloseFont::operator()(TTF_Font* font) const { TTF_CloseFont(font); }
void GlyphAtlas::DestroyTexture::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

GlyphAtlas::GlyphAtlas(PassKey, SDL_Renderer& renderer) : renderer_(renderer) {}

// The font must be closed before TTF_Quit. Left to the members' own destruction it would be closed
// after this body, with the library already shut down.
GlyphAtlas::~GlyphAtlas() {
    pages_.clear();
    pageHeights_.clear();
    font_.reset();
    if (ttfStarted_) TTF_Quit();
}

GlyphAtlas::Result GlyphAtlas::Create(SDL_Renderer& renderer, const FontFile& font) {
    Result out;
    auto atlas = std::make_unique<GlyphAtlas>(PassKey{}, renderer);
    if (TTF_Init() != 0) {
        out.error = fmt::format("SDL_ttf could not start: {}", TTF_GetError());
        return out;
    }
    // Set as soon as TTF_Init succeeds, so that an early return below destroys the atlas and
    // balances the call with TTF_Quit.
    atlas->ttfStarted_ = true;
    atlas->font_.reset(TTF_OpenFontIndex(font.path.c_str(), kPointSizes.back(), font.faceIndex));
    if (!atlas->font_) {
        out.error = fmt::format("cannot open the font file '{}' (face {}): {}", font.path, font.faceIndex,
                                TTF_GetError());
        return out;
    }
    // Sizes are tried in ascending order, which gives rasters_ the order RasterFor relies on and
    // leaves the face at the largest size, as sizedFor_ records after the loop.
    for (int points : kPointSizes) {
        if (TTF_SetFontSize(atlas->font_.get(), points) != 0) {
            out.error = fmt::format("cannot size the font '{}' (face {}) to {} points: {}", font.path,
                                    font.faceIndex, points, TTF_GetError());
            return out;
        }
        atlas->rasters_.push_back({points, static_cast<float>(TTF_FontHeight(atlas->font_.get()))});
    }
    atlas->sizedFor_ = atlas->RasterCount() - 1;
    out.atlas = std::move(atlas);
    return out;
}

// The first match is the smallest one because rasters_ ascends. With line heights of 20, 40, 80
// and 160, a height of 50 picks raster 2, and 200 falls back to raster 3, to be scaled up.
int GlyphAtlas::RasterFor(float pixelHeight) const {
    for (std::size_t i = 0; i < rasters_.size(); ++i) {
        if (rasters_[i].lineHeight >= pixelHeight) return static_cast<int>(i);
    }
    return RasterCount() - 1;
}

float GlyphAtlas::LineHeight(int raster) const {
    return rasters_[static_cast<std::size_t>(raster)].lineHeight;
}

TTF_Font* GlyphAtlas::FontAt(int raster) const {
    if (raster != sizedFor_) {
        // Every size was set once at start-up; should one fail now, the glyph comes out at the
        // face's last size rather than not at all.
        if (TTF_SetFontSize(font_.get(), rasters_[static_cast<std::size_t>(raster)].points) == 0) {
            // Recorded only on success, so after a failure the next call for this raster tries
            // again.
            sizedFor_ = raster;
        } else {
            Log::Errorf("Cannot size the font to {} points: {}", rasters_[static_cast<std::size_t>(raster)].points,
                        TTF_GetError());
        }
    }
    return font_.get();
}

// Falls back to U+FFFD and then to a question mark, which is returned without asking whether the
// face has it. The face's present size doesn't matter here, so FontAt isn't needed.
char32_t GlyphAtlas::Drawable(char32_t c) const {
    TTF_Font* font = font_.get();
    if (TTF_GlyphIsProvided32(font, c)) return c;
    return TTF_GlyphIsProvided32(font, 0xFFFD) ? char32_t{0xFFFD} : char32_t{'?'};
}

float GlyphAtlas::Advance(char32_t c, float lineHeight) const {
    if (c < 0x20) return 0;  // control characters take no room
    auto found = advances_.find(c);
    if (found == advances_.end()) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(FontAt(RasterCount() - 1), Drawable(c), &minX, &maxX, &minY, &maxY, &advance);
        found = advances_.emplace(c, static_cast<float>(advance)).first;
    }
    return found->second * lineHeight / rasters_.back().lineHeight;
}

// Blank results are cached too, so a space or a character that failed is not rasterised again at
// that raster. Entries are never erased and unordered_map keeps its elements in place when it
// grows, so the returned reference lasts as long as the atlas.
const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t c, int raster) {
    const std::uint64_t key = Key(c, raster);
    auto found = glyphs_.find(key);
    if (found == glyphs_.end()) found = glyphs_.emplace(key, Rasterise(c, raster)).first;
    return found->second;
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(char32_t c, int raster) {
    Glyph glyph;
    if (c < 0x20) return glyph;
    TTF_Font* font = FontAt(raster);
    const char32_t drawn = Drawable(c);
    // Rendered in white, so that a colour multiplied in at drawing time comes out unchanged.
    SurfacePtr rendered(TTF_RenderGlyph32_Blended(font, drawn, SDL_Color{255, 255, 255, 255}));
    if (!rendered) {
        Log::Warningf("Cannot draw the character U+{:04X}: {}", static_cast<unsigned>(c), TTF_GetError());
        return glyph;
    }
    // The pages use this same format, so the pixels can be uploaded as they are; it also puts
    // alpha in the top byte, where the scan below reads it.
    SurfacePtr surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return glyph;

    // The bitmap spans the whole line height; keep only the inked box.
    SDL_LockSurface(surface.get());
    // The box starts inside out, so the first inked pixel sets all four edges, and x1 still being
    // -1 means there was none.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                         y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        SDL_UnlockSurface(surface.get());
        return glyph;  // nothing inked: a space
    }
    const int width = x1 - x0 + 1, height = y1 - y0 + 1;
    int page = 0, x = 0, y = 0;
    if (!Place(width + 2 * kPadding, height + 2 * kPadding, page, x, y)) {
        SDL_UnlockSurface(surface.get());
        return glyph;
    }
    // The cell includes the padding on both sides but the glyph's rectangle doesn't: a 20 x 30
    // glyph takes a 22 x 32 cell and is written one pixel in from its corner.
    const SDL_Rect target{x + kPadding, y + kPadding, width, height};
    // Points at the first inked pixel. Passing the full surface's pitch makes the upload step over
    // the trimmed parts of each row.
    const auto* inked = static_cast<const Uint8*>(surface->pixels) + y0 * surface->pitch + x0 * 4;
    SDL_UpdateTexture(pages_[static_cast<std::size_t>(page)].get(), &target, inked, surface->pitch);
    SDL_UnlockSurface(surface.get());

    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, drawn, &minX, &maxX, &minY, &maxY, &advance);
    glyph.page = page;
    glyph.u = static_cast<float>(target.x);
    glyph.v = static_cast<float>(target.y);
    glyph.width = static_cast<float>(width);
    glyph.height = static_cast<float>(height);
    // SDL_ttf shifts the bitmap right by a negative left bearing; undo that to place it.
    glyph.left = static_cast<float>(std::min(0, minX) + x0);
    glyph.top = static_cast<float>(y0);
    return glyph;
}

// Fills the last page in shelves, left to right, each as high as its tallest cell. A cell 22 wide
// at shelfX_ 500 would end at 522, past 512, so it starts a new shelf below. Earlier pages are not
// searched again. The output arguments are set only when it returns true.
bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    if (width > kPageSize || height > kPageSize) return false;
    if (!pages_.empty() && shelfX_ + width > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + height > PageHeight(PageCount() - 1)) {
        // A first cell higher than the half-height page gets a full one at once, since it would
        // not fit otherwise.
        const int pageHeight = pages_.empty() && height <= kFirstPageHeight ? kFirstPageHeight : kPageSize;
        SDL_Texture* texture = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, kPageSize, pageHeight);
        if (!texture) {
            Log::Errorf("Cannot make a glyph texture: {}", SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // Static textures start undefined: clear to transparent so the padding stays empty. A
        // band at a time: a whole page of zeros would be as large as the page itself.
        constexpr int kBand = 64;
        const std::vector<Uint32> clear(static_cast<std::size_t>(kPageSize) * kBand, 0);
        for (int band = 0; band < pageHeight; band += kBand) {
            const SDL_Rect rows{0, band, kPageSize, std::min(kBand, pageHeight - band)};
            SDL_UpdateTexture(texture, &rows, clear.data(), kPageSize * 4);
        }
        pages_.emplace_back(texture);
        pageHeights_.push_back(pageHeight);
        // Packing restarts at the new page's top left corner; whatever was free on the page before
        // stays unused.
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = PageCount() - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

}  // namespace rg::platform
