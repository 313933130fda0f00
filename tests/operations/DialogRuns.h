// Runs of a runner's operation inside the program's archive progress dialog,
// for the runner tests.
#pragma once

#include "operations/ArchiveProgressDlg.h"

#include <functional>
#include <string>

// The operation runs as the dialog's (through a modal run of the dialog).
inline void RunInProgressDialog(const std::function<void(CArchiveProgressDlg&)>& operation,
                                int mode = CArchiveProgressDlg::modeExtract)
{
    CWinApp app;
    CArchiveProgressDlg::ArchiveOperation saved =
        CArchiveProgressDlg::SetArchiveOperation([&](CArchiveProgressDlg& d, int) { operation(d); });
    CArchiveProgressDlg dialog;
    dialog.m_nMode = mode;
    dialog.DoModalEx();
    CArchiveProgressDlg::SetArchiveOperation(saved);
}

inline std::string DialogLine(CArchiveProgressDlg& dialog, int id)
{
    CString text;
    dialog.GetDlgItemTextA(id, text);
    return text.GetString();
}
