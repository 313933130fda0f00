// CFavoritesScanDlg: the "Vaz Evedudavi" prompt shown when that list is
// empty: OK 1 asks for the scan of the computer for zip files, "Skip" 2
// defers it.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/FavoritesScanDlgRes.h"

class CFavoritesScanDlg : public CAppDialog
{
public:
    explicit CFavoritesScanDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    bool DescribePrompt(PromptRequest& request) const override;
};
