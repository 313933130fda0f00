// The app bar's rules as plain functions over data: which edge a point
// chooses, where a docked bar stands shown and hidden, how a resize snaps to
// the sizing step, what the non-client hit test answers at each edge, when
// the timer hides the bar, what a drag's end does to the state, the slide's
// steps, and the strip the drop target reveals. CAppBar feeds them the
// system's values (AppBarMetrics) and the window's; the tests feed tables.
#pragma once

#include "app/AppBarState.h"

#include <windows.h>

// AppBarFlags, the behaviours a bar allows.
enum AppBarFlag : int
{
    appBarLeftRight = 0x01,
    appBarTopBottom = 0x02,
    appBarFloat = 0x04,
    appBarFollowAutoHide = 0x10,
    appBarFollowOnTop = 0x20,
};

// The system's values the rules read.
struct AppBarMetrics
{
    int screenWidth = 0;        // SM_CXSCREEN
    int screenHeight = 0;       // SM_CYSCREEN
    RECT workArea{};            // SPI_GETWORKAREA
    int vScrollWidth = 0;       // SM_CXVSCROLL
    int hScrollHeight = 0;      // SM_CYHSCROLL
    int borderWidth = 0;        // SM_CXBORDER
    int borderHeight = 0;       // SM_CYBORDER
    int doubleClickWidth = 0;   // SM_CXDOUBLECLK
    int doubleClickHeight = 0;  // SM_CYDOUBLECLK
    bool fullWindowDrag = false; // SPI_GETDRAGFULLWINDOWS

    static AppBarMetrics FromSystem();
    AppBarBounds Bounds() const;
};

RECT ToRECT(const AppBarState::Rect& rect);
AppBarState::Rect FromRECT(const RECT& rect);

// The edge a point at the end of a drag chooses: floating inside the work
// area shrunk by a scroll bar's width and height (when floating is allowed),
// else the nearer of the allowed pairs as seen from the screen's centre.
int EdgeFromPoint(int flags, POINT point, const AppBarMetrics& metrics);
int EdgeFromPoint(int flags, POINT point);
// As EdgeFromPoint, but a held Ctrl key floats a bar that may float.
int EdgeFromPointAndKeys(int flags, POINT point, bool ctrlDown, const AppBarMetrics& metrics);

// A rectangle the shell gave for edge, cut to the bar's size at that edge.
RECT CutToDockedSize(int edge, RECT rect, int size);

// Where a docked auto-hide bar stands, shown or hidden with a strip of
// twice the border width (or height) left on the screen; its size is kept.
// topAutoHideBar: an auto-hide bar is registered on the top edge, so the bar
// starts at y 0. False, with rect unchanged, for a floating bar, an unknown
// edge or auto-hide off.
bool AutoHidePlacement(int edge, bool autoHide, bool shown, bool topAutoHideBar, RECT& rect,
                       const AppBarMetrics& metrics);

// The floating rectangle's size centred horizontally on the cursor, its top
// at the cursor: what a docked bar becomes as the drag leaves the edge.
RECT FloatingRectAtCursor(const AppBarState::Rect& floating, POINT cursor);

// WM_SIZING: the client width and height (the rectangle less the frame)
// rounded to the nearest multiple of the step; the dragged side (a WMSZ_
// code) takes up the difference. A step of 0 leaves its direction alone.
RECT SnapSizing(UINT side, RECT rect, SIZE step, SIZE frame);

// WM_NCHITTEST after the default answer hit: the body drags the bar while
// the primary button is down; a docked bar sizes only at its inner border,
// and not at all in a direction whose step is 0. client is in screen
// coordinates, as point is.
LRESULT AppBarHitTest(LRESULT hit, bool primaryButtonDown, int edge, SIZE step, POINT point, const RECT& client);
// The hidden bar's band under its top, three caption heights deep, where
// the caption answers HTNOWHERE so the slide-out is not taken for a drag.
bool HiddenCaptionBandHit(bool hidden, POINT point, const RECT& window, int captionHeight);

// Timer 1: a shown bar hides when it is not active, not suspended, and the
// cursor lies outside its window grown by twice the double-click size.
bool TimerHides(bool active, bool shown, bool suspended, POINT cursor, const RECT& window,
                const AppBarMetrics& metrics);

// WM_EXITSIZEMOVE: what the end of a drag from startEdge to finalEdge does
// to the state. A resize at the stored edge stores the new size; ending
// floating stores the floating rectangle (with full-window dragging off,
// the floating size at the window's corner) and loses auto-hide when the
// drag started docked; a floating bar that ends docked gains auto-hide.
void ApplyDragEnd(AppBarState& state, int startEdge, int finalEdge, const RECT& window, bool fullWindowDrag);

// One step of the slide: the linear interpolation by elapsed over duration.
RECT InterpolateRect(const RECT& from, const RECT& to, DWORD elapsed, DWORD duration);

// The screen strip a hidden docked auto-hide bar covers once it slides out
// (the stored size across the whole screen at its edge); false for any other bar.
bool RevealedArea(const AppBarState& state, const AppBarMetrics& metrics, RECT& area);
// The cursor moved 40 pixels off that strip, away from the edge, so that the
// hidden bar does not slide out again at once.
POINT CursorAwayFromArea(int edge, const RECT& area, POINT cursor);
constexpr int kCursorClearance = 40;

// The bar's list rows: no item mark and no detail columns, so the lead is
// the icon's 29 pixels. The name column is at least 40 pixels; the second
// column becomes 40 when it plus the lead plus 1 is below 40. Returns the
// row width, the lead plus both columns plus 1.
struct BarListColumns
{
    int lead = 0;
    int name = 0;
    int second = 0;
};
constexpr int kBarListLead = 29;
constexpr int kBarListIcon = 23;
constexpr int kBarListMinColumn = 40;
int FixBarListColumns(BarListColumns& columns);
