#include "views/ZipExplorer.h"

#include "app/base/AppServices.h"
#include "framework/FrameworkMessages.h"
#include "views/ZipView.h"

namespace
{
constexpr int kExplorerKind = 1;
}

IMPLEMENT_DYNCREATE(CZipExplorer, CFrameWnd)

BEGIN_MESSAGE_MAP(CZipExplorer, CFrameWnd)
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CZipExplorer::CZipExplorer() : m_state(g_ExplorerWindowOptions) {}

CZipExplorer::~CZipExplorer() = default;

CZipView* CZipExplorer::GetArchiveView() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    return dynamic_cast<CZipView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
}

void CZipExplorer::ShowLocation(const char* path, int, int)
{
    m_strLocation = path != nullptr ? path : "";
}

void CZipExplorer::SaveViewState(WindowOptionRecord& record) const
{
    record = m_state;
    record.SetPath(m_strLocation.c_str());
}

void CZipExplorer::RestoreViewState(const WindowOptionRecord& record)
{
    m_state = record;
    ShowLocation(record.Path().c_str(), -1, -1);
}

void CZipExplorer::ApplyWindowOptions(const WindowOptionRecord& record)
{
    m_state = record;
}

void CZipExplorer::LeaveArchive()
{
    m_strLocation.clear();
}

BOOL CZipExplorer::OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context)
{
    return CFrameWnd::OnCreateClient(cs, context);
}

void CZipExplorer::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CFrameWnd::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE)
        AppServices::WindowActivated(kExplorerKind, this);
}

void CZipExplorer::OnClose()
{
    ReportClosed();
    CFrameWnd::OnClose();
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
    ReportClosed();
    CFrameWnd::PostNcDestroy();
}
