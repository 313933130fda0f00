/*
 * Asks for a disk of a spanned set and turns the way the dialog is closed into an end code and an
 * erase flag. The buttons and a scripted answer all pass through Settle, which writes
 * g_ZipObject.m_eraseDisk before the code goes back. A caller must therefore read the flag before
 * the next prompt overwrites it.
 */
#include "operations/DiskPromptDlg.h"

#include "engine/job/ZipObject.h"

BEGIN_MESSAGE_MAP(CDiskPromptDlg, CAppDialog)
    ON_BN_CLICKED(IDC_DISK_PROMPT_ERASE, OnErase)
END_MESSAGE_MAP()

CDiskPromptDlg::CDiskPromptDlg(UINT templateId, int disk, CWnd* parent)
    : CAppDialog(templateId, parent), m_nDisk(disk)
{
    g_bSkipActivation = 1;
}

std::string CDiskPromptDlg::InsertText(int disk)
{
    // Disk numbers count from 0, so 2 gives "Insert disk #3".
    return disk != 0 ? "Insert disk #" + std::to_string(disk + 1) : "Insert disk #1 ";
}

BOOL CDiskPromptDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    CenterWindow();
    if (m_nDisk != 0)
        SetDlgItemText(IDC_DISK_PROMPT_TEXT, InsertText(m_nDisk).c_str());
    return TRUE;
}

void CDiskPromptDlg::OnOK()
{
    EndDialog(Settle(IDOK));
}

void CDiskPromptDlg::OnCancel()
{
    EndDialog(Settle(IDCANCEL));
}

int CDiskPromptDlg::Settle(int code)
{
    g_ZipObject.m_eraseDisk = code == IDC_DISK_PROMPT_ERASE;
    // "Erase disk" also comes back as IDOK, so a caller that tests for IDOK carries on and learns
    // of the erase from the flag alone.
    return code == IDOK || code == IDC_DISK_PROMPT_ERASE ? IDOK : IDCANCEL;
}

bool CDiskPromptDlg::DescribePrompt(PromptRequest& request) const
{
    const UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(m_lpszTemplateName));
    request.kind = "disk";
    request.style = MB_OKCANCEL;
    request.disk = m_nDisk;
    request.text = InsertText(m_nDisk);
    switch (id) {
    case IDD_DISK_FULL:
        request.caption = "Disk full";
        request.text = "This disk is full !\n\n" + request.text;
        break;
    case IDD_READ_DISK:
        request.caption = "Multi-disk Zip file";
        request.text = "Reading Zip directory:\n\n" + request.text;
        break;
    case IDD_UPDATE_DISK:
        request.caption = "Multi-disk Zip file";
        request.text = "Update / Refresh multi-disk Zip file.\n\n" + request.text;
        break;
    default:
        request.caption = "Insert disk";
        break;
    }
    return true;
}

INT_PTR CDiskPromptDlg::TakeScriptedAnswer(const PromptAnswer& answer)
{
    return Settle(answer.code);
}
