// Text labels: the <sprite=N> markup, line layout and wrapping, and what a label draws.
#include "UiTestSupport.h"

#include "platform/Log.h"
#include "platform/render/TextMetrics.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::UiScene;
using Kind = RichTextRun::Kind;

// Builders for the expected runs in the table below. Each fills the field its kind does not use:
// text and line breaks carry -1 as the icon number, icons carry an empty string.
RichTextRun T(std::string s) { return {Kind::Text, std::move(s), -1}; }
RichTextRun Icon(int n) { return {Kind::Icon, {}, n}; }
RichTextRun Break() { return {Kind::LineBreak, {}, -1}; }

TEST(UiRichText, SpriteTagsBecomeIconRunsAndAnythingElseStaysText) {
    struct Case {
        const char* markup;
        std::vector<RichTextRun> runs;
    } cases[] = {
        {"+5<sprite=0>", {T("+5"), Icon(0)}},
        {"0<sprite=1>", {T("0"), Icon(1)}},
        {"<sprite=2>", {Icon(2)}},
        {"<sprite=2><sprite=2>x", {Icon(2), Icon(2), T("x")}},
        {"金币 <sprite=1> 个", {T("金币 "), Icon(1), T(" 个")}},
        {"a<sprite=12>b", {T("a"), Icon(12), T("b")}},
        {"two\nlines", {T("two"), Break(), T("lines")}},
        {"", {}},
        // Malformed tags are plain text.
        {"<sprite=>", {T("<sprite=>")}},
        {"<sprite=x>", {T("<sprite=x>")}},
        {"<sprite=1", {T("<sprite=1")}},
        {"<Sprite=1>", {T("<Sprite=1>")}},
        {"<sprite= 1>", {T("<sprite= 1>")}},
        {"<<sprite=0>", {T("<"), Icon(0)}},
    };
    for (const Case& c : cases) {
        // The whole vector is compared, so the way text is split counts too: a malformed tag must
        // come back as one text run, not cut at its bracket. In the last case the first bracket
        // opens no tag and stays text, while the tag right after it still becomes icon 0. Empty
        // markup gives no runs at all, not one empty run.
        EXPECT_EQ(ParseRichText(c.markup), c.runs) << "markup: " << c.markup;
    }
}

TEST(UiRichText, IconsAreTheCoinAndTheEgg) {
    // Asserted rather than expected, because the next line reads through the result.
    ASSERT_TRUE(IconSprite(0));
    EXPECT_EQ(IconSprite(0)->name, "Coin");
    EXPECT_EQ(IconSprite(1)->name, "Coin");
    EXPECT_EQ(IconSprite(2)->name, "Egg");
    EXPECT_FALSE(IconSprite(3));
}

// Flattens each laid-out line to one string so that wrapping can be compared at a glance. Icons
// show as a fixed word, and x positions and widths are dropped, so those need checks of their own.
// A line without items gives an empty string.
std::vector<std::string> LineTexts(const std::vector<TextLayoutLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string s;
        for (const auto& item : line.items) s += item.kind == Kind::Icon ? "[icon]" : item.text;
        out.push_back(s);
    }
    return out;
}

TEST(UiRichText, LayoutWrapsAtSpacesAndBetweenChineseCharactersAndPlacesIcons) {
    TextMetrics metrics;  // Latin 0.55 em, CJK 1 em
    // At this size a Latin character is 55 wide and a Chinese one 100, which keeps the sums below
    // whole.
    const float size = 100;
    using Lines = std::vector<std::string>;

    // A width of 0 means no wrapping: the text is 13 x 55 = 715 wide and still stays on one line.
    EXPECT_EQ(LineTexts(LayoutRichText(ParseRichText("one two three"), size, 0, metrics)), (Lines{"one two three"}));
    // "one two" is 7 x 55 = 385 wide; "three" would need 385 + 55 + 275.
    EXPECT_EQ(LineTexts(LayoutRichText(ParseRichText("one two three"), size, 500, metrics)),
              (Lines{"one two", "three"}));
    // There is no space to break at. Four characters take 400 of the 450, a fifth would need 500,
    // so the line breaks after the fourth.
    EXPECT_EQ(LineTexts(LayoutRichText(ParseRichText("选择开始能力"), size, 450, metrics)),
              (Lines{"选择开始", "能力"}));
    EXPECT_EQ(LineTexts(LayoutRichText(ParseRichText("a\n\nb"), size, 0, metrics)), (Lines{"a", "", "b"}));

    // Three items side by side: "+5" takes 2 x 55 = 110, the icon another 110, and "!" 55, which
    // makes 275 in all.
    auto lines = LayoutRichText(ParseRichText("+5<sprite=0>!"), size, 0, metrics);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].items.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0].items[1].x, 110);  // after "+5"
    EXPECT_FLOAT_EQ(lines[0].items[1].width, size * kIconAdvance);
    EXPECT_FLOAT_EQ(lines[0].items[2].x, 110 + 110);
    EXPECT_FLOAT_EQ(lines[0].width, 110 + 110 + 55);
}

TEST(UiRichText, LayoutIntoAReusedBufferMatchesAFreshOne) {
    // A label laid out every frame into the same lines: nothing of a longer earlier text stays.
    TextMetrics metrics;
    std::vector<TextLayoutLine> reused;
    // The order matters: longer texts come before "x" and the empty string, so leftover lines or
    // items would show, and the last text makes the buffer grow again. Each text runs unwrapped
    // and then wrapped at 450.
    for (const char* text : {"one two three", "a\n\nb<sprite=2>", "选择开始能力 go", "x", "", "one two three"}) {
        for (float width : {0.0f, 450.0f}) {
            SCOPED_TRACE(::testing::Message() << text << " in " << width);
            const auto runs = ParseRichText(text);
            LayoutRichText(runs, 100, width, metrics, reused);
            const auto fresh = LayoutRichText(runs, 100, width, metrics);
            // The sizes are asserted so that the indexing below stays in range for both results.
            ASSERT_EQ(reused.size(), fresh.size());
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                ASSERT_EQ(reused[i].items.size(), fresh[i].items.size());
                EXPECT_FLOAT_EQ(reused[i].width, fresh[i].width);
                for (std::size_t k = 0; k < fresh[i].items.size(); ++k) {
                    EXPECT_EQ(reused[i].items[k].text, fresh[i].items[k].text);
                    EXPECT_EQ(reused[i].items[k].icon, fresh[i].items[k].icon);
                    EXPECT_FLOAT_EQ(reused[i].items[k].x, fresh[i].items[k].x);
                }
            }
        }
    }
}

TEST(UiText, DrawsAlignedRunsAndInlineIconsThatFadeWithTheLabel) {
    UiScene ui;
    GameObject& go = ui.scene.CreateObject("Coins", &ui.canvasObject.transform());
    // 600 wide and centred on the 1080-wide screen, so the label spans x 240 to 840.
    RectTransform::Of(go).sizeDelta = {600, 100};
    Text& label = go.AddComponent<Text>();
    label.text = "25<sprite=1>";
    label.fontSize = 100;
    label.alignment = TextAlign::Right;
    label.color = {1, 1, 1, 0.5f};

    DrawList list;
    TextMetrics metrics;
    ui.canvas.DrawLayer(list, metrics);
    ASSERT_EQ(list.Texts().size(), 1u);
    const TextRun& run = list.Texts()[0];
    EXPECT_EQ(run.text, "25");
    // Right-aligned in x 240..840: the line is 110 + 110 wide, so it starts at 620.
    EXPECT_NEAR(run.position.x, 620, 1e-3f);
    EXPECT_NEAR(run.position.y, Screen::Center().y, 1e-3f);
    EXPECT_FLOAT_EQ(run.color.a, 0.5f);
    ASSERT_FALSE(list.Vertices().empty()) << "the coin is drawn as shapes";
    // The coin has to stay between the end of "25", at 620 + 110 = 730, and the label's right edge
    // at 840. Alpha is held to at most the label's 0.5, so fainter shapes also pass.
    for (const Vertex& v : list.Vertices()) {
        EXPECT_GE(v.position.x, 730 - 1e-3f);
        EXPECT_LE(v.position.x, 840 + 1e-3f);
        EXPECT_LE(v.color.a, 0.5f + 1e-6f);
    }

    // A turned label turns its runs the same way (counter-clockwise for positive angles).
    go.transform().SetLocalEulerAngles({0, 0, 90});
    list.Clear();
    ui.canvas.DrawLayer(list, metrics);
    ASSERT_EQ(list.Texts().size(), 1u);
    EXPECT_NEAR(list.Texts()[0].rotationDegrees, 90, 1e-3f);
    // The run began 80 right of the centre; turned, it begins 80 above it.
    EXPECT_NEAR(list.Texts()[0].position.x, Screen::Center().x, 1e-3f);
    // Screen y runs down, so a point above the centre has the smaller y.
    EXPECT_NEAR(list.Texts()[0].position.y, Screen::Center().y - 80, 1e-3f);
}

TEST(UiText, AnIconNumberWithoutAnIconIsReportedOnceAndLeftBlank) {
    UiScene ui;
    GameObject& go = ui.scene.CreateObject("Label", &ui.canvasObject.transform());
    Text& label = go.AddComponent<Text>();
    label.text = "x<sprite=7>";
    ScopedLogCapture log;
    DrawList list;
    TextMetrics metrics;
    // The same label is drawn twice but may log only one line; a report per draw would repeat
    // every frame.
    ui.canvas.DrawLayer(list, metrics);
    ui.canvas.DrawLayer(list, metrics);
    EXPECT_EQ(log->Lines().size(), 1u);
    EXPECT_TRUE(log->Contains("<sprite=7> names no icon"));
    EXPECT_TRUE(log->Contains("'Label'"));
}

}  // namespace
}  // namespace rg::platform
