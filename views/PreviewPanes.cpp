#include "views/PreviewPanes.h"

#include "framework/FrameworkMessages.h"
#include "views/PrevFrame.h"
#include "views/PreviewTextView.h"

namespace PreviewPanes
{
const CRuntimeClass* FrameClass()
{
    return RUNTIME_CLASS(CPrevFrame);
}

CView* CreateView(int, CFrameWnd* parent, unsigned id)
{
    auto* view = new CPreviewTextView;
    CRect none(0, 0, 0, 0);
    // A view that fails to create deletes itself.
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, none, parent, id, nullptr))
        return nullptr;
    return view;
}

void SetViews(CFrameWnd* frame, CView* const views[3])
{
    if (auto* preview = dynamic_cast<CPrevFrame*>(frame))
        preview->SetViews(views);
}

void SetKind(CFrameWnd* frame, int kind)
{
    if (auto* preview = dynamic_cast<CPrevFrame*>(frame))
        preview->SetKind(kind);
}

void ShowMarkup(CView* view, const std::string& markup)
{
    if (auto* text = dynamic_cast<CPreviewTextView*>(view))
        text->SetMarkup(markup);
}

std::string ShownMarkup(const CView* view)
{
    auto* text = dynamic_cast<const CPreviewTextView*>(view);
    return text != nullptr ? text->Markup() : std::string();
}
}
