/*
 * Fills a dialog's list box with the children of one catalogue folder, then draws, orders and
 * auto-scrolls them. Attach stores the document, mode and mask, subclasses the control and only
 * then calls Fill, which sends messages to the control. Each item carries just a 32-bit value;
 * drawing, comparing and path building turn it back into a node or record through m_pDoc, so the
 * values hold only as long as the catalogue's indices do. Mouse moves with the left button down
 * choose one timer, and its ticks move the top index.
 */
#include "app/controls/FolderBox.h"

#include "app/controls/SmallIcon.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/DriveList.h"
#include "engine/catalogue/ItemKind.h"

#include "framework/ClientDC.h"
#include "framework/DC.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFolderBox, CListBox)

BEGIN_MESSAGE_MAP(CFolderBox, CListBox)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

bool CFolderBox::s_bScrolling = false;

namespace
{
// Copies text into a MAX_PATH buffer, cut to fit; its length + 1.
int CopyName(char* buffer, const char* text)
{
    // A name of 300 characters is cut to 259, so the closing zero still fits and the result is
    // 260. The buffer must hold MAX_PATH bytes.
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(MAX_PATH - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length) + 1;
}
}

BOOL CFolderBox::Attach(UINT id, CWnd* parent, int node, int mode, const char* mask)
{
    m_pDoc = g_pComputerDoc;
    m_nMode = mode;
    m_strMask = mask != nullptr ? mask : "";
    m_nIconTop = 0;
    m_nScrollTimer = 0;
    if (!SubclassDlgItem(id, parent))
        return FALSE;
    Fill(node);
    return TRUE;
}

BOOL CFolderBox::Unsubclass()
{
    // The old procedure can go back only while AfxWndProc is the window's current one; otherwise a
    // later subclass would be cut out of the chain. The timer is stopped before the window is let
    // go, as KillTimer needs its handle.
    if (m_hWnd == nullptr || reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) != AfxWndProc)
        return FALSE;
    StopScrollTimer();
    UnsubclassWindow();
    return TRUE;
}

void CFolderBox::AddItem(DWORD_PTR data, const char* name)
{
    // With strings the control stores the name, and the data has to follow in a second call.
    // Without them the LB_ADDSTRING parameter is the data itself, so a sorted list can already
    // hand it to CompareItem while it looks for the item's place.
    if (GetStyle() & LBS_HASSTRINGS) {
        const int index = AddString(name);
        if (index >= 0)
            SetItemData(index, data);
    } else {
        SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(data));
    }
}

void CFolderBox::Fill(int node)
{
    ResetContent();
    m_nFolder = node;
    if (m_pDoc == nullptr || node == -1)
        return;
    CClientDC dc(this);
    // Names are measured in the list's own font. A null font means the system font, which a fresh
    // DC already has.
    auto font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ old = font != nullptr ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
    int widest = 0;
    auto add = [&](DWORD_PTR data, const char* name) {
        AddItem(data, name);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(name, static_cast<int>(std::strlen(name))).cx));
    };
    if (m_nMode & kListFolders)
        for (int child = m_pDoc->m_pFolders[node].firstChild; child != -1; child = m_pDoc->m_pFolders[child].next)
            add(FolderItemData(child), m_pDoc->FolderName(child));
    // Each record found is the starting point of the next search, until -1 ends it.
    if (!m_strMask.IsEmpty())
        for (int r = m_pDoc->FindFileByMask(m_strMask, node, -1); r != -1;
             r = m_pDoc->FindFileByMask(m_strMask, node, r))
            add(FileItemData(r), m_pDoc->FileName(r));
    if (old != nullptr)
        ::SelectObject(dc.GetSafeHdc(), old);
    // A widest name of 120 pixels gives columns of 149; a folder without items gives 29.
    SetColumnWidth(widest + kTextLeft);
}

int CFolderBox::GetItemName(char* buffer, DWORD_PTR item)
{
    return CopyName(buffer, GetItemNameOffset(item));
}

int CFolderBox::GetItemEditText(char* buffer, DWORD_PTR item)
{
    return GetItemName(buffer, item);
}

int CFolderBox::GetItemDisplayPath(char* buffer, DWORD_PTR item)
{
    if (IsFolderItem(item))
        return m_pDoc->BuildShortPath(ItemIndex(item), buffer, nullptr);
    // A file's value does not tell its folder, so the path starts from m_nFolder, the node last
    // given to Fill.
    return m_pDoc->BuildShortPath(m_nFolder, buffer, m_pDoc->FileName(ItemIndex(item)));
}

int CFolderBox::GetItemPath(char* buffer, DWORD_PTR item, const char* name, int stop, int flags)
{
    const BOOL noDrive = (flags & kPathNoDrive) ? TRUE : FALSE;
    const BOOL slash = (flags & kPathSlash) ? TRUE : FALSE;
    // The name argument is used for folder items only; for a file, its own name takes that place.
    if (IsFolderItem(item))
        return m_pDoc->BuildNodePath(ItemIndex(item), buffer, name, stop, noDrive, slash);
    return m_pDoc->BuildNodePath(m_nFolder, buffer, m_pDoc->FileName(ItemIndex(item)), stop, noDrive, slash);
}

int CFolderBox::GetItemIcon(DWORD_PTR item)
{
    if (!IsFolderItem(item))
        return GetFileIconOffset(m_pDoc->FileName(ItemIndex(item)));
    const FolderNode& node = m_pDoc->m_pFolders[ItemIndex(item)];
    return FolderBoxFolderIcon(node, (node.flags & FN_DRIVE) ? GetDriveIconOffset(node.drive) : 0);
}

const char* CFolderBox::GetItemNameOffset(DWORD_PTR item)
{
    return IsFolderItem(item) ? m_pDoc->FolderName(ItemIndex(item)) : m_pDoc->FileName(ItemIndex(item));
}

const char* CFolderBox::GetItemExtOffset(DWORD_PTR item)
{
    if (IsFolderItem(item))
        return m_pDoc->FolderName(ItemIndex(item));
    const FileRecord& record = m_pDoc->m_pFiles[ItemIndex(item)];
    return m_pDoc->NameAt(record.nameOffset) + record.extOffset;
}

int CFolderBox::CompareItem(LPCOMPAREITEMSTRUCT item)
{
    auto key = [this](DWORD_PTR data) {
        return FolderBoxKey{IsFolderItem(data), GetItemNameOffset(data), GetItemExtOffset(data)};
    };
    return CompareFolderBoxKeys(key(item->itemData1), key(item->itemData2));
}

RECT CFolderBox::MarkArea(const DRAWITEMSTRUCT& item)
{
    RECT area = item.rcItem;
    area.left += kTextLeft;
    return area;
}

void CFolderBox::InvertItem(LPDRAWITEMSTRUCT item)
{
    // Inverting a second time restores the pixels, so the same call both sets and clears the mark.
    const RECT area = MarkArea(*item);
    ::InvertRect(item->hDC, &area);
}

void CFolderBox::DrawItemFocus(LPDRAWITEMSTRUCT item)
{
    const RECT area = MarkArea(*item);
    ::DrawFocusRect(item->hDC, &area);
}

void CFolderBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    // Windows passes -1 for an empty list, and itemData then stands for no item.
    if (item->itemID == static_cast<UINT>(-1) || m_pDoc == nullptr)
        return;
    // A full draw takes the marks from the item's state and returns. Going on to the action tests
    // below could invert the same strip twice and so wipe the mark.
    if (item->itemAction & ODA_DRAWENTIRE) {
        CDC* dc = CDC::FromHandle(item->hDC);
        const RECT& r = item->rcItem;
        dc->FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));
        DrawSmallIcon(item->hDC, r.left + kIconLeft, r.top + m_nIconTop, GetItemIcon(item->itemData));
        char name[MAX_PATH];
        // GetItemName's result includes the closing zero, which TextOut must not draw.
        const int length = GetItemName(name, item->itemData) - 1;
        dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        dc->SetBkColor(::GetSysColor(COLOR_WINDOW));
        dc->TextOut(r.left + kTextLeft, r.top, name, length);
        if (item->itemState & ODS_SELECTED)
            InvertItem(item);
        if (item->itemState & ODS_FOCUS)
            DrawItemFocus(item);
        return;
    }
    if (item->itemAction & ODA_SELECT)
        InvertItem(item);
    if (item->itemAction & ODA_FOCUS)
        DrawItemFocus(item);
}

void CFolderBox::StopScrollTimer()
{
    // The field holds the timer's id, so it is cleared after the kill. Once cleared, it also keeps
    // OnTimer from scrolling on a tick that was already queued.
    if (m_nScrollTimer != kScrollNone)
        KillTimer(static_cast<UINT_PTR>(m_nScrollTimer));
    m_nScrollTimer = kScrollNone;
}

void CFolderBox::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    if (!(flags & MK_LBUTTON))
        return;
    CRect client;
    GetClientRect(&client);
    const FolderBoxScroll wanted = FolderBoxScrollFor(point.x, client.left, client.right);
    // An unchanged direction keeps the running timer; restarting it on each move would put off the
    // tick while the mouse keeps moving.
    if (wanted == m_nScrollTimer)
        return;
    StopScrollTimer();
    // If SetTimer fails, the field stays kScrollNone and the next move tries again.
    if (wanted != kScrollNone && SetTimer(static_cast<UINT_PTR>(wanted), kFolderBoxScrollMs) != 0)
        m_nScrollTimer = wanted;
}

void CFolderBox::OnTimer(UINT_PTR id)
{
    // Id 0 is tested separately because the field is 0 while no timer runs. Other timers are left
    // to the list box.
    if (id == 0 || id != static_cast<UINT_PTR>(m_nScrollTimer)) {
        Default();
        return;
    }
    if (s_bScrolling)
        return;
    s_bScrolling = true;
    CRect client;
    GetClientRect(&client);
    SetTopIndex(FolderBoxScrollTop(GetTopIndex(), static_cast<FolderBoxScroll>(m_nScrollTimer), client.Height(),
                                   GetItemHeight(0), GetCount()));
    s_bScrolling = false;
}

void CFolderBox::OnLButtonUp(UINT, CPoint)
{
    StopScrollTimer();
    Default();
}

void CFolderBox::OnCancelMode()
{
    StopScrollTimer();
    Default();
}

void CFolderBox::OnDestroy()
{
    // The timer has to go while the window handle is still valid.
    StopScrollTimer();
    Default();
}
