// CZipExplorer: the Explorer window, a top-level frame of the Explorer
// template (menu 551) over one archive document. The window logic is
// CBrowseFrame's; this class adds what only a top-level window does: its
// activation, and telling the window registry of its end (once, from its
// close or its destruction, whichever comes first), which may end the
// program when nothing else keeps it.
#pragma once

#include "framework/FrameWnd.h"
#include "views/BrowseFrame.h"

class CZipExplorer : public CBrowseFrame<CFrameWnd>
{
    DECLARE_DYNCREATE(CZipExplorer)
public:
    CZipExplorer();
    ~CZipExplorer() override;

protected:
    void PostNcDestroy() override;
    void Closing() override { ReportClosed(); }
    DECLARE_MESSAGE_MAP()
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void ReportClosed();

    bool m_bClosedReported = false;
};
