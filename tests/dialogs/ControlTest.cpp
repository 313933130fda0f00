// Controls: an owner-drawn list box that sorts through CompareItem and
// draws through DrawItem (checked in a memory DC); message boxes and the
// file dialog through the prompt seam.
#include "TestDialogs.h"

#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace
{
class Controls : public testing::Test, public DialogFixture
{
};
}

TEST_F(Controls, OwnerDrawnListBoxSortsAndDrawsItsItems)
{
    COwnerDrawDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_OWNERDRAW));
    COwnerDrawList& list = dialog.m_list;
    ASSERT_EQ(list.GetCount(), 3);
    // The items go in as 30, 10, 20. The order below shows that they were sorted, and the count
    // shows that CompareItem was asked.
    EXPECT_GT(list.m_compares, 0);
    EXPECT_EQ(list.GetItemData(0), 10u);
    EXPECT_EQ(list.GetItemData(1), 20u);
    EXPECT_EQ(list.GetItemData(2), 30u);

    CRect client;
    list.GetClientRect(&client);
    CClientDC screen(&list);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // The bitmap is made to match the screen DC. A new memory DC holds a monochrome bitmap, and
    // one made to match that would lose the colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
    CBitmap* old = memory.SelectObject(&bitmap);
    // The list may have painted itself on the screen already; only the drawing asked for next is
    // to count.
    list.m_drawn.clear();
    list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), PRF_CLIENT);
    EXPECT_EQ(list.m_drawn, (std::vector<DWORD_PTR>{10, 20, 30}));
    for (int index = 0; index < 3; ++index) {
        CRect item;
        list.GetItemRect(index, &item);
        COLORREF expected = COwnerDrawList::ColourOf(list.GetItemData(index));
        // DrawItem fills the whole item rectangle, so one pixel just inside its corner is enough
        // to tell the colour.
        EXPECT_EQ(memory.GetPixel(item.left + 2, item.top + 1), expected) << "item " << index;
    }
    // The bitmap is destroyed before the DC, and GDI does not delete a bitmap that is still
    // selected.
    memory.SelectObject(old);
    dialog.DestroyWindow();
}

TEST_F(Controls, MessageBoxesGoThroughThePromptSeam)
{
    ScriptedPrompts prompts;
    prompts.Answer(IDYES);
    app.m_strAppName = "Test App";
    // The pointer refers to the string's own buffer, so it is taken after the assignment.
    app.m_pszAppName = app.m_strAppName;
    EXPECT_EQ(AfxMessageBox("Continue?", MB_YESNO), IDYES);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].caption, "Test App");
    EXPECT_EQ(prompts.Seen()[0].style, static_cast<UINT>(MB_YESNO));
}

TEST_F(Controls, FileDialogIsAnsweredThroughThePromptSeam)
{
    struct Case
    {
        BOOL open;
        PromptAnswer answer;
        INT_PTR code;
        const char* kind;
        const char* name;
        const char* ext;
        const char* title;
    };
    // README has no dot, so its extension is empty and its title is the whole name. After a cancel
    // the dialog still reports the initial "start.zip", not the empty answer.
    const Case cases[] = {
        {TRUE, {IDOK, "C:\\data\\backup.zip"}, IDOK, "file-open", "backup.zip", "zip", "backup"},
        {FALSE, {IDOK, "C:\\out\\README"}, IDOK, "file-save", "README", "", "README"},
        {TRUE, {IDCANCEL, ""}, IDCANCEL, "file-open", "start.zip", "zip", "start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ScriptedPrompts prompts;
        prompts.Answer(c.answer.code, c.answer.text);
        CFileDialog dialog(c.open, "zip", "start.zip", OFN_HIDEREADONLY, "Zip files (*.zip)|*.zip|All files|*.*||");
        EXPECT_EQ(dialog.DoModal(), c.code);
        EXPECT_EQ(dialog.GetFileName(), c.name);
        EXPECT_EQ(dialog.GetFileExt(), c.ext);
        EXPECT_EQ(dialog.GetFileTitle(), c.title);
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].kind, c.kind);
        // The prompt is offered the initial name, whatever the answer will be.
        EXPECT_EQ(prompts.Seen()[0].text, "start.zip");
    }
}
