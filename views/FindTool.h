// CFindTool: the Finder's tool bar. Its first place holds the criteria
// edit, with the edit's font; the edit's notifications go on to the frame.
#pragma once

#include "app/controls/CorvTool.h"
#include "framework/Font.h"
#include "views/CriteriaEdit.h"

constexpr UINT IDC_CRITERIA_EDIT = 101;   // also the string "Set Search Criteria "

class CFindTool : public CCorvTool
{
    DECLARE_DYNAMIC(CFindTool)
public:
    CFindTool();

    CCriteriaEdit m_wndEdit;
    CFont m_font;

protected:
    DECLARE_MESSAGE_MAP()
    // The edit's parent is the bar, which routes no commands of its own.
    void OnCriteriaUpdate();
};
