// CKeenpackUpdateDlg: "Keenpack Update / Refresh" (template 522), the browse
// step in which the user picks the archive to bring up to date. Next makes
// the archive current, classifies its members against their sources and
// runs the Keenpack guide over it; the archive is released afterwards.
#pragma once

#include "operations/guides/BrowseDlg.h"
#include "operations/guides/KeenpackRes.h"

class CKeenpackUpdateDlg : public CBrowseDlg
{
    DECLARE_DYNAMIC(CKeenpackUpdateDlg)
public:
    explicit CKeenpackUpdateDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void RunNextStep() override;

protected:
    void FocusList();
};

// Runs the update step over owner, the chain's first step; its end code.
INT_PTR RunKeenpackUpdateDialog(CWnd* owner);
