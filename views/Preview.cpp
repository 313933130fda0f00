/*
 * Turns an item's bytes into text and puts it into a rich edit control, with the item's name drawn
 * above it. SetData is the way in: it makes sure a font exists, has the PreviewText functions size
 * and fill a buffer, and hands the result to the control. The binary flag chooses both that
 * conversion and the font description, so a change of mode takes a new font and then a new
 * SetData. Requests to refill and mouse clicks leave the view as WM_COMMAND messages.
 */
#include "views/Preview.h"

#include "views/PreviewCommands.h"
#include "views/PreviewText.h"

#include "app/base/ProgramGlobals.h"
#include "framework/ClientDC.h"

#include <cstring>
#include <memory>
#include <new>

IMPLEMENT_DYNCREATE(CPreview, CRichEditView)

BEGIN_MESSAGE_MAP(CPreview, CRichEditView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

namespace
{
constexpr COLORREF kTitleBackground = RGB(0xC0, 0xC0, 0xC0);

LOGFONTA MakeFont(int weight, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                  const char* face)
{
    LOGFONTA font{};
    font.lfHeight = -12;
    font.lfWeight = weight;
    font.lfOutPrecision = outPrecision;
    font.lfClipPrecision = clipPrecision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitchAndFamily;
    // The copy stops one short of the array, and font was zeroed above, so a long face name still
    // ends in a NUL.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}
}

CPreview::CPreview()
    : m_lfText(MakeFont(FW_NORMAL, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, DRAFT_QUALITY, 0x22, "Arial")),
      m_lfBinary(MakeFont(FW_NORMAL, 0, 0, 0, FIXED_PITCH, "Courier"))
{
    m_lfBinary.lfHeight = -10;
}

CPreview::~CPreview() = default;

int CPreview::OnCreate(LPCREATESTRUCTA cs)
{
    if (CRichEditView::OnCreate(cs) == -1)
        return -1;
    // Deleting, cutting and pasting would change the item's text as much as
    // typing would; Copy still works.
    SetReadOnly(TRUE);
    return 0;
}

BOOL CPreview::SetData(int, const void* data, size_t length, const char* name)
{
    m_strTitle = name != nullptr ? name : "";
    // Cleared before data is checked, so a null pointer leaves the new title over an empty
    // control.
    SetText("");
    // The first fill makes the font, and with noUpdate FALSE this sends ID_UPDATE_PREVIEW before
    // the text below is built. SetFontSize stores the new font before it sends, so a SetData call
    // made in answer skips this step instead of repeating it.
    if (m_font.m_hObject == nullptr)
        SetFontSize(m_nFontSize, FALSE);
    if (data == nullptr)
        return FALSE;
    // A length of 0 still gives a capacity of 1, room for the NUL.
    const size_t capacity = PreviewTextBufferSize(m_bBinary != FALSE, length);
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[capacity]);
    if (buffer == nullptr)
        return FALSE;
    const size_t written = FillPreviewText(m_bBinary != FALSE, data, length, buffer.get(), capacity);
    // The limit follows the text, so a preview of any size shows whole.
    LimitText(static_cast<long>(written));
    SetText(buffer.get());
    return TRUE;
}

void CPreview::SetFontSize(int size, BOOL noUpdate)
{
    m_nFontSize = size;
    LOGFONTA description = m_bBinary ? m_lfBinary : m_lfText;
    // The current size replaces the height in either description, so both modes share one size.
    description.lfHeight = size;
    // The control keeps the old font until it has the new one.
    CFont font;
    font.CreateFontIndirect(&description);
    SetFont(&font);
    m_font.DeleteObject();
    // Detach moves the handle into m_font; otherwise it would go with the local object while the
    // control still uses it.
    m_font.Attach(font.Detach());
    if (noUpdate)
        return;
    if (CWnd* parent = GetParent(); parent != nullptr)
        if (CWnd* owner = parent->GetOwner(); owner != nullptr)
            owner->SendMessage(WM_COMMAND, ID_UPDATE_PREVIEW);
}

void CPreview::DecreaseFont()
{
    // From -12 this goes to -11. It stops at -1 because GDI takes a height of 0 as its default
    // size.
    if (m_nFontSize < -1)
        SetFontSize(m_nFontSize + 1, FALSE);
}

// Changes the flag and the font without asking for a refill. The text on show keeps its old form
// until SetData runs again.
void CPreview::SetBinaryMode(BOOL binary)
{
    m_bBinary = binary;
    SetFontSize(m_nFontSize, TRUE);
}

void CPreview::OnSize(UINT type, int cx, int cy)
{
    CRichEditView::OnSize(type, cx, cy);
    CRect client;
    GetClientRect(&client);
    // A negative inflation shrinks the rectangle: a client area of 200 by 100 gives 17, 17, 183,
    // 83.
    client.InflateRect(-kTextInset, -kTextInset);
    SetRect(&client);
}

void CPreview::OnPaint()
{
    // The control paints first, since its own painting could cover the title.
    CRichEditView::OnPaint();
    DrawTitle();
}

void CPreview::DrawTitle()
{
    if (m_strTitle.IsEmpty())
        return;
    CClientDC dc(this);
    HGDIOBJ font = g_hViewFont != nullptr ? g_hViewFont : ::GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, kTitleBackground);
    ::SetBkMode(dc, OPAQUE);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, m_strTitle, m_strTitle.GetLength(), &size);
    // Centres the title: 100 pixels of text in a width of 300 start at 100. A title wider than the
    // view starts at a negative x and loses both ends.
    CRect client;
    GetClientRect(&client);
    ::TextOutA(dc, (client.Width() - size.cx) / 2, 0, m_strTitle, m_strTitle.GetLength());
    ::SelectObject(dc, oldFont);
}

void CPreview::OnLButtonDown(UINT flags, CPoint point)
{
    SendToParentFrame(*this, ID_SLIDE_SHOW);
    CRichEditView::OnLButtonDown(flags, point);
}

void CPreview::OnRButtonDown(UINT, CPoint)
{
    // The base class is not called, so the control itself does not act on the right click.
    SendToParentFrame(*this, ID_NEXT_SLIDE);
}
