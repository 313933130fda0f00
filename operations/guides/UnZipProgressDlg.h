// CUnZipProgressDlg: "UnZip Progress": runs the extraction of the selected
// members of the current document into the extract folder. A run that is
// done, finds everything up to date or is cancelled closes the guide
// (1071); an error stays on show in the dialog's status line, in the
// runner's words, until the user closes it.
#pragma once

#include "operations/ProgressBaseDlg.h"
#include "operations/guides/PictureControl.h"

class CUnZipProgressDlg : public CProgressBaseDlg
{
    DECLARE_DYNAMIC(CUnZipProgressDlg)
public:
    explicit CUnZipProgressDlg(UINT templateId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    LRESULT RunOperation(WPARAM wParam, LPARAM lParam) override;

    CPictureControl m_picture;
    // The runner's answer (-1 before the run).
    int m_nResult = -1;

protected:
    void OnCancelButton();
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()
};
