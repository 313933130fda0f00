/*
 * Supplies do-nothing services and the one pointer through which views reach the installed ones.
 * Installing nullptr brings the defaults back, so ViewServices never dereferences null. The
 * pointer is borrowed: installed services must outlive their use.
 */
#include "views/ViewServices.h"

namespace
{
CViewServices g_defaultServices;
CViewServices* g_pServices = &g_defaultServices;
}

CViewServices::~CViewServices() = default;
IDropTarget* CViewServices::CreateDropTarget(CCommonView*) { return nullptr; }
void CViewServices::SetSourceView(CCommonView*) {}
void CViewServices::SetDragSourceType(int) {}
void CViewServices::SetDropTargetType(int) {}
void CViewServices::ClearDropTarget() {}
void CViewServices::SetDropEffect(DWORD) {}
void CViewServices::StartDrag(CCommonView*, int, int, int) {}
void CViewServices::RunArchiveAction(CCommonView*, int) {}
void CViewServices::ZipSelection(CCommonView*, int) {}
void CViewServices::DeleteSelection(CCommonView*) {}
CWnd* CViewServices::KeyTarget() { return nullptr; }
void CViewServices::ClearKeyTarget() {}
CWnd* CViewServices::KeyTargetFrame() { return nullptr; }

CViewServices* SetViewServices(CViewServices* services)
{
    CViewServices* previous = g_pServices;
    g_pServices = services != nullptr ? services : &g_defaultServices;
    // The defaults are reported as nullptr, so passing the result back to SetViewServices restores
    // the earlier state.
    return previous == &g_defaultServices ? nullptr : previous;
}

CViewServices& ViewServices()
{
    return *g_pServices;
}
