#include "views/ZvwTool.h"

#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "operations/DropTarget.h"
#include "views/CommonView.h"

#include "framework/FrameWnd.h"
#include "framework/View.h"

#include <iterator>
#include <new>

IMPLEMENT_DYNAMIC(CZvwTool, CCorvTool)

BEGIN_MESSAGE_MAP(CZvwTool, CCorvTool)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

ZvwDropChoice ZvwToolDropChoice(int button, int sourceType)
{
    ZvwDropChoice choice;
    // Members (and source type 9) are no files to add; only members can
    // be extracted; the tree roots and the "Vaz Evedudavi" entry take no
    // drop here at all.
    const bool members = sourceType == DST_MEMBERS || sourceType == 9;
    if (button == kZvwAddButton && !members)
        choice = {DTT_ZIP, DAC_ZIP_HERE, false};
    else if (button == kZvwExtractButton && sourceType == DST_MEMBERS)
        choice = {DTT_EXTRACT_BUTTON, DAC_UNZIP_HERE, false};
    if (sourceType == DST_TREE_ROOT || sourceType == DST_FAVORITES)
        choice = {DTT_NONE, DAC_NONE, true};
    return choice;
}

CZvwTool::CZvwTool() = default;

CZvwTool::~CZvwTool()
{
    ReleaseDropTarget();
}

BOOL CZvwTool::CreateBar(CWnd* frame)
{
    // Hidden until CCorvTool decides, on the top edge with a line under it.
    constexpr DWORD kStyle = 0x40002800;
    if (!Create(frame, kStyle, AFX_IDW_TOOLBAR))
        return FALSE;
    SetSizes(kZvwButtonSize, kZvwImageSize);
    if (!LoadBitmap(kZvwToolBitmap) || !SetButtons(kZvwToolButtons, static_cast<int>(std::size(kZvwToolButtons))))
        return FALSE;
    if (m_pDropTarget == nullptr) {
        m_pDropTarget = new (std::nothrow) CDropTarget;
        if (m_pDropTarget != nullptr) {
            m_pDropTarget->m_pOwnerSite = this;
            m_pDropTarget->AddRef();
            CoLockObjectExternal(m_pDropTarget, TRUE, FALSE);
        }
    }
    if (m_pDropTarget != nullptr && !m_bDropTargetRegistered)
        m_bDropTargetRegistered = SUCCEEDED(RegisterDragDrop(m_hWnd, m_pDropTarget));
    return TRUE;
}

void CZvwTool::ReleaseDropTarget()
{
    if (m_pDropTarget == nullptr)
        return;
    if (m_bDropTargetRegistered && m_hWnd != nullptr)
        RevokeDragDrop(m_hWnd);
    m_bDropTargetRegistered = false;
    // OLE may keep the target a moment longer; it no longer reaches the bar.
    m_pDropTarget->m_pOwnerSite = nullptr;
    CoLockObjectExternal(m_pDropTarget, FALSE, TRUE);
    m_pDropTarget->Release();
    m_pDropTarget = nullptr;
}

void CZvwTool::OnDestroy()
{
    ReleaseDropTarget();
    CCorvTool::OnDestroy();
}

int CZvwTool::EvaluateDrop(const POINT* screenPoint)
{
    int button = -1;
    if (screenPoint != nullptr && m_hWnd != nullptr) {
        CPoint client(*screenPoint);
        ScreenToClient(&client);
        button = ButtonFromPoint(client);
    }
    const ZvwDropChoice choice = ZvwToolDropChoice(button, g_Dragger.DragSourceType);
    g_Dragger.DropTargetType = choice.targetType;
    g_Dragger.DropActionCode = choice.action;
    g_Dragger.m_nTargetFolder = -1;
    if (choice.clearsTarget)
        g_Dragger.m_nTargetFile = -1;
    CFrameWnd* frame = GetParentFrame();
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    g_Dragger.m_pTargetWnd = view;
    // The drop acts on this window's archive: Add zips into it, Extract
    // takes its members to the default extract folder, never to the paths
    // of whatever the drag passed over before.
    if (choice.targetType == DTT_ZIP || choice.targetType == DTT_EXTRACT_BUTTON) {
        auto* doc = view != nullptr ? dynamic_cast<CZipDoc*>(view->GetDocument()) : nullptr;
        const char* archive = doc != nullptr ? doc->m_szPath : "";
        const bool zip = choice.targetType == DTT_ZIP;
        lstrcpynA(g_Dragger.m_szTargetPath, zip ? archive : g_ZipObject.m_defaultUnzipFolder.GetString(), MAX_PATH);
        lstrcpynA(g_Dragger.m_szTargetFile, zip ? archive : "", MAX_PATH);
    }
    // A drag from outside the program has no source view to ask.
    if (g_Dragger.m_pSourceView != nullptr)
        g_Dragger.m_pSourceView->ResetDropEffect();
    else
        g_Dragger.m_nDropEffect = choice.action != DAC_NONE ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return button;
}

void CZvwTool::OnDropSiteOver(POINT screenPoint)
{
    EvaluateDrop(&screenPoint);
}

void CZvwTool::OnDropSiteLeave()
{
    // Once the drag has left the bar, no window of this frame is its target.
    CFrameWnd* frame = m_hWnd != nullptr ? GetParentFrame() : nullptr;
    if (frame != nullptr && g_Dragger.m_pTargetWnd == frame->GetActiveView())
        g_Dragger.m_pTargetWnd = nullptr;
}
