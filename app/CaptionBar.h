// The Zip List bar's caption, drawn by the bar in its non-client area: a
// menu button at the left, a close button at the right (a second button
// place after the menu button stays hidden), and between them a title band
// that runs from black into red while the bar is active, grey otherwise,
// with the title picture at its top-left.
#pragma once

#include <windows.h>

#include <array>

class CDC;

class CCaptionBar
{
public:
    // HitTest's answers.
    enum Code : int
    {
        codeNone = 0,
        codeCaption = 2,
        codeMenu = 3,
        codeSecond = 4,
        codeClose = 20,
    };
    // A button's state bits.
    enum State : BYTE
    {
        statePressed = 1,
        stateDisabled = 4,
        stateFocus = 0x10,
    };
    static constexpr int kStripes = 70;
    static constexpr COLORREF kInactive = RGB(192, 192, 192);
    static constexpr SIZE kTitleMax = {90, 20};

    CCaptionBar();
    ~CCaptionBar();
    CCaptionBar(const CCaptionBar&) = delete;
    CCaptionBar& operator=(const CCaptionBar&) = delete;

    // The button code under point within caption, 0 outside it.
    int HitTest(const RECT& caption, POINT point) const;
    void Paint(BOOL active, CDC* dc, const RECT& caption);
    void Paint(BOOL active, HDC dc, const RECT& caption);

    // The state of the button with code (3, 4 or 20).
    void SetButtonState(int code, BYTE state);
    BYTE ButtonState(int code) const;

    // Where the buttons and the title band stand within caption.
    struct Layout
    {
        RECT menu, second, close, title;
    };
    Layout LayoutOf(const RECT& caption) const;
    // The colour of stripe index (0 black, red 3 higher each, at most 255).
    static COLORREF StripeColour(int index);

private:
    struct Button
    {
        const char* name;
        int code;
        SIZE size;
        BOOL shown;
        std::array<HBITMAP, 4> bitmaps;   // U, D, F, X; nullptr for one that does not exist
        BYTE state;
    };
    Button* Find(int code);
    const Button* Find(int code) const;
    static void DrawButton(HDC dc, const Button& button, const RECT& place);

    HBITMAP m_hTitleMask = nullptr;
    HBITMAP m_hTitle = nullptr;
    std::array<Button, 3> m_buttons;
};
