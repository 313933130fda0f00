// The statistics markup's layout over any text, in an area whose width the
// first byte picks, with a fixed-width measure.
//
// Properties: the layout ends within a bounded number of measurements;
// nothing lies below the area's bottom; every text piece is non-empty and
// lies inside the area's width; every rule lies inside it too.
#include "FuzzCheck.h"

#include "views/MarkupLayout.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
class FixedMeasure : public MarkupMeasure
{
public:
    int TextWidth(const MarkupFont& font, std::string_view text) override
    {
        ++calls;
        return static_cast<int>(text.size()) * (std::abs(font.height) / 2 + (font.weight >= 700 ? 1 : 0));
    }
    int LineHeight(const MarkupFont& font) override
    {
        ++calls;
        return std::abs(font.height) + 3;
    }
    int IconWidth() override { return 32; }
    int IconHeight() override { return 32; }
    long long calls = 0;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int width = data[0];
    const MarkupArea area{20, 0, 20 + width, 400};
    const std::string_view markup(reinterpret_cast<const char*>(data + 1), size - 1);
    FixedMeasure measure;
    const auto ops = LayoutMarkup(markup, area, measure);
    FUZZ_CHECK(measure.calls <= 8 * static_cast<long long>(size + 2));
    for (const MarkupOp& op : ops) {
        FUZZ_CHECK(op.y < area.bottom);
        if (op.kind == MarkupOp::Text) {
            FUZZ_CHECK(!op.text.empty());
            FUZZ_CHECK(op.x >= area.left && op.x + op.width <= area.right);
        }
        if (op.kind == MarkupOp::Rule && op.width > 0)
            FUZZ_CHECK(op.x >= area.left && op.x + op.width <= area.right);
        if (op.kind == MarkupOp::Icon)
            FUZZ_CHECK(!op.text.empty());
    }
    return 0;
}
