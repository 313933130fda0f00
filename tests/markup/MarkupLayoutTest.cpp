// The markup's layout over a fixed-width measure: 6 pixels a character at
// the default height (7 in bold), so that every position can be counted.
#include "views/LocationKinds.h"
#include "views/LocationMarkup.h"
#include "views/MarkupLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class FixedMeasure : public MarkupMeasure
{
public:
    static int CharWidth(const MarkupFont& font) { return std::abs(font.height) / 2 + (font.weight >= 700 ? 1 : 0); }
    int TextWidth(const MarkupFont& font, std::string_view text) override
    {
        ++measured;
        return static_cast<int>(text.size()) * CharWidth(font);
    }
    int LineHeight(const MarkupFont& font) override { return std::abs(font.height) + 3; }
    int IconWidth() override { return 32; }
    int IconHeight() override { return 32; }
    int measured = 0;
};

constexpr MarkupArea kArea{20, 0, 200, 300};
constexpr uint32_t kDarkRed = 0x000080;

std::vector<MarkupOp> Layout(std::string_view markup, MarkupArea area = kArea)
{
    FixedMeasure measure;
    return LayoutMarkup(markup, area, measure);
}

std::vector<MarkupOp> TextOps(const std::vector<MarkupOp>& ops)
{
    std::vector<MarkupOp> texts;
    for (const MarkupOp& op : ops)
        if (op.kind == MarkupOp::Text)
            texts.push_back(op);
    return texts;
}

std::string Shown(const std::vector<MarkupOp>& ops)
{
    std::string shown;
    for (const MarkupOp& op : TextOps(ops))
        shown += op.text;
    return shown;
}
}

TEST(MarkupLayout, RightAlignedBoldNameEndsAtTheRightEdge)
{
    const auto ops = TextOps(Layout("<aR><b>Archive.zip</b></a>"));
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].text, "Archive.zip");
    EXPECT_EQ(ops[0].font.weight, 700);
    EXPECT_EQ(ops[0].width, 11 * 7);
    EXPECT_EQ(ops[0].x + ops[0].width, kArea.right);
}

TEST(MarkupLayout, LocationHeaderPlacesIconNameAndRulesAtTheRight)
{
    const auto ops = Layout(BuildLocationHeader(LK_ZIP, "a<b>/.zip"));
    std::vector<MarkupOp> icons, texts, rules;
    for (const MarkupOp& op : ops)
        (op.kind == MarkupOp::Icon ? icons : op.kind == MarkupOp::Text ? texts : rules).push_back(op);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].text, "ICONZIP");
    EXPECT_EQ(icons[0].x, kArea.right - 32);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "a<b>/.zip");   // the escaped name shows as written
    EXPECT_EQ(texts[0].font, (MarkupFont{-17, 700}));
    EXPECT_EQ(texts[0].x + texts[0].width, kArea.right);
    EXPECT_GT(texts[0].y, icons[0].y);
    const struct { int percent; uint32_t colour; } kRules[] = {{90, 0x000080}, {65, 0x0000C0}, {30, 0x0000FF}};
    ASSERT_EQ(rules.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rules[i].width, 180 * kRules[i].percent / 100);
        EXPECT_EQ(rules[i].x + rules[i].width, kArea.right);
        EXPECT_EQ(rules[i].height, 2);
        EXPECT_EQ(rules[i].colour, kRules[i].colour);
        if (i > 0) {
            EXPECT_EQ(rules[i].y, rules[i - 1].y + 4);
        }
    }
}

TEST(MarkupLayout, SlashMakesTheNextCharacterText)
{
    EXPECT_EQ(Shown(Layout("a/<b>c")), "a<b>c");
    EXPECT_EQ(TextOps(Layout("a/<b>c"))[0].font.weight, 400);
    EXPECT_EQ(Shown(Layout("//x/>/")), "/x>");
}

// Lines of 180 pixels hold 30 characters.
TEST(MarkupLayout, Wrapping)
{
    const struct
    {
        const char* markup;
        std::vector<std::string> lines;
    } kCases[] = {
        // A word too long for the line: its last fitting character moves on.
        {"abcdefghijklmnopqrstuvwxyz0123456789", {"abcdefghijklmnopqrstuvwxyz012", "3456789"}},
        // Cut after the last space; the rest starts the next line.
        {"aaaaaaaaa bbbbbbbbb cccccccccccc", {"aaaaaaaaa bbbbbbbbb ", "cccccccccccc"}},
        // A space that does not fit is dropped and the next word goes on.
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bb", {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "bb"}},
        // A run without a space after another run: its last character moves on.
        {"aaaaaaaaaaaaaaaaaaaaaaaaaa<b>bbbb", {"aaaaaaaaaaaaaaaaaaaaaaaaaabb", "bb"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.markup);
        const auto ops = TextOps(Layout(c.markup));
        std::vector<std::string> lines;
        int y = -1;
        for (const MarkupOp& op : ops) {
            if (op.y != y)
                lines.emplace_back();
            y = op.y;
            lines.back() += op.text;
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(MarkupLayout, WrappedLineCarriesTheCutCharacterOn)
{
    // Bold 7-pixel letters after 26 normal ones: 20 + 156 + 3 * 7 = 197
    // fits, the fourth does not, and the third moves on with it.
    const auto ops = TextOps(Layout("aaaaaaaaaaaaaaaaaaaaaaaaaa<b>bbbb"));
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[1].text, "bb");
    EXPECT_EQ(ops[2].text, "bb");
    EXPECT_EQ(ops[2].x, kArea.left);
    EXPECT_EQ(ops[2].font.weight, 700);
}

TEST(MarkupLayout, RuleTakesItsColourIntoTheText)
{
    const auto ops = Layout("<r=50,128,0,0></r>dark red<p>still</c>black<p><r=10,0,0,255></r>blue</p>reset");
    ASSERT_EQ(ops[0].kind, MarkupOp::Rule);
    EXPECT_EQ(ops[0].x, kArea.left);
    EXPECT_EQ(ops[0].width, 90);
    EXPECT_EQ(ops[0].height, 2);
    EXPECT_EQ(ops[0].colour, kDarkRed);
    const auto texts = TextOps(ops);
    const struct { const char* text; uint32_t colour; } kTexts[] = {
        {"dark red", kDarkRed}, {"still", kDarkRed}, {"black", 0}, {"blue", 0xFF0000}, {"reset", 0}};
    ASSERT_EQ(texts.size(), std::size(kTexts));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, kTexts[i].text);
        EXPECT_EQ(texts[i].colour, kTexts[i].colour) << kTexts[i].text;
    }
    EXPECT_GE(texts[0].y, ops[0].y + 3);   // the rule ended its line
}

TEST(MarkupLayout, StylesApplyFromTheNextRun)
{
    const struct
    {
        const char* markup;
        const char* text;   // the op of this text
        MarkupFont font;
        uint32_t colour;
        int x;
    } kCases[] = {
        {"a<f=5>bb</f>c", "bb", {-17, 400}, 0, 26},
        {"a<f=5>bb</f>c", "c", {-12, 400}, 0, 42},
        {"<f=-2>x", "x", {-10, 400}, 0, 20},
        {"a<b>b</b>c", "c", {-12, 400}, 0, 33},
        {"<c=1,2,259>x</c>y", "x", {-12, 400}, 0x030201, 20},
        {"<c=1,2,3>x</c>y", "y", {-12, 400}, 0, 26},
        {"<aC>xxxxxxxxxx", "xxxxxxxxxx", {-12, 400}, 0, 20 + 60},
        {"<aR>x</a>y", "y", {-12, 400}, 0, 26},
        {"a\tb", "b", {-12, 400}, 0, 30},
        {"ab\r\ncd", "abcd", {-12, 400}, 0, 20},
        {"<i=ICONZIP><g=anything at all>z", "z", {-12, 400}, 0, 52},
        {"<b><f=3><c=9,9,9>x</p>y", "y", {-12, 400}, 0, 20},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.markup);
        const auto texts = TextOps(Layout(c.markup));
        const MarkupOp* found = nullptr;
        for (const MarkupOp& op : texts)
            if (op.text == c.text)
                found = &op;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->font, c.font);
        EXPECT_EQ(found->colour, c.colour);
        EXPECT_EQ(found->x, c.x);
    }
}

TEST(MarkupLayout, NothingIsDrawnBelowTheBottom)
{
    std::string markup;
    for (int i = 0; i < 100; ++i)
        markup += "line<p>";
    const MarkupArea area{20, 0, 200, 100};
    const auto ops = Layout(markup, area);
    ASSERT_FALSE(ops.empty());
    EXPECT_LT(ops.size(), 100u);
    for (const MarkupOp& op : ops)
        EXPECT_LT(op.y, area.bottom);
    EXPECT_GE(ops.back().y + 15, area.bottom);   // it went as far as it could
}

TEST(MarkupLayout, EmptyLinesAdvanceByTheLastFontsHeight)
{
    const auto ops = TextOps(Layout("<f=8>big</f><p><p>small"));
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[1].y, 2 * (20 + 3));
}

// Each malformed tag is dropped up to its ">" (or the end) and changes
// nothing; the text around it shows in the default style.
TEST(MarkupLayout, MalformedTagsAreDropped)
{
    const struct
    {
        const char* markup;
        const char* shown;
    } kCases[] = {
        {"a<x>b", "ab"},          // unknown letter
        {"a</i>b", "ab"},         // not a closing tag
        {"a</g x>b", "ab"},
        {"a<>b", "ab"},
        {"a</>b", "ab"},
        {"a<b b>c", "ac"},        // ">" missing after the letter
        {"a</b x>c", "ac"},
        {"a<f5>b", "ab"},         // "=" missing
        {"a<c>b", "ab"},
        {"a<aX>b", "ab"},         // alignment other than L, R, C
        {"a<a>b", "ab"},
        {"a<aRx>b", "ab"},
        {"a<f=x>b", "ab"},        // values that are not their numbers
        {"a<f=>b", "ab"},
        {"a<c=1,2>b", "ab"},
        {"a<c=1,2,3,4>b", "ab"},
        {"a<r=50,1,2>b</r>c", "abc"},
        {"a<i=>b", "ab"},
        {"a<f=5", "a"},           // cut off by the end
        {"a<c=1,2,3", "a"},
        {"a<", "a"},
        {"a</", "a"},
        {"a/", "a"},
        {"<<<<>>>>", ">>>"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.markup);
        const auto ops = Layout(c.markup);
        EXPECT_EQ(Shown(ops), c.shown);
        for (const MarkupOp& op : ops) {
            EXPECT_EQ(op.kind, MarkupOp::Text);
            EXPECT_EQ(op.font, MarkupFont{});
            EXPECT_EQ(op.colour, 0u);
        }
        if (ops.size() == 2) {
            EXPECT_EQ(ops[1].x, ops[0].x + ops[0].width);   // left aligned, on one line
        }
    }
}

// Areas too narrow for anything and fonts too large for the line: each step
// still consumes text, so the layout ends with what fitted.
TEST(MarkupLayout, HopelessAreasEnd)
{
    const struct
    {
        const char* markup;
        MarkupArea area;
    } kCases[] = {
        {"abc def", {20, 0, 20, 1000}},
        {"abc def", {20, 0, 10, 1000}},
        {"<f=1000>abc def<f=-1000>ghi\tjkl", {20, 0, 200, 100000}},
        {"\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tx", {20, 0, 60, 1000}},
        {"                                                  x", {20, 0, 30, 1000}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.markup);
        FixedMeasure measure;
        const auto ops = LayoutMarkup(c.markup, c.area, measure);
        EXPECT_LT(measure.measured, 10000);
        for (const MarkupOp& op : ops) {
            if (op.kind == MarkupOp::Text) {
                EXPECT_LE(op.width, std::max(0, c.area.right - c.area.left)) << op.text;
            }
        }
    }
}

TEST(MarkupLayout, ProgramHintsLayOutWithinTheArea)
{
    for (int code : {LK_ZIP, LK_FOLDER, LK_ZIPLIST}) {
        SCOPED_TRACE(code);
        for (bool statisticsOnly : {false, true}) {
            const LocationMarkup markup = ShowLocationMarkup(code, "Some name", statisticsOnly, "");
            const auto ops = Layout(markup.header + markup.hint);
            EXPECT_GT(TextOps(ops).size(), 5u);
            for (const MarkupOp& op : ops) {
                EXPECT_GE(op.x, kArea.left) << op.text;
                EXPECT_LE(op.x + op.width, kArea.right) << op.text;
            }
        }
    }
}
