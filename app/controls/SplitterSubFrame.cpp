/*
 * Creates a child frame that fills its parent's client area, with LoadFrame choosing the window
 * class and CreateSubFrame doing the creation.
 */
#include "app/controls/SplitterSubFrame.h"

#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CSplitterSubFrame, CFrameWnd)

BOOL CSplitterSubFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = resourceId;
    const char* className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // A child's rectangle is in its parent's client coordinates, so the parent's client rectangle
    // covers it exactly.
    CRect rect;
    if (parent != nullptr)
        parent->GetClientRect(&rect);
    // A failed creation has destroyed the window and, through PostNcDestroy, this object.
    if (!CreateSubFrame(className, "", style | WS_CHILD, rect, parent, resourceId, 0, context))
        return FALSE;
    // With a context, the initial update is left to the caller; without one, the descendants get
    // it here.
    if (context == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CSplitterSubFrame::CreateSubFrame(const char* className, const char* title, DWORD style, const RECT& rect,
                                       CWnd* parent, UINT id, DWORD exStyle, CCreateContext* context)
{
    m_strTitle = title != nullptr ? title : "";
    return CreateEx(exStyle, className, title, style, rect, parent, id, context);
}
