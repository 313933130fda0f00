// The text and hex preview in a frame: a text of almost 3 MB shown whole,
// the dump of binary mode in Courier, the font steps and the updates they
// ask of the frame's owner, the inset, a view that cannot be typed into,
// and the clicks it hands its frame.
#include "PreviewViewsFixture.h"

#include "views/Preview.h"
#include "views/PreviewCommands.h"
#include "views/PreviewText.h"

#include <string>

namespace
{
using PreviewTest = PreviewViewTest<CPreview>;

// The expected text comes from the same FillPreviewText the preview is built on, so these tests
// check what the view does with the text, not the conversion. The buffer is sized first, then cut
// to the length really written.
std::string Expected(bool binary, const std::string& data)
{
    std::string out(PreviewTextBufferSize(binary, data.size()), '\0');
    out.resize(FillPreviewText(binary, data.data(), data.size(), out.data(), out.size()));
    return out;
}

// The font is dereferenced unchecked, so call this only once SetData or SetBinaryMode has given
// the view one.
LOGFONTA FontOf(CPreview& view)
{
    LOGFONTA font{};
    ::GetObjectA(view.GetCurrentFont()->m_hObject, sizeof font, &font);
    return font;
}
}

TEST_F(PreviewTest, LongTextIsShownWhole)
{
    std::string text;
    for (int line = 0; text.size() < 2'900'000; ++line)
        text += "line " + std::to_string(line) + " of a long text preview that runs on and on\n";
    ASSERT_TRUE(m_view->SetData(1, text.data(), text.size(), "long.txt"));
    const std::string expected = Expected(false, text);
    EXPECT_EQ(m_view->GetTextLength(), static_cast<long>(expected.size()));
    // A rich edit control takes far less text than this by default, so the view must raise the
    // limit to fit.
    EXPECT_EQ(m_view->GetLimitText(), static_cast<long>(expected.size()));
    // A plain truth check keeps a failure from printing both texts of almost 3 MB.
    EXPECT_TRUE(std::string(m_view->GetText()) == expected);
    EXPECT_STREQ(m_view->GetTitle(), "long.txt");
}

TEST_F(PreviewTest, BinaryModeShowsTheDumpInCourier)
{
    // The first byte is zero and later ones exceed 0x7F, so treating the data as a C string would
    // lose it all.
    std::string data;
    for (int i = 0; i < 20; ++i)
        data += static_cast<char>(i * 13);
    m_view->SetBinaryMode(TRUE);
    ASSERT_TRUE(m_view->SetData(8, data.data(), data.size(), "bytes.bin"));
    const std::string shown(m_view->GetText());
    EXPECT_EQ(shown, Expected(true, data));
    // A row shows 16 bytes and takes 77 characters with its line break, so the second row's
    // offset, 0x10 = 16, starts at index 77.
    EXPECT_EQ(shown.substr(77, 8), "0x000010");
    EXPECT_STREQ(FontOf(*m_view).lfFaceName, "Courier");
    EXPECT_EQ(FontOf(*m_view).lfHeight, -12);

    m_view->SetBinaryMode(FALSE);
    EXPECT_STREQ(FontOf(*m_view).lfFaceName, "Arial");
    EXPECT_TRUE(m_owner->m_commands.empty());   // a change of mode asks for no update
}

TEST_F(PreviewTest, FontStepsAskForAnUpdateAndStopAtOnePixel)
{
    const std::string data = "text";
    ASSERT_TRUE(m_view->SetData(1, data.data(), data.size(), "a.txt"));
    // Only the first fill may ask for an update. The owner answers by showing the item again, so
    // asking on each fill would never end.
    ASSERT_EQ(m_owner->m_commands.size(), 1u);   // the first fill makes the font
    ASSERT_TRUE(m_view->SetData(1, data.data(), data.size(), "a.txt"));
    EXPECT_EQ(m_owner->m_commands.size(), 1u);

    m_view->IncreaseFont();
    EXPECT_EQ(m_view->GetFontSize(), -13);
    EXPECT_EQ(FontOf(*m_view).lfHeight, -13);
    m_view->SetFontSize(-3, TRUE);
    m_owner->m_commands.clear();
    for (int i = 0; i < 5; ++i)
        m_view->DecreaseFont();
    EXPECT_EQ(m_view->GetFontSize(), -1);
    // From -3 only two steps, to -2 and -1, change the size and ask for an update; the other three
    // calls do nothing. A height of 0 would make Windows pick a default size.
    EXPECT_EQ(m_owner->m_commands, (std::vector<UINT>{ID_UPDATE_PREVIEW, ID_UPDATE_PREVIEW}));
}

TEST_F(PreviewTest, NoDataFillsNothing)
{
    EXPECT_FALSE(m_view->SetData(1, nullptr, 0, "gone.txt"));
    EXPECT_EQ(m_view->GetTextLength(), 0);
    EXPECT_STREQ(m_view->GetTitle(), "gone.txt");
    // Even a refused fill sets the title and makes the font.
    EXPECT_NE(m_view->GetCurrentFont(), nullptr);
}

TEST_F(PreviewTest, TypingChangesNothingAndCopyStillWorks)
{
    const std::string data = "A text that stays as it is.\n";
    ASSERT_TRUE(m_view->SetData(1, data.data(), data.size(), "a.txt"));
    const std::string before(m_view->GetText());
    // The selection gives the deleting messages below something they could remove.
    m_view->SetSel(0, 6);
    m_view->SendMessage(WM_CHAR, 'x', 1);
    m_view->SendMessage(WM_CHAR, VK_BACK, 1);
    m_view->SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    m_view->SendMessage(WM_CUT);
    m_view->SendMessage(WM_PASTE);
    EXPECT_EQ(std::string(m_view->GetText()), before);
    m_view->SetSel(0, 6);
    EXPECT_EQ(std::string(m_view->GetSelText()), "A text");
}

TEST_F(PreviewTest, TextIsInsetFromEveryEdge)
{
    SetViewSize(300, 200);
    CRect inside;
    m_view->GetRect(&inside);
    // The margin is 17 on each side: 300 - 17 = 283 and 200 - 17 = 183.
    EXPECT_EQ(inside, CRect(17, 17, 283, 183));
}

TEST_F(PreviewTest, ClicksGoToTheFrame)
{
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    m_view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 30));
    // Press and release of the left button together give one command, not two.
    EXPECT_EQ(m_frame->m_commands, (std::vector<UINT>{ID_SLIDE_SHOW, ID_NEXT_SLIDE}));
}
