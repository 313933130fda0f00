// The custom splitter: a client edge after creation, and its picture: flat
// bars in the window colour and a sunken two-line border.
#include "ControlsFixture.h"

#include "app/controls/CustomSplitter.h"

#include <gtest/gtest.h>

namespace
{
// Builds a real static splitter in a host window and reads back its frame and painted pixels. The
// constructor makes one plain pane per cell, sets the sizes and lays everything out before it
// takes the client rectangle. Print then sends WM_PRINTCLIENT with a memory picture's device
// context, and the tests work out where the bar must lie from the splitter's own border and gap
// members.
struct Splitter
{
    // Members are destroyed in reverse order, so the splitter goes before the host that is its
    // parent.
    CHostWnd host;
    CCustomSplitter splitter;
    CRect client;

    Splitter(int rows, int cols)
    {
        EXPECT_TRUE(host.Make(300, 220));
        EXPECT_TRUE(splitter.CreateStatic(&host, rows, cols));
        // A splitter finds its panes by control id, so each cell needs a child carrying the id
        // from IdFromRowCol before the layout runs.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                ::CreateWindowExA(0, "STATIC", "pane", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10, splitter,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(splitter.IdFromRowCol(r, c))), nullptr,
                                  nullptr);
        // The last row and column take whatever is left, so 80 counts only with two rows and 120
        // only with two columns.
        splitter.SetRowInfo(0, 80, 10);
        splitter.SetColumnInfo(0, 120, 10);
        splitter.MoveWindow(0, 0, 280, 200);
        splitter.RecalcLayout();
        splitter.GetClientRect(&client);
    }

    // The splitter's picture over a background of its own colour.
    void Print(MemoryPicture& picture)
    {
        picture.Fill(kBackground);
        splitter.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT);
    }
    // A pixel that still has this colour after Print was not painted by the splitter.
    static constexpr COLORREF kBackground = RGB(1, 2, 3);
};
}

TEST(CustomSplitter, CreationAddsAClientEdge)
{
    Splitter s(1, 2);
    EXPECT_TRUE(s.splitter.GetExStyle() & WS_EX_CLIENTEDGE);
    CRect window;
    s.splitter.GetWindowRect(&window);
    EXPECT_LT(s.client.Width(), window.Width()) << "the edge is part of the frame at once";
}

TEST(CustomSplitter, OneColumnTwoRowsFillTheBarWithTheWindowColourInsideASunkenBorder)
{
    Splitter s(2, 1);
    MemoryPicture picture(s.client.Width(), s.client.Height());
    s.Print(picture);

    int cur = 0, min = 0;
    s.splitter.GetRowInfo(0, cur, min);
    // The gap starts after the border and the first row, and the bar is centred in it: a gap of 11
    // with a bar of 7 would put the bar 2 pixels further down.
    const int barTop = s.splitter.m_cyBorder + cur + (s.splitter.m_cySplitterGap - s.splitter.m_cySplitter) / 2;
    const int w = s.client.Width(), h = s.client.Height();
    EXPECT_EQ(picture.At(w / 2, barTop), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(picture.At(w / 2, barTop + s.splitter.m_cySplitter - 1), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(picture.At(w / 2, barTop - 1), Splitter::kBackground) << "the panes' room is left to the panes";

    struct Edge
    {
        // colour is a COLOR_ index, which GetSysColor turns into a colour only when the pixels are
        // compared.
        int x, y, colour;
    } const edges[] = {
        {w / 2, 0, COLOR_BTNSHADOW},        {0, h / 2, COLOR_BTNSHADOW},   {w / 2, h - 1, COLOR_BTNHIGHLIGHT},
        {w - 1, h / 2, COLOR_BTNHIGHLIGHT}, {w / 2, 1, COLOR_WINDOWFRAME}, {1, h / 2, COLOR_WINDOWFRAME},
        {w / 2, h - 2, COLOR_BTNFACE},      {w - 2, h / 2, COLOR_BTNFACE},
    };
    for (const Edge& e : edges)
        EXPECT_EQ(picture.At(e.x, e.y), ::GetSysColor(e.colour)) << e.x << "," << e.y;
}

TEST(CustomSplitter, TwoColumnsFillTheBarBetweenThem)
{
    Splitter s(1, 2);
    MemoryPicture picture(s.client.Width(), s.client.Height());
    s.Print(picture);
    int cur = 0, min = 0;
    s.splitter.GetColumnInfo(0, cur, min);
    const int barLeft = s.splitter.m_cxBorder + cur + (s.splitter.m_cxSplitterGap - s.splitter.m_cxSplitter) / 2;
    EXPECT_EQ(picture.At(barLeft, s.client.Height() / 2), ::GetSysColor(COLOR_WINDOW));
    // The bar covers m_cxSplitter pixels from barLeft, so this is the first pixel to the right of
    // it.
    EXPECT_EQ(picture.At(barLeft + s.splitter.m_cxSplitter, s.client.Height() / 2), Splitter::kBackground);
}
