// CExplorerExtB "Desktop options": whether ".zip" opens with the program,
// the desktop and Start menu shortcuts of the panel set's window, and the
// start-up's "not the default" question. Changes apply on OK, and only
// when a box was clicked; each value is applied only when it differs from
// the value loaded.
#pragma once

#include "operations/guides/OptionPage.h"

class CExplorerExtB : public COptionPage
{
public:
    // The shortcuts of a panel set's window.
    struct PanelShortcuts
    {
        int desktopBit;
        int startMenuBit;
        const char* description;
        int iconIndex;
        const char* arguments;
    };
    // nullptr for a panel set without shortcuts.
    static const PanelShortcuts* ShortcutsOfPanelSet(int panelSet);

    CExplorerExtB();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

    int m_nPanelSet;   // whose shortcuts the page manages

    int m_nDefaultZipTool = 0;
    int m_nDesktopIcon = 0;
    int m_nStartMenuIcon = 0;
    int m_nPromptIfNotDefault = 0;
    int m_nUseShellExt = 0;
    int m_nLoadedDefaultZipTool = 0;
    int m_nLoadedDesktopIcon = 0;
    int m_nLoadedStartMenuIcon = 0;
    int m_nLoadedPromptIfNotDefault = 0;
    int m_nLoadedUseShellExt = 0;
    BOOL m_bModified = FALSE;

protected:
    void OnClicked() { m_bModified = TRUE; }
    void ApplyShortcut(int bit, int on) const;
    DECLARE_MESSAGE_MAP()
};
