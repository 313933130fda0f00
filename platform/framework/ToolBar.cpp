/*
 * Puts a control bar around the common tool-bar control, which itself holds the buttons' styles
 * and states. Loading a resource runs SetButtons for the items, SetSizes for the measures and then
 * LoadBitmapResource, which needs the image size to count the images. Style changes read a
 * TBBUTTON, convert it with StyleOf and SplitStyle and write it back. OnUpdateCmdUI walks the
 * items with one CToolCmdUI, whose calls end in SetButtonStyle. CalcFixedLayout adds the borders
 * to the items' extent; OnNcCalcSize takes them off the client area again and OnNcPaint fills
 * them.
 */
#include "framework/ToolBar.h"

#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/WinApp.h"
#include "framework/WindowDC.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_NOTIFY_REFLECT(TBN_HOTITEMCHANGE, OnHotItemChange)
END_MESSAGE_MAP()

namespace
{
// The resource type of tool-bar layouts.
const char* const kToolBarType = MAKEINTRESOURCEA(241);
constexpr int kSeparatorWidth = 8;

// Read in place from the resource: four WORDs of header, then the ids, of which the array declares
// just the first.
struct ToolBarResource
{
    WORD version;   // 1
    WORD width;
    WORD height;
    WORD count;
    WORD ids[1];    // count of them
};

// The button's TBBS_ style from the control's style and state.
UINT StyleOf(const TBBUTTON& button)
{
    // Style in the low byte, state from bit 16 up. The enabled bit is flipped so that a plain
    // enabled button has style 0: state 0x04 gives 0, while state 0 gives 0x00040000, the disabled
    // bit.
    return button.fsStyle | (static_cast<UINT>(button.fsState ^ TBSTATE_ENABLED) << 16);
}

// The inverse of StyleOf: the same flip turns style 0 back into an enabled plain button. Bits 8 to
// 15 and 24 to 31 are dropped.
void SplitStyle(UINT style, BYTE& fsStyle, BYTE& fsState)
{
    fsStyle = static_cast<BYTE>(style & 0xFF);
    fsState = static_cast<BYTE>(((style >> 16) & 0xFF) ^ TBSTATE_ENABLED);
}

// The update object of one button: it sets the button's state bits.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = true;
        auto* bar = static_cast<CToolBar*>(m_pOther);
        UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        bar->SetButtonStyle(static_cast<int>(m_nIndex), on ? style : style | TBBS_DISABLED);
    }
    void SetCheck(int check) override
    {
        auto* bar = static_cast<CToolBar*>(m_pOther);
        UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        // The first check turns a plain button into a check button, so SetButtonStyle replaces the
        // item; later calls change only its state.
        style |= TBBS_CHECKBOX;
        if (check == 1)
            style |= TBBS_CHECKED;
        else if (check == 2)
            style |= TBBS_INDETERMINATE;
        bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(const char*) override {}
};
}

CToolBar::CToolBar()
{
    m_cxLeftBorder = m_cxRightBorder = 2;
    m_cyTopBorder = m_cyBottomBorder = 2;
}

CToolBar::~CToolBar()
{
    // The window goes first, so that the control no longer exists when the bitmap it draws from is
    // deleted.
    DestroyWindow();
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, TBSTYLE_FLAT, style, id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id)
{
    // Registers the tool-bar window class, without which CreateBar could not create the control.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    // The frame lays the bar out, not the control itself.
    DWORD classStyle = ctrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    if (style & CBRS_TOOLTIPS)
        classStyle |= TBSTYLE_TOOLTIPS;
    if (!CreateBar(0, TOOLBARCLASSNAMEA, style, classStyle, parent, id))
        return FALSE;
    // The control needs the size of TBBUTTON before it gets any button, as it tells the
    // structure's version by it.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Sizes set before the window existed were only stored; this sends them to the control.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

void CToolBar::SetBarStyle(DWORD style)
{
    // Taken before the base class gets the new style, so that the wrap bits are rewritten only
    // when the orientation really changes.
    BOOL wasVertical = !(m_dwStyle & CBRS_ORIENT_HORZ) && (m_dwStyle & CBRS_ORIENT_VERT);
    CControlBar::SetBarStyle(style);
    BOOL vertical = !(style & CBRS_ORIENT_HORZ) && (style & CBRS_ORIENT_VERT);
    if (m_hWnd != nullptr && vertical != wasVertical)
        SetWrapping(vertical);
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    return LoadToolBar(MAKEINTRESOURCEA(id));
}

BOOL CToolBar::LoadToolBar(const char* name)
{
    HINSTANCE module = AfxGetResourceHandle();
    // The order matters: the first call sets m_sizeImage, by which the second divides the bitmap.
    // If the bitmap fails to load, the new buttons and sizes stay.
    return LoadToolBarResource(module, name) && LoadBitmapResource(module, name);
}

BOOL CToolBar::LoadToolBarResource(HINSTANCE module, const char* name)
{
    HRSRC found = ::FindResourceA(module, name, kToolBarType);
    if (found == nullptr)
        return FALSE;
    auto* data = static_cast<const ToolBarResource*>(::LockResource(::LoadResource(module, found)));
    DWORD size = ::SizeofResource(module, found);
    // The header takes 8 bytes and each id 2, so 5 items need 18. The size is tested before
    // version and count are read.
    if (data == nullptr || size < 8 || data->version != 1 || size < 8u + 2u * data->count)
        return FALSE;
    // The resource holds 16-bit ids; SetButtons wants UINTs, hence the widened copy.
    std::vector<UINT> ids(data->ids, data->ids + data->count);
    if (!SetButtons(ids.data(), static_cast<int>(ids.size())))
        return FALSE;
    // A button is 7 pixels larger than its image each way: 16 x 15 gives 23 x 22, the same as the
    // members' defaults.
    SetSizes(CSize(data->width + 7, data->height + 7), CSize(data->width, data->height));
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT id)
{
    return LoadBitmap(MAKEINTRESOURCEA(id));
}

BOOL CToolBar::LoadBitmap(const char* name)
{
    return LoadBitmapResource(AfxGetResourceHandle(), name);
}

BOOL CToolBar::LoadBitmapResource(HINSTANCE module, const char* name)
{
    // Greys, black and white of the bitmap become the current system colours.
    auto bitmap = static_cast<HBITMAP>(::LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    if (bitmap == nullptr)
        return FALSE;
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof info, &info);
    // A bitmap 160 pixels wide holds 10 images of 16; a remainder is ignored, and an image width
    // of 0 counts none.
    int images = m_sizeImage.cx > 0 ? info.bmWidth / m_sizeImage.cx : 0;
    // A later bitmap takes the place of the old one in the control before the old one is deleted;
    // only the first is added.
    if (m_hbmImageWell != nullptr) {
        TBREPLACEBITMAP replace{nullptr, reinterpret_cast<UINT_PTR>(m_hbmImageWell), nullptr,
                                reinterpret_cast<UINT_PTR>(bitmap), images};
        SendMessage(TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace));
        ::DeleteObject(m_hbmImageWell);
    } else {
        TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
        SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&add));
    }
    // From here the bar owns the bitmap, until the next load or the destructor deletes it.
    m_hbmImageWell = bitmap;
    m_nImages = images;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    // Counts buttons only, so separators use up no image: button, separator, button get images 0,
    // none and 1.
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        // Without ids the bar gets count separators, which SetButtonInfo can turn into buttons
        // later.
        UINT id = ids != nullptr ? ids[i] : ID_SEPARATOR;
        if (id == ID_SEPARATOR) {
            button.fsStyle = TBSTYLE_SEP;
            button.fsState = TBSTATE_ENABLED;
            // For a separator the control reads iBitmap as the width in pixels.
            button.iBitmap = kSeparatorWidth;
        } else {
            button.idCommand = static_cast<int>(id);
            button.iBitmap = image++;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = TBSTYLE_BUTTON;
        }
        if (!SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button)))
            return FALSE;
    }
    // The new items come without the wrap bit, so a vertical bar has to set it again.
    if (!IsHorizontal() && (m_dwStyle & CBRS_ORIENT_VERT))
        SetWrapping(TRUE);
    return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_sizeButton = button;
    m_sizeImage = image;
    if (m_hWnd == nullptr)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
    Invalidate();
}

void CToolBar::SetHeight(int height)
{
    // The height left over by the button and the border lines is shared out: 11 spare pixels give
    // 5 above and 6 below.
    int rest = height - m_sizeButton.cy;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rest -= borderLine;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rest -= borderLine;
    m_cyTopBorder = rest / 2;
    m_cyBottomBorder = rest - rest / 2;
    // When the bar is lower than its buttons, the whole shortage goes to the top border: a rest of
    // -3 gives -3 and 0, not -1 and -2.
    if (m_cyBottomBorder < 0) {
        m_cyTopBorder = rest;
        m_cyBottomBorder = 0;
    }
    if (m_hWnd != nullptr)
        Invalidate();
}

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

int CToolBar::CommandToIndex(UINT id) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id));
}

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON button{};
    // An index out of range reads as a separator.
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
        return ID_SEPARATOR;
    return (button.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : static_cast<UINT>(button.idCommand);
}

void CToolBar::GetItemRect(int index, LPRECT rect) const
{
    // The control gives no rectangle for a hidden button; the empty one set here makes
    // CalcFixedLayout skip it.
    if (!SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)))
        ::SetRectEmpty(rect);
}

UINT CToolBar::GetButtonStyle(int index) const
{
    TBBUTTON button{};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
        return 0;
    // The wrap bit belongs to the bar's layout, so callers don't see it; SetButtonStyle and
    // SetButtonInfo carry it over from the existing item.
    return StyleOf(button) & ~(static_cast<UINT>(TBSTATE_WRAP) << 16);
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    TBBUTTON button{};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
        return;
    BYTE fsStyle;
    BYTE fsState;
    SplitStyle(style, fsStyle, fsState);
    fsState |= button.fsState & TBSTATE_WRAP;
    // Command updates often set what is already there; returning here spares the control a message
    // and a repaint.
    if (fsStyle == button.fsStyle && fsState == button.fsState)
        return;
    // A change of state alone keeps the item; a different button style needs a new one, made by
    // SetButtonInfo.
    if (fsStyle == button.fsStyle) {
        SendMessage(TB_SETSTATE, static_cast<WPARAM>(button.idCommand), MAKELPARAM(fsState, 0));
        return;
    }
    int image = button.iBitmap;
    SetButtonInfo(index, (button.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : static_cast<UINT>(button.idCommand),
                  style, image);
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    TBBUTTON button{};
    // For a bad index the structure stays zero, so the caller gets id 0, image 0 and the disabled
    // style.
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    id = static_cast<UINT>(button.idCommand);
    style = StyleOf(button) & ~(static_cast<UINT>(TBSTATE_WRAP) << 16);
    image = button.iBitmap;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    TBBUTTON old{};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&old)))
        return;
    // The control changes a button into a separator only by a new item.
    TBBUTTON button{};
    button.idCommand = static_cast<int>(id);
    button.iBitmap = image;
    SplitStyle(style, button.fsStyle, button.fsState);
    button.fsState |= old.fsState & TBSTATE_WRAP;
    if (button.fsStyle & TBSTYLE_SEP)
        button.fsState |= TBSTATE_ENABLED;
    // Deleting and inserting at the same index leaves the other items' positions as they were.
    SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index));
    SendMessage(TB_INSERTBUTTONA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    Invalidate();
}

// With the wrap bit on each item the control starts a new row after it, which makes a column.
void CToolBar::SetWrapping(BOOL vertical)
{
    int count = GetCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        BYTE state = vertical ? (button.fsState | TBSTATE_WRAP) : (button.fsState & ~TBSTATE_WRAP);
        if (state == button.fsState)
            continue;
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        // By index, because the separators from SetButtons share command 0 and could not be told
        // apart by id.
        info.dwMask = TBIF_STATE | TBIF_BYINDEX;
        info.fsState = state;
        SendMessage(TB_SETBUTTONINFOA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    }
}

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    // The items' extent, from the control's own layout.
    CRect extent;
    int count = GetCount();
    for (int i = 0; i < count; ++i) {
        RECT item;
        GetItemRect(i, &item);
        if (::IsRectEmpty(&item))
            continue;
        ::UnionRect(&extent, &extent, &item);
    }
    // Measures the borders by shrinking a trial rectangle: if 994 of its 1000 pixels of height
    // remain, they take 6.
    CRect inside(0, 0, 1000, 1000);
    CalcInsideRect(inside, horz);
    int insetX = 1000 - inside.Width();
    int insetY = 1000 - inside.Height();
    CSize size;
    if (horz) {
        // Stretching asks for 32767 along the bar instead of the items' length. The right edge,
        // not the width, is used so that space before the first item counts.
        size.cx = stretch ? 32767 : extent.right + insetX;
        size.cy = std::max<int>(m_sizeButton.cy, extent.Height()) + insetY;
    } else {
        size.cx = std::max<int>(m_sizeButton.cx, extent.right) + insetX;
        size.cy = stretch ? 32767 : extent.bottom + insetY;
    }
    return size;
}

void CToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    CRect rect = params->rgrc[0];
    // A bar without the vertical flag is measured as horizontal, even if it has neither flag.
    CalcInsideRect(rect, IsHorizontal() || !(m_dwStyle & CBRS_ORIENT_VERT));
    params->rgrc[0] = rect;
}

void CToolBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // The window DC has its origin at the window's corner. The client rectangle must move first,
    // since the next line sets window's left and top to 0.
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    // The borders around the client area, in the bar's colour, then its lines.
    dc.ExcludeClipRect(client.left, client.top, client.right, client.bottom);
    dc.FillSolidRect(&window, ::GetSysColor(COLOR_BTNFACE));
    DrawBorders(&dc, window);
}

void CToolBar::OnHotItemChange(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (!(m_dwStyle & CBRS_FLYBY))
        return;
    auto* hot = reinterpret_cast<NMTBHOTITEM*>(header);
    // Leaving the buttons brings back the idle message; otherwise the command id selects the text.
    UINT id = (hot->dwFlags & HICF_LEAVING) ? AFX_IDS_IDLEMESSAGE : static_cast<UINT>(hot->idNew);
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_SETMESSAGESTRING, id);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        UINT id = GetItemID(static_cast<int>(state.m_nIndex));
        // Separators have no command to update, and a child control may sit in their place.
        if (id == ID_SEPARATOR)
            continue;
        state.m_nID = id;
        state.DoUpdate(target, disableIfNoHandler);
    }
}
