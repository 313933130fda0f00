/*
 * Opens a clip by sending the control the resource module's handle and the id in pointer form.
 */
#include "framework/AnimateCtrl.h"

#include "framework/ResourceHandle.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BOOL CAnimateCtrl::Open(UINT id)
{
    return static_cast<BOOL>(SendMessage(ACM_OPENA, reinterpret_cast<WPARAM>(AfxGetResourceHandle()),
                                         reinterpret_cast<LPARAM>(MAKEINTRESOURCEA(id))));
}
