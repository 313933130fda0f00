// A rich-edit view shows and returns long texts, selects, formats, and can
// be made read-only and limited.
#include "FramesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The frame creates the view from the context during Create, and each test gets a fresh frame.
// TearDown destroys the window while m_app still exists, because members are destroyed after it.
class RichEdit : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new CFrameWnd;
        CCreateContext context = ViewContext(RUNTIME_CLASS(CRichEditView));
        ASSERT_TRUE(m_frame->Create(nullptr, "Rich edit", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400), nullptr,
                                    nullptr, 0, &context));
        m_frame->ShowWindow(SW_SHOW);
        // The cast yields null both for a missing window and for one of another class, so the
        // assertion below covers the two cases.
        m_view = dynamic_cast<CRichEditView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override { m_frame->DestroyWindow(); }

    CFramesApp m_app;
    CFrameWnd* m_frame = nullptr;
    CRichEditView* m_view = nullptr;
};

// Lines "line 0: abc..." of 60 characters each until the length is reached.
std::string LongText(size_t length)
{
    std::string text;
    for (int line = 0; text.size() < length; ++line) {
        std::string row = "line " + std::to_string(line) + ": ";
        // The row is padded to 58 characters and the line end adds 2, so each row takes 60. A
        // length of 100 therefore gives two rows, 120 characters: the result is rounded up, never
        // cut.
        row.resize(58, static_cast<char>('a' + line % 26));
        text += row + "\r\n";
    }
    return text;
}
}

TEST_F(RichEdit, ShowsAndReturnsTextsLongerThanTheControlsDefaultLimit)
{
    EXPECT_GE(m_view->GetLimitText(), CRichEditView::defaultTextLimit);
    // The lengths become 120, 40020 and 300000 characters after rounding, so the checks compare
    // with text.size() and not with length.
    for (size_t length : {size_t{100}, size_t{40000}, size_t{300000}}) {
        SCOPED_TRACE(length);
        std::string text = LongText(length);
        m_view->SetText(text.c_str());
        EXPECT_EQ(m_view->GetTextLength(), static_cast<long>(text.size()));
        EXPECT_EQ(std::string(m_view->GetText()), text);
        EXPECT_GE(m_view->GetLineCount(), static_cast<int>(text.size() / 60));
    }
    EXPECT_TRUE(m_view->IsWindowVisible());
}

TEST_F(RichEdit, SelectsReplacesAndKeepsToItsLimitAndReadOnlyState)
{
    m_view->SetText("Hello, rich world");
    // The end is exclusive: characters 7 to 10 are "rich", and the selection reads back as 7 and
    // 11.
    m_view->SetSel(7, 11);
    long start;
    long end;
    m_view->GetSel(start, end);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 11);
    EXPECT_STREQ(m_view->GetSelText(), "rich");
    m_view->ReplaceSel("plain");
    EXPECT_STREQ(m_view->GetText(), "Hello, plain world");

    m_view->SetReadOnly();
    EXPECT_TRUE(m_view->IsReadOnly());
    // WM_CHAR goes straight to the window as typing would, so this tests the read-only state
    // against user input, not against SetText or ReplaceSel.
    m_view->SendMessage(WM_CHAR, 'x', 1);
    EXPECT_STREQ(m_view->GetText(), "Hello, plain world");
    m_view->SetReadOnly(FALSE);
    EXPECT_FALSE(m_view->IsReadOnly());

    // The text has 18 characters, so a limit of 20 leaves room for two: of the five typed below
    // only "1" and "2" arrive.
    m_view->LimitText(20);
    EXPECT_EQ(m_view->GetLimitText(), 20);
    // Typing stops at the limit.
    m_view->SetSel(-1, -1);
    for (char c : std::string("12345"))
        m_view->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
    EXPECT_STREQ(m_view->GetText(), "Hello, plain world12");
}

TEST_F(RichEdit, TakesAFontAndADefaultCharacterFormat)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Courier New"));
    m_view->SetFont(&font);
    CHARFORMATA format{};
    // The mask names the members that count, here bold and the face; the zeroed rest is not meant
    // as a setting.
    format.dwMask = CFM_BOLD | CFM_FACE;
    format.dwEffects = CFE_BOLD;
    lstrcpyA(format.szFaceName, "Arial");
    EXPECT_TRUE(m_view->SetDefaultCharFormat(format));
    CHARFORMATA read{};
    m_view->GetDefaultCharFormat(read);
    // The face read back is the one from the format, not the Courier New that SetFont gave before.
    EXPECT_TRUE(read.dwEffects & CFE_BOLD);
    EXPECT_STREQ(read.szFaceName, "Arial");

    RECT client;
    m_view->GetClientRect(&client);
    CRect inset(client);
    // An inset of 17 on each side makes the rectangle differ from the client area, so reading back
    // the whole client area would fail.
    inset.DeflateRect(17, 17);
    m_view->SetRect(&inset);
    CRect now;
    m_view->GetRect(&now);
    EXPECT_EQ(now, inset);
}
