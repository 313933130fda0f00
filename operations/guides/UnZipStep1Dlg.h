// CUnZipStep1Dlg: the UnZip Guide's first step ("UnZip Guide"): the archive
// is picked in the browse list (the name edit is read-only). Next opens it
// as the current document and runs step 2; the archive is let go again
// when step 2 and everything after it have ended. The virus scan's picker
// is the same dialog on its own template.
#pragma once

#include "operations/guides/BrowseDlg.h"

class CUnZipStep1Dlg : public CBrowseDlg
{
    DECLARE_DYNAMIC(CUnZipStep1Dlg)
public:
    // Starts at the settings record's browse start folder, nothing typed.
    explicit CUnZipStep1Dlg(UINT templateId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void RunNextStep() override;
    void OnListFilled() override;

protected:
    // The archive is current: what follows it (step 2 here).
    virtual INT_PTR RunWithArchive();
    void FocusList();
};
