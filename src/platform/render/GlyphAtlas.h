#pragma once
// The game font rasterised on demand into a few large textures, so any amount of text draws
// from the same textures in a handful of geometry calls instead of one texture per string.
// Each glyph is rasterised at a few sizes and the size nearest above the drawn one is scaled
// down, which keeps small and large text sharp.

#include "platform/render/FontLookup.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace rg::platform {

class GlyphAtlas {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    // A page is a 512 x 512 texture (1 MB), made when a glyph needs it; the first is half as
    // high, as the first screens' texts fit in that. The largest raster's glyphs fit either.
    static constexpr int kPageSize = 512;
    static constexpr int kFirstPageHeight = 256;

    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space)
        // The bitmap's rectangle in its page, in pixels.
        float u = 0, v = 0, width = 0, height = 0;
        // The bitmap's top left from the pen (x) and from the top of the line (y), in pixels of
        // its raster.
        float left = 0, top = 0;
    };

    struct Result {
        std::unique_ptr<GlyphAtlas> atlas;
        std::string error;  // names the font file and the problem
    };
    static Result Create(SDL_Renderer& renderer, const FontFile& font);

    GlyphAtlas(PassKey, SDL_Renderer& renderer);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int RasterCount() const { return static_cast<int>(rasters_.size()); }
    // The raster with the smallest line height of at least `pixelHeight`, else the largest.
    int RasterFor(float pixelHeight) const;
    float LineHeight(int raster) const;

    // The glyph drawn for `c` (a replacement for one the font lacks), rasterised on first use.
    const Glyph& Get(char32_t c, int raster);
    // How far `c` moves the pen in a line `lineHeight` pixels high. Taken from the largest
    // raster whatever size draws it, so measured and drawn widths agree at every window size.
    float Advance(char32_t c, float lineHeight) const;

    SDL_Texture* Page(int index) const { return pages_[static_cast<std::size_t>(index)].get(); }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Every page is kPageSize wide.
    int PageHeight(int index) const { return pageHeights_[static_cast<std::size_t>(index)]; }

private:
    struct CloseFont {
        void operator()(_TTF_Font* font) const;
    };
    struct DestroyTexture {
        void operator()(SDL_Texture* texture) const;
    };
    struct Raster {
        int points = 0;
        float lineHeight = 0;
    };

    // The face set to the raster's size. One face serves every raster: an open face holds a
    // few hundred KB of tables, and glyphs are drawn once each, so resizing is rare.
    _TTF_Font* FontAt(int raster) const;
    char32_t Drawable(char32_t c) const;
    Glyph Rasterise(char32_t c, int raster);
    // Finds room for a `width` x `height` cell, opening a page when the current one is full.
    bool Place(int width, int height, int& page, int& x, int& y);

    SDL_Renderer& renderer_;
    bool ttfStarted_ = false;  // SDL_ttf counts its users; this atlas is one while set
    std::unique_ptr<_TTF_Font, CloseFont> font_;
    mutable int sizedFor_ = -1;  // the raster font_ is set to
    std::vector<Raster> rasters_;  // by line height, ascending
    std::vector<std::unique_ptr<SDL_Texture, DestroyTexture>> pages_;
    std::vector<int> pageHeights_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    mutable std::unordered_map<char32_t, float> advances_;  // in pixels of the largest raster
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace rg::platform
