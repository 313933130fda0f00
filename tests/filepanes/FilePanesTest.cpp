// The file pane and the lists of zip files in a frame over a real catalogue
// of a test folder and a list document: what a "*.ZIP" list of marked
// folders shows and how marks and new files change it, single-click
// opening, a pane's selection zipped through the zip runner, the menus, the
// empty texts and the drop over a row.
#include "support/GlobalStateTest.h"
#include "support/PumpMessages.h"
#include "support/TestFolder.h"

#include "app/base/AppServices.h"
#include "app/base/ProgramMessages.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderNode.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipJob.h"
#include "engine/job/ZipObject.h"
#include "framework/CmdUI.h"
#include "framework/MenuSeam.h"
#include "framework/framework.h"
#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "operations/ZipJobSource.h"
#include "operations/ZipRunner.h"
#include "views/FilePane.h"
#include "views/FindView.h"
#include "views/ListView.h"
#include "views/ViewDragState.h"
#include "views/ZLFloatView.h"
#include "views/ZipListView.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp("File Panes Test") {}
};

using Names = std::vector<std::string>;

// The views' parent: records open requests, captions and column widths.
class CRecordingFrame : public CFrameWnd
{
public:
    // The pairs are wParam and lParam of WM_OPENITEM: 1 with a file's key, or 0 with a folder's
    // node.
    std::vector<std::pair<WPARAM, LPARAM>> m_opens;
    std::vector<std::string> m_captions;
    std::vector<std::vector<int>> m_widths;
    int m_listChanged = 0;
    int m_headerResets = 0;

    // Each message is recorded first and then passed on, so the frame behaves as it would without
    // the recording.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_OPENITEM)
            m_opens.emplace_back(wParam, lParam);
        // lParam points to the sender's text, which is copied here because the pointer need not
        // stay valid after the message.
        if (message == WM_USER + 24)
            m_captions.emplace_back(reinterpret_cast<const char*>(lParam));
        if (message == WM_COLUMNWIDTHS) {
            // wParam is the number of columns and lParam points to that many ints, so the range
            // constructor copies one whole report.
            const int* w = reinterpret_cast<const int*>(lParam);
            m_widths.emplace_back(w, w + wParam);
        }
        if (message == WM_USER + 10)
            ++m_listChanged;
        if (message == WM_HEADERRESET)
            ++m_headerResets;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Stands in for a menu item or button while a view's update handler runs. -1 means the handler has
// set nothing yet; a value stays from one DoUpdate to the next, so a repeated probe proves
// something only when the expected value changes.
class StateProbe : public CCmdUI
{
public:
    BOOL m_enabled = -1;
    int m_checked = -1;
    void Enable(BOOL on) override { m_enabled = on; }
    void SetCheck(int check) override { m_checked = check; }
};

// A catalogue of a test folder and a "*.ZIP" list of One and Two:
//   One\a.zip, One\c.ZIP, One\note.txt, One\Inner\deep.txt,
//   Two\b.zip, Two\setup.exe, Three\z.zip
class FilePanesTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_doc.OnNewDocument());
        g_pComputerDoc = &m_doc;
        for (const char* dir : {"One", "One\\Inner", "Two", "Three"})
            ASSERT_TRUE(CreateDirectoryA((m_folder / dir).c_str(), nullptr));
        for (const char* name : {"One\\a.zip", "One\\c.ZIP", "One\\note.txt", "One\\Inner\\deep.txt", "Two\\b.zip",
                                 "Two\\setup.exe", "Three\\z.zip"})
            m_folder.WriteFile(name, std::string("content of ") + name);
        // Looked up only now that folders and files exist on disk, since the catalogue finds a
        // node by its path.
        m_one = Node("One");
        m_two = Node("Two");
        m_three = Node("Three");
        // The list is a member of the fixture and must outlive its views, so closing the last one
        // may not delete it.
        m_list.m_bAutoDelete = FALSE;
        m_list.m_strFilter = "*.ZIP";
        ASSERT_EQ(m_list.MarkFolder(m_one, LN_MARKED), 1);
        ASSERT_EQ(m_list.MarkFolder(m_two, LN_MARKED), 1);
        // The drag state is global, so it is put to idle before and after each test; a drag left
        // over from one would change how the next one's clicks are taken.
        ViewDragState = viewDragIdle;
    }
    void TearDown() override
    {
        // A menu handler can hold references to a test's local variables, so it is removed before
        // the frame closes.
        CMenuSeam::SetHandler({});
        // The frame deletes itself when destroyed. A test that destroys it early has to call Open
        // again, or this pointer would be stale here.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        ViewDragState = viewDragIdle;
    }

    int Node(const char* name)
    {
        int node = -1;
        EXPECT_EQ(m_doc.FindPathNode((m_folder / name).c_str(), node, "*.*", FALSE, nullptr), 0) << name;
        return node;
    }

    // A view of the class over the document in a new frame.
    template <typename View>
    View* Open(const CRuntimeClass* viewClass, CDocument* doc)
    {
        // Replaces the pointer without closing an earlier frame; a test that opens two views
        // destroys the first frame itself.
        m_frame = new CRecordingFrame;
        CCreateContext context;
        context.m_pNewViewClass = viewClass;
        context.m_pCurrentDoc = doc;
        // Creating the frame also creates the view, from the class and document in the context.
        // The view is then found by the id of the first pane.
        EXPECT_TRUE(m_frame->Create(nullptr, "Lists", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300), nullptr, nullptr, 0,
                                    &context));
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
        auto* view = dynamic_cast<View*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        EXPECT_NE(view, nullptr);
        // The helpers below work through m_view, so they act on the view opened last.
        m_view = view;
        view->OnInitialUpdate();
        return view;
    }
    // The Vaz Evedudavi list of the marked folders.
    CZipListView* OpenZipList()
    {
        CZipListView* view = Open<CZipListView>(RUNTIME_CLASS(CZipListView), &m_list);
        // The root is passed although only marked folders are listed: the marks in the document,
        // not this node, choose the files.
        view->SendMessage(WM_LISTFOLDER, 0, m_doc.m_nRoot);
        Paint();
        return view;
    }

    void Paint()
    {
        // Invalidates, erases and paints within the call; the pump after it then handles messages
        // that were posted meanwhile.
        m_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        PumpWaitingMessages();
    }
    Names Rows()
    {
        Names names;
        // Follows the sorted order of the records, not the order they were added, so a test can
        // compare it with the rows from top to bottom.
        for (int i : m_view->m_records.Order())
            names.emplace_back(m_view->GetItemNamePtr(i));
        return names;
    }
    // Gives the index of the record, which is neither the row on screen nor the file's key. -1
    // means the name is not listed, and callers that index with the result need a listed name.
    int RecordOf(const std::string& name)
    {
        for (int i : m_view->m_records.Order())
            if (name == m_view->GetItemNamePtr(i))
                return i;
        return -1;
    }
    CPoint RowPoint(const std::string& name, bool onLabel)
    {
        // Rows scrolled off the top are taken away first. With a line height of 16 and no
        // scrolling, row 2 gives y = 2 * 16 + 8 = 40, the middle of the row.
        const int row = m_view->m_records[RecordOf(name)].row - m_view->m_nVertPos;
        const int y = row * m_view->m_nLineHeight + m_view->m_nLineHeight / 2;
        // Just past the icon is on the name; 480 is near the right edge of the 500 wide frame,
        // beside it. The difference matters because a single click on the name can open the file.
        return CPoint(onLabel ? m_view->GetIconWidth() + 12 : 480, y);
    }
    void Send(UINT message, WPARAM flags, CPoint point)
    {
        m_view->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    }
    void Click(const std::string& name, bool onLabel, WPARAM modifiers = 0)
    {
        const CPoint point = RowPoint(name, onLabel);
        // The flags name the buttons held after the event, so the press carries MK_LBUTTON and the
        // release only the modifiers, such as MK_CONTROL.
        Send(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, point);
        Send(WM_LBUTTONUP, modifiers, point);
        Paint();
    }
    Names MenuAt(CPoint point)
    {
        Names items;
        // The handler takes the place of the popup menu, so nothing waits for a user. It writes
        // one > for each level of depth and - for an item with neither id nor text, and returns 0,
        // which picks no command.
        CMenuSeam::SetHandler([&](const MenuRequest& request) -> UINT {
            for (const MenuItem& item : request.items)
                items.push_back(std::string(item.depth, '>') + (item.id == 0 && item.text.empty() ? "-" : item.text));
            return 0;
        });
        Send(WM_RBUTTONDOWN, MK_RBUTTON, point);
        Send(WM_RBUTTONUP, 0, point);
        // The handler refers to the local items, so it has to go before this function returns.
        CMenuSeam::SetHandler({});
        return items;
    }
    // From record index to the key that open requests carry.
    int FileKey(const std::string& name) { return m_view->m_records[RecordOf(name)].key; }

    TestApp m_app;
    CComputerDoc m_doc;
    CListDoc m_list;
    TestFolder m_folder;
    int m_one = -1, m_two = -1, m_three = -1;
    CRecordingFrame* m_frame = nullptr;
    CFileView* m_view = nullptr;
};

TEST_F(FilePanesTest, AZipListOfTwoMarkedFoldersShowsExactlyTheirZips)
{
    OpenZipList();
    // Zips of both folders are merged into one sorted list, and the upper-case filter takes
    // lower-case extensions too. note.txt and setup.exe fail the filter; z.zip lies in a folder
    // that is not marked.
    EXPECT_EQ(Rows(), (Names{"a.zip", "b.zip", "c.ZIP"}));
    ASSERT_FALSE(m_frame->m_captions.empty());
    EXPECT_EQ(m_frame->m_captions.back(), "Vaz Evedudavi");
    // Six widths for the header bar, the folder column last.
    ASSERT_FALSE(m_frame->m_widths.empty());
    const std::vector<int>& widths = m_frame->m_widths.back();
    ASSERT_EQ(widths.size(), 6u);
    for (int w : widths)
        EXPECT_GE(w, kMinimumColumnWidth);
}

TEST_F(FilePanesTest, UnmarkingAFolderRemovesExactlyItsFiles)
{
    OpenZipList();
    m_list.UnmarkFolder(m_one, LN_MARKED);
    Paint();
    EXPECT_EQ(Rows(), (Names{"b.zip"}));
    m_list.MarkFolder(m_one, LN_MARKED);
    Paint();
    EXPECT_EQ(Rows(), (Names{"a.zip", "b.zip", "c.ZIP"}));
    // A third marked folder brings its zips in once.
    m_list.MarkFolder(m_three, LN_MARKED);
    // One stays marked and Three joined it, so a.zip, c.ZIP and z.zip remain. There is no Paint
    // before the check: the records change with the mark itself.
    m_list.UnmarkFolder(m_two, LN_MARKED);
    EXPECT_EQ(Rows(), (Names{"a.zip", "c.ZIP", "z.zip"}));
}

TEST_F(FilePanesTest, ANewZipInAMarkedFolderTakesItsSortedPlace)
{
    OpenZipList();
    // Only the first of these may appear: other.txt fails the filter, and y.zip is in an unmarked
    // folder that is read again all the same.
    m_folder.WriteFile("One\\ab.zip", "new");
    m_folder.WriteFile("One\\other.txt", "new");
    m_folder.WriteFile("Three\\y.zip", "new");
    // The catalogue's hints of the re-read reach the list.
    m_doc.RescanFolder(m_one);
    m_doc.RescanFolder(m_three);
    Paint();
    EXPECT_EQ(Rows(), (Names{"a.zip", "ab.zip", "b.zip", "c.ZIP"}));
    ASSERT_TRUE(DeleteFileA((m_folder / "One\\a.zip").c_str()));
    m_doc.RescanFolder(m_one);
    EXPECT_EQ(Rows(), (Names{"ab.zip", "b.zip", "c.ZIP"}));
}

TEST_F(FilePanesTest, SingleClickOpensOnlyWithTheSwitchOn)
{
    auto* view = OpenZipList();
    EXPECT_TRUE(view->m_bSingleClickOpen);
    Click("b.zip", true);
    ASSERT_EQ(m_frame->m_opens.size(), 1u);
    EXPECT_EQ(m_frame->m_opens[0], (std::pair<WPARAM, LPARAM>(1, FileKey("b.zip"))));
    // Beside the label a click only selects.
    Click("a.zip", false);
    EXPECT_EQ(m_frame->m_opens.size(), 1u);

    StateProbe probe;
    probe.m_nID = 33214;
    probe.DoUpdate(view, FALSE);
    EXPECT_EQ(probe.m_checked, 1);
    EXPECT_EQ(probe.m_enabled, TRUE);
    // The command flips the switch, which is on when the view opens.
    view->SendMessage(WM_COMMAND, 33214);
    EXPECT_FALSE(view->m_bSingleClickOpen);
    probe.DoUpdate(view, FALSE);
    EXPECT_EQ(probe.m_checked, 0);

    // Two separate clicks, not a double click: Windows makes that message from real mouse input,
    // never from sent ones, so it is sent by hand below.
    Click("b.zip", true);
    Click("b.zip", true);
    EXPECT_EQ(m_frame->m_opens.size(), 1u);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, RowPoint("b.zip", true));
    Send(WM_LBUTTONUP, 0, RowPoint("b.zip", true));
    ASSERT_EQ(m_frame->m_opens.size(), 2u);
    EXPECT_EQ(m_frame->m_opens[1].second, FileKey("b.zip"));
}

TEST_F(FilePanesTest, MenusReadThroughTheSeam)
{
    OpenZipList();
    // Beside the name, so the row is selected without a request to open it.
    Click("b.zip", false);
    EXPECT_EQ(MenuAt(RowPoint("b.zip", false)),
              (Names{"Open", "Show home folder", "-", " Extract &Guide...", "-", "Keenpack", "> Update", "> Refresh",
                     "> Rebuild", ">-", "> Properties...", "-", "Delete...", "Rename...", "-", "Cancel"}));
    // The extract actions from this list go to the default extract folder.
    EXPECT_EQ(g_Dragger.DropTargetType, DTT_FOLDER);
    EXPECT_STREQ(g_Dragger.m_szTargetPath, g_ZipObject.m_defaultUnzipFolder.GetString());
    Click("c.ZIP", false, MK_CONTROL);
    EXPECT_TRUE(m_view->IsKeySelected(RecordOf("b.zip")) && m_view->IsKeySelected(RecordOf("c.ZIP")));
    // With two zips selected, the extract guide and the separator after it are missing. The right
    // click falls on a row already selected and leaves both selected.
    EXPECT_EQ(MenuAt(RowPoint("b.zip", true)),
              (Names{"Open", "Show home folder", "-", "Keenpack", "> Update", "> Refresh", "> Rebuild", ">-",
                     "> Properties...", "-", "Delete...", "Rename...", "-", "Cancel"}));
    // This point lies below the three rows, so the menu is the one for the empty area and has no
    // file commands.
    EXPECT_EQ(MenuAt(CPoint(200, 280)), (Names{"Toolbar", "-", "Cancel"}));
}

TEST_F(FilePanesTest, TheFindersListOffersShowFolderInTree)
{
    Open<CFindView>(RUNTIME_CLASS(CFindView), &m_list);
    m_view->SendMessage(WM_LISTFOLDER, 0, m_doc.m_nRoot);
    Paint();
    Click("a.zip", false);
    const Names menu = MenuAt(RowPoint("a.zip", false));
    ASSERT_GE(menu.size(), 3u);
    EXPECT_EQ((Names{menu[0], menu[1], menu[2]}), (Names{"Open", "Show folder in tree", "-"}));
    // Only the head and the tail are compared, which leaves the entries between them free to vary.
    EXPECT_EQ(Names(menu.end() - 5, menu.end()), (Names{"-", "Delete...", "Rename...", "-", "Cancel"}));
    // "Show folder" hands the first selected file's folder to the frame.
    m_frame->m_opens.clear();
    m_view->SendMessage(WM_COMMAND, 32986);
    ASSERT_EQ(m_frame->m_opens.size(), 1u);
    // The 0 marks a folder request; the value beside it is the catalogue node of One, where a.zip
    // lies, and not a file key.
    EXPECT_EQ(m_frame->m_opens[0], (std::pair<WPARAM, LPARAM>(0, m_one)));
}

TEST_F(FilePanesTest, EmptyTexts)
{
    m_list.UnmarkFolder(m_one, LN_MARKED);
    m_list.UnmarkFolder(m_two, LN_MARKED);
    OpenZipList();
    EXPECT_TRUE(m_view->IsListEmpty());
    EXPECT_STREQ(m_view->GetEmptyText(), "This Folder is Empty");
    // Closed here because Open is about to overwrite m_frame.
    m_frame->DestroyWindow();

    auto* find = Open<CFindView>(RUNTIME_CLASS(CFindView), &m_list);
    // The list document is the same and still has no marked folder; the other text comes from the
    // view's class.
    EXPECT_STREQ(find->GetEmptyText(), "Click Folder to View Matching Files");
    // Changed criteria reach the frame.
    m_list.SetFilterText("*.zip");
    // The count starts at zero with the new frame, so one change of the filter must reach it
    // exactly once.
    EXPECT_EQ(m_frame->m_listChanged, 1);
    m_list.ClearFilterText();
    EXPECT_STREQ(find->GetEmptyText(), "Please Set Search Criteria");
}

TEST_F(FilePanesTest, RenameIsEnabledOnlyWhileTheListHasFiles)
{
    auto* view = OpenZipList();
    StateProbe probe;
    probe.m_nID = 32948;
    probe.DoUpdate(view, FALSE);
    EXPECT_EQ(probe.m_enabled, TRUE);
    m_list.UnmarkFolder(m_one, LN_MARKED);
    m_list.UnmarkFolder(m_two, LN_MARKED);
    // Asked again without a repaint: the state has to follow the records, which are empty once
    // both marks are gone.
    probe.DoUpdate(view, FALSE);
    EXPECT_EQ(probe.m_enabled, FALSE);
}

TEST_F(FilePanesTest, APressMakesTheDockedListTheKeyTargetButNotAFloatingOne)
{
    std::vector<CWnd*> targets;
    // The hook is shared by the whole class and refers to the local vector, so the previous one is
    // kept and put back before the test returns.
    auto previous = CZipListView::SetKeyTargetHook([&](CWnd* view) { targets.push_back(view); });
    auto* docked = OpenZipList();
    Click("a.zip", false);
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back(), docked);
    m_frame->DestroyWindow();
    // Drops what the docked view reported, also while it closed, so that any entry found later
    // comes from the floating list.
    targets.clear();
    Open<CZLFloatView>(RUNTIME_CLASS(CZLFloatView), &m_list);
    m_view->SendMessage(WM_LISTFOLDER, 0, m_doc.m_nRoot);
    Click("a.zip", false);
    EXPECT_TRUE(targets.empty());
    CZipListView::SetKeyTargetHook(previous);
}

TEST_F(FilePanesTest, ShowHomeFolderOpensANavigatorOnTheFirstSelectedFolder)
{
    std::vector<int> folders;
    auto previous = CZipListView::SetOpenNavigatorHook([&](int folder) { folders.push_back(folder); });
    auto* view = OpenZipList();
    view->SendMessage(WM_COMMAND, 32986);
    EXPECT_TRUE(folders.empty());   // nothing selected
    Click("b.zip", false);
    Click("c.ZIP", false, MK_CONTROL);
    view->SendMessage(WM_COMMAND, 32986);
    // b.zip is first in the list and lies in Two, while c.ZIP lies in One. Two selected files
    // still open one navigator, on the first one's folder.
    EXPECT_EQ(folders, (std::vector<int>{m_two}));
    CZipListView::SetOpenNavigatorHook(previous);
}

TEST_F(FilePanesTest, ADropOnAZipZipsIntoItUnlessMembersAreDragged)
{
    auto* view = OpenZipList();
    Paint();
    DisplayNode* node = view->FindNode(RecordOf("c.ZIP"));
    ASSERT_NE(node, nullptr);
    g_Dragger.DragSourceType = DST_FILE;
    // The outcome is left in the global dragger and not returned. Over a zip row it is a copy into
    // that archive, with both its full path and its folder filled in.
    view->EvaluateDropAt(node, 0, 0);
    EXPECT_EQ(g_Dragger.DropTargetType, DTT_ZIP);
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_ZIP_HERE);
    EXPECT_EQ(g_Dragger.m_nDropEffect, static_cast<int>(DROPEFFECT_COPY));
    EXPECT_EQ(std::string(g_Dragger.m_szTargetFile), m_folder / "One\\c.ZIP");
    EXPECT_EQ(std::string(g_Dragger.m_szTargetPath), m_folder / "One");
    // The same row refuses archive members, so the kind of source decides as well as the row below
    // the pointer.
    g_Dragger.DragSourceType = DST_MEMBERS;
    view->EvaluateDropAt(node, 0, 0);
    EXPECT_EQ(g_Dragger.DropTargetType, DTT_NONE);
    EXPECT_EQ(g_Dragger.m_nDropEffect, static_cast<int>(DROPEFFECT_NONE));
    // No node means the pointer is over no row, and the action has to be cleared rather than left
    // from the row before.
    view->EvaluateDropAt(nullptr, 0, 0);
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_NONE);
}

TEST_F(FilePanesTest, DragDataNamesEverySelectedFileByItsFullPath)
{
    auto* view = OpenZipList();
    Click("a.zip", false);
    Click("b.zip", false, MK_CONTROL);
    HGLOBAL block = view->RenderTransferData(1);
    ASSERT_NE(block, nullptr);
    // The block has the layout of a file drop, so its handle can be read with the shell's drop
    // functions.
    auto drop = static_cast<HDROP>(block);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    ASSERT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    Names paths;
    for (UINT i = 0; i < 2; ++i) {
        char path[MAX_PATH] = {};
        DragQueryFileA(drop, i, path, MAX_PATH);
        paths.emplace_back(path);
    }
    EXPECT_EQ(paths, (Names{m_folder / "One\\a.zip", m_folder / "Two\\b.zip"}));
    // The block belongs to the caller here, as no drop target or clipboard took it over.
    GlobalFree(block);
}

TEST_F(FilePanesTest, HelpAndTheToolTip)
{
    auto* view = OpenZipList();
    std::vector<std::string> topics;
    AppServices::SetShowHelp([&](const char* topic) { topics.emplace_back(topic); });
    view->SendMessage(WM_COMMAND, 57670);
    EXPECT_EQ(topics, (Names{"Contents"}));
    std::string tip;
    // Gives the record under the point and fills the tip with its full path in lower case. Over no
    // row it gives -1 and empties the text, so an old path cannot linger.
    EXPECT_EQ(view->ToolTipAt(RowPoint("c.ZIP", true), tip), RecordOf("c.ZIP"));
    std::string expected = m_folder / "One\\c.ZIP";
    std::transform(expected.begin(), expected.end(), expected.begin(), ::tolower);
    EXPECT_EQ(tip, expected);
    EXPECT_EQ(view->ToolTipAt(CPoint(200, 280), tip), -1);
    EXPECT_TRUE(tip.empty());
    // A mouse move over the row puts its path in the tip.
    Send(WM_MOUSEMOVE, 0, RowPoint("c.ZIP", true));
    ASSERT_NE(view->m_toolTip.m_hWnd, nullptr);
    EXPECT_EQ(view->m_toolTip.GetToolCount(), 1);
    char text[MAX_PATH] = {};
    TTTOOLINFOA info = {};
    // The size of the structure without its later fields, which older common controls accept as
    // well; they refuse one larger than they know.
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    // A tool is found by its parent window and id together, and the id here is the handle of the
    // view itself. Both must match how the view registered it.
    info.hwnd = ::GetParent(view->m_hWnd);
    info.uId = reinterpret_cast<UINT_PTR>(view->m_hWnd);
    info.lpszText = text;
    view->m_toolTip.SendMessage(TTM_GETTEXTA, MAX_PATH, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::string(text), expected);
}

// A file pane's selection zipped through the zip runner.
TEST_F(FilePanesTest, APanesSelectionZipsRelativeAndKeepsTheUsersOptions)
{
    auto* pane = Open<CFilePane>(RUNTIME_CLASS(CFilePane), &m_doc);
    pane->SendMessage(WM_LISTFOLDER, 0, m_one);
    Paint();
    Click("a.zip", false);
    Click("Inner", false, MK_CONTROL);
    ASSERT_EQ(pane->GetSelectedCount() >= 2, true);

    CZipObject& z = g_ZipObject;
    // These four keep the run unattended, with no extra archive step, beep, opened zip or question
    // about replacing.
    z.m_keenpackOff = TRUE;
    z.m_beepWhenDone = FALSE;
    z.m_openZipWhenDone = FALSE;
    z.m_noReplacePrompt = TRUE;
    // Each of these is the opposite of what the selection will set, so both the borrowing and the
    // return show up as a change.
    z.m_subfoldersZip = FALSE;
    z.m_keepTree = FALSE;
    z.m_pathMode = 0;
    z.m_archiveDate = CZipObject::dateNewest;

    const std::string archive = m_folder / "out.zip";
    {
        ZipJob job(archive.c_str(), &m_doc);
        z.m_jobKind = CZipObject::jobAdd;
        // Collecting registers the pane as the job's source and borrows the user's options. It has
        // to come before RunZip, which reads the files from that source.
        ASSERT_EQ(pane->CollectSelection(0), 0);
        EXPECT_EQ(z.m_subfoldersZip, TRUE);
        EXPECT_EQ(z.m_keepTree, TRUE);
        EXPECT_EQ(z.m_pathMode, 1);
        EXPECT_EQ(z.m_archiveDate, CZipObject::dateToday);
        EXPECT_EQ(z.m_jobSourceKind, ZipJobSource::kindViewSelection);
        EXPECT_EQ(ZipJobSource::For(ZipJobSource::kindViewSelection), pane);
        EXPECT_NE(z.m_nameSummary.Find("a.zip"), -1);
        CZipRunner runner;
        EXPECT_EQ(runner.RunZip(nullptr), 0);
    }
    // The end of the run gave the borrowed options back.
    EXPECT_EQ(z.m_subfoldersZip, FALSE);
    EXPECT_EQ(z.m_keepTree, FALSE);
    EXPECT_EQ(z.m_pathMode, 0);
    EXPECT_EQ(z.m_archiveDate, CZipObject::dateNewest);

    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnOpenDocument(archive.c_str()));
    Names members;
    // Members form a chain by index, with -1 after the last one.
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        members.emplace_back(doc.MemberName(m));
    std::sort(members.begin(), members.end());
    // Names are relative to the folder the pane lists: the subfolder is kept, One is not. Inner
    // comes first because capitals sort before small letters, and note.txt was never selected.
    EXPECT_EQ(members, (Names{"Inner/deep.txt", "a.zip"}));
}

// A run that ends early gives the options back too.
TEST_F(FilePanesTest, ACancelledRunGivesThePanesBorrowedOptionsBack)
{
    auto* pane = Open<CFilePane>(RUNTIME_CLASS(CFilePane), &m_doc);
    pane->SendMessage(WM_LISTFOLDER, 0, m_one);
    Paint();
    Click("a.zip", false);
    CZipObject& z = g_ZipObject;
    z.m_keenpackOff = TRUE;
    z.m_beepWhenDone = FALSE;
    z.m_openZipWhenDone = FALSE;
    z.m_noReplacePrompt = TRUE;
    z.m_subfoldersZip = FALSE;
    z.m_pathMode = 0;
    const std::string archive = m_folder / "cancelled.zip";
    {
        ZipJob job(archive.c_str(), &m_doc);
        z.m_jobKind = CZipObject::jobAdd;
        ASSERT_EQ(pane->CollectSelection(0), 0);
        EXPECT_EQ(z.m_pathMode, 1);
        CZipRunner runner;
        // Sets the global result at the first progress step, as a cancel during the run would, so
        // RunZip ends early with that code.
        runner.m_onProgressStep = [] { ResultCode = kResultCancelled; };
        EXPECT_EQ(runner.RunZip(nullptr), kResultCancelled);
    }
    EXPECT_EQ(z.m_subfoldersZip, FALSE);
    EXPECT_EQ(z.m_pathMode, 0);
}

TEST_F(FilePanesTest, AFilePaneReportsFiveWidthsAndResetsTheHeaderOnSizing)
{
    Open<CFilePane>(RUNTIME_CLASS(CFilePane), &m_doc);
    m_view->SendMessage(WM_LISTFOLDER, 0, m_one);
    ASSERT_FALSE(m_frame->m_widths.empty());
    // One fewer than the list of zip files reports, which has a folder column as well.
    EXPECT_EQ(m_frame->m_widths.back().size(), 5u);
    // Scrolled sideways by hand so that going back to 0 on resizing can be seen.
    m_view->m_nHorzPos = 3;
    // Opening the pane may have reset the header already, so the check is for exactly one more and
    // not for a fixed number.
    const int resets = m_frame->m_headerResets;
    m_view->MoveWindow(0, 0, 300, 200, TRUE);
    EXPECT_EQ(m_view->m_nHorzPos, 0);
    EXPECT_EQ(m_frame->m_headerResets, resets + 1);
}

} // namespace
