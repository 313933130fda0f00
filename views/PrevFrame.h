// CPrevFrame: the preview frame of the Explorer and Navigator windows, in
// the beside or below splitter's second pane. A stand-in until the preview
// pipeline is written: it holds the three preview views it is handed and
// shows the one of the kind it is told, with no tool bars.
#pragma once

#include "views/ExplorerSubFrame.h"

class CView;

class CPrevFrame : public CExplorerSubFrame
{
    DECLARE_DYNCREATE(CPrevFrame)
public:
    CPrevFrame();
    ~CPrevFrame() override;

    static constexpr int kViewCount = 3;
    // The statistics, text and picture views, by kind.
    void SetViews(CView* const views[kViewCount]);
    // The kind (0 statistics, 1 text, 2 picture) about to be shown.
    void SetKind(int kind) { m_nKind = kind; }
    int Kind() const { return m_nKind; }

protected:
    CView* m_pViews[kViewCount] = {};
    int m_nKind = 0;
};
