// index.html of the balance report: one page, no scripts, no network; every chart is SVG drawn
// here, so the file opens anywhere and can be mailed as it is.

#include "core/BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace rg::balance {

namespace {

// Each must stay in six-digit form, because the charts append two hex digits for opacity. A chart
// with a seventh policy starts again at the first colour.
constexpr std::array kPolicyColours{"#2f6fb3", "#e08a1e", "#3a9a5b", "#a8459b", "#7a7a7a", "#c23b3b"};
constexpr const char* kInk = "#222";
constexpr const char* kGrid = "#ddd";

// Works one character at a time, so the ampersands it adds are not escaped again: "a<b" becomes
// "a&lt;b". The single quote is left alone, so the result fits in text and in double-quoted
// attributes, not in single-quoted ones.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Collects elements as text in the order they are drawn; a later one covers an earlier one, which
// the charts rely on to lay full bars over pale ones. Done wraps what has been collected so far.
class Svg {
public:
    Svg(int width, int height) : width_(width), height_(height) {}

    // A negative width or height is invalid in SVG, so both stop at 0. The title becomes the
    // tooltip a browser shows on hovering, which is how the page gives exact numbers without
    // scripts.
    void Rect(double x, double y, double w, double h, const std::string& fill, const std::string& title = "") {
        body_ += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}">)", x, y,
                             std::max(w, 0.0), std::max(h, 0.0), fill);
        if (!title.empty()) body_ += "<title>" + Escape(title) + "</title>";
        body_ += "</rect>";
    }
    void Line(double x1, double y1, double x2, double y2, const std::string& stroke, double width = 1) {
        body_ += fmt::format(R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="{}"/>)",
                             x1, y1, x2, y2, stroke, width);
    }
    void Dot(double x, double y, double r, const std::string& fill, const std::string& title = "") {
        body_ += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}" fill="{}" stroke="#fff">)", x, y, r, fill);
        if (!title.empty()) body_ += "<title>" + Escape(title) + "</title>";
        body_ += "</circle>";
    }
    // The y is the text's baseline, not its top, hence the small offsets callers add to centre a
    // label on a line or in a cell. Text is escaped here, so callers pass it raw; escaping it
    // first would show the entities on the page.
    void Text(double x, double y, const std::string& text, const char* anchor = "middle", int size = 12,
              const std::string& fill = kInk) {
        body_ += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" text-anchor="{}" font-size="{}" fill="{}">{}</text>)", x, y,
                             anchor, size, fill, Escape(text));
    }
    std::string Done() const {
        // The view box equals the pixel size, so one drawing unit is one pixel and the widths
        // given by the charts hold as they are.
        return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}" )"
                           R"(font-family="sans-serif">{}</svg>)",
                           width_, height_, width_, height_, body_);
    }

private:
    int width_, height_;
    std::string body_;
};

// The frame every per-level chart shares: levels along x, one slot per policy in each.
struct LevelFrame {
    std::vector<int> levels;
    std::vector<std::string> policies;
    // Left margin and plot end at 60 + 860 = 920, inside the 940 wide drawings that use this
    // frame; widening the plot means widening those too.
    double left = 60, top = 24, plotWidth = 860, plotHeight = 220;

    // The floor of 1 here and in SlotWidth keeps an empty summary from dividing by zero.
    double GroupWidth() const { return plotWidth / std::max<std::size_t>(levels.size(), 1); }
    double SlotWidth() const { return GroupWidth() * 0.8 / std::max<std::size_t>(policies.size(), 1); }
    // A group keeps a tenth of its width free on each side and shares the other 80 % among the
    // policies. With 5 levels and 2 policies a group is 172 wide and a slot 68.8, so level index
    // 1, policy index 1 starts at 60 + 172 * 1.1 + 68.8 = 318.
    double SlotX(std::size_t level, std::size_t policy) const {
        return left + GroupWidth() * (static_cast<double>(level) + 0.1) + SlotWidth() * static_cast<double>(policy);
    }
    // SVG counts y downward, so the share is turned over: 25 of 100 gives 24 + 220 * 0.75 = 189,
    // while 0 gives the base line at 244. Values outside the range are held at the edges. The
    // maximum must be above 0.
    double Y(double value, double max) const { return top + plotHeight * (1 - std::clamp(value / max, 0.0, 1.0)); }

    // Grid lines with their labels, and the level numbers under the groups.
    void Axes(Svg& svg, double max, const std::vector<double>& ticks, const std::string& unit) const {
        for (double tick : ticks) {
            // Uses the same Y as the bars, so a tick lines up with a bar of that value; ticks are
            // in the chart's own units and should not exceed its maximum, or they pile up on the
            // top edge.
            const double y = Y(tick, max);
            svg.Line(left, y, left + plotWidth, y, kGrid);
            svg.Text(left - 6, y + 4, fmt::format("{:g}{}", tick, unit), "end", 11);
        }
        svg.Line(left, top + plotHeight, left + plotWidth, top + plotHeight, kInk);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            svg.Text(left + GroupWidth() * (static_cast<double>(i) + 0.5), top + plotHeight + 16,
                     fmt::format("level {}", levels[i]), "middle", 12);
        }
    }
    // The 30 below the plot make room for the level labels, whose baseline lies 16 under the axis;
    // the default frame comes to 274.
    int Height() const { return static_cast<int>(top + plotHeight + 30); }
};

// Gives null for a pair that was not run, and callers must allow for it, since the frame crosses
// each level with each policy even when the summary has gaps. The pointer lasts as long as the
// summary vector is left unchanged.
const LevelSummary* Find(const std::vector<LevelSummary>& summary, int level, const std::string& policy) {
    for (const LevelSummary& s : summary) {
        if (s.level == level && s.policy == policy) return &s;
    }
    return nullptr;
}

// Keeps levels and policies in the order they first appear, without sorting. A policy's index here
// also picks its colour, so the legend and the charts must be given the same frame to agree.
LevelFrame FrameOf(const std::vector<LevelSummary>& summary) {
    LevelFrame frame;
    for (const LevelSummary& s : summary) {
        if (std::find(frame.levels.begin(), frame.levels.end(), s.level) == frame.levels.end()) {
            frame.levels.push_back(s.level);
        }
        if (std::find(frame.policies.begin(), frame.policies.end(), s.policy) == frame.policies.end()) {
            frame.policies.push_back(s.policy);
        }
    }
    return frame;
}

std::string Colour(std::size_t policy) { return kPolicyColours[policy % kPolicyColours.size()]; }

std::string Legend(const std::vector<std::string>& policies, const std::string& extra = "") {
    std::string out = R"(<p class="legend">)";
    for (std::size_t i = 0; i < policies.size(); ++i) {
        out += fmt::format(R"(<span><i style="background:{}"></i>{}</span>)", Colour(i), Escape(policies[i]));
    }
    // The extra part is added as markup without escaping, unlike the policy names.
    return out + extra + "</p>";
}

std::string WinChart(const std::vector<LevelSummary>& summary, const LevelFrame& frame) {
    Svg svg(940, frame.Height());
    frame.Axes(svg, 100, {0, 25, 50, 75, 100}, "%");
    for (std::size_t l = 0; l < frame.levels.size(); ++l) {
        for (std::size_t p = 0; p < frame.policies.size(); ++p) {
            const LevelSummary* s = Find(summary, frame.levels[l], frame.policies[p]);
            if (!s) continue;
            const double x = frame.SlotX(l, p), w = frame.SlotWidth() * 0.9;
            // The rates are fractions, turned into percent to match the axis.
            const double within = 100 * s->WithinThreeRate(), first = 100 * s->FirstTryRate();
            const std::string title = fmt::format("level {} {}: first try {:.0f}%, within 3 tries {:.0f}% ({} runs)",
                                                  s->level, s->policy, first, within, s->runs);
            // The pale bar is the wins within three tries, the full one the first-try wins.
            svg.Rect(x, frame.Y(within, 100), w, frame.Y(0, 100) - frame.Y(within, 100), Colour(p) + "55", title);
            // Drawn second and from the same base line, so it covers the lower part of the pale
            // bar. With 40 % first try and 70 % within three, the pale colour shows from 40 to 70.
            svg.Rect(x, frame.Y(first, 100), w, frame.Y(0, 100) - frame.Y(first, 100), Colour(p), title);
            // The first-try rate, readable without hovering.
            svg.Text(x + w / 2, frame.Y(within, 100) - 3, fmt::format("{:.0f}", first), "middle", 10);
            if (s->broken > 0) svg.Text(x + w / 2, frame.Y(0, 100) - 4, "!", "middle", 12, "#c00");
        }
    }
    return svg.Done();
}

std::string HealthChart(const std::vector<LevelSummary>& summary, const LevelFrame& frame) {
    Svg svg(940, frame.Height());
    frame.Axes(svg, 100, {0, 25, 50, 75, 100}, "%");
    for (std::size_t l = 0; l < frame.levels.size(); ++l) {
        for (std::size_t p = 0; p < frame.policies.size(); ++p) {
            const LevelSummary* s = Find(summary, frame.levels[l], frame.policies[p]);
            // A group in which each run broke gets no box or dot, so it does not look like a
            // result; LengthChart skips it by the same test.
            if (!s || s->runs == s->broken) continue;
            // 0.45 is half of the 0.9 slot width the bars of the other charts take, so the dot
            // stands where their middle would be.
            const double x = frame.SlotX(l, p) + frame.SlotWidth() * 0.45;
            const std::string title =
                fmt::format("level {} {}: lowest health median {:.0f}%, middle half {:.0f}-{:.0f}%", s->level,
                            s->policy, s->lowestMedian, s->lowestLow, s->lowestHigh);
            const double w = frame.SlotWidth() * 0.6;
            // The higher value has the smaller y, so the box starts at lowestHigh and grows down
            // to lowestLow. It is at least 2 pixels tall, or a group whose runs all ended alike
            // would show no box.
            svg.Rect(x - w / 2, frame.Y(s->lowestHigh, 100), w,
                     std::max(frame.Y(s->lowestLow, 100) - frame.Y(s->lowestHigh, 100), 2.0), Colour(p) + "55", title);
            svg.Dot(x, frame.Y(s->lowestMedian, 100), 4, Colour(p), title);
        }
    }
    return svg.Done();
}

std::string LengthChart(const std::vector<LevelSummary>& summary, const LevelFrame& frame) {
    double longest = 60;
    for (const LevelSummary& s : summary) longest = std::max(longest, s.lengthMedian);
    // Rounds up to whole minutes: a longest median of 130 s gives an axis to 180. Starting from 60
    // keeps the axis above zero when the summary is empty or the levels are very short.
    const double max = std::ceil(longest / 60) * 60;
    std::vector<double> ticks;
    // Ticks come each minute up to a 300 s axis and every two minutes past that, to keep labels
    // apart. An axis of 420 gets 0, 120, 240 and 360, so its top edge can be without a tick.
    for (double t = 0; t <= max; t += max > 300 ? 120 : 60) ticks.push_back(t);
    Svg svg(940, frame.Height());
    frame.Axes(svg, max, ticks, " s");
    for (std::size_t l = 0; l < frame.levels.size(); ++l) {
        for (std::size_t p = 0; p < frame.policies.size(); ++p) {
            const LevelSummary* s = Find(summary, frame.levels[l], frame.policies[p]);
            if (!s || s->runs == s->broken) continue;
            const double x = frame.SlotX(l, p), w = frame.SlotWidth() * 0.9;
            // The share is a fraction of the median length: 200 s at 0.6 fills the bar to 120 s
            // and leaves the upper 80 s pale.
            const double fighting = s->lengthMedian * s->fightShare;
            const std::string title = fmt::format("level {} {}: {:.0f} s, {:.0f}% of it fighting", s->level,
                                                  s->policy, s->lengthMedian, 100 * s->fightShare);
            svg.Rect(x, frame.Y(s->lengthMedian, max), w, frame.Y(0, max) - frame.Y(s->lengthMedian, max),
                     Colour(p) + "55", title);
            svg.Rect(x, frame.Y(fighting, max), w, frame.Y(0, max) - frame.Y(fighting, max), Colour(p), title);
        }
    }
    return svg.Done();
}

// Per policy, abilities down and levels across; each cell the reel picks a run, darker for more.
std::string AbilityCharts(const std::vector<LevelSummary>& summary, const LevelFrame& frame) {
    // The names are gathered over all policies and sorted by the set, so each policy's table has
    // the same rows in the same order and can be compared line by line.
    std::set<std::string> names;
    // One maximum serves all the tables, so a shade means the same count in each. It starts at 0.1
    // rather than 0, which keeps the division below valid when nothing was picked.
    double most = 0.1;
    for (const LevelSummary& s : summary) {
        for (const auto& [name, count] : s.abilitiesPerRun) {
            names.insert(name);
            most = std::max(most, count);
        }
    }
    std::string out;
    const double cellW = 64, cellH = 24, left = 130, top = 24;
    for (std::size_t p = 0; p < frame.policies.size(); ++p) {
        Svg svg(static_cast<int>(left + cellW * static_cast<double>(frame.levels.size()) + 10),
                static_cast<int>(top + cellH * static_cast<double>(names.size()) + 8));
        svg.Text(4, 16, frame.policies[p], "start", 13, Colour(p));
        for (std::size_t l = 0; l < frame.levels.size(); ++l) {
            svg.Text(left + cellW * (static_cast<double>(l) + 0.5), 16, fmt::format("{}", frame.levels[l]), "middle", 11);
        }
        std::size_t row = 0;
        for (const std::string& name : names) {
            const double y = top + cellH * static_cast<double>(row++);
            svg.Text(left - 6, y + 16, name, "end", 11);
            for (std::size_t l = 0; l < frame.levels.size(); ++l) {
                const LevelSummary* s = Find(summary, frame.levels[l], frame.policies[p]);
                // A missing summary and an ability that was not picked both count as 0.
                double count = 0;
                if (s) {
                    const auto found = s->abilitiesPerRun.find(name);
                    if (found != s->abilitiesPerRun.end()) count = found->second;
                }
                // Turns the count into an opacity from 0 to 255: half the maximum gives 127.5,
                // rounded to 128, written as "80". The two-digit format matters, because an
                // opacity of 5 must be written "05" for the colour to stay valid.
                const int alpha = static_cast<int>(std::lround(255 * std::min(count / most, 1.0)));
                const double x = left + cellW * static_cast<double>(l);
                // The light base keeps an empty cell visible, as the coloured one above it is then
                // fully transparent. The tooltip goes on the upper one, which is the one the
                // pointer meets.
                svg.Rect(x + 1, y + 1, cellW - 2, cellH - 2, "#f4f4f4");
                svg.Rect(x + 1, y + 1, cellW - 2, cellH - 2, fmt::format("{}{:02x}", Colour(p), alpha),
                         fmt::format("level {} {}: {} {:.1f} a run", frame.levels[l], frame.policies[p], name, count));
                if (count > 0) {
                    svg.Text(x + cellW / 2, y + 16, fmt::format("{:.1f}", count), "middle", 11,
                             count / most > 0.55 ? "#fff" : kInk);
                }
            }
        }
        out += svg.Done();
    }
    return out;
}

// One row per campaign seed, one cell per level: green won at the first try, amber in two or
// three, red lost there, grey never reached.
std::string CampaignChart(const std::vector<BalanceRow>& rows, int lastLevel) {
    // Sorted by seed, then level, so the rows come out in a steady order. It points into the given
    // rows, which must stay unchanged meanwhile; if a seed has two rows for a level, the later one
    // counts.
    std::map<std::uint64_t, std::map<int, const BalanceRow*>> bySeed;
    for (const BalanceRow& row : rows) {
        if (row.kind == kCampaignRun) bySeed[row.seed][row.level] = &row;
    }
    if (bySeed.empty()) return "<p>No campaign was run.</p>";
    const double cellW = 64, cellH = 24, left = 70, top = 24;
    Svg svg(static_cast<int>(left + cellW * lastLevel + 120), static_cast<int>(top + cellH * bySeed.size() + 8));
    for (int level = 1; level <= lastLevel; ++level) {
        // Levels count from 1, so level 1 is centred half a cell right of the margin.
        svg.Text(left + cellW * (level - 0.5), 16, fmt::format("level {}", level), "middle", 11);
    }
    int finished = 0;
    std::size_t r = 0;
    for (const auto& [seed, levels] : bySeed) {
        const double y = top + cellH * static_cast<double>(r++);
        svg.Text(left - 6, y + 16, fmt::format("seed {}", seed), "end", 11);
        int reached = 0;
        for (int level = 1; level <= lastLevel; ++level) {
            const auto found = levels.find(level);
            const BalanceRow* row = found == levels.end() ? nullptr : found->second;
            std::string fill = "#e6e6e6", label, title = fmt::format("seed {} level {}: not reached", seed, level);
            if (row) {
                const bool won = row->outcome == "won";
                // An outcome other than won or lost gets dark grey and its own word as the label,
                // so a broken run is not taken for a loss.
                fill = won ? (row->tries == 1 ? "#4caf50" : "#f0b429") : row->outcome == "lost" ? "#d64541" : "#555";
                label = won ? fmt::format("{}", row->tries) : row->outcome == "lost" ? "lost" : row->outcome;
                title = fmt::format("seed {} level {}: {} after {} tries, lowest health {}/{}", seed, level,
                                    row->outcome, row->tries, row->lowestHealth, row->maxHealth);
                // Levels are walked upward, so this ends as the highest level won.
                if (won) reached = level;
            }
            const double x = left + cellW * (level - 1);
            svg.Rect(x + 1, y + 1, cellW - 2, cellH - 2, fill, title);
            if (!label.empty()) svg.Text(x + cellW / 2, y + 16, label, "middle", 11, "#fff");
        }
        if (reached == lastLevel) ++finished;
        // A campaign that won up to level 3 reads "stopped at 4", and one that won nothing reads
        // "stopped at 1".
        svg.Text(left + cellW * lastLevel + 8, y + 16,
                 reached == lastLevel ? "finished" : fmt::format("stopped at {}", reached + 1), "start", 11);
    }
    return fmt::format("<p><b>{} of {}</b> campaigns won every level. Numbers are the tries a level took.</p>",
                       finished, bySeed.size()) +
           svg.Done();
}

std::string SummaryTable(const std::vector<LevelSummary>& summary) {
    std::string out =
        "<table><tr><th>level</th><th>policy</th><th>start coins</th><th>runs</th><th>first-try wins</th>"
        "<th>wins in 3 tries</th><th>lowest health, median (middle half)</th><th>length</th><th>fighting</th>"
        "<th>most taken (reel picks a run)</th><th>gifts a run</th><th>stalled / crashed</th>"
        "<th>game s per wall s</th></tr>";
    for (const LevelSummary& s : summary) {
        double gifts = 0;
        // Adds up the gifts of all kinds, since the table has one column for them.
        for (const auto& [name, count] : s.giftsPerRun) gifts += count;
        // The cells must keep the order of the header above. The page's style also left-aligns
        // columns 2 and 10, the policy and the abilities, by position, so moving a column means
        // changing that rule too.
        out += fmt::format(
            "<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{:.0f}%</td><td>{:.0f}%</td>"
            "<td>{:.0f}% ({:.0f}-{:.0f}%)</td><td>{:.0f} s</td><td>{:.0f}%</td><td>{}</td><td>{:.1f}</td>"
            "<td{}>{}</td><td>{:.0f}</td></tr>",
            s.level, Escape(s.policy), s.startCoins ? std::to_string(*s.startCoins) : "", s.runs,
            100 * s.FirstTryRate(), 100 * s.WithinThreeRate(), s.lowestMedian, s.lowestLow, s.lowestHigh,
            s.lengthMedian, 100 * s.fightShare, Escape(MostTaken(s.abilitiesPerRun, 3)), gifts,
            s.broken ? R"( class="bad")" : "", s.broken, s.speedMedian);
    }
    return out + "</table>";
}

std::string BrokenRuns(const std::vector<BalanceRow>& rows) {
    std::string out;
    for (const BalanceRow& row : rows) {
        if (row.outcome != "stalled" && row.outcome != "crashed") continue;
        // The log is free text and may hold angle brackets or ampersands, so it is escaped before
        // it goes into the page.
        out += fmt::format("<li>{} level {} seed {} {}: {} - <code>{}</code></li>", row.kind, row.level, row.seed,
                           Escape(row.policy), row.outcome, Escape(row.log));
    }
    // With no such run the heading is left out as well.
    return out.empty() ? "" : "<h2>Runs that stalled or crashed</h2><ul>" + out + "</ul>";
}

}  // namespace

std::string HtmlReport(const std::vector<BalanceRow>& rows, const std::vector<LevelSummary>& summary,
                       const ReportFacts& facts) {
    // Built once and handed to each legend and chart, which keeps the policy colours the same down
    // the page.
    const LevelFrame frame = FrameOf(summary);
    int lastLevel = facts.campaignLevels;
    // The campaign chart is as wide as the planned levels, or wider if a campaign row goes beyond
    // them, so no campaign result falls off its edge.
    for (const BalanceRow& row : rows) {
        if (row.kind == kCampaignRun) lastLevel = std::max(lastLevel, row.level);
    }
    std::vector<double> speeds;
    for (const BalanceRow& row : rows) {
        // Rows without wall time are kept out of the median speed.
        if (row.wallSeconds > 0) speeds.push_back(row.Speed());
    }
    std::string page = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Railguard balance report</title>
<style>
body{font-family:sans-serif;color:#222;max-width:980px;margin:24px auto;padding:0 12px}
h1{margin-bottom:4px} h2{margin-top:32px;border-bottom:1px solid #ccc} .facts{color:#555}
.question{color:#444;margin:4px 0 8px} table{border-collapse:collapse;font-size:13px}
td,th{border:1px solid #ccc;padding:3px 6px;text-align:right} th{background:#f2f2f2}
td:nth-child(2),td:nth-child(10){text-align:left} .bad{color:#c00;font-weight:bold}
.legend span{margin-right:16px} .legend i{display:inline-block;width:12px;height:12px;margin-right:4px;vertical-align:middle}
svg{display:block;margin:6px 0}
</style></head><body>
)";
    page += "<h1>Railguard balance report</h1>";
    // Runs and rows are given apart, because the two counts come from different places: the run
    // count from the facts, the row count from the data itself.
    page += fmt::format(R"(<p class="facts">railguard {} &middot; data hash <code>{}</code> &middot; {} &middot; )"
                        R"({} runs ({} rows) with {} jobs in {:.0f} s &middot; median speed {:.0f} game s per wall s{}</p>)",
                        Escape(facts.version), Escape(facts.dataHash), Escape(facts.settings), facts.runs, rows.size(),
                        facts.jobs,
                        facts.wallSeconds, Quantile(speeds, 0.5),
                        facts.interrupted ? R"( &middot; <span class="bad">interrupted: only the runs that finished</span>)"
                                          : "");
    // An empty summary drops these charts and the table, while the campaign section and the broken
    // runs still appear, as they are made from the rows.
    if (!summary.empty()) {
        page += "<h2>How often is each level won?</h2>";
        page += R"(<p class="question">Full bar: won at the first try (its percentage on top). Pale bar: won within three tries. A red ! marks runs that stalled or crashed.</p>)";
        page += Legend(frame.policies) + WinChart(summary, frame);
        page += "<h2>How close does the train come to breaking?</h2>";
        page += R"(<p class="question">Lowest health during the try that counted, in percent of the train's health: dot the median, box the middle half of the runs. 0 means it broke (and was revived or lost).</p>)";
        page += Legend(frame.policies) + HealthChart(summary, frame);
        page += "<h2>How long is each level, and how much of it is fighting?</h2>";
        page += R"(<p class="question">Median game seconds of the try that counted; the full part is the time with at least one enemy or boss standing, the pale part riding, stations and screens.</p>)";
        page += Legend(frame.policies) + LengthChart(summary, frame);
        page += "<h2>Which abilities are taken?</h2>";
        page += R"(<p class="question">Reel picks a run, by level; darker is more.</p>)";
        page += AbilityCharts(summary, frame);
    }
    page += "<h2>Does a campaign get through levels 1 to " + std::to_string(lastLevel) + "?</h2>";
    page += CampaignChart(rows, lastLevel);
    if (!summary.empty()) {
        page += "<h2>The numbers</h2>";
        page += R"(<p class="question">Start coins: what a campaign has on reaching the level (every enemy before it paid, nothing spent). The same table is printed in Markdown; every run is a row of results.csv.</p>)";
        page += SummaryTable(summary);
    }
    page += BrokenRuns(rows);
    page += "</body></html>\n";
    return page;
}

}  // namespace rg::balance
