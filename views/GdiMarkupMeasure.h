// The statistics pane's measuring interface over a device context: the
// fonts of the runs are the pane's font description with each run's height
// and weight, made once per paint and kept until it ends.
#pragma once

#include "views/MarkupLayout.h"

#include <windows.h>

#include <map>
#include <utility>

class GdiMarkupMeasure : public MarkupMeasure
{
public:
    GdiMarkupMeasure(HDC dc, const LOGFONTA& description);
    ~GdiMarkupMeasure() override;
    GdiMarkupMeasure(const GdiMarkupMeasure&) = delete;
    GdiMarkupMeasure& operator=(const GdiMarkupMeasure&) = delete;

    int TextWidth(const MarkupFont& font, std::string_view text) override;
    int LineHeight(const MarkupFont& font) override;
    int IconWidth() override;
    int IconHeight() override;

    // Selects the run's font into the device context (the context's own is
    // put back when the measure ends).
    void Select(const MarkupFont& font);

private:
    HDC m_dc;
    LOGFONTA m_description;
    HGDIOBJ m_oldFont = nullptr;
    std::map<std::pair<int, int>, HFONT> m_fonts;
};
