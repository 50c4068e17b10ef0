/*
 * Records drawing as shared vertex and index arrays, text runs and nested pictures, with commands
 * that keep the draw order and the clip of each run. Shapes end in AddTriangles or AddVertices,
 * which extend the last command when they can; the clip and alpha stacks apply at the moment
 * something is added. FirstVisible and VisibleClips later read the commands from last to first to
 * find what opaque rectangles hide. The cached opaque rectangles derive from the vertices, so code
 * that changes vertices must reset them.
 */
#include "platform/render/DrawList.h"

#include "platform/render/Curves.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {
namespace {

// The clip in force when none is pushed. It reaches far past the screen, so intersecting it with
// the screen gives the whole screen, as FirstVisible requires.
constexpr Rect kWholeScreen{-100000, -100000, 200000, 200000};

}  // namespace

// Empties the clip and alpha stacks too, so a push left without its pop does not carry into the
// next use of the list.
void DrawList::Clear() {
    opaqueRects_.reset();
    vertices_.clear();
    indices_.clear();
    texts_.clear();
    pictures_.clear();
    commands_.clear();
    clips_.clear();
    alphas_.clear();
}

std::size_t DrawList::TriangleCount() const {
    std::size_t count = indices_.size() / 3;
    // A picture used twice counts twice, and pictures inside it are counted through the same call.
    for (const PictureUse& use : pictures_) count += use.picture->TriangleCount();
    return count;
}

namespace {

// What a backend draws as fully opaque: an alpha that rounds to 255 of 255 (NaN does not).
bool DrawnOpaque(float alpha) { return math::Clamp01(alpha) * 255 >= 254.5f; }

// Triangles i..i+5 as an opaque, axis-aligned rectangle (a FillRect's fan: a b c, a c d),
// moved by `at`; nullopt when they are anything else.
std::optional<Rect> OpaqueRect(const std::vector<Vertex>& v, const std::vector<std::uint32_t>& idx, std::size_t i,
                               Vector2 at = {}) {
    const std::uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
    // Two triangles of one fan share their first vertex, and the second starts its outer edge
    // where the first ended. The caller makes sure that six indices exist from `i`.
    if (idx[i + 3] != a || idx[i + 4] != c) return std::nullopt;
    const std::uint32_t d = idx[i + 5];
    const Vertex* corners[] = {&v[a], &v[b], &v[c], &v[d]};
    float left = corners[0]->position.x, right = left, top = corners[0]->position.y, bottom = top;
    for (const Vertex* corner : corners) {
        if (!DrawnOpaque(corner->color.a)) return std::nullopt;
        left = std::min(left, corner->position.x);
        right = std::max(right, corner->position.x);
        top = std::min(top, corner->position.y);
        bottom = std::max(bottom, corner->position.y);
    }
    for (const Vertex* corner : corners) {
        const Vector2 p = corner->position;
        // The comparison is exact: each corner must sit on a vertical and a horizontal side of the
        // bounding box, which a rotated or skewed quad fails.
        if ((p.x != left && p.x != right) || (p.y != top && p.y != bottom)) return std::nullopt;
    }
    // Opposite corners on opposite sides: a rectangle, not a degenerate sliver.
    const Vector2 pa = v[a].position, pc = v[c].position;
    // Needed because corners (0,0), (10,0), (10,10), (10,0) all pass the test above, yet the two
    // triangles don't fill the box; here b and d share an x.
    if (pa.x == pc.x || pa.y == pc.y || v[b].position.x == v[d].position.x || v[b].position.y == v[d].position.y) {
        return std::nullopt;
    }
    return Rect{left + at.x, top + at.y, right - left, bottom - top};
}

// The rectangle's top and bottom when triangles i..i+5 are an opaque rectangle as wide as the screen.
std::optional<std::pair<float, float>> ScreenWideBand(const std::vector<Vertex>& v, const std::vector<std::uint32_t>& idx,
                                                      std::size_t i) {
    const auto rect = OpaqueRect(v, idx, i);
    if (!rect || rect->x > 0 || rect->Right() < Screen::kWidth) return std::nullopt;
    return std::make_pair(rect->y, rect->Bottom());
}

Rect Shrunk(const Rect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

// The rows (merged, sorted) in which `rects` together span the screen's whole width.
void FullWidthRows(const std::vector<Rect>& rects, std::vector<std::pair<float, float>>& rows) {
    rows.clear();
    std::vector<float> ys;
    // Between two neighbouring edges the set of rectangles present can't change, so one test
    // settles each such strip. Take x 0 to 600 over rows 0 to 100, and x 500 to 1080 over rows 50
    // to 150: only the strip 50 to 100 spans a screen 1080 wide.
    for (const Rect& r : rects) ys.insert(ys.end(), {r.y, r.Bottom()});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<std::pair<float, float>> spans;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        spans.clear();
        for (const Rect& r : rects) {
            if (r.y <= ys[k] && r.Bottom() >= ys[k + 1]) spans.emplace_back(r.x, r.Right());
        }
        std::sort(spans.begin(), spans.end());
        float reach = 0;
        for (const auto& [left, right] : spans) {
            // Spans are sorted by left side, so a start beyond `reach` is a gap that no later span
            // can close.
            if (left > reach) break;
            reach = std::max(reach, right);
        }
        if (reach < Screen::kWidth) continue;
        // Equality is exact because both values come from the same entry of `ys`.
        if (!rows.empty() && rows.back().second == ys[k]) {
            rows.back().second = ys[k + 1];
        } else {
            rows.emplace_back(ys[k], ys[k + 1]);
        }
    }
}

}  // namespace

std::optional<DrawList::Position> DrawList::FirstVisible() const {
    const Rect screen{0, 0, Screen::kWidth, Screen::kHeight};
    // Going back from the last draw, the first band that completes the cover is where the
    // picture starts: every pixel is covered by it or a later band.
    std::vector<std::pair<float, float>> covered;  // merged, sorted
    for (std::size_t c = commands_.size(); c-- > 0;) {
        const Command& command = commands_[c];
        // Only triangles drawn under a clip that holds the whole screen can count, since a smaller
        // clip might cut the band. The minimum of six also keeps the unsigned subtraction below
        // from wrapping.
        if (command.kind != Command::Kind::Triangles || command.count < 6 ||
            !(Rect::Intersect(command.clip, screen) == screen)) {
            continue;
        }
        // Steps back one triangle at a time, because a rectangle may begin at any triangle of the
        // command.
        for (std::size_t i = command.first + command.count - 6;; i -= 3) {
            if (auto band = ScreenWideBand(vertices_, indices_, i)) {
                auto [top, bottom] = *band;
                std::vector<std::pair<float, float>> merged;
                for (const auto& span : covered) {
                    // Bands that merely touch are joined: a new 0 to 960 and an earlier 960 to
                    // 1920 become 0 to 1920, which completes a screen 1920 high.
                    if (span.second < top || span.first > bottom) {
                        merged.push_back(span);
                    } else {
                        top = std::min(top, span.first);
                        bottom = std::max(bottom, span.second);
                    }
                }
                merged.emplace_back(top, bottom);
                std::sort(merged.begin(), merged.end());
                covered = std::move(merged);
                if (covered.front().first <= 0 && covered.front().second >= Screen::kHeight) {
                    return Position{c, static_cast<std::uint32_t>(i)};
                }
            }
            // Tested before the loop subtracts 3, so `i` neither wraps below zero nor enters the
            // previous command's indices.
            if (i < command.first + 3) break;
        }
    }
    return std::nullopt;
}

void DrawList::VisibleClips(float margin, std::vector<Rect>& clips) const {
    // Rectangles this narrow rarely join a full row; leaving them out keeps the row search small.
    constexpr float kMinCoverWidth = Screen::kWidth / 8;
    // Bounds the cost, as FullWidthRows goes through all covers again after each command that adds
    // one. Walking from the last draw gives the places to the frontmost rectangles first.
    constexpr std::size_t kMaxCovers = 64;
    const Rect screen{0, 0, Screen::kWidth, Screen::kHeight};
    clips.resize(commands_.size());
    std::vector<Rect> covers;
    std::vector<std::pair<float, float>> rows;
    for (std::size_t c = commands_.size(); c-- > 0;) {
        const Command& command = commands_[c];
        Rect clip = Rect::Intersect(command.clip, screen);
        // Rows covered at the clip's top or bottom end are cut off; a covered middle stays.
        for (const auto& [top, bottom] : rows) {
            // With rows 0 to 200 covered, a clip from 100 to 600 becomes 200 to 600.
            if (top <= clip.y && bottom > clip.y) clip = Rect::Intersect(clip, {clip.x, bottom, clip.width, clip.height});
        }
        for (const auto& [top, bottom] : rows) {
            // With rows 300 to 700 covered, a clip from 100 to 600 becomes 100 to 300. The maximum
            // leaves a fully covered clip with zero height rather than a negative one.
            if (top < clip.Bottom() && bottom >= clip.Bottom()) clip.height = std::max(0.0f, top - clip.y);
        }
        clips[c] = clip;

        bool added = false;
        auto add = [&](const Rect& rect) {
            // Shrunk by the margin: a backend may place the drawing (or its clip) up to that far off.
            const Rect cover = Rect::Intersect(Rect::Intersect(Shrunk(rect, margin), Shrunk(command.clip, margin)), screen);
            if (cover.width < kMinCoverWidth || cover.height <= 0) return;
            covers.push_back(cover);
            added = true;
        };
        if (command.kind == Command::Kind::Picture) {
            const PictureUse& use = pictures_[command.first];
            if (!DrawnOpaque(use.alpha)) continue;
            // A picture is drawn many times unchanged: its rectangles are found once.
            for (const Rect& rect : use.picture->OpaqueRects(kMinCoverWidth)) {
                if (covers.size() >= kMaxCovers) break;
                // The picture's rectangles are in its own space, so they are moved to where this
                // use draws it.
                add({rect.x + use.at.x, rect.y + use.at.y, rect.width, rect.height});
            }
        } else if (command.kind == Command::Kind::Triangles) {
            const std::size_t end = command.first + command.count;
            for (std::size_t i = command.first; i + 6 <= end && covers.size() < kMaxCovers; i += 3) {
                if (const auto rect = OpaqueRect(vertices_, indices_, i)) add(*rect);
            }
        } else {
            continue;
        }
        // Comes after this command's clip is stored: a command may be cut only by what is drawn
        // later, not by its own rectangles.
        if (added) FullWidthRows(covers, rows);
    }
}

const std::vector<Rect>& DrawList::OpaqueRects(float minWidth) const {
    // The result is kept for one width at a time; asking for another rebuilds it and replaces what
    // an earlier returned reference showed.
    if (!opaqueRects_ || opaqueRectsMinWidth_ != minWidth) {
        opaqueRects_.emplace();
        opaqueRectsMinWidth_ = minWidth;
        for (std::size_t i = 0; i + 6 <= indices_.size(); i += 3) {
            const auto rect = OpaqueRect(vertices_, indices_, i);
            if (rect && rect->width >= minWidth) opaqueRects_->push_back(*rect);
        }
    }
    return *opaqueRects_;
}

void DrawList::AddPicture(std::shared_ptr<const DrawList> picture, Vector2 at) {
    if (!picture || picture->Indices().empty()) return;
    // The command refers to the picture by the index it is about to get, so it must be added
    // before pictures_ grows. AddText relies on the same order.
    commands_.push_back({Command::Kind::Picture, CurrentClip(), static_cast<std::uint32_t>(pictures_.size()), 0});
    pictures_.push_back({std::move(picture), at, alphas_.empty() ? 1.0f : alphas_.back()});
}

void DrawList::Offset(Vector2 by) {
    // The cached rectangles hold the old positions. A nested picture moves through its use record,
    // leaving the shared list itself unchanged.
    opaqueRects_.reset();
    for (Vertex& v : vertices_) v.position = v.position + by;
    for (TextRun& run : texts_) run.position = run.position + by;
    for (PictureUse& use : pictures_) use.at = use.at + by;
}

Rect DrawList::CurrentClip() const { return clips_.empty() ? kWholeScreen : clips_.back(); }

void DrawList::PushClip(const Rect& rect) {
    // Each entry is already cut by those beneath it, so CurrentClip needs only the top one and a
    // nested clip can't widen its parent.
    clips_.push_back(clips_.empty() ? rect : Rect::Intersect(clips_.back(), rect));
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::PushAlpha(float alpha) {
    // Stored as a running product: 0.5 pushed inside 0.5 gives 0.25, so Faded multiplies just
    // once.
    alphas_.push_back((alphas_.empty() ? 1.0f : alphas_.back()) * math::Clamp01(alpha));
}

void DrawList::PopAlpha() {
    if (!alphas_.empty()) alphas_.pop_back();
}

Color DrawList::Faded(Color c) const {
    if (!alphas_.empty()) c.a *= alphas_.back();
    return c;
}

int DrawList::SegmentsFor(float radius, int requested) {
    return requested > 2 ? requested : curves::Segments(radius, 360);
}

// Shapes added in a row under one clip share a command. Text, a picture or another clip in between
// starts a new one, which keeps the draw order. A new command begins at the current end of
// indices_, so it has to be fetched before any index is appended.
DrawList::Command& DrawList::TrianglesCommand() {
    Rect clip = CurrentClip();
    if (commands_.empty() || commands_.back().kind != Command::Kind::Triangles ||
        !(commands_.back().clip == clip)) {
        commands_.push_back({Command::Kind::Triangles, clip,
                             static_cast<std::uint32_t>(indices_.size()), 0});
    }
    return commands_.back();
}

void DrawList::AddTriangles(std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.empty()) return;
    opaqueRects_.reset();
    Command& command = TrianglesCommand();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const Vertex& v : vertices) vertices_.push_back({v.position, Faded(v.color)});
    // Incoming indices count from the caller's first vertex: with 100 vertices stored, 0 1 2
    // become 100 101 102.
    for (std::uint32_t i : indices) indices_.push_back(base + i);
    command.count += static_cast<std::uint32_t>(indices.size());
}

void DrawList::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    const Vertex v[] = {{a, color}, {b, color}, {c, color}};
    const std::uint32_t i[] = {0, 1, 2};
    AddTriangles(v, i);
}

void DrawList::FillQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    const Vertex v[] = {{a, color}, {b, color}, {c, color}, {d, color}};
    // OpaqueRect recognises exactly this index pattern; with another order, filled rectangles
    // would no longer count as covers.
    const std::uint32_t i[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(v, i);
}

void DrawList::FillRect(const Rect& r, Color color) {
    FillQuad({r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}, color);
}

void DrawList::FillGradientRect(const Rect& r, Color top, Color bottom) {
    const Vertex v[] = {{{r.x, r.y}, top},
                        {{r.Right(), r.y}, top},
                        {{r.Right(), r.Bottom()}, bottom},
                        {{r.x, r.Bottom()}, bottom}};
    const std::uint32_t i[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(v, i);
}

void DrawList::FillRoundedRect(const Rect& r, float radius, Color color) {
    radius = std::min({radius, r.width / 2, r.height / 2});
    // Corners this small are drawn square, which also lets an opaque rectangle serve as a cover.
    if (radius <= 0.5f) {
        FillRect(r, color);
        return;
    }
    const curves::RoundedRectOutline outline(r, radius, 1);
    const std::span<Vertex> v = AddFan(outline.Count(), color);
    for (std::size_t k = 0; k < v.size(); ++k) v[k].position = outline(k);
}

// Makes room for `count` vertices with the faded colour and no position yet. The command already
// counts `indexCount` indices, so the caller must append exactly that many next. The span points
// into vertices_ and must be filled before anything else is added, since growth may move the
// storage.
std::pair<std::span<Vertex>, std::uint32_t> DrawList::AddVertices(std::size_t count, Color color,
                                                                  std::size_t indexCount) {
    opaqueRects_.reset();
    TrianglesCommand().count += static_cast<std::uint32_t>(indexCount);
    const std::size_t base = vertices_.size();
    vertices_.resize(base + count, Vertex{{}, Faded(color)});
    return {{vertices_.data() + base, count}, static_cast<std::uint32_t>(base)};
}

std::span<Vertex> DrawList::AddFan(std::size_t corners, Color color) {
    // Too few corners give an empty span, and callers that loop over its size then write nothing.
    if (corners < 3) return {};
    // Five corners make three triangles, so nine indices.
    const auto [v, base] = AddVertices(corners, color, (corners - 2) * 3);
    const auto n = static_cast<std::uint32_t>(corners);
    for (std::uint32_t i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    return v;
}

std::span<Vertex> DrawList::AddBand(std::size_t pairs, bool closed, Color color) {
    if (pairs < 2) return {};
    // A closed band has one more join, from the last pair back to the first: four pairs give four
    // joins and 24 indices, and the modulo below turns pair 4 into pair 0.
    const std::size_t joins = closed ? pairs : pairs - 1;
    const auto [v, base] = AddVertices(pairs * 2, color, joins * 6);
    const auto n = static_cast<std::uint32_t>(pairs);
    for (std::uint32_t i = 0; i < joins; ++i) {
        const std::uint32_t o0 = base + i * 2, i0 = o0 + 1;
        const std::uint32_t o1 = base + (i + 1) % n * 2, i1 = o1 + 1;
        // Even vertices are one edge of the band and odd ones the other, which is the order
        // curves::FillArc writes them in; each join is a quad of two triangles.
        indices_.insert(indices_.end(), {o0, o1, i1, o0, i1, i0});
    }
    return v;
}

void DrawList::FillConvex(std::span<const Vector2> points, Color color) {
    const std::span<Vertex> v = AddFan(points.size(), color);
    for (std::size_t i = 0; i < v.size(); ++i) v[i].position = points[i];
}

void DrawList::FillEllipse(Vector2 center, Vector2 radii, Color color, int segments) {
    if (!(std::abs(radii.x) > 0 && std::abs(radii.y) > 0)) return;  // nothing to fill, or NaN
    // The larger radius sets the count, so the longer axis of a flat ellipse stays smooth as well.
    const int n = SegmentsFor(std::max(std::abs(radii.x), std::abs(radii.y)), segments);
    const std::span<Vertex> v = AddFan(static_cast<std::size_t>(n), color);
    for (std::size_t i = 0; i < v.size(); ++i) v[i].position = curves::EllipsePoint(center, radii, static_cast<int>(i), n);
}

void DrawList::FillCircle(Vector2 center, float radius, Color color, int segments) {
    FillEllipse(center, {radius, radius}, color, segments);
}

void DrawList::FillArc(Vector2 center, float inner, float outer, float start, float sweep,
                       Color color, int segments) {
    // Written as negated comparisons so that NaN is turned away too.
    if (!(std::abs(sweep) >= 1e-3f) || !(outer > 0)) return;
    // A requested count is for a whole turn and is scaled to the sweep: 32 over 90 degrees gives
    // 8.
    const int n = segments > 2 ? std::max(1, static_cast<int>(std::ceil(segments * std::min(std::abs(sweep), 360.0f) / 360.0f)))
                               : curves::Segments(outer, sweep);
    curves::FillArc(*this, center, inner, outer, start, sweep, n, color, [](Vector2 p) { return p; });
}

void DrawList::StrokeLine(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d = (b - a).Normalized();
    // Half the width, at right angles to the line: from (0,0) to (10,0) with width 4 this is
    // (0,2), so the quad spans y from -2 to 2.
    Vector2 n{-d.y * width / 2, d.x * width / 2};
    FillQuad(a + n, b + n, b - n, a - n, color);
}

void DrawList::StrokeCircle(Vector2 center, float radius, float width, Color color, int segments) {
    // Once the width reaches twice the radius, the inner radius is zero or less and the ring is
    // drawn as a full disc.
    FillArc(center, radius - width / 2, radius + width / 2, 0, 360, color, segments);
}

void DrawList::AddText(TextRun run) {
    if (run.text.empty()) return;
    // The alpha is applied now, so the run keeps its fade after PopAlpha.
    run.color = Faded(run.color);
    commands_.push_back({Command::Kind::Text, CurrentClip(),
                         static_cast<std::uint32_t>(texts_.size()), 0});
    texts_.push_back(std::move(run));
}

}  // namespace rg::platform
