/*
 * Builds the sheet from its member pages, with the AddPage calls giving the tab order. The sheet
 * keeps pointers to the pages, which stay valid because they are members of the same object.
 */
#include "operations/guides/Options.h"

COptions::COptions(CWnd* parent, int panelSet) : COptionSheetBase(parent)
{
    m_Desktop.m_nPanelSet = panelSet;
    AddPage(&m_General);
    if (panelSet == 1)
        AddPage(&m_ExplorerPanels);
    else if (panelSet == 2)
        AddPage(&m_NavigatorPanels);
    else if (panelSet == 3)
        AddPage(&m_ZipWindows);
    AddPage(&m_Keenpack);
    AddPage(&m_Virus);
    AddPage(&m_ZipOptions);
    AddPage(&m_UnZipOptions);
    AddPage(&m_ZipFolders);
    AddPage(&m_UnZipFolders);
    AddPage(&m_Encryption);
    AddPage(&m_Confirmations);
    AddPage(&m_Desktop);
    AddPage(&m_Browser);
}
