/*
 * Asks for a yes before archive members are deleted. The text is built in one static function,
 * used both for the dialog's control and for the prompt description, so the two cannot differ.
 */
#include "operations/ArchiveDeleteDlg.h"

#include <cstdio>

CArchiveDeleteDlg::CArchiveDeleteDlg(long count, CWnd* parent) : CAppDialog(IDD_ARCHIVE_DELETE, parent), m_nCount(count)
{
    g_bSkipActivation = 1;
}

std::string CArchiveDeleteDlg::Question(long count)
{
    // Only 1 takes the singular; a count of 3 gives "these 3 items?".
    if (count == 1)
        return "Are you sure you want to permanently delete this item?";
    char text[96];
    // The fixed words take 57 characters and a long at most 20, so the 96 bytes also hold the
    // terminator.
    std::snprintf(text, sizeof text, "Are you sure you want to permanently delete these %ld items?", count);
    return text;
}

BOOL CArchiveDeleteDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    if (CWnd* question = GetDlgItem(IDC_ARCHIVE_DELETE_TEXT)) {
        question->SetWindowText(Question(m_nCount).c_str());
        question->UpdateWindow();
    }
    CenterWindow();
    return TRUE;
}

bool CArchiveDeleteDlg::DescribePrompt(PromptRequest& request) const
{
    request.kind = "archive-delete";
    request.caption = "Confirm Archived File Delete";
    request.text = Question(m_nCount);
    return true;
}
