/*
 * Picks the text for an empty Finder list by whether the document has filter text, a missing
 * document counting as none, and paints the list's background itself.
 */
#include "views/FindView.h"

#include "engine/catalogue/ListDoc.h"
#include "views/ListViewRules.h"

IMPLEMENT_DYNCREATE(CFindView, CListView)

namespace
{
constexpr UINT kFinderTile = 494;
}

BEGIN_MESSAGE_MAP(CFindView, CListView)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CFindView::CFindView() = default;

CFindView::~CFindView() = default;

const char* CFindView::GetEmptyText()
{
    CListDoc* list = GetListDoc();
    return FindViewEmptyText(list == nullptr || list->IsFilterTextEmpty());
}

void CFindView::OnLButtonDown(UINT flags, CPoint point)
{
    // SetFocus sends its messages at once, so focus handling is done before the press is passed
    // on.
    if (::GetFocus() != m_hWnd)
        SetFocus();
    CCommonView::OnLButtonDown(flags, point);
}

BOOL CFindView::OnEraseBkgnd(CDC* dc)
{
    EraseWithTiles(dc, kFinderTile, 32, 23);
    return TRUE;
}
