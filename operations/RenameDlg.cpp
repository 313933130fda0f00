/*
 * Renames an item on disk first and in the catalogue afterwards, so a failed move leaves the
 * catalogue as it was. The dialog's OK and a scripted answer both end in Rename, which works from
 * the catalogue, folder node, name offset, index and kind that the caller has set beforehand.
 */
#include "operations/RenameDlg.h"

#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderChangeHint.h"
#include "operations/FileNameRules.h"

#include <cstring>
#include <memory>

namespace
{
constexpr const char* kNameExists = "   Name already exists !   ";
constexpr const char* kBadName =
    "A name cannot be empty, end in a blank or a dot, or contain any of these characters:\n\\ / : * ? \" < > |";

void ShowError(CWnd* dialog, const std::string& text)
{
    CPromptSeam::MessageBox(CWnd::HandleOf(dialog), text.c_str(), "Error", MB_OK | MB_ICONEXCLAMATION);
}
}

CRenameDlg::CRenameDlg(CWnd* parent) : CAppDialog(IDD_RENAME, parent)
{
    g_bSkipActivation = 1;
}

void CRenameDlg::DoDataExchange(CDataExchange* exchange)
{
    CAppDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_RENAME_NAME, m_strNewName);
}

BOOL CRenameDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

bool CRenameDlg::DescribePrompt(PromptRequest& request) const
{
    request.kind = "rename";
    request.caption = "Rename";
    request.text = m_strOldName.GetString();
    return true;
}

bool CRenameDlg::Rename()
{
    if (!IsValidFileName(m_strNewName)) {
        ShowError(this, kBadName);
        return false;
    }
    if (m_pCatalogue == nullptr)
        return false;
    auto oldPath = std::make_unique<char[]>(MAX_PATH);
    auto newPath = std::make_unique<char[]>(MAX_PATH);
    // Both paths are built from the same folder node, so the move changes the name and not the
    // folder. A result of 0 is reported as a path that is too long.
    if (m_pCatalogue->BuildNodePath(m_nFolderNode, oldPath.get(), m_strOldName, -1, FALSE, FALSE) == 0 ||
        m_pCatalogue->BuildNodePath(m_nFolderNode, newPath.get(), m_strNewName, -1, FALSE, FALSE) == 0) {
        ShowError(this, Win32ErrorText(ERROR_FILENAME_EXCED_RANGE));
        return false;
    }
    if (!::MoveFileA(oldPath.get(), newPath.get())) {
        // Read at once, before another call can overwrite it.
        DWORD error = ::GetLastError();
        bool exists = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
        ShowError(this, exists ? std::string(kNameExists) : Win32ErrorText(error));
        return false;
    }
    int offset = m_pCatalogue->StoreNameAt(m_nNameOffset, m_strNewName);
    if (offset >= 0) {
        if (m_nItemKind == 4) {
            m_pCatalogue->m_pFolders[m_nItemIndex].nameOffset = offset;
        } else {
            FileRecord& record = m_pCatalogue->m_pFiles[m_nItemIndex];
            // The record must take the offset that StoreNameAt returned, which need not be the old
            // one.
            record.nameOffset = offset;
            const char* name = m_pCatalogue->NameAt(offset);
            const char* dot = std::strrchr(name, '.');
            // Position just after the last dot: "report.txt" gives 7. Without a dot it is the
            // name's length, so "README" gives 6, its terminating zero.
            record.extOffset = static_cast<uint8_t>(dot != nullptr ? dot - name + 1 : std::strlen(name));
        }
        m_nNameOffset = offset;
    }
    CFolderChangeHint hint(m_nItemIndex, m_nItemKind);
    // A null sender leaves no view out of the update.
    m_pCatalogue->UpdateAllViews(nullptr, 9, &hint);
    return true;
}

void CRenameDlg::OnOK()
{
    // Copies the edit field into m_strNewName, which Rename reads.
    if (!UpdateData(TRUE))
        return;
    if (Rename())
        EndDialog(IDOK);
}

INT_PTR CRenameDlg::TakeScriptedAnswer(const PromptAnswer& answer)
{
    if (answer.code != IDOK)
        return IDCANCEL;
    // No edit field takes part here, so the text is set directly. A failed rename cannot be
    // retried and counts as Cancel.
    m_strNewName = answer.text.c_str();
    return Rename() ? IDOK : IDCANCEL;
}
