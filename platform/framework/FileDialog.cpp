/*
 * Fills an OPENFILENAMEA block in the constructor, runs the dialog through CPromptSeam and keeps
 * the path in m_szFileName. That one buffer holds the initial name, takes the system dialog's
 * output and feeds the getters. GetFileExt and GetFileTitle split what GetFileName cuts from the
 * path.
 */
#include "framework/FileDialog.h"

#include "framework/PromptSeam.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_bOpenFileDialog(openFileDialog)
{
    m_pParentWnd = parent;
    if (fileName != nullptr) {
        std::strncpy(m_szFileName, fileName, sizeof m_szFileName - 1);
        m_szFileName[sizeof m_szFileName - 1] = '\0';
    }
    if (filter != nullptr) {
        m_filter = filter;
        std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
        // With the NUL that c_str() adds, this gives the double NUL that ends the list, even if
        // the caller left out the closing "||".
        m_filter.push_back('\0');
    }
    if (defaultExt != nullptr)
        m_strDefaultExt = defaultExt;
    m_ofn.lStructSize = sizeof m_ofn;
    // m_ofn points into this object's own members, so m_filter and m_strDefaultExt must not change
    // after this.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.lpstrDefExt = defaultExt != nullptr ? m_strDefaultExt.GetString() : nullptr;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal()
{
    HWND owner = BeginModalState(m_pParentWnd);
    m_ofn.hwndOwner = owner;
    PromptRequest request;
    request.kind = m_bOpenFileDialog ? "file-open" : "file-save";
    request.owner = owner;
    request.caption = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "Open" : "Save As");
    request.text = m_szFileName;
    PromptAnswer answer = CPromptSeam::Ask(request, [this] {
        BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
        return PromptAnswer{chosen ? IDOK : IDCANCEL, m_szFileName};
    });
    EndModalState();
    if (answer.code != IDOK)
        return IDCANCEL;
    // The answer may not come from the system dialog, so its text is copied back for the getters.
    std::strncpy(m_szFileName, answer.text.c_str(), sizeof m_szFileName - 1);
    m_szFileName[sizeof m_szFileName - 1] = '\0';
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    // ReverseFind gives -1 when nothing is found, so a bare name starts at 0 and comes back whole.
    int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    // The last dot counts: "a.tar.gz" has the title "a.tar" and the extension "gz".
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}
