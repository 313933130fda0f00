// CWindowPanelsPage: what the windows' panels pages share ("Explorer
// Panels", "Navigator Panels", "Zip Windows"): the "Action Toolbar" and
// "Preview" combos edit a window-option record's action bar style and
// preferred preview placement (the ints at offsets 16 and 25), each item
// standing for the value of its name. The record is loaded when the page
// first becomes active and stored on OK.
#pragma once

#include "operations/guides/OptionChoices.h"
#include "operations/guides/OptionPage.h"

class WindowOptionRecord;

class CWindowPanelsPage : public COptionPage
{
public:
    static constexpr size_t kActionStyleOffset = 16;
    static constexpr size_t kPreviewOffset = 25;

    CWindowPanelsPage(UINT templateId, const char* caption, WindowOptionRecord& record,
                      std::span<const OptionChoice> previewChoices);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnSetActive() override;
    void OnOK() override;

    int m_nToolbarStyle = 0;
    int m_nPreviewPosition = 0;

private:
    WindowOptionRecord& m_record;
    std::span<const OptionChoice> m_previewChoices;
    bool m_bLoaded = false;
};
