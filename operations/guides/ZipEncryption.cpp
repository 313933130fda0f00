/*
 * Keeps the job's m_usePassword flag in step with the password prompt and has the two encryption
 * buttons redrawn after a change.
 */
#include "operations/guides/ZipEncryption.h"

#include "engine/job/ZipObject.h"
#include "operations/ZipPasswordDlg.h"
#include "operations/guides/ZipGuideRes.h"

namespace
{
void RepaintButtons(CWnd* owner)
{
    owner->UpdateData(FALSE);
    for (int id : {IDC_ZIP_ENCRYPT_PICTURE, IDC_ZIP_ENCRYPT_TEXT})
        if (HWND button = ::GetDlgItem(owner->m_hWnd, id))
            ::InvalidateRect(button, nullptr, TRUE);
}
}

void AskZipPassword(CWnd* owner)
{
    CZipPasswordDlg prompt(owner);
    prompt.m_pOwnerWnd = owner;
    const INT_PTR code = prompt.DoModalEx();
    // Encryption needs both OK and a non-empty password, so cancelling the prompt leaves it off.
    g_ZipObject.m_usePassword = code == IDOK && !g_ZipObject.m_password.IsEmpty() ? 1 : 0;
    RepaintButtons(owner);
}

void ToggleZipEncryption(CWnd* owner)
{
    if (!g_ZipObject.m_usePassword) {
        AskZipPassword(owner);
        return;
    }
    // Only the flag is cleared; m_password is left as it is.
    g_ZipObject.m_usePassword = 0;
    RepaintButtons(owner);
}
