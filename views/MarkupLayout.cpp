#include "views/MarkupLayout.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr MarkupFont kDefaultFont{-12, 400};
constexpr int kBold = 700;
constexpr uint32_t kBlack = 0;
// Tabs and dropped wrapping spaces move on to the next multiple of this.
constexpr int kTabStep = 10;
// A rule is a 2-pixel bar at the top of a line at least 4 pixels high.
constexpr int kRuleThickness = 2;
constexpr int kRuleLineHeight = 4;
// Numbers in tags saturate here: far beyond any sensible font step or
// colour, and small enough that sizes computed from them stay in an int.
constexpr long long kNumberLimit = 1000;

uint32_t Rgb(long long red, long long green, long long blue)
{
    return static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(blue & 0xFF) << 16;
}

struct Style
{
    MarkupFont font = kDefaultFont;
    int align = MA_LEFT;
    uint32_t colour = kBlack;
};

// One run as read: what to draw (at most one of rule, icon, text) and how
// the line goes on after it.
struct Run
{
    Style style;
    std::string text;
    std::string icon;
    bool drawRule = false;
    int rulePercent = 0;
    bool tabAfter = false;   // the next run starts at the next tab stop
    bool endsLine = false;
    bool endsText = false;
};

// A value of N decimal integers separated by ",", each with an optional
// sign; false for anything else.
template <size_t N>
bool ParseNumbers(std::string_view value, std::array<long long, N>& numbers)
{
    size_t at = 0;
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) {
            if (at >= value.size() || value[at] != ',')
                return false;
            ++at;
        }
        bool negative = false;
        if (at < value.size() && (value[at] == '-' || value[at] == '+'))
            negative = value[at++] == '-';
        const size_t digits = at;
        long long number = 0;
        while (at < value.size() && value[at] >= '0' && value[at] <= '9')
            number = std::min(number * 10 + (value[at++] - '0'), kNumberLimit);
        if (at == digits)
            return false;
        numbers[i] = negative ? -number : number;
    }
    return at == value.size();
}

// The markup reader: a state machine over the text that hands out one run
// at a time. States inside a run:
//   text      text characters, "/" escapes, CR/LF, tab; "<" goes to tag
//   tag       after "<": "/" goes to end tag; a, b, c, f, g, i, p, r name
//             the tag
//   end tag   after "</": a, b, c, f, p, r name the closing tag
//   close     after "<p", "<b", "<aL" or a closing tag's letter: ">"
//             completes the tag
//   align     after "<a": L, R or C, then close
//   equals    after "<c", "<f", "<g", "<i", "<r": "=" starts the value
//   value     everything up to ">" completes the tag
//   skip      a malformed tag: everything up to ">" is dropped
// A run ends only in the text state (before a "<" when it holds text, at a
// tab, at a completed tag, where it wraps, at the end of the text), so each
// run starts there. A tag cut off by the end of the text is dropped.
class MarkupReader
{
public:
    MarkupReader(std::string_view text, MarkupMeasure& measure) : m_text(text), m_measure(measure) {}

    // The next run against the width left on the line; freshLine when the
    // line has nothing on it yet, so that a character that cannot fit even
    // there is dropped rather than carried on for ever.
    Run ReadRun(int remaining, bool freshLine);

private:
    enum State
    {
        S_TEXT,
        S_TAG,
        S_END_TAG,
        S_CLOSE,
        S_ALIGN,
        S_EQUALS,
        S_VALUE,
        S_SKIP,
    };

    bool Fits(const Run& run, char c, int remaining);
    Run& Wrap(Run& run, size_t at, size_t next, char c, bool freshLine);
    // Applies the tag that has just completed; false when it does not parse.
    bool ApplyTag(Run& run);

    std::string_view m_text;
    MarkupMeasure& m_measure;
    size_t m_pos = 0;
    Style m_style;                   // the current style: the next run's
    bool m_rulePending = false;
    int m_rulePercent = 0;

    // The tag being read.
    char m_letter = 0;
    bool m_closing = false;
    char m_alignLetter = 0;
    std::string m_value;

    // Where in the text each character of the run being read began (its
    // "/" when escaped), so that a wrapped rest is read again from there.
    std::vector<size_t> m_starts;
};

bool MarkupReader::Fits(const Run& run, char c, int remaining)
{
    std::string wider = run.text;
    wider += c;
    return m_measure.TextWidth(run.style.font, wider) <= remaining;
}

Run& MarkupReader::Wrap(Run& run, size_t at, size_t next, char c, bool freshLine)
{
    if (c == ' ') {
        m_pos = next;
        run.tabAfter = true;
        return run;
    }
    run.endsLine = true;
    if (run.text.empty()) {
        // Dropped only where nothing could be wider; elsewhere it starts
        // the next line.
        m_pos = freshLine ? next : at;
        return run;
    }
    const size_t space = run.text.rfind(' ');
    if (space != std::string::npos) {
        const size_t keep = space + 1;
        m_pos = keep < run.text.size() ? m_starts[keep] : at;
        run.text.resize(keep);
    } else if (run.text.size() > 1 || !freshLine) {
        m_pos = m_starts.back();
        run.text.pop_back();
    } else {
        m_pos = at;   // a lone first character stays, or nothing would ever fit
    }
    return run;
}

bool MarkupReader::ApplyTag(Run& run)
{
    if (m_closing) {
        switch (m_letter) {
        case 'a': m_style.align = MA_LEFT; break;
        case 'b': m_style.font.weight = kDefaultFont.weight; break;
        case 'c': m_style.colour = kBlack; break;
        case 'f': m_style.font.height = kDefaultFont.height; break;
        case 'p':
            m_style = Style{};
            run.endsLine = true;
            break;
        case 'r':
            run.drawRule = m_rulePending;
            run.rulePercent = m_rulePercent;
            m_rulePending = false;
            run.endsLine = true;
            break;
        }
        return true;
    }
    switch (m_letter) {
    case 'p':
        run.endsLine = true;
        return true;
    case 'b':
        m_style.font.weight = kBold;
        return true;
    case 'a':
        m_style.align = m_alignLetter == 'L' ? MA_LEFT : m_alignLetter == 'R' ? MA_RIGHT : MA_CENTRE;
        return true;
    case 'g':
        return true;
    case 'i':
        if (m_value.empty())
            return false;
        run.icon = m_value;
        return true;
    case 'f': {
        std::array<long long, 1> n{};
        if (!ParseNumbers(m_value, n))
            return false;
        m_style.font.height = static_cast<int>(-(12 + n[0]));
        return true;
    }
    case 'c': {
        std::array<long long, 3> rgb{};
        if (!ParseNumbers(m_value, rgb))
            return false;
        m_style.colour = Rgb(rgb[0], rgb[1], rgb[2]);
        return true;
    }
    case 'r': {
        std::array<long long, 4> rule{};
        if (!ParseNumbers(m_value, rule))
            return false;
        m_rulePending = true;
        m_rulePercent = static_cast<int>(std::clamp(rule[0], 0LL, 100LL));
        m_style.colour = Rgb(rule[1], rule[2], rule[3]);
        return true;
    }
    }
    return false;
}

Run MarkupReader::ReadRun(int remaining, bool freshLine)
{
    Run run;
    run.style = m_style;
    m_starts.clear();
    State state = S_TEXT;
    while (m_pos < m_text.size()) {
        const size_t at = m_pos;
        const char c = m_text[m_pos++];
        switch (state) {
        case S_TEXT: {
            if (c == '<') {
                if (!run.text.empty()) {
                    m_pos = at;   // the tag ends this run and is read in the next
                    return run;
                }
                state = S_TAG;
                break;
            }
            if (c == '\r' || c == '\n')
                break;
            if (c == '\t') {
                run.tabAfter = true;
                return run;
            }
            char shown = c;
            if (c == '/') {
                if (m_pos >= m_text.size())
                    break;
                shown = m_text[m_pos++];
            }
            if (!Fits(run, shown, remaining))
                return Wrap(run, at, m_pos, shown, freshLine);
            run.text += shown;
            m_starts.push_back(at);
            break;
        }
        case S_TAG:
            m_closing = false;
            m_letter = c;
            switch (c) {
            case '/': state = S_END_TAG; break;
            case 'p': case 'b': state = S_CLOSE; break;
            case 'a': state = S_ALIGN; break;
            case 'c': case 'f': case 'g': case 'i': case 'r':
                m_value.clear();
                state = S_EQUALS;
                break;
            default: state = c == '>' ? S_TEXT : S_SKIP; break;
            }
            break;
        case S_END_TAG:
            m_closing = true;
            m_letter = c;
            switch (c) {
            case 'a': case 'b': case 'c': case 'f': case 'p': case 'r': state = S_CLOSE; break;
            default: state = c == '>' ? S_TEXT : S_SKIP; break;
            }
            break;
        case S_ALIGN:
            m_alignLetter = c;
            state = (c == 'L' || c == 'R' || c == 'C') ? S_CLOSE : c == '>' ? S_TEXT : S_SKIP;
            break;
        case S_EQUALS:
            state = c == '=' ? S_VALUE : c == '>' ? S_TEXT : S_SKIP;
            break;
        case S_CLOSE:
        case S_VALUE:
            if (c == '>') {
                if (ApplyTag(run))
                    return run;
                state = S_TEXT;
            } else if (state == S_VALUE) {
                m_value += c;
            } else {
                state = S_SKIP;
            }
            break;
        case S_SKIP:
            if (c == '>')
                state = S_TEXT;
            break;
        }
    }
    run.endsText = true;
    return run;
}

int AlignOffset(int align, int remaining, int width)
{
    switch (align) {
    case MA_RIGHT: return remaining - width;
    case MA_CENTRE: return (remaining - width) / 2;
    default: return 0;
    }
}

int NextTabStop(int x)
{
    const int below = x >= 0 ? x / kTabStep : -((-x + kTabStep - 1) / kTabStep);
    return (below + 1) * kTabStep;
}

} // namespace

std::vector<MarkupOp> LayoutMarkup(std::string_view markup, const MarkupArea& area, MarkupMeasure& measure)
{
    std::vector<MarkupOp> ops;
    MarkupReader reader(markup, measure);
    MarkupFont lastFont = kDefaultFont;   // the font of the last text run
    bool ended = false;
    for (int y = area.top; !ended && y < area.bottom;) {
        int x = area.left;
        int lineHeight = 0;
        for (;;) {
            const int remaining = area.right - x;
            Run run = reader.ReadRun(remaining, x == area.left);
            MarkupOp op;
            op.colour = run.style.colour;
            op.y = y;
            if (run.drawRule) {
                op.kind = MarkupOp::Rule;
                op.width = std::max(0, static_cast<int>(static_cast<long long>(remaining) * run.rulePercent / 100));
                op.height = kRuleThickness;
                op.x = x + AlignOffset(run.style.align, remaining, op.width);
                ops.push_back(op);
                lineHeight = std::max(lineHeight, kRuleLineHeight);
            } else if (!run.icon.empty()) {
                op.kind = MarkupOp::Icon;
                op.width = measure.IconWidth();
                op.height = measure.IconHeight();
                op.x = x + AlignOffset(run.style.align, remaining, op.width);
                op.text = std::move(run.icon);
                ops.push_back(op);
                x += op.width;
                lineHeight = std::max(lineHeight, op.height);
            } else if (!run.text.empty()) {
                op.kind = MarkupOp::Text;
                op.font = run.style.font;
                op.width = measure.TextWidth(op.font, run.text);
                op.height = measure.LineHeight(op.font);
                op.x = x + AlignOffset(run.style.align, remaining, op.width);
                op.text = std::move(run.text);
                ops.push_back(op);
                x += op.width;
                lineHeight = std::max(lineHeight, op.height);
                lastFont = op.font;
            }
            if (run.tabAfter)
                x = NextTabStop(x);
            if (run.endsText)
                ended = true;
            if (run.endsText || run.endsLine)
                break;
        }
        if (lineHeight == 0)
            lineHeight = measure.LineHeight(lastFont);
        y += std::max(lineHeight, 1);
    }
    return ops;
}
