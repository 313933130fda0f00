/*
 * Asks for a folder name and hands it back in m_strFolderName without creating anything. The name
 * arrives by data exchange from the edit field or, in a scripted run, from the answer's text.
 */
#include "operations/CreateFolderDlg.h"

#include "engine/catalogue/ComputerDoc.h"

CCreateFolderDlg::CCreateFolderDlg(CWnd* parent) : CAppDialog(IDD_CREATE_FOLDER, parent)
{
    g_bSkipActivation = 1;
}

void CCreateFolderDlg::DoDataExchange(CDataExchange* exchange)
{
    CAppDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_CREATE_FOLDER_NAME, m_strFolderName);
}

CString CCreateFolderDlg::Caption() const
{
    CString caption = "Create folder in ";
    if (m_pCatalogue != nullptr && m_nParentNode >= 0)
        caption += m_pCatalogue->FolderName(m_nParentNode);
    return caption;
}

BOOL CCreateFolderDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    SetWindowText(Caption());
    CenterWindow();
    GotoDlgCtrl(GetDlgItem(IDC_CREATE_FOLDER_NAME));
    // FALSE tells Windows that the focus is already set; TRUE would move it to the default
    // control.
    return FALSE;
}

bool CCreateFolderDlg::DescribePrompt(PromptRequest& request) const
{
    request.kind = "create-folder";
    request.caption = Caption().GetString();
    return true;
}

INT_PTR CCreateFolderDlg::TakeScriptedAnswer(const PromptAnswer& answer)
{
    // Any answer but OK leaves the name as the caller set it.
    if (answer.code == IDOK)
        m_strFolderName = answer.text.c_str();
    return answer.code;
}
