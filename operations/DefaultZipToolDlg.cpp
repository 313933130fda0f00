/*
 * Shows the default-tool notice and turns its check box into a stored option. A real dialog
 * applies the choice when it ends, a scripted answer applies it in its own callback, and both go
 * through ApplyDoNotAsk.
 */
#include "operations/DefaultZipToolDlg.h"

#include "app/base/AppDialog.h"
#include "app/base/AppServices.h"
#include "app/base/PromptRun.h"
#include "app/base/RegistryTable.h"

namespace
{
}

CDefaultZipToolDlg::CDefaultZipToolDlg(CWnd* parent) : CDialog(IDD_DEFAULT_ZIP_TOOL, parent)
{
    g_bSkipActivation = 1;
}

INT_PTR CDefaultZipToolDlg::DoModal()
{
    PromptRequest request;
    request.kind = "default-zip-tool";
    request.caption = "Notice";
    request.text = "Vexlo is not currently your default Zip tool.";
    request.templateId = IDD_DEFAULT_ZIP_TOOL;
    return RunPrompt(request, [this] { return CDialog::DoModal(); },
                     [this](const PromptAnswer& answer) {
                         // No window exists on this path, so End never runs; the flag is taken
                         // from the text and the option applied here.
                         m_nDoNotAsk = answer.text == "1" ? 1 : 0;
                         ApplyDoNotAsk();
                         return static_cast<INT_PTR>(answer.code);
                     });
}

void CDefaultZipToolDlg::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_DEFAULT_TOOL_DO_NOT_ASK, m_nDoNotAsk);
}

BOOL CDefaultZipToolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CDefaultZipToolDlg::ApplyDoNotAsk() const
{
    CRegistryTable& table = AppServices::RegistryTable();
    // The presence of the entry is what counts: a set flag removes it, a clear flag writes it.
    if (m_nDoNotAsk)
        table.DeleteValue(optionCheckDefault);
    else
        table.WriteEntry(optionCheckDefault);
}

void CDefaultZipToolDlg::End(int code)
{
    // Fills m_nDoNotAsk from the check box, so it must come before the option is applied and the
    // dialog ends.
    UpdateData(TRUE);
    ApplyDoNotAsk();
    EndDialog(code);
}
