// The statistics pane's markup and its layout: a small tag language of the
// program's own, read by a state machine and laid out line by line over a
// measuring interface, so that the layout is plain data that a view paints
// and a test checks without a device. Standard C++ only, so that the
// host-native fuzz build compiles it.
//
// The markup: text, where "/" makes the next character plain text; CR and
// LF are ignored; a tab moves on to the next multiple of 10 pixels. Tags
// (case-sensitive, numbers decimal):
//   <p>  line break              </p> line break and the default style
//   <b>  weight 700              </b> weight 400
//   <f=n> height -(12 + n)       </f> height -12
//   <c=r,g,b> colour             </c> black
//   <aL> <aR> <aC> alignment     </a> left
//   <i=name> the icon of that resource name
//   <r=w,r,g,b> a rule of w per cent of the remaining width, and that
//        colour from now on      </r> draws the rule and breaks the line
//   <g=text> read and discarded
// A tag that does not parse (a letter the list lacks, a missing "=", an
// alignment other than L, R, C, a value that is not the numbers it needs)
// is dropped up to its ">", or to the end of the text.
//
// Layout: a line is a sequence of runs, each a piece of text (or an icon,
// or a rule) in one style; a tag ends the run before it, and its change of
// style applies from the next run on. Each run is placed on its own against
// the width left on the line (right-aligned runs end at the right edge).
// Text wraps: a space that no longer fits is dropped and the run moves on
// to the next tab stop; any other character that does not fit cuts the run
// after its last space, or, without one, moves the run's last character to
// the next line with it. Lines are laid out while their top is above the
// area's bottom.
//
// Work bounds: every step of the reader consumes a character or ends the
// line, and every line consumes a character or ends the text, so a text of
// n characters gives at most n + 1 lines and measures O(n * line length)
// characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The font of a run: the pane's face with this height (negative: character
// height, as a LOGFONT's) and weight.
struct MarkupFont
{
    int height = -12;
    int weight = 400;

    bool operator==(const MarkupFont&) const = default;
};

// What the layout asks of the device. Widths and heights in pixels.
class MarkupMeasure
{
public:
    virtual ~MarkupMeasure() = default;
    virtual int TextWidth(const MarkupFont& font, std::string_view text) = 0;
    // The font's height plus its external leading.
    virtual int LineHeight(const MarkupFont& font) = 0;
    virtual int IconWidth() = 0;
    virtual int IconHeight() = 0;
};

enum MarkupAlign
{
    MA_LEFT = 1,
    MA_RIGHT = 2,
    MA_CENTRE = 4,
};

// One thing to draw, in the area's coordinates.
struct MarkupOp
{
    enum Kind
    {
        Text,   // text drawn transparently with its top left at x, y
        Icon,   // the icon resource named text, top left at x, y
        Rule,   // a filled rectangle x, y, width, height
    };
    Kind kind = Text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    uint32_t colour = 0;   // 0x00BBGGRR, as a COLORREF
    MarkupFont font;
    std::string text;
};

struct MarkupArea
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Lays out the markup in the area, starting in the default style: height
// -12, weight 400, left aligned, black.
std::vector<MarkupOp> LayoutMarkup(std::string_view markup, const MarkupArea& area, MarkupMeasure& measure);
