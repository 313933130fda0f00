#include "views/ZipListTree.h"

#include "app/base/AppServices.h"
#include "app/base/ProgramGlobals.h"
#include "framework/FrameWnd.h"
#include "operations/Dragger.h"
#include "views/ListTreeRules.h"
#include "views/ViewServices.h"
#include "views/ZipListView.h"

IMPLEMENT_DYNCREATE(CZipListTree, CListTree)

namespace
{
constexpr int kZipListRootIcon = 540;
constexpr size_t kZipListChecksSlot = 4;   // bitmap 187
constexpr UINT kZipListAnimation = 197;
constexpr UINT ID_HELP_CONTENTS = 57670;

// The key target is set through the hook the Vaz Evedudavi list uses: the
// docking frame installs one for both.
void MakeKeyTarget(CWnd* view)
{
    CZipListView::KeyTargetHook hook = CZipListView::SetKeyTargetHook({});
    CZipListView::SetKeyTargetHook(hook);
    if (hook)
        hook(view);
}
}

BEGIN_MESSAGE_MAP(CZipListTree, CListTree)
    ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
END_MESSAGE_MAP()

CZipListTree::CZipListTree() = default;

CZipListTree::~CZipListTree()
{
    if (ViewServices().KeyTarget() == this)
        ViewServices().ClearKeyTarget();
}

int CZipListTree::GetRootIconOffset()
{
    return kZipListRootIcon;
}

void CZipListTree::GetRootLabel(char* buffer)
{
    lstrcpynA(buffer, "Vaz Evedudavi", MAX_PATH);
}

void CZipListTree::SelectMarkBitmap(HDC memory)
{
    if (memory != nullptr && g_hSharedBitmaps[kZipListChecksSlot] != nullptr)
        SelectObject(memory, g_hSharedBitmaps[kZipListChecksSlot]);
}

void CZipListTree::OnMarkRelease()
{
    RunScan(GetFocusFolder(), kZipListAnimation, nullptr);
}

void CZipListTree::ScanFromRoot()
{
    // The favourites scan: the dialog gets the frame.
    RunScan(m_nRoot != -1 ? m_nodeBlock[m_nRoot].folder : -1, kZipListAnimation, GetParentFrame());
}

void CZipListTree::SetAsDragSource()
{
    // The folder tree's description (path, drive), with this tree's type.
    CTreeView::SetAsDragSource();
    const DragSourceType type = ZipListTreeSourceType(m_stats.selected, m_nSelectedRoots);
    g_Dragger.DragSourceType = static_cast<BYTE>(type);
    ViewServices().SetDragSourceType(type);
}

CWnd* CZipListTree::GetFocusWindow()
{
    if (CWnd* target = ViewServices().KeyTarget())
        return target;
    return CListTree::GetFocusWindow();
}

void CZipListTree::ReleaseKeyTarget()
{
    CWnd* previous = ViewServices().KeyTarget();
    if (previous == this)
        return;
    if (auto* view = dynamic_cast<CCommonView*>(previous))
        view->RepaintSelection();
    MakeKeyTarget(this);
    RepaintSelection();
}

BOOL CZipListTree::OnLeftPressItem(DisplayNode* node, int x, int, UINT& flags)
{
    if (HitListTreeRow(node->rect, m_nLabelOffset, x) == LTP_CHECK)
        return BeginCheckPress(node);
    // Anywhere on the icon or the label a click toggles the folder.
    return PressOnNode(node, x, flags, true);
}

void CZipListTree::OnHelpContents()
{
    AppServices::ShowHelp("Contents");
}
