/*
 * Adapts the list tree to searching: its own root label and icons, and scans that start at the
 * focus folder or the root. While the list document has no filter, pressing a node, opening an
 * item or gaining focus sends the user to the criteria edit through the frame instead.
 */
#include "views/FindTree.h"

#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/ListDoc.h"
#include "framework/FrameWnd.h"

IMPLEMENT_DYNCREATE(CFindTree, CListTree)

namespace
{
constexpr int kFinderRootIcon = 500;
constexpr size_t kFinderChecksSlot = 3;   // bitmap 185
constexpr UINT kFinderAnimation = 198;
}

BEGIN_MESSAGE_MAP(CFindTree, CListTree)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CFindTree::CFindTree() = default;
CFindTree::~CFindTree() = default;

int CFindTree::GetRootIconOffset()
{
    return kFinderRootIcon;
}

void CFindTree::GetRootLabel(char* buffer)
{
    lstrcpynA(buffer, "Finder", MAX_PATH);
}

void CFindTree::SelectMarkBitmap(HDC memory)
{
    // The shared bitmap stays selected in memory on return, so the caller has to put its old one
    // back.
    if (memory != nullptr && g_hSharedBitmaps[kFinderChecksSlot] != nullptr)
        SelectObject(memory, g_hSharedBitmaps[kFinderChecksSlot]);
}

void CFindTree::OnMarkRelease()
{
    RunScan(GetFocusFolder(), kFinderAnimation, nullptr);
}

void CFindTree::ScanFromRoot()
{
    // Without a root node the scan is asked for folder -1, which avoids indexing the block with
    // -1.
    RunScan(m_nRoot != -1 ? m_nodeBlock[m_nRoot].folder : -1, kFinderAnimation, nullptr);
}

bool CFindTree::HasNoCriteria()
{
    CListDoc* list = GetListDoc();
    return list != nullptr && list->IsFilterTextEmpty() != FALSE;
}

void CFindTree::AskForCriteria()
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_FOCUSCRITERIA);
}

void CFindTree::OnItemPress(UINT flags, int x, int y, int button)
{
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() != this)
        frame->SetActiveView(this);
    // A press beside the nodes still goes to the base class, even without criteria.
    if (HasNoCriteria() && NodeAtPoint(CPoint(x, y)) != nullptr) {
        AskForCriteria();
        return;
    }
    CListTree::OnItemPress(flags, x, y, button);
}

void CFindTree::OpenItem(int key)
{
    if (HasNoCriteria()) {
        MessageBeep(MB_ICONEXCLAMATION);
        AskForCriteria();
        return;
    }
    CListTree::OpenItem(key);
}

void CFindTree::OnSetFocus(CWnd* old)
{
    // The base class finishes taking the focus first, since asking for criteria moves it away
    // again.
    CListTree::OnSetFocus(old);
    if (HasNoCriteria())
        AskForCriteria();
}
