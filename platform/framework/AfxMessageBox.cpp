/*
 * Shows message boxes through the prompt seam. The overload taking a string id loads the text and
 * hands it to the text overload, which picks the owner and the caption.
 */
#include "framework/AfxMessageBox.h"

#include "framework/PromptSeam.h"
#include "framework/String.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

namespace
{
HWND MessageOwner()
{
    if (HWND active = ::GetActiveWindow())
        return active;
    CWnd* main = AfxGetMainWnd();
    // A hidden main window is passed over, so the box then has no owner.
    return main != nullptr && main->IsWindowVisible() ? main->m_hWnd : nullptr;
}
}

int AfxMessageBox(const char* text, UINT type, UINT)
{
    CWinApp* app = AfxGetApp();
    const char* caption = app != nullptr && !app->m_strAppName.IsEmpty() ? app->m_pszAppName : nullptr;
    return CPromptSeam::MessageBox(MessageOwner(), text, caption, type);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(idPrompt);
    return AfxMessageBox(text, type, helpId == UINT(-1) ? idPrompt : helpId);
}
