// CArchiveProgressDlg: the progress dialog of the archive actions ("Extracting",
// "Adding", "Deleting", "Restoring" by mode). Its operation is the zip or
// extraction runner's run for the mode; the runners' Install, called by the
// program's wiring (InstallProgramServices), makes them the archive
// operation (SetArchiveOperation), and without one the dialog
// reports the missing operation as the base does. The creator reads the
// result from ResultCode after the dialog has returned.
#pragma once

#include "operations/ArchiveProgressDlgRes.h"
#include "operations/ProgressBaseDlg.h"

#include <functional>

class CArchiveProgressDlg : public CProgressBaseDlg
{
    DECLARE_DYNAMIC(CArchiveProgressDlg)
public:
    enum Mode
    {
        modeExtract = 0,
        modeAdd = 1,
        modeDelete = 2,
        modeRestore = 3,   // also open, restore a copy, open a copy (the action kind tells)
    };
    // Runs the mode's operation with the dialog as its progress dialog.
    using ArchiveOperation = std::function<void(CArchiveProgressDlg& dialog, int mode)>;
    static ArchiveOperation SetArchiveOperation(ArchiveOperation operation);

    explicit CArchiveProgressDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    LRESULT RunOperation(WPARAM wParam, LPARAM lParam) override;
    virtual LRESULT RunArchiveOperation(WPARAM wParam, LPARAM lParam);

    CWnd* m_pWindowToHide = nullptr;   // hidden as soon as this dialog shows
    int m_nMode = modeExtract;

protected:
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()
};
