/*
 * Turns label markup into runs, then runs into measured lines. ParseRichText cuts the string into
 * text, icon and break runs; LayoutRichText walks them with a pen position, splits text into break
 * units and opens a new line when the next unit would pass the width. A second pass trims line
 * ends, measures the merged text again and sets the final positions, so the pen of the first pass
 * only decides where lines break. IconSprite is a separate lookup that layout does not call, since
 * an icon's width depends on the font size alone.
 */
#include "platform/ui/RichText.h"

#include "platform/render/TextMetrics.h"
#include "platform/ui/SpriteLibrary.h"

#include <cstdint>

namespace rg::platform {
namespace {

constexpr std::string_view kSpriteTag = "<sprite=";
// Six digits keep the index at 999999 or below, so adding it up cannot overflow an int. With a
// seventh digit the scan stops on a digit instead of '>', and the tag stays text.
constexpr std::size_t kMaxIndexDigits = 6;

// Drops empty pieces and extends a Text run at the back, so two Text runs never sit side by side
// and an icon at the very start has no empty run before it.
void AppendText(std::vector<RichTextRun>& runs, std::string_view text) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().kind == RichTextRun::Kind::Text) {
        runs.back().text.append(text);
    } else {
        runs.push_back({RichTextRun::Kind::Text, std::string(text), -1});
    }
}

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Needs i + length to lie within `s`. The masks strip the UTF-8 marker bits: E4 B8 AD with length
// 3 gives 0x4000 | 0xE00 | 0x2D = 0x4E2D, which IsWide accepts.
std::uint32_t DecodeAt(std::string_view s, std::size_t i, std::size_t length) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    switch (length) {
        case 2: return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
        case 3: return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
        case 4:
            return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) |
                   (byte(3) & 0x3Fu);
        default: return byte(0);
    }
}

// Characters a line may break before and after (CJK ideographs, kana, hangul, full-width forms).
bool IsWide(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Calls `unit` with each piece a line may break between, in order: words with their trailing
// spaces, and wide characters. They are views into `s`.
template <typename Unit> void ForEachBreakUnit(std::string_view s, Unit&& unit) {
    std::size_t start = 0;  // of the piece being gathered
    for (std::size_t i = 0; i < s.size();) {
        std::size_t length = SequenceLength(static_cast<unsigned char>(s[i]));
        // A sequence cut off by the end of the string is taken byte by byte, which keeps DecodeAt
        // inside the view. Such a byte decodes to 0xFF at most, so it never counts as wide.
        if (i + length > s.size()) length = 1;
        if (IsWide(DecodeAt(s, i, length))) {
            // Narrow text gathered so far goes out first, which keeps the units in order and gives
            // the wide character a unit of its own.
            if (i > start) unit(s.substr(start, i - start));
            unit(s.substr(i, length));
            start = i + length;
        } else if (length == 1 && s[i] == ' ') {
            // The space closes the unit it ends, so "a  b" with two spaces gives "a ", " " and
            // "b".
            unit(s.substr(start, i + 1 - start));
            start = i + 1;
        }
        i += length;
    }
    if (start < s.size()) unit(s.substr(start));
}

std::string_view TrimTrailingSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view markup) {
    std::vector<RichTextRun> runs;
    std::size_t textStart = 0, i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        if (c == '\n') {
            AppendText(runs, markup.substr(textStart, i - textStart));
            runs.push_back({RichTextRun::Kind::LineBreak, {}, -1});
            // Steps past the newline. Two in a row give two LineBreak runs with nothing between
            // them, because the empty text is dropped.
            textStart = ++i;
            continue;
        }
        if (c == '<' && markup.substr(i, kSpriteTag.size()) == kSpriteTag) {
            std::size_t digits = i + kSpriteTag.size(), end = digits;
            while (end < markup.size() && end - digits < kMaxIndexDigits && markup[end] >= '0' && markup[end] <= '9') ++end;
            // Needs at least one digit and the closing '>'. Otherwise `textStart` stays where it
            // was, so the '<' and what follows end up in the next text run.
            if (end > digits && end < markup.size() && markup[end] == '>') {
                int index = 0;
                for (std::size_t k = digits; k < end; ++k) index = index * 10 + (markup[k] - '0');
                AppendText(runs, markup.substr(textStart, i - textStart));
                runs.push_back({RichTextRun::Kind::Icon, {}, index});
                i = end + 1;
                textStart = i;
                continue;
            }
        }
        ++i;
    }
    AppendText(runs, markup.substr(textStart));
    return runs;
}

SpriteRef IconSprite(int index) {
    switch (index) {
        case 0:
        case 1: return SpriteLibrary::Find("Coin");
        case 2: return SpriteLibrary::Find("Egg");
        default: return nullptr;
    }
}

std::vector<TextLayoutLine> LayoutRichText(const std::vector<RichTextRun>& runs, float fontSize, float maxWidth,
                                           const TextMetrics& metrics) {
    std::vector<TextLayoutLine> lines;
    LayoutRichText(runs, fontSize, maxWidth, metrics, lines);
    return lines;
}

void LayoutRichText(const std::vector<RichTextRun>& runs, float fontSize, float maxWidth, const TextMetrics& metrics,
                    std::vector<TextLayoutLine>& lines) {
    // Lines and their item lists are reused: a label laid out every frame keeps its room.
    std::size_t used = 0;
    // Hands out the next line, emptied but with its capacity kept. `used` counts the lines of this
    // call, while `lines` may still hold more from an earlier one; the current line is lines[used
    // - 1], not lines.back().
    auto newLine = [&] {
        if (used == lines.size()) lines.emplace_back();
        lines[used].items.clear();
        ++used;
    };
    // Opened before any run is read, so lines[used - 1] exists from the start and an empty label
    // still yields one line.
    newLine();
    const bool wrap = maxWidth > 0;
    float x = 0;
    auto breakLine = [&] {
        newLine();
        x = 0;
    };
    for (const RichTextRun& run : runs) {
        switch (run.kind) {
            case RichTextRun::Kind::LineBreak:
                breakLine();
                break;
            case RichTextRun::Kind::Icon: {
                float w = fontSize * kIconAdvance;
                // The x > 0 test lets an icon wider than the whole line stay on an empty one
                // instead of leaving a blank line above it.
                if (wrap && x > 0 && x + w > maxWidth) breakLine();
                lines[used - 1].items.push_back({RichTextRun::Kind::Icon, {}, run.icon, 0, w});
                x += w;
                break;
            }
            case RichTextRun::Kind::Text:
                ForEachBreakUnit(run.text, [&](std::string_view unit) {
                    std::string_view visible = TrimTrailingSpaces(unit);
                    // The fit is tested without trailing spaces. With maxWidth 100 and x at 60, a
                    // word of 40 plus a space of 5 stays, and x moves on to 105; the next word
                    // then wraps.
                    if (wrap && x > 0 && x + metrics.Width(visible, fontSize) > maxWidth) {
                        breakLine();
                        if (visible.empty()) return;  // spaces at a wrap vanish
                    }
                    auto& items = lines[used - 1].items;
                    // Units join the text item at the end of the line, so a line holds one item
                    // per stretch of text between icons.
                    if (!items.empty() && items.back().kind == RichTextRun::Kind::Text) {
                        items.back().text += unit;
                    } else {
                        items.push_back({RichTextRun::Kind::Text, std::string(unit), -1, 0, 0});
                    }
                    x += metrics.Width(unit, fontSize);
                });
                break;
        }
    }
    // Drops lines left from a longer earlier layout; it must come before the second pass, which
    // visits every line.
    lines.resize(used);
    // Measure the merged pieces once more and place them; trailing spaces do not count.
    for (TextLayoutLine& line : lines) {
        if (!line.items.empty() && line.items.back().kind == RichTextRun::Kind::Text) {
            auto& last = line.items.back();
            // Only the last item is trimmed, so spaces before an icon remain as a gap. The trimmed
            // view is a prefix of the text, which makes its size the new length.
            last.text.resize(TrimTrailingSpaces(last.text).size());
            if (last.text.empty()) line.items.pop_back();
        }
        float at = 0;
        for (TextLayoutItem& item : line.items) {
            // Icons keep the width they got when they were placed.
            if (item.kind == RichTextRun::Kind::Text) item.width = metrics.Width(item.text, fontSize);
            item.x = at;
            at += item.width;
        }
        line.width = at;
    }
}

}  // namespace rg::platform
