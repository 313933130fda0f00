// CFileDialog: the system's open-file or save-file dialog. It runs through
// the prompt seam (kind "file-open" or "file-save", the title as caption,
// the initial file name as text), so a test or the console driver answers
// it with the chosen path; otherwise the system dialog shows.
// The filter is written "Text files (*.txt)|*.txt|All files|*.*||".
#pragma once

#include "framework/Dialog.h"

#include <commdlg.h>

#include <string>

class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                         CWnd* parent = nullptr);

    // IDOK with a path chosen, else IDCANCEL.
    INT_PTR DoModal() override;

    CString GetPathName() const { return CString(m_szFileName); }
    CString GetFileName() const;     // the name with its extension
    CString GetFileExt() const;      // without the dot
    CString GetFileTitle() const;    // the name without its extension

    OPENFILENAMEA m_ofn{};
    BOOL m_bOpenFileDialog;

private:
    char m_szFileName[MAX_PATH * 4] = {};
    std::string m_filter;        // NUL-separated, as the system wants it
    CString m_strDefaultExt;
    CString m_strTitle;
};
