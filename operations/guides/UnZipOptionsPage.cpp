/*
 * Binds the page's controls straight to the shared record g_ZipObject with no copy in between, so
 * a transfer from the controls changes the job's settings at once.
 */
#include "operations/guides/UnZipOptionsPage.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/OptionChoices.h"
#include "operations/guides/OptionPagesRes.h"

CUnZipOptionsPage::CUnZipOptionsPage() : COptionPage(IDD_OPTIONS_UNZIP, "UnZip Options", "Options UnZip")
{
}

BOOL CUnZipOptionsPage::OnInitDialog()
{
    // The combo box is filled before the base class call, so that its choices are there when the
    // dialog's first data transfer selects the stored operation.
    FillChoices(*this, IDC_UNZIPOPT_OPERATION, OptionChoices::kUnzipOperation);
    return COptionPage::OnInitDialog();
}

void CUnZipOptionsPage::DoDataExchange(CDataExchange* exchange)
{
    COptionPage::DoDataExchange(exchange);
    CZipObject& settings = g_ZipObject;
    DDX_Check(exchange, IDC_UNZIPOPT_REBUILD_TREE, settings.m_rebuildTree);
    DDX_Check(exchange, IDC_UNZIPOPT_SUBFOLDERS, settings.m_subfoldersUnzip);
    DDX_Check(exchange, IDC_UNZIPOPT_CONVERT_EOL, settings.m_convertLfToCrLf);
    DDX_Check(exchange, IDC_UNZIPOPT_BEEP, settings.m_unzipBeep);
    DDX_Check(exchange, IDC_UNZIPOPT_OPEN_FOLDER, settings.m_openTargetFolder);
    DDX_Choice(exchange, IDC_UNZIPOPT_OPERATION, OptionChoices::kUnzipOperation, settings.m_unzipOperation);
}
