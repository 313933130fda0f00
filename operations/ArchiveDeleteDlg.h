// CArchiveDeleteDlg: "Confirm Archived File Delete" before members are
// deleted from an archive: the question for one item or for n, "Yes" (IDOK,
// default) and "No" (IDCANCEL, also Escape). The caller gives the number of selected items.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/ArchiveDeleteDlgRes.h"

#include <string>

class CArchiveDeleteDlg : public CAppDialog
{
public:
    explicit CArchiveDeleteDlg(long count, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // The question for count items.
    static std::string Question(long count);

protected:
    bool DescribePrompt(PromptRequest& request) const override;

private:
    long m_nCount;
};
