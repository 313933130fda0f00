// COptions: the program's options sheet. Its panels page follows the panel
// set (1 "Explorer Panels", 2 "Navigator Panels", 3 "Zip Windows", none for
// another value), and its "Desktop options" page manages that set's
// shortcuts. The first form of the desktop page (CExplorerExt) is built
// but never added.
#pragma once

#include "operations/guides/BrowserPage.h"
#include "operations/guides/ConfirmationsPage.h"
#include "operations/guides/ControlPanelOptions.h"
#include "operations/guides/EncryptionPage.h"
#include "operations/guides/ExplorerExt.h"
#include "operations/guides/ExplorerExtB.h"
#include "operations/guides/ExplorerOptions.h"
#include "operations/guides/GeneralPage.h"
#include "operations/guides/KeenpackPage.h"
#include "operations/guides/NavOptions.h"
#include "operations/guides/OptionSheetBase.h"
#include "operations/guides/UnZipFoldersPage.h"
#include "operations/guides/UnZipOptionsPage.h"
#include "operations/guides/VirusPage.h"
#include "operations/guides/ZipFoldersPage.h"
#include "operations/guides/ZipOptionsPage.h"

class COptions : public COptionSheetBase
{
public:
    COptions(CWnd* parent, int panelSet);

    CGeneralPage m_General;
    CExplorerOptions m_ExplorerPanels;
    CNavOptions m_NavigatorPanels;
    CControlPanelOptions m_ZipWindows;
    CKeenpackPage m_Keenpack;
    CVirusPage m_Virus;
    CZipOptionsPage m_ZipOptions;
    CUnZipOptionsPage m_UnZipOptions;
    CZipFoldersPage m_ZipFolders;
    CUnZipFoldersPage m_UnZipFolders;
    CEncryptionPage m_Encryption;
    CConfirmationsPage m_Confirmations;
    CExplorerExt m_DesktopUnused;
    CExplorerExtB m_Desktop;
    CBrowserPage m_Browser;
};
