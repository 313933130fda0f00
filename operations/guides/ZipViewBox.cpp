/*
 * Lists an archive document's members in an owner-drawn box that holds only their indices. Attach
 * stores the document and fills the box; from then on DrawItem and CompareItem look each member up
 * by its index, so the document must outlive the rows and keep its numbering. The virtual getters
 * supply the texts and icons that DrawItem paints. Selection and focus are marks that a second
 * painting removes again.
 */
#include "operations/guides/ZipViewBox.h"

#include "app/base/ProgramGlobals.h"
#include "app/controls/SmallIcon.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "framework/DC.h"
#include "operations/guides/BrowseRules.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CZipViewBox, CListBox)

namespace
{
// The small-icon strip's slot in start-up's order of the shared bitmaps.
constexpr size_t kIconStripSlot = 2;

int Member(DWORD_PTR item)
{
    return static_cast<int>(item);
}
}

BOOL CZipViewBox::Attach(UINT id, CWnd* parent, CZipDoc* doc, int mode, const char* mask)
{
    // The fields come first because Fill, and the compare messages it can trigger, read them.
    m_pDoc = doc;
    m_nMode = mode;
    m_strMask = mask != nullptr ? mask : "";
    m_nCounter = 0;
    if (!SubclassDlgItem(id, parent))
        return FALSE;
    Fill();
    return TRUE;
}

void CZipViewBox::Fill()
{
    ResetContent();
    if (m_strMask.IsEmpty() || m_pDoc == nullptr)
        return;
    // Members form a chain through next, ended by -1. The index itself is sent in place of a
    // string and comes back as the item data in DrawItem and CompareItem.
    for (int m = m_pDoc->m_nFirstMember; m != -1; m = m_pDoc->m_pMembers[m].next)
        if (ZipViewListsMember(m_pDoc->m_pMembers[m].status))
            SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(m));
}

CString CZipViewBox::GetItemName(DWORD_PTR item)
{
    return CString(m_pDoc->NameAt(m_pDoc->m_pMembers[Member(item)].filePart));
}

CString CZipViewBox::GetItemFolder(DWORD_PTR item)
{
    return CString(m_pDoc->NameAt(m_pDoc->m_pMembers[Member(item)].folderPart));
}

CString CZipViewBox::GetItemPath(DWORD_PTR item)
{
    CString path = GetItemFolder(item);
    // Folder docs and file a.txt give docs\a.txt; without a folder there is no leading backslash.
    if (!path.IsEmpty())
        path += "\\";
    path += GetItemName(item);
    return path;
}

int CZipViewBox::GetStatusIcon(DWORD_PTR item)
{
    return ZipViewStatusIcon(m_pDoc->m_pMembers[Member(item)].status);
}

int CZipViewBox::GetTypeIcon(DWORD_PTR item)
{
    return GetFileIconOffset(m_pDoc->NameAt(m_pDoc->m_pMembers[Member(item)].filePart));
}

RECT CZipViewBox::MarkArea(const DRAWITEMSTRUCT& item)
{
    RECT area = item.rcItem;
    // The mark starts where the name does, not at the row's left edge.
    area.left += kZipViewNameLeft;
    return area;
}

void CZipViewBox::InvertItem(LPDRAWITEMSTRUCT item)
{
    const RECT area = MarkArea(*item);
    ::InvertRect(item->hDC, &area);
}

void CZipViewBox::DrawItemFocus(LPDRAWITEMSTRUCT item)
{
    const RECT area = MarkArea(*item);
    ::DrawFocusRect(item->hDC, &area);
}

void CZipViewBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    // Windows sends itemID -1 for an empty list box, where there is no member to read.
    if (item->itemID == static_cast<UINT>(-1) || m_pDoc == nullptr)
        return;
    // A change of selection or focus alone just flips its mark: inverting twice restores the
    // pixels, so one call both sets and clears it.
    if (!(item->itemAction & ODA_DRAWENTIRE)) {
        if (item->itemAction & ODA_SELECT)
            InvertItem(item);
        if (item->itemAction & ODA_FOCUS)
            DrawItemFocus(item);
        return;
    }
    HDC hdc = item->hDC;
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(hdc, &metrics);
    const RECT& r = item->rcItem;
    ::FillRect(hdc, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (g_hSharedBitmaps[kIconStripSlot] != nullptr) {
        DrawSmallIcon(hdc, r.left + kZipViewStatusIconLeft, r.top, GetStatusIcon(item->itemData));
        DrawSmallIcon(hdc, r.left + kZipViewTypeIconLeft, r.top, GetTypeIcon(item->itemData));
    }
    ::SetTextColor(hdc, RGB(0, 0, 0));
    ::SetBkColor(hdc, RGB(255, 255, 255));
    const CString name = GetItemName(item->itemData);
    ::TextOutA(hdc, r.left + kZipViewNameLeft, r.top, name, name.GetLength());
    const CString folder = GetItemFolder(item->itemData);
    if (!folder.IsEmpty())
        ::TextOutA(hdc, r.left + ZipViewFolderLeft(metrics.tmAveCharWidth), r.top, folder, folder.GetLength());
    // The white fill has wiped the old marks, so each is applied once here, by the current state.
    if (item->itemState & ODS_SELECTED)
        InvertItem(item);
    if (item->itemState & ODS_FOCUS)
        DrawItemFocus(item);
}

int CZipViewBox::CompareItem(LPCOMPAREITEMSTRUCT item)
{
    if (m_pDoc == nullptr)
        return 0;
    const int result = CompareZipViewMembers(*m_pDoc, Member(item->itemData1), Member(item->itemData2));
    // Reduced to -1, 0 or 1, the values WM_COMPAREITEM expects.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}
