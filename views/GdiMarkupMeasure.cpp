/*
 * Measures text and lines by selecting each run's font into one device context and asking GDI.
 * Fonts are made on first use, keyed by height and weight, and freed by the destructor, so the
 * context must outlive this object.
 */
#include "views/GdiMarkupMeasure.h"

GdiMarkupMeasure::GdiMarkupMeasure(HDC dc, const LOGFONTA& description) : m_dc(dc), m_description(description)
{
}

GdiMarkupMeasure::~GdiMarkupMeasure()
{
    // The context's own font goes back first, because a font still selected into a context must
    // not be deleted.
    if (m_oldFont)
        ::SelectObject(m_dc, m_oldFont);
    for (auto& entry : m_fonts)
        ::DeleteObject(entry.second);
}

void GdiMarkupMeasure::Select(const MarkupFont& font)
{
    // A new key starts as null and a failed creation leaves it null, so the next Select tries
    // again; the stock font stands in meanwhile.
    HFONT& handle = m_fonts[{font.height, font.weight}];
    if (!handle) {
        LOGFONTA description = m_description;
        description.lfHeight = font.height;
        description.lfWeight = font.weight;
        handle = ::CreateFontIndirectA(&description);
    }
    HGDIOBJ old = ::SelectObject(m_dc, handle ? static_cast<HGDIOBJ>(handle) : ::GetStockObject(DEFAULT_GUI_FONT));
    if (!m_oldFont)
        m_oldFont = old;
}

int GdiMarkupMeasure::TextWidth(const MarkupFont& font, std::string_view text)
{
    Select(font);
    SIZE size{};
    if (!::GetTextExtentPoint32A(m_dc, text.data(), static_cast<int>(text.size()), &size))
        return 0;
    return size.cx;
}

int GdiMarkupMeasure::LineHeight(const MarkupFont& font)
{
    Select(font);
    TEXTMETRICA metrics{};
    if (!::GetTextMetricsA(m_dc, &metrics))
        return 0;
    return metrics.tmHeight + metrics.tmExternalLeading;
}

int GdiMarkupMeasure::IconWidth()
{
    return ::GetSystemMetrics(SM_CXICON);
}

int GdiMarkupMeasure::IconHeight()
{
    return ::GetSystemMetrics(SM_CYICON);
}
