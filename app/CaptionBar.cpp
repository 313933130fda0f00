/*
 * Lays out, hit-tests and paints a caption made of three button places and a title band. Painting
 * and hit testing both take their rectangles from LayoutOf, so they agree on where each part
 * stands. The constructor loads the pictures, which the object owns until its destructor deletes
 * them; one that is missing stays null and is skipped in drawing. Setting a button's state only
 * affects the next Paint, as nothing here asks for a repaint.
 */
#include "app/CaptionBar.h"

#include "app/controls/SysColorBitmap.h"
#include "framework/DC.h"

#include <algorithm>
#include <string>

namespace
{
HBITMAP LoadPicture(const std::string& name)
{
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    if (::FindResourceA(module, name.c_str(), reinterpret_cast<LPCSTR>(RT_BITMAP)) == nullptr)
        return nullptr;   // the program holds only some of the states
    return LoadSysColorBitmap(module, name.c_str(), FALSE);
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof info, &info) == 0)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

// Copies from the picture's top-left corner and stops at the smaller of picture and place, so a
// large picture is cropped and a small one is not stretched.
void Blit(HDC dc, HBITMAP bitmap, const RECT& place, DWORD rop)
{
    if (bitmap == nullptr)
        return;
    const SIZE size = BitmapSize(bitmap);
    HDC memory = ::CreateCompatibleDC(dc);
    // The memory DC's first bitmap is kept so that it can be selected back before the DC is
    // deleted; the picture must not stay selected, as GDI refuses to delete a bitmap that is.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(dc, place.left, place.top, std::min<LONG>(size.cx, place.right - place.left),
             std::min<LONG>(size.cy, place.bottom - place.top), memory, 0, 0, rop);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}
}

CCaptionBar::CCaptionBar()
{
    // LayoutOf and Paint reach the buttons by position (0 menu, 1 second, 2 close), so this order
    // matters as much as the codes do.
    m_buttons = {{
        {"CAPTIONMENU", codeMenu, {23, 20}, TRUE, {}, 0},
        {"CAPTIONPIN", codeSecond, {23, 20}, FALSE, {}, 0},
        {"CAPTIONEXIT", codeClose, {23, 20}, TRUE, {}, 0},
    }};
    // The letters must keep the order in which DrawButton unpacks the bitmaps: up, down, focus,
    // disabled. Name and letter join to the resource name, such as CAPTIONMENUD.
    static const char kLetters[] = {'U', 'D', 'F', 'X'};
    for (Button& button : m_buttons)
        for (size_t i = 0; i < button.bitmaps.size(); ++i)
            button.bitmaps[i] = LoadPicture(std::string(button.name) + kLetters[i]);
    m_hTitleMask = LoadPicture("CAPTIONZLMASK");
    m_hTitle = LoadPicture("CAPTIONZLTITLE");
}

CCaptionBar::~CCaptionBar()
{
    for (Button& button : m_buttons)
        for (HBITMAP bitmap : button.bitmaps)
            if (bitmap != nullptr)
                ::DeleteObject(bitmap);
    if (m_hTitleMask != nullptr)
        ::DeleteObject(m_hTitleMask);
    if (m_hTitle != nullptr)
        ::DeleteObject(m_hTitle);
}

CCaptionBar::Button* CCaptionBar::Find(int code)
{
    for (Button& button : m_buttons)
        if (button.code == code)
            return &button;
    return nullptr;
}

const CCaptionBar::Button* CCaptionBar::Find(int code) const
{
    // The cast lets one search serve both overloads; the other Find changes nothing, and its
    // result leaves here const again.
    return const_cast<CCaptionBar*>(this)->Find(code);
}

void CCaptionBar::SetButtonState(int code, BYTE state)
{
    if (Button* button = Find(code))
        button->state = state;
}

BYTE CCaptionBar::ButtonState(int code) const
{
    const Button* button = Find(code);
    return button != nullptr ? button->state : 0;
}

CCaptionBar::Layout CCaptionBar::LayoutOf(const RECT& caption) const
{
    const LONG width = caption.right - caption.left;
    const LONG height = caption.bottom - caption.top;
    const auto place = [&](const Button& button, LONG left) {
        return RECT{left, caption.top, left + std::min<LONG>(button.size.cx, width),
                    caption.top + std::min<LONG>(button.size.cy, height)};
    };
    Layout layout{};
    layout.menu = place(m_buttons[0], caption.left);
    // A hidden second button becomes an empty rectangle at the menu button's right edge, so the
    // title can start at second.right in both cases.
    layout.second = m_buttons[1].shown ? place(m_buttons[1], layout.menu.right) : RECT{layout.menu.right, caption.top, layout.menu.right, caption.top};
    // The maximum keeps the button from starting left of a narrow caption: with a caption from 0
    // to 15 the start would be -8 and becomes 0.
    layout.close = place(m_buttons[2], std::max<LONG>(caption.left, caption.right - m_buttons[2].size.cx));
    // In a caption from 0 to 200 the menu takes 0 to 23 and close 177 to 200, which leaves the
    // title 23 to 177. When the buttons overlap, the maximum makes the title empty instead of
    // negative.
    layout.title = RECT{layout.second.right, caption.top, std::max(layout.second.right, layout.close.left), caption.bottom};
    return layout;
}

int CCaptionBar::HitTest(const RECT& caption, POINT point) const
{
    if (!::PtInRect(&caption, point))
        return codeNone;
    const Layout layout = LayoutOf(caption);
    // Below a width of 46 the menu and close places overlap, and the menu answers for the shared
    // part because it is tested first.
    if (::PtInRect(&layout.menu, point))
        return codeMenu;
    if (m_buttons[1].shown && ::PtInRect(&layout.second, point))
        return codeSecond;
    if (::PtInRect(&layout.close, point))
        return codeClose;
    return codeCaption;
}

COLORREF CCaptionBar::StripeColour(int index)
{
    // Index 20 gives red 60; from index 85 on, red stays at 255.
    return RGB(std::min(255, 3 * std::max(0, index)), 0, 0);
}

void CCaptionBar::DrawButton(HDC dc, const Button& button, const RECT& place)
{
    const auto& [up, down, focus, disabled] = button.bitmaps;
    // Pressed goes before focus and focus before disabled. A state without a picture falls through
    // to the next one and at last to the up picture, so pressed plus focus without a down picture
    // shows focus.
    HBITMAP bitmap = up;
    if ((button.state & statePressed) && down != nullptr)
        bitmap = down;
    else if ((button.state & stateFocus) && focus != nullptr)
        bitmap = focus;
    else if ((button.state & stateDisabled) && disabled != nullptr)
        bitmap = disabled;
    Blit(dc, bitmap, place, SRCCOPY);
}

void CCaptionBar::Paint(BOOL active, CDC* dc, const RECT& caption)
{
    if (dc != nullptr)
        Paint(active, dc->GetSafeHdc(), caption);
}

void CCaptionBar::Paint(BOOL active, HDC dc, const RECT& caption)
{
    if (::IsRectEmpty(&caption))
        return;
    const Layout layout = LayoutOf(caption);
    DrawButton(dc, m_buttons[0], layout.menu);
    if (m_buttons[1].shown)
        DrawButton(dc, m_buttons[1], layout.second);
    DrawButton(dc, m_buttons[2], layout.close);

    const RECT& title = layout.title;
    if (title.right <= title.left)
        return;
    if (active) {
        // The division rounds down, so there can be more than kStripes stripes: a band of 154
        // pixels gets a step of 2 and 77 stripes. Under 70 pixels the minimum of 1 keeps the loop
        // moving.
        const LONG step = std::max<LONG>(1, (title.right - title.left) / kStripes);
        int index = 0;
        for (LONG left = title.left; left < title.right; left += step, ++index)
            Fill(dc, RECT{left, title.top, std::min(left + step, title.right), title.bottom}, StripeColour(index));
    } else {
        Fill(dc, title, kInactive);
    }
    const RECT picture{title.left, title.top, title.left + std::min<LONG>(kTitleMax.cx, title.right - title.left),
                       title.top + std::min<LONG>(kTitleMax.cy, title.bottom - title.top)};
    // The mask must go first: AND clears the band where the mask is black and keeps it where it is
    // white, then OR adds the title's colours to the cleared part.
    Blit(dc, m_hTitleMask, picture, SRCAND);
    Blit(dc, m_hTitle, picture, SRCPAINT);
}
