// The system-colour bitmap button: loading its four pictures, AutoLoad from
// the button text, its size, and which picture each state draws.
#include "ControlsFixture.h"

#include "app/controls/BitmapButtonSysClr.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
constexpr int kButtonId = 1053;

// A parent window with one button at 10,10, 80 wide and 30 high. The button's text matters:
// AutoLoad builds the bitmap names from it by adding U, D, F and X.
struct ButtonHost
{
    CHostWnd host;
    HWND button = nullptr;

    explicit ButtonHost(const char* text, DWORD style = BS_OWNERDRAW)
    {
        EXPECT_TRUE(host.Make(200, 100));
        button = host.Child("BUTTON", text, style, kButtonId, RECT{10, 10, 90, 40});
    }
};

struct StateCase
{
    UINT state;
    HBITMAP expected;
};

// Draws the button in each state and compares the middle and two edge
// pixels with the bitmap that state should show.
void ExpectDrawnStates(ButtonHost& h, std::initializer_list<StateCase> cases)
{
    for (const StateCase& c : cases) {
        // A new picture for each state keeps pixels of the previous drawing from passing for this
        // one.
        MemoryPicture picture(64, 64);
        // The item rectangle is 24 by 22, so 23,21 below is its last pixel.
        DRAWITEMSTRUCT item{ODT_BUTTON,   kButtonId,      0, ODA_DRAWENTIRE, c.state, h.button,
                            picture.Dc(), {0, 0, 24, 22}, 0};
        // Owner-draw messages go to the parent, which passes them back to the button object
        // attached to the child.
        h.host.SendMessage(WM_DRAWITEM, kButtonId, reinterpret_cast<LPARAM>(&item));
        for (POINT p : {POINT{12, 11}, POINT{0, 0}, POINT{23, 21}})
            EXPECT_EQ(picture.At(p.x, p.y), BitmapPixel(c.expected, p.x, p.y))
                << "state " << c.state << " at " << p.x << "," << p.y;
    }
}

HBITMAP Handle(const CBitmap& bitmap)
{
    // GetSafeHandle gives a null handle for a bitmap that was not loaded.
    return static_cast<HBITMAP>(bitmap.GetSafeHandle());
}
}

TEST(BitmapButtonSysClr, LoadBitmapsReportsWhatIsMissing)
{
    // Without the up bitmap nothing is loaded. Any other missing one makes the result FALSE, but
    // the rest still load, even those that come after it.
    struct Case
    {
        const char *up, *down, *focus, *disabled;
        BOOL result;
        bool loaded[4];
    } const cases[] = {
        {"NEWFOLDERU", "NEWFOLDERD", "NEWFOLDERF", "NEWFOLDERX", TRUE, {true, true, true, true}},
        {"NOSUCHU", "NEWFOLDERD", "NEWFOLDERF", "NEWFOLDERX", FALSE, {false, false, false, false}},
        {"NEWFOLDERU", "NEWFOLDERD", "NOSUCHF", "NEWFOLDERX", FALSE, {true, true, false, true}},
        {"TWOSTATEU", "TWOSTATED", "TWOSTATEF", "TWOSTATEX", FALSE, {true, true, false, false}},
    };
    for (const Case& c : cases) {
        CBitmapButtonSysClr button;
        // A full set is loaded first, so an empty slot after the second call proves that the old
        // bitmap was released.
        button.LoadBitmaps("NEWFOLDERU", "NEWFOLDERD", "NEWFOLDERF", "NEWFOLDERX"); // the old ones go
        EXPECT_EQ(button.LoadBitmaps(c.up, c.down, c.focus, c.disabled), c.result) << c.up << " " << c.focus;
        // The order here has to match the loaded flags: up, down, focus, disabled.
        const CBitmap* bitmaps[] = {&button.m_bitmap, &button.m_bitmapSel, &button.m_bitmapFocus,
                                    &button.m_bitmapDisabled};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bitmaps[i]->GetSafeHandle() != nullptr, c.loaded[i]) << c.up << " bitmap " << i;
    }
}

TEST(BitmapButtonSysClr, WithoutAnUpBitmapTheButtonStaysOrdinary)
{
    ButtonHost h("NOSUCH", BS_PUSHBUTTON);
    CBitmapButtonSysClr button;
    EXPECT_FALSE(button.AutoLoad(kButtonId, &h.host));
    // Turned into an owner-draw button without pictures, it would have nothing to show, so the
    // style must stay as created.
    EXPECT_EQ(::GetWindowLongPtrA(h.button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    RECT r{};
    ::GetWindowRect(h.button, &r);
    // The size is still that of the rectangle given by ButtonHost, 90 - 10 by 40 - 10.
    EXPECT_EQ(r.right - r.left, 80);
    EXPECT_EQ(r.bottom - r.top, 30);
}

TEST(BitmapButtonSysClr, AutoLoadSizesTheButtonToItsUpBitmapWhereItIs)
{
    ButtonHost h("HELPBUTTON");
    CBitmapButtonSysClr button;
    EXPECT_TRUE(button.AutoLoad(kButtonId, &h.host));
    RECT r{};
    ::GetWindowRect(h.button, &r);
    ::MapWindowPoints(nullptr, h.host, reinterpret_cast<POINT*>(&r), 2);
    // The corner stays where the dialog put it; only the size changes, from 80 by 30 to the
    // bitmap's 32 by 24.
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_EQ(r.bottom - r.top, 24);
}

TEST(BitmapButtonSysClr, OnlyUpAndDownDrawUpNormallyAndDownWhilePressed)
{
    ButtonHost h("TWOSTATE");
    CBitmapButtonSysClr button;
    ASSERT_TRUE(button.AutoLoad(kButtonId, &h.host));
    HBITMAP up = Handle(button.m_bitmap);
    HBITMAP down = Handle(button.m_bitmapSel);
    // The middle spot has each picture's own colour; the pressed one has its
    // dark edge at the top left.
    ASSERT_NE(BitmapPixel(up, 12, 11), BitmapPixel(down, 12, 11));
    // With no focus or disabled bitmap, those states fall back to the up picture, and being
    // pressed wins over having the focus.
    ExpectDrawnStates(
        h, {{0, up}, {ODS_SELECTED, down}, {ODS_FOCUS, up}, {ODS_DISABLED, up}, {ODS_SELECTED | ODS_FOCUS, down}});
}

TEST(BitmapButtonSysClr, EachStateOfAFullSetDrawsItsOwnPicture)
{
    ButtonHost h("NEWFOLDER");
    CBitmapButtonSysClr button;
    ASSERT_TRUE(button.AutoLoad(kButtonId, &h.host));
    // The combined states fix the precedence: pressed goes before focus, and focus before
    // disabled.
    ExpectDrawnStates(h, {{0, Handle(button.m_bitmap)},
                          {ODS_SELECTED | ODS_FOCUS, Handle(button.m_bitmapSel)},
                          {ODS_FOCUS, Handle(button.m_bitmapFocus)},
                          {ODS_DISABLED, Handle(button.m_bitmapDisabled)},
                          {ODS_FOCUS | ODS_DISABLED, Handle(button.m_bitmapFocus)}});
}

TEST(BitmapButtonSysClr, TheFixedColoursBecomeTheSchemesColours)
{
    // The button has no window here, so the colours must already be replaced when the bitmaps are
    // loaded, not when they are drawn.
    CBitmapButtonSysClr button;
    ASSERT_TRUE(button.LoadBitmaps("NEWFOLDERU", "NEWFOLDERD", "NEWFOLDERF", "NEWFOLDERX"));
    HBITMAP up = Handle(button.m_bitmap);
    // The picture: white (top left) and black edges, a grey shadow inside
    // the dark edge, a silver face.
    EXPECT_EQ(BitmapPixel(up, 0, 5), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // In row 5, clear of the top edge, column 23 is the dark edge, 22 the shadow beside it and 4
    // lies on the face.
    EXPECT_EQ(BitmapPixel(up, 23, 5), ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(BitmapPixel(up, 22, 5), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(BitmapPixel(up, 4, 5), ::GetSysColor(COLOR_BTNFACE));
}
