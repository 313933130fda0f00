/*
 * Loads its options late, on the first activation, and stores them on OK if that load took place.
 * m_bLoaded links the two: it stops later activations from overwriting the user's edits and stops
 * OnOK from storing members that were never filled. Most values travel in the shared program
 * options, the tip flag through the registry table.
 */
#include "operations/guides/GeneralPage.h"

#include "app/base/AppServices.h"
#include "app/base/RegistryTable.h"
#include "operations/guides/OptionChoices.h"
#include "operations/guides/OptionPagesRes.h"
#include "operations/guides/OptionSheetHooks.h"

CGeneralPage::CGeneralPage() : COptionPage(IDD_OPTIONS_GENERAL, "General", "Options General")
{
}

BOOL CGeneralPage::OnInitDialog()
{
    // Both combos need their entries before the base call, because its data exchange selects the
    // current choice in them.
    FillChoices(*this, IDC_GENERAL_OPEN_ZIP_IN, OptionChoices::kOpenZipFilesIn);
    FillChoices(*this, IDC_GENERAL_TRAY_OPENS, OptionChoices::kTrayToolOpens);
    return COptionPage::OnInitDialog();
}

void CGeneralPage::DoDataExchange(CDataExchange* exchange)
{
    COptionPage::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_GENERAL_TITLE_PANEL, m_nShowTitlePanel);
    DDX_Check(exchange, IDC_GENERAL_REUSE, m_nReuseWindows);
    DDX_Check(exchange, IDC_GENERAL_CLOSE_TRAY, m_nCloseOnExit);
    DDX_Check(exchange, IDC_GENERAL_TIP, m_nShowTip);
    DDX_Check(exchange, IDC_GENERAL_TRAY, m_nEnableTray);
    DDX_Choice(exchange, IDC_GENERAL_OPEN_ZIP_IN, OptionChoices::kOpenZipFilesIn, m_nOpenZipIn);
    DDX_Choice(exchange, IDC_GENERAL_TRAY_OPENS, OptionChoices::kTrayToolOpens, m_nTrayOpens);
}

BOOL CGeneralPage::OnSetActive()
{
    // On a return visit the members already hold the user's edits, and loading again would discard
    // them.
    if (m_bLoaded)
        return COptionPage::OnSetActive();
    m_bLoaded = true;
    const ProgramOptionValues values = OptionServices::LoadProgramOptions();
    m_nShowTitlePanel = values.showCopyright != 0;
    m_nReuseWindows = values.reuseWindows != 0;
    m_nCloseOnExit = values.trayCloseOnExit != 0;
    m_nEnableTray = values.trayShowOnStart != 0;
    m_nOpenZipIn = values.environment;
    m_nTrayOpens = values.trayEnvironment;
    // Starts as TRUE, so the tip stays on if the read leaves the variable alone.
    BYTE showTip = TRUE;
    AppServices::RegistryTable().ReadBool(optionTipShowOnStart, showTip);
    m_nShowTip = showTip != 0;
    COptionPage::OnSetActive();
    // The exchange at dialog creation ran before the load and showed the zero defaults, so the
    // controls need a second one now.
    UpdateData(FALSE);
    return TRUE;
}

void CGeneralPage::OnOK()
{
    // If the user never opened the page, its members are still zero and storing them would switch
    // the options off.
    if (!m_bLoaded)
        return;
    AppServices::RegistryTable().WriteBool(optionTipShowOnStart, m_nShowTip ? 1 : 0);
    // Read again just before storing, so that fields this page does not show, such as the browser
    // options and download folder, keep their latest values.
    ProgramOptionValues values = OptionServices::LoadProgramOptions();
    values.showCopyright = m_nShowTitlePanel ? 1 : 0;
    values.reuseWindows = m_nReuseWindows ? 1 : 0;
    values.trayCloseOnExit = m_nCloseOnExit ? 1 : 0;
    values.trayShowOnStart = m_nEnableTray ? 1 : 0;
    values.environment = m_nOpenZipIn;
    values.trayEnvironment = m_nTrayOpens;
    OptionServices::StoreProgramOptions(values);
}
