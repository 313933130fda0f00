/*
 * Builds an explorer-kind browse frame that passes on its activation and reports its closing once,
 * from ReportClosed or at the latest from PostNcDestroy.
 */
#include "views/ZipExplorer.h"

#include "app/base/AppServices.h"

namespace
{
constexpr int kExplorerKind = 1;
using CExplorerBase = CBrowseFrame<CFrameWnd>;
}

IMPLEMENT_DYNCREATE(CZipExplorer, CFrameWnd)

BEGIN_MESSAGE_MAP(CZipExplorer, CExplorerBase)
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CZipExplorer::CZipExplorer() : CBrowseFrame(BrowseKind::explorer) {}

CZipExplorer::~CZipExplorer() = default;

void CZipExplorer::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CFrameWnd::OnActivate(state, other, minimized);
    Activated(state != WA_INACTIVE);
}

void CZipExplorer::ReportClosed()
{
    if (m_bClosedReported)
        return;
    m_bClosedReported = true;
    AppServices::WindowClosed(kExplorerKind, this, TRUE);
}

void CZipExplorer::PostNcDestroy()
{
    // Must precede the base call, because CFrameWnd::PostNcDestroy deletes this object.
    ReportClosed();
    CFrameWnd::PostNcDestroy();
}
