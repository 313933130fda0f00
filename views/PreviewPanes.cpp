/*
 * Makes the preview views and drives them through base-class pointers, so callers need not know
 * the concrete classes. CreateView turns a kind into a child window, SetViews and SetKind pass on
 * to the preview frame, and the markup functions work on the statistics view.
 */
#include "views/PreviewPanes.h"

#include "framework/FrameworkMessages.h"
#include "views/DIBview.h"
#include "views/NULLview.h"
#include "views/PrevFrame.h"
#include "views/Preview.h"

namespace PreviewPanes
{
const CRuntimeClass* FrameClass()
{
    return RUNTIME_CLASS(CPrevFrame);
}

CView* CreateView(int kind, CFrameWnd* parent, unsigned id)
{
    CView* view = nullptr;
    switch (kind) {
    case statistics:
        view = new CNULLview;
        break;
    case text:
        view = new CPreview;
        break;
    case picture:
        view = new CDIBview;
        break;
    default:
        return nullptr;
    }
    CRect none(0, 0, 0, 0);
    // A view that fails to create deletes itself.
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, none, parent, id, nullptr))
        return nullptr;
    return view;
}

void SetViews(CFrameWnd* frame, CView* const views[3])
{
    // The cast gives null for a null pointer or another class of frame, and the call then does
    // nothing.
    if (auto* preview = dynamic_cast<CPrevFrame*>(frame))
        preview->SetViews(views);
}

void SetKind(CFrameWnd* frame, int kind)
{
    if (auto* preview = dynamic_cast<CPrevFrame*>(frame))
        preview->SetKind(kind);
}

void ShowMarkup(CView* view, const std::string& markup, unsigned picture)
{
    // Other views are left untouched, so a caller may pass one of a different kind.
    auto* pane = dynamic_cast<CNULLview*>(view);
    if (pane == nullptr)
        return;
    if (picture != 0)
        pane->SetPicture(picture);
    pane->SetText(markup);
    // The text is handed over even without a window; just the repaint needs one.
    if (pane->m_hWnd != nullptr)
        pane->Invalidate();
}

std::string ShownMarkup(const CView* view)
{
    auto* pane = dynamic_cast<const CNULLview*>(view);
    return pane != nullptr ? pane->GetText() : std::string();
}
}
