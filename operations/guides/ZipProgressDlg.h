// CZipProgressDlg: "Zip Progress", the dialog in which a zip job runs: the
// zip guide's last step and the Keenpack update's run. The caller sets the
// job in g_ZipObject (target, kind, source), runs the dialog with DoModalEx
// and gets 1071 back whatever the run did; ResultCode holds the run's code
// (0, 1 cancelled, or the failure's, whose text the dialog has shown).
#pragma once

#include "operations/ProgressBaseDlg.h"
#include "operations/guides/PictureControl.h"
#include "operations/guides/ZipGuideRes.h"

class CZipProgressDlg : public CProgressBaseDlg
{
    DECLARE_DYNAMIC(CZipProgressDlg)
public:
    explicit CZipProgressDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    LRESULT RunOperation(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

    // The caption for the job in g_ZipObject.
    static CString Caption();

    CPictureControl m_picture;

protected:
    void OnStepCancel();
    void OnClose();
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()
};
