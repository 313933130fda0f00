// What the Explorer and Navigator windows make for their preview: the
// preview frame class and the three preview views (statistics, text,
// picture).
#pragma once

#include <string>

class CFrameWnd;
class CView;
struct CRuntimeClass;

namespace PreviewPanes
{
enum Kind { statistics = 0, text = 1, picture = 2 };

// The class of the preview frames in the splitters' second panes.
const CRuntimeClass* FrameClass();
// A preview view of the kind, a child of parent with the id; nullptr on failure.
CView* CreateView(int kind, CFrameWnd* parent, unsigned id);
// Hands the preview frame its three views, and tells it the kind shown.
void SetViews(CFrameWnd* frame, CView* const views[3]);
void SetKind(CFrameWnd* frame, int kind);
// The statistics view shows the markup (an empty text clears it) over the
// picture resource (0 keeps the one it has).
void ShowMarkup(CView* view, const std::string& markup, unsigned picture = 0);
// What a view shows now ("" for none).
std::string ShownMarkup(const CView* view);
}
