/*
 * Backs the frames tests with shared pieces: one command log, a document, two views and rectangle
 * helpers. Both views run the same drawing and command code and are told apart by their run-time
 * class name.
 */
#include "FramesTestSupport.h"

#include "FramesResources.h"

std::vector<std::string>& FramesLog()
{
    static std::vector<std::string> log;
    return log;
}

IMPLEMENT_DYNCREATE(CFramesDoc, CDocument)

IMPLEMENT_DYNCREATE(CPlainView, CView)
IMPLEMENT_DYNCREATE(CDrawView, CPlainView)

BEGIN_MESSAGE_MAP(CPlainView, CView)
    ON_COMMAND(ID_CMD_VIEW, OnViewCommand)
END_MESSAGE_MAP()

void CPlainView::OnDraw(CDC* dc)
{
    CRect area;
    GetClientRect(&area);
    dc->FillSolidRect(&area, RGB(255, 255, 255));
    const char* name = GetRuntimeClass()->m_lpszClassName;
    ::TextOutA(*dc, 8, 8, name, lstrlenA(name));
}

void CPlainView::OnViewCommand()
{
    // The run-time class decides the name, so CDrawView, which inherits this handler, logs
    // "CDrawView:view".
    FramesLog().push_back(std::string(GetRuntimeClass()->m_lpszClassName) + ":view");
}

CRect RectInParent(HWND wnd)
{
    // GetWindowRect gives screen coordinates; mapping two points from the null window converts
    // both corners into the parent's client area.
    CRect rect;
    ::GetWindowRect(wnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(wnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

CRect RectInParent(const CWnd* wnd)
{
    return RectInParent(wnd->m_hWnd);
}

CCreateContext ViewContext(const CRuntimeClass* viewClass)
{
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    return context;
}

void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")";
}
