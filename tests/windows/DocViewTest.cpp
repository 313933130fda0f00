// Templates open documents with their frames and views; documents tell their
// views (their own and foreign ones) of changes; auto-delete documents go
// with their last view.
#include "TestDocView.h"
#include "TestResources.h"

#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using DocView = TemplateTest;

TEST_F(DocView, TemplateOpensDocumentFrameAndViewVisibleOrHidden)
{
    // The first document stays open during the second pass. That is why the titles count up from
    // TestDoc1 to TestDoc2 and two documents are found at the end.
    for (BOOL visible : {TRUE, FALSE}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        Log().clear();
        CDocument* doc = m_template->OpenDocumentFile(nullptr, visible);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CTestDoc)));
        CView* view = OnlyView(doc);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDocument(), doc);
        CFrameWnd* frame = view->GetParentFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CTestFrame)));
        EXPECT_EQ(view->GetTopLevelFrame(), frame);
        EXPECT_EQ(frame->GetActiveView(), view);
        EXPECT_EQ(frame->GetActiveDocument(), doc);
        EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
        // Both sides are reduced to bool, because a BOOL may be any nonzero value and need not
        // equal TRUE.
        EXPECT_EQ(frame->IsWindowVisible() != FALSE, visible != FALSE);
        // A hidden frame's views wait for their initial update.
        std::vector<std::string> expected;
        // The initial update logs itself and then reaches OnUpdate through the base class with
        // hint 0, hence two entries. A hidden frame leaves the log empty.
        if (visible)
            expected = {"view:initial", "view:update 0"};
        EXPECT_EQ(Log(), expected);
        // The resource id gave the frame its menu, accelerators and title.
        EXPECT_NE(::GetMenu(frame->m_hWnd), nullptr);
        EXPECT_NE(frame->m_hAccelTable, nullptr);
        CString title;
        frame->GetWindowText(title);
        EXPECT_STREQ(title, visible ? "Test App - TestDoc1" : "Test App - TestDoc2");
    }
    POSITION pos = m_template->GetFirstDocPosition();
    int count = 0;
    while (pos != nullptr) {
        m_template->GetNextDoc(pos);
        ++count;
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 2);
    // Closing deletes the documents, which are auto-delete by default, and each one takes itself
    // off the template's list.
    m_app.CloseAllDocuments(FALSE);
    EXPECT_EQ(CTestDoc::s_deleted, 2);
    EXPECT_EQ(m_template->GetFirstDocPosition(), nullptr);
}

TEST_F(DocView, ViewsGetHintsAndHintObjects)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    CView* view = OnlyView(doc);
    TestHint hint;
    hint.value = 42;
    // The log isn't cleared after opening, so the two entries of the initial update come first in
    // the expected list. The hint may live on the stack because the views are called before
    // UpdateAllViews returns.
    doc->UpdateAllViews(nullptr, 7, &hint);
    doc->UpdateAllViews(nullptr, 3);
    doc->UpdateAllViews(view, 5);   // the sender is left out
    EXPECT_EQ(Log(), (std::vector<std::string>{"view:initial", "view:update 0", "view:update 7 object 42",
                                               "view:update 3"}));
    view->GetParentFrame()->DestroyWindow();
}

TEST_F(DocView, ForeignViewGetsHintsAndLeavesTheListWithItsWindow)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    CView* view = OnlyView(doc);
    CTestDoc other;
    // This document lives on the stack. If auto-delete were left on, it would delete itself when
    // its last view leaves.
    other.m_bAutoDelete = FALSE;
    other.AddForeignView(view);
    other.AddForeignView(view);   // once only
    Log().clear();
    TestHint hint;
    hint.value = 9;
    other.UpdateAllViews(nullptr, 2, &hint);
    // A single entry shows that adding the view twice registered it once. Being listed in a second
    // document doesn't change the one the view calls its own.
    EXPECT_EQ(Log(), std::vector<std::string>{"view:update 2 object 9"});
    EXPECT_EQ(view->GetDocument(), doc);
    EXPECT_EQ(OnlyView(&other), view);

    // Destroying the frame takes the view with it, and the view must leave both documents' lists;
    // otherwise the foreign one would keep a dangling pointer.
    view->GetParentFrame()->DestroyWindow();
    EXPECT_EQ(other.GetFirstViewPosition(), nullptr);
    EXPECT_EQ(CTestDoc::s_deleted, 1);   // the view's own document, not the foreign one
}

TEST_F(DocView, ClosingTheLastViewDeletesAnAutoDeleteDocument)
{
    struct Row
    {
        const char* name;
        BOOL autoDelete;
        int deleted;
    };
    for (Row row : {Row{"auto-delete", TRUE, 1}, Row{"kept", FALSE, 0}}) {
        SCOPED_TRACE(row.name);
        // The fixture resets the counter once per test, so each row has to start it at zero again.
        CTestDoc::s_deleted = 0;
        CDocument* doc = m_template->OpenDocumentFile(nullptr);
        ASSERT_NE(doc, nullptr);
        doc->m_bAutoDelete = row.autoDelete;
        // The message is sent, not posted, so the frame, the view and possibly the document are
        // gone when the call returns. After this, doc may be used only in the kept case.
        OnlyView(doc)->GetParentFrame()->SendMessage(WM_CLOSE);
        EXPECT_EQ(CTestDoc::s_deleted, row.deleted);
        if (!row.autoDelete) {
            EXPECT_EQ(doc->GetFirstViewPosition(), nullptr);
            // Without auto-delete the document outlives its views and belongs to the test.
            // Deleting it also has to take it off the template's list, which the last check relies
            // on.
            delete doc;
        }
    }
    EXPECT_EQ(m_template->GetFirstDocPosition(), nullptr);
}

TEST_F(DocView, OpensAFileThroughSerializeAndReportsOneThatFails)
{
    TestFolder folder;
    {
        // Writes the file through the same Serialize that reads it back. The block destroys this
        // document before the application opens the file.
        CTestDoc source;
        source.m_bAutoDelete = FALSE;
        source.m_text = "hello";
        ASSERT_TRUE(source.OnSaveDocument((folder / "saved.tdc").c_str()));
    }
    CDocument* doc = m_app.OpenDocumentFile((folder / "saved.tdc").c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(static_cast<CTestDoc*>(doc)->m_text, "hello");
    EXPECT_STREQ(doc->GetTitle(), "saved.tdc");
    CString title;
    OnlyView(doc)->GetParentFrame()->GetWindowText(title);
    EXPECT_STREQ(title, "Test App - saved.tdc");
    // The same path again activates the open document.
    EXPECT_EQ(m_app.OpenDocumentFile((folder / "saved.tdc").c_str()), doc);

    // The source document's destructor has already counted one deletion, so the counter is reset
    // before the failing open is measured.
    CTestDoc::s_deleted = 0;
    // Answers the error message that the failed open shows; exactly one is expected.
    ScriptedPrompts prompts(IDOK);
    EXPECT_EQ(m_app.OpenDocumentFile((folder / "missing.tdc").c_str()), nullptr);
    EXPECT_EQ(prompts.Seen().size(), 1u);
    // The document created for the missing file is deleted again, while the one opened earlier
    // stays, so the application still counts one.
    EXPECT_EQ(CTestDoc::s_deleted, 1);
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 1);
    m_app.CloseAllDocuments(FALSE);
}

TEST_F(DocView, SaveModifiedAsksAndCancelKeepsTheDocument)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    {
        ScriptedPrompts prompts;
        // Answers are used in order: the first SaveAllModified gets Cancel and returns false, the
        // second gets No and may go on without saving.
        prompts.Answer(IDCANCEL).Answer(IDNO);
        EXPECT_FALSE(m_app.SaveAllModified());
        EXPECT_TRUE(m_app.SaveAllModified());
        // An assertion, because the next line indexes the list of prompts.
        ASSERT_EQ(prompts.Seen().size(), 2u);
        EXPECT_NE(prompts.Seen()[0].text.find("TestDoc1"), std::string::npos);
    }
    // The scripted answers are gone by now, so the document is marked unmodified before it is
    // closed.
    doc->SetModifiedFlag(FALSE);
    m_app.CloseAllDocuments(FALSE);
}

TEST_F(DocView, AViewGoneIsNoFramesActiveViewUpTheChain)
{
    // An outer frame, a sub-frame in it and a view in that; both frames
    // take the view as their active one, as a pane's window does.
    auto* outer = new CFrameWnd;
    ASSERT_TRUE(outer->Create(nullptr, "Outer", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    // Frames and views are created on the heap because, as in MFC, they delete themselves when
    // their windows are destroyed.
    auto* inner = new CFrameWnd;
    ASSERT_TRUE(inner->Create(nullptr, "Inner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), outer));
    auto* view = new CTestView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), inner, AFX_IDW_PANE_FIRST));
    inner->SetActiveView(view, FALSE);
    outer->SetActiveView(view, FALSE);
    // The view object is gone after this call, so both frames have to drop their pointers to it.
    // Clearing only the nearest frame would leave the outer one with a dangling pointer.
    view->DestroyWindow();
    EXPECT_EQ(inner->GetActiveView(), nullptr);
    EXPECT_EQ(outer->GetActiveView(), nullptr);
    // Activation reaches the active view: nothing is called on the one gone.
    outer->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    outer->DestroyWindow();
}

TEST_F(DocView, ViewDrawsIntoAMemoryDcOverADibSection)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(doc, nullptr);
    CView* view = OnlyView(doc);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biHeight = -8;   // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0)));
    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap* old = memory.SelectObject(&bitmap);
    // The clip box of the memory DC is the whole 8 by 8 bitmap, so the view's diagonal runs from
    // (0, 0) towards (8, 8) and passes through (3, 3).
    view->OnDraw(&memory);
    // GDI may batch its drawing calls. They must be flushed before the bits are read directly from
    // memory.
    GdiFlush();
    // The bitmap is taken out of the DC before either is destroyed, since a bitmap can't be
    // deleted while it is selected.
    memory.SelectObject(old);

    // Rows are stored top first, and 8 pixels of 4 bytes need no padding, so pixel (5, 1) is
    // element 1 * 8 + 5 = 13. The mask drops the fourth byte, which holds no colour.
    auto pixel = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * 8 + x] & 0xFFFFFF; };
    EXPECT_EQ(pixel(3, 3), 0xFF0000u);   // red on the diagonal (BGRA in memory)
    EXPECT_EQ(pixel(5, 1), 0xFFFFFFu);   // white elsewhere
    doc->OnCloseDocument();
}
