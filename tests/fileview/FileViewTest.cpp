// The file list view in a frame over a real catalogue of a test folder,
// driven by mouse and key messages: listing and sorting, opening (the
// question for several items, zip files to the owner, names taken as they
// are, the failure texts), the disk's changes arriving as update hints,
// every context menu, rename, a new folder and the Keenpack commands.
#include "support/GlobalStateTest.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include "app/base/ProgramMessages.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemAddHint.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ItemRemoveHint.h"
#include "engine/job/ZipObject.h"
#include "framework/CmdUI.h"
#include "framework/MenuSeam.h"
#include "framework/framework.h"
#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "operations/TransferBlocks.h"
#include "views/FileView.h"
#include "views/FileViewServices.h"
#include "views/ViewDragState.h"

#include "support/PumpMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The name given here is checked later: the refusal to rename a drive shows it as its caption.
class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp("File View Test") {}
};

void Pump()
{
    PumpWaitingMessages();
}

// The view's parent: records the open and caption requests.
class CRecordingFrame : public CFrameWnd
{
public:
    struct Request
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> m_opens;
    std::vector<std::string> m_captions;
    int m_headerResets = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Requests are noted and still passed on to the base class, so recording doesn't change
        // how the frame handles them.
        if (message == WM_OPENITEM)
            m_opens.push_back({message, wParam, lParam});
        // The text is copied into a string at once, because the sender's buffer need not outlive
        // the message.
        if (message == WM_USER + 24)
            m_captions.emplace_back(reinterpret_cast<const char*>(lParam));
        if (message == WM_HEADERRESET)
            ++m_headerResets;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Records the shell calls and the Keenpack runs.
class RecordingFileServices : public CFileViewServices
{
public:
    struct ShellCall
    {
        std::string file;
        std::string directory;
        std::string verb;
        ULONG mask;
    };
    std::vector<ShellCall> m_shell;
    // FALSE makes each following call fail with the two values below.
    BOOL m_shellResult = TRUE;
    // Returned in hInstApp, where the shell call reports its old-style error number.
    int m_failValue = 0;
    DWORD m_lastError = 0;
    HANDLE m_process = nullptr;   // handed to the view as the started process

    BOOL ShellExecute(SHELLEXECUTEINFOA& info) override
    {
        // Strings are built from all three pointers, so the view must fill in file, directory and
        // verb; a null would be undefined behaviour.
        m_shell.push_back({info.lpFile, info.lpDirectory, info.lpVerb, info.fMask});
        if (!m_shellResult) {
            info.hInstApp = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(m_failValue));
            // Set last before returning, so that nothing in between can overwrite the code the
            // view reads.
            SetLastError(m_lastError);
            return FALSE;
        }
        // The handle is given away once and the member becomes null, so a second call can't hand
        // out a handle the view has already closed.
        info.hProcess = std::exchange(m_process, nullptr);
        return TRUE;
    }

    // The double keeps ownership and hands out a bare pointer. While this is empty, opening yields
    // null, which stands for an archive that can't be opened.
    std::unique_ptr<CZipDoc> m_zip;
    bool m_keenpack = false;
    std::vector<std::string> m_opened;
    int m_released = 0;
    std::vector<int> m_runs;
    CZipDoc* OpenZipDocument(const char* path) override
    {
        m_opened.emplace_back(path);
        return m_zip.get();
    }
    // Only counted: the document stays in m_zip, so one object can serve several files of a batch.
    void ReleaseZipDocument(CZipDoc*) override { ++m_released; }
    bool HasKeenpackData(CZipDoc*) override { return m_keenpack; }
    int RunKeenpackZip(CWnd*, CZipDoc*, int jobKind) override
    {
        // Job kinds are kept in call order; the guide below records -1 in the same list, so one
        // check for emptiness covers both.
        m_runs.push_back(jobKind);
        return 0;
    }
    void RunKeenpackGuide(CWnd*, CZipDoc*) override { m_runs.push_back(-1); }
    // The notice as the defaults show it, then the result given here.
    int m_noticeResult = 0;
    int ShowKeenpackNotice(CWnd* owner, const char* path, const char* text) override
    {
        CFileViewServices::ShowKeenpackNotice(owner, path, text);
        return m_noticeResult;
    }
    std::vector<std::string> m_guides;
    void RunZipGuide(CWnd*, const char* folder) override { m_guides.emplace_back(folder); }
};

// Records what a command's update handler decided.
class StateProbe : public CCmdUI
{
public:
    // Neither TRUE nor FALSE, so a command whose handler never calls Enable fails a check for
    // either state.
    BOOL m_enabled = -1;
    void Enable(BOOL on) override { m_enabled = on; }
};

BOOL CommandEnabled(CCmdTarget* target, UINT id)
{
    StateProbe probe;
    probe.m_nID = id;
    // FALSE means that a command without a handler isn't disabled automatically, which leaves the
    // probe at -1.
    probe.DoUpdate(target, FALSE);
    return probe.m_enabled;
}

// A catalogue of a test folder:
//   Sub\, a.ZIP, b.zip, setup.EXE, %TEMP%.txt, README, a.z
class FileViewTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_doc.OnNewDocument());
        g_pComputerDoc = &m_doc;
        ASSERT_TRUE(CreateDirectoryA((m_folder / "Sub").c_str(), nullptr));
        // Each file's content is its own name, so its size is the length of the name: 5 bytes for
        // a.ZIP, 6 for README.
        for (const char* name : {"a.ZIP", "b.zip", "setup.EXE", "%TEMP%.txt", "README", "a.z"})
            m_folder.WriteFile(name, std::string(name));
        // The folder is read here, so the entries must exist by now; files written later stay
        // unknown to the catalogue until a hint makes it read again.
        ASSERT_EQ(m_doc.FindPathNode(m_folder.Path().c_str(), m_node, "*.*", FALSE, nullptr), 0);
        // Replaced before the view exists, so no open in a test reaches the real shell. The former
        // services are kept for TearDown.
        m_previousServices = SetFileViewServices(&m_services);
        ViewDragState = viewDragIdle;

        m_frame = new CRecordingFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CFileView);
        context.m_pCurrentDoc = &m_doc;
        ASSERT_TRUE(m_frame->Create(nullptr, "Files", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0,
                                    &context));
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
        m_view = static_cast<CFileView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_view, nullptr);
        m_view->OnInitialUpdate();
        // The list is filled by message, with the catalogue node in lParam, and then painted
        // because rows get their place on screen only when painted.
        m_view->SendMessage(WM_LISTFOLDER, 0, m_node);
        Paint();
    }
    void TearDown() override
    {
        CMenuSeam::SetHandler({});
        // TearDown also runs when an assertion stops SetUp early, so the frame may still be null.
        // Destroying it takes the view along while the document and the services it uses are
        // alive.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        SetFileViewServices(m_previousServices);
        ViewDragState = viewDragIdle;
        // An all-zero state marks every key as up, so a Shift or Ctrl can't carry over into the
        // next test. The temporary array lives until the call returns.
        SetKeyboardState(std::array<BYTE, 256>{}.data());
    }

    void Paint()
    {
        // UPDATENOW paints within the call instead of waiting for a paint message; the pump then
        // handles what was posted meanwhile.
        m_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        Pump();
    }
    // The names in list order.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> names;
        // Order() yields record indexes in display order. An index names a record, not a row, so
        // the two must not be mixed.
        for (int i : m_view->m_records.Order())
            names.emplace_back(m_view->GetItemNamePtr(i));
        return names;
    }
    // Compares with exact case and returns -1 for a name that isn't listed. Code that indexes
    // m_records with the result needs a listed name.
    int RecordOf(const std::string& name)
    {
        for (int i : m_view->m_records.Order())
            if (name == m_view->GetItemNamePtr(i))
                return i;
        return -1;
    }
    // The middle of a row's label, or right of its rectangle.
    CPoint RowPoint(const std::string& name, bool onLabel = true)
    {
        // The stored row counts from the top of the list, so the scroll position is taken off. Row
        // 5 with position 2 and a line height of 16 gives y = 3 * 16 + 8 = 56.
        const int row = m_view->m_records[RecordOf(name)].row - m_view->m_nVertPos;
        const int y = row * m_view->m_nLineHeight + m_view->m_nLineHeight / 2;
        // 380 lies right of the label yet inside the 400 wide frame, where a press still selects
        // the row.
        return CPoint(onLabel ? m_view->GetIconWidth() + 10 : 380, y);
    }
    void Send(UINT message, WPARAM flags, CPoint point)
    {
        m_view->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    }
    void Click(const std::string& name, WPARAM modifiers = 0)
    {
        // Both messages use one point, so the press can't turn into a drag.
        CPoint point = RowPoint(name, false);
        Send(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, point);
        Send(WM_LBUTTONUP, modifiers, point);
        // Painting here lets the next step work with settled rows.
        Paint();
    }
    void DoubleClick(const std::string& name)
    {
        // Sends the full sequence of a real double click: down, up, double click, up. The first
        // click also selects the row and replaces an earlier selection.
        Click(name);
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, RowPoint(name, false));
        Send(WM_LBUTTONUP, 0, RowPoint(name, false));
    }
    std::vector<std::string> Selected()
    {
        std::vector<std::string> names;
        // The names come in list order, whatever order they were clicked in.
        for (int i : m_view->m_records.Order())
            if (m_view->IsKeySelected(i))
                names.emplace_back(m_view->GetItemNamePtr(i));
        return names;
    }
    // The items of the menu a right click on the row (or the empty part)
    // brings, submenus indented by a blank.
    std::vector<std::string> MenuAt(CPoint point)
    {
        std::vector<std::string> items;
        // The handler stands in for the menu on screen. Separators have id 0 and become "-", and
        // each level adds one ">", so a separator in a submenu reads ">-".
        CMenuSeam::SetHandler([&](const MenuRequest& request) -> UINT {
            for (const MenuItem& item : request.items)
                items.push_back(std::string(item.depth, '>') + (item.id == 0 ? "-" : item.text));
            // 0 means that nothing was chosen, so looking at a menu runs no command.
            return 0;
        });
        Send(WM_RBUTTONDOWN, MK_RBUTTON, point);
        Send(WM_RBUTTONUP, 0, point);
        // The handler holds a reference to the local list and must be gone before this method
        // returns.
        CMenuSeam::SetHandler({});
        return items;
    }
    std::string FullPath(const std::string& name) { return m_folder / name; }

    // Members are destroyed in reverse order, so the application object is made first and outlives
    // the document, the folder and the services.
    TestApp m_app;
    CComputerDoc m_doc;
    TestFolder m_folder;
    int m_node = -1;
    RecordingFileServices m_services;
    CFileViewServices* m_previousServices = nullptr;
    // Not deleted by the fixture: the frame frees itself when TearDown destroys its window.
    CRecordingFrame* m_frame = nullptr;
    CFileView* m_view = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(FileViewTest, ListsFoldersFirstByNameAndSendsTheCaption)
{
    // Case doesn't count in the order: "a.z" comes before "a.ZIP" because it is the shorter of two
    // equal beginnings, and "%" sorts before letters.
    EXPECT_EQ(Rows(), (Names{"Sub", "%TEMP%.txt", "a.z", "a.ZIP", "b.zip", "README", "setup.EXE"}));
    ASSERT_FALSE(m_frame->m_captions.empty());
    CString caption;
    m_doc.GetShortPath(m_node, caption, nullptr);
    EXPECT_EQ(m_frame->m_captions.back(), caption.GetString());
    EXPECT_GE(m_frame->m_headerResets, 1);
    // Rows are placed on screen as display nodes, one per row.
    ASSERT_NE(m_view->m_nodes.head, nullptr);
    // The first display node belongs to the top row, and its key is a record index.
    EXPECT_EQ(m_view->m_nodes.head->key, RecordOf("Sub"));
    // Showing the folder again reads nothing: a new file stays unlisted.
    m_folder.WriteFile("new.txt", "n");
    // The second showing takes its rows from the catalogue.
    m_view->SendMessage(WM_LISTFOLDER, 0, m_node);
    EXPECT_EQ(RecordOf("new.txt"), -1);
}

TEST_F(FileViewTest, ScrollingToTheBottomShowsTheLastFullPage)
{
    // Room for three rows: the seven rows scroll, and the last position
    // shows the last three rows with no blank row below them.
    m_view->MoveWindow(0, 0, 400, m_view->m_nLineHeight * 3 + m_view->m_nLineHeight / 2, TRUE);
    m_view->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    ASSERT_GT(m_view->m_nVertPage, 0);
    EXPECT_LT(m_view->m_nVertPage, 7);
    // With a page of 3 rows the position must be 4: 4 + 3 = 7.
    EXPECT_EQ(m_view->m_nVertPos + m_view->m_nVertPage, 7);
    // The size field must be set, or Windows refuses the call.
    SCROLLINFO info = {sizeof info, SIF_ALL};
    ASSERT_TRUE(::GetScrollInfo(m_view->m_hWnd, SB_VERT, &info));
    EXPECT_EQ(info.nPos, m_view->m_nVertPos);
    // Windows lets the thumb go no further than nMax - nPage + 1. For seven rows counted from 0
    // and a page of 3 that is 6 - 3 + 1 = 4.
    EXPECT_EQ(static_cast<int>(info.nMax - info.nPage + 1), m_view->m_nVertMax);
}

TEST_F(FileViewTest, SortingByTheSameKeyTwiceReverses)
{
    // The list starts out sorted by name, so the first call already reverses it. "Sub" stays on
    // top, since folders come first in either direction.
    m_view->SortBy(SK_NAME);
    EXPECT_EQ(Rows(), (Names{"Sub", "setup.EXE", "README", "b.zip", "a.ZIP", "a.z", "%TEMP%.txt"}));
    m_view->SortBy(SK_NAME);
    EXPECT_EQ(Rows().back(), "setup.EXE");
    // Room for three sort keys; the one used last comes first.
    int32_t order[3];
    m_view->GetSortOrder(order);
    EXPECT_EQ(order[0], SK_NAME);
}

TEST_F(FileViewTest, ClicksSelectAndTheStatisticsFollow)
{
    Click("a.ZIP");
    // Shift extends the selection from the row clicked before, so b.zip between the two is taken
    // as well.
    Click("README", MK_SHIFT);
    EXPECT_EQ(Selected(), (Names{"a.ZIP", "b.zip", "README"}));
    EXPECT_EQ(m_view->m_stats.selected, 3);
    EXPECT_EQ(m_view->m_stats.zipFiles, 2);
    // The sizes are the name lengths of a.ZIP, b.zip and README, 16 bytes in all.
    EXPECT_EQ(m_view->m_stats.bytes, 5u + 5u + 6u);
    // Ctrl on the label area toggles, a press on the icon does the same
    // without Ctrl.
    CPoint icon(10, RowPoint("b.zip").y);
    // x 10 falls on the icon. Only b.zip changes, where a plain click beside the label would have
    // dropped the other two rows.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, icon);
    Send(WM_LBUTTONUP, 0, icon);
    EXPECT_EQ(Selected(), (Names{"a.ZIP", "README"}));
    // One folder selected counts as 2 for the commands of several items.
    Click("Sub");
    EXPECT_EQ(m_view->GetSelectedCount(), 2);
}

TEST_F(FileViewTest, EnterWithThreeSelectedAsksAndNoOpensNothing)
{
    Click("%TEMP%.txt");
    // This spans %TEMP%.txt, a.z and a.ZIP. The last click leaves the focus on a.ZIP, which
    // decides what Yes opens below.
    Click("a.ZIP", MK_SHIFT);
    ASSERT_EQ(Selected().size(), 3u);
    {
        // The block ends this set of prompts before the next is made, so each counts only its own
        // question.
        ScriptedPrompts prompts;
        prompts.Answer(IDNO);
        m_view->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].text, "Do you want to open multiple files ?");
        EXPECT_EQ(prompts.Seen()[0].caption, "Confirmation");
        EXPECT_EQ(prompts.Seen()[0].style, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
    }
    EXPECT_TRUE(m_services.m_shell.empty());
    EXPECT_TRUE(m_frame->m_opens.empty());
    // Yes opens the focus item (the zip file: to the owner, not the shell).
    ScriptedPrompts prompts;
    prompts.Answer(IDYES);
    // No left the selection as it was, so the same key asks again. Of the three selected items
    // just one is opened.
    m_view->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(m_services.m_shell.empty());
    ASSERT_EQ(m_frame->m_opens.size(), 1u);
    EXPECT_EQ(m_frame->m_opens[0].wParam, 1u);
}

TEST_F(FileViewTest, ZipFilesGoToTheOwnerEverythingElseToTheShell)
{
    struct Case
    {
        const char* name;
        bool shell;
    };
    // The choice hangs on the full extension in any case: "a.ZIP" goes to the owner, while "a.z"
    // and a name without an extension go to the shell.
    for (const Case& c : {Case{"a.ZIP", false}, Case{"setup.EXE", true}, Case{"a.z", true}, Case{"README", true}}) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each case, so a count of 1 belongs to this double click
        // alone.
        m_services.m_shell.clear();
        m_frame->m_opens.clear();
        DoubleClick(c.name);
        const int record = RecordOf(c.name);
        if (c.shell) {
            ASSERT_EQ(m_services.m_shell.size(), 1u);
            // The shell gets the bare name, with the path in the directory field.
            EXPECT_EQ(m_services.m_shell[0].file, c.name);
            EXPECT_EQ(m_services.m_shell[0].directory, m_folder.Path());
            EXPECT_EQ(m_services.m_shell[0].verb, "Open");
            EXPECT_TRUE(m_frame->m_opens.empty());
        } else {
            EXPECT_TRUE(m_services.m_shell.empty());
            ASSERT_EQ(m_frame->m_opens.size(), 1u);
            EXPECT_EQ(m_frame->m_opens[0].wParam, 1u);
            // The owner receives the item's catalogue key, not the record index, which means
            // something only inside this view.
            EXPECT_EQ(m_frame->m_opens[0].lParam, m_view->m_records[record].key);
        }
    }
    // A folder opens as WM_USER+12 with wParam 0.
    m_frame->m_opens.clear();
    DoubleClick("Sub");
    ASSERT_EQ(m_frame->m_opens.size(), 1u);
    EXPECT_EQ(m_frame->m_opens[0].wParam, 0u);
    EXPECT_EQ(m_frame->m_opens[0].lParam, m_view->m_records[RecordOf("Sub")].key);
}

TEST_F(FileViewTest, NamesAreNotExpandedAndTheProcessHandleIsClosed)
{
    // An event serves as the process handle: it is a real kernel object, so the test can tell
    // whether the view closed it.
    HANDLE process = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_services.m_process = process;
    DoubleClick("%TEMP%.txt");
    ASSERT_EQ(m_services.m_shell.size(), 1u);
    EXPECT_EQ(m_services.m_shell[0].file, "%TEMP%.txt");
    // With this flag the shell would replace %TEMP% by the value of the variable and look for
    // another file.
    EXPECT_EQ(m_services.m_shell[0].mask & SEE_MASK_DOENVSUBST, 0u);
    // NOCLOSEPROCESS makes the caller responsible for closing the returned handle, and NO_UI
    // leaves it to the view to report a failure.
    EXPECT_EQ(m_services.m_shell[0].mask, static_cast<ULONG>(SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI));
    DWORD flags = 0;
    // The call fails for a handle that is no longer open.
    EXPECT_FALSE(GetHandleInformation(process, &flags));  // closed by the view
}

TEST_F(FileViewTest, FailuresShowTheLoadersTextElseTheSystemsWords)
{
    m_services.m_shellResult = FALSE;
    struct Case
    {
        int value;
        DWORD error;
        const char* text;   // the start of the message
    };
    char system[256] = {};
    // The system's wording depends on its language, so the expected text is fetched instead of
    // written out.
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_ACCESS_DENIED, 0, system,
                   sizeof system, nullptr);
    for (const Case& c : {Case{2, ERROR_FILE_NOT_FOUND, "File not found."},
                          Case{31, ERROR_NO_ASSOCIATION, "Document has no association"},
                          Case{17, ERROR_ACCESS_DENIED, system}}) {
        SCOPED_TRACE(c.value);
        // Values 2 and 31 have a text of their own in the view. 17 has none, so the message comes
        // from the last error, here access denied.
        m_services.m_failValue = c.value;
        m_services.m_lastError = c.error;
        // Fresh prompts per case, so exactly one message must come from each attempt.
        ScriptedPrompts prompts;
        DoubleClick("README");
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].caption, "Open Failed");
        EXPECT_EQ(prompts.Seen()[0].text, c.text);
        EXPECT_EQ(prompts.Seen()[0].style, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    }
}

TEST_F(FileViewTest, DiskChangesArriveAsHints)
{
    // 16 re-reads the folder: the catalogue adds (4) and removes (5) rows.
    m_folder.WriteFile("c.txt", "c");
    ASSERT_TRUE(DeleteFileA(FullPath("a.z").c_str()));
    // A null sender means that no view is left out of the update.
    m_doc.UpdateAllViews(nullptr, 16, nullptr);
    Paint();
    EXPECT_EQ(Rows(), (Names{"Sub", "%TEMP%.txt", "a.ZIP", "b.zip", "c.txt", "README", "setup.EXE"}));

    // 10 moves an item: out of the current folder, then back in behind the tail.
    const int sub = m_view->m_records[RecordOf("Sub")].key;
    // Both keys are read before the move: afterwards README has no record here to read one from.
    const int readme = m_view->m_records[RecordOf("README")].key;
    // The hint names the new parent first. As that isn't the folder on show, the row must go.
    CItemAddHint away(sub, readme, IK_FILE);
    m_doc.UpdateAllViews(nullptr, 10, &away);
    EXPECT_EQ(RecordOf("README"), -1);
    CItemAddHint back(m_node, readme, IK_FILE);
    m_doc.UpdateAllViews(nullptr, 10, &back);
    // The returning row is appended, not sorted in: by name README would stand before setup.EXE.
    EXPECT_EQ(Rows().back(), "README");

    // 9 repaints the item's row: a rename through the dialog sends it.
    Click("b.zip");
    {
        ScriptedPrompts prompts;
        // The answer gives the button and the text typed in. The prompt must first have offered
        // the current name, b.zip.
        prompts.Answer(IDOK, "renamed.zip");
        m_view->SendMessage(WM_COMMAND, 105);
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].text, "b.zip");
    }
    // Checks the disk as well as the list, since a rename that changed only the record would pass
    // the second check alone.
    EXPECT_EQ(GetFileAttributesA(FullPath("b.zip").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(RecordOf("renamed.zip"), -1);

    // 5 of the current folder itself empties the list.
    CItemRemoveHint gone(m_node, IK_FOLDER);
    m_doc.UpdateAllViews(nullptr, 5, &gone);
    Paint();
    EXPECT_TRUE(m_view->m_records.Order().empty());
    EXPECT_TRUE(m_view->IsListEmpty());
    // The text is blank, unlike that of an empty folder, because the folder itself is gone.
    EXPECT_STREQ(m_view->GetEmptyText(), "");
}

TEST_F(FileViewTest, AnEmptiedCatalogueLeavesAnEmptyList)
{
    // Something is selected first, so the zero count below shows that the statistics were reset.
    Click("README");
    m_doc.ResetArrays();   // hint 8, then 2
    Paint();
    EXPECT_TRUE(m_view->m_records.Order().empty());
    EXPECT_EQ(m_view->m_nCurrentFolder, -1);
    EXPECT_EQ(m_view->m_stats.selected, 0);
    EXPECT_STREQ(m_view->GetEmptyText(), "");
}

TEST_F(FileViewTest, EmptyFolderTexts)
{
    // "Sub" was created without content. The key is taken while the parent is still listed.
    const int sub = m_view->m_records[RecordOf("Sub")].key;
    m_view->SendMessage(WM_LISTFOLDER, 0, sub);
    Paint();
    EXPECT_TRUE(m_view->IsListEmpty());
    EXPECT_STREQ(m_view->GetEmptyText(), "This folder is empty");
}

TEST_F(FileViewTest, EveryContextMenu)
{
    using Menu = std::vector<std::string>;
    // The leading blanks belong to the menu texts and are compared too.
    const Menu zipHere{" Zip here...", " Zip Guide..."};
    const Menu keenpack{"Keenpack", "> Update", "> Refresh", "> Rebuild", ">-", "> Properties..."};
    const Menu edit{"-", "Delete...", "Rename..."};
    auto join = [](std::initializer_list<Menu> parts) {
        Menu all;
        for (const Menu& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Menu open{"Open", "-"};
    const Menu cancel{"-", "Cancel"};
    struct Case
    {
        std::vector<const char*> selection;
        Menu expected;
    };
    // The whole selection decides, not the clicked row. Two zip files lose the extract items but
    // keep Keenpack; a zip file together with README loses both and gets the zip items instead.
    const std::vector<Case> cases = {
        {{"Sub"}, join({open, zipHere, edit, {"-", "New", ">Folder...", "> Zip archive..."}, cancel})},
        {{"README"}, join({open, zipHere, edit, cancel})},
        {{"setup.EXE"}, join({open, zipHere, edit, cancel})},
        {{"a.ZIP"},
         join({open, {" &Extract here", " E&xtract to subfolder", " Extract &Guide...", "-"}, keenpack, edit, cancel})},
        {{"a.ZIP", "b.zip"}, join({open, keenpack, edit, cancel})},
        {{"README", "a.ZIP"}, join({open, zipHere, edit, cancel})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection.front());
        // The plain click replaces the previous case's selection, and the Ctrl clicks then add the
        // rest.
        Click(c.selection.front());
        for (size_t i = 1; i < c.selection.size(); ++i)
            Click(c.selection[i], MK_CONTROL);
        // The right click lands on a row already selected, so a selection of several items must
        // survive it.
        EXPECT_EQ(MenuAt(RowPoint(c.selection.front())), c.expected);
    }
    // The empty part of the list.
    m_view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(MenuAt(CPoint(100, 280)), join({{"Toolbar"}, cancel}));
}

TEST_F(FileViewTest, NewFolderIsMadeOnDiskAndListed)
{
    ScriptedPrompts prompts;
    // One prompts object serves both halves of the test, with each answer queued just before its
    // command.
    prompts.Answer(IDOK, "Made");
    m_view->SendMessage(WM_COMMAND, 108);
    EXPECT_EQ(prompts.Seen().size(), 1u);
    EXPECT_NE(GetFileAttributesA(FullPath("Made").c_str()), INVALID_FILE_ATTRIBUTES);
    // As a folder it stands above the files, and ahead of "Sub".
    EXPECT_EQ(Rows().front(), "Made");
    // "Folder..." makes it in the focus folder; the list stays as it is.
    Paint();
    Click("Sub");
    ASSERT_EQ(Selected(), Names{"Sub"});
    prompts.Answer(IDOK, "Inner");
    // Unlike 108, which works in the folder on show, this command uses the folder that has the
    // focus, set by the click on "Sub".
    m_view->SendMessage(WM_COMMAND, 32974);
    EXPECT_NE(GetFileAttributesA(FullPath("Sub\\Inner").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(RecordOf("Inner"), -1);
}

TEST_F(FileViewTest, ADoubleClickBesideTheRowsOpensNothing)
{
    Click("README");
    // README still has the selection and the focus, so this would open it if the view went by the
    // focus instead of the point.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, CPoint(100, 280));
    EXPECT_TRUE(m_services.m_shell.empty());
}

TEST_F(FileViewTest, KeenpackWithoutDataShowsTheNoticeAndDoesNothingElse)
{
    m_services.m_zip = std::make_unique<CZipDoc>();
    Click("a.ZIP");
    // With m_keenpack left at false, each of these commands must open the archive, show one notice
    // and run nothing.
    for (UINT command : {32996u, 32997u, 32998u, 33007u}) {
        SCOPED_TRACE(command);
        m_services.m_opened.clear();
        ScriptedPrompts prompts;
        m_view->SendMessage(WM_COMMAND, command);
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].caption, "Keenpack Notice");
        // The blanks at the end are part of the text.
        EXPECT_EQ(prompts.Seen()[0].text, FullPath("a.ZIP") + "\nNo Keenpack information for this file !    ");
        EXPECT_EQ(m_services.m_opened, Names{FullPath("a.ZIP")});
    }
    EXPECT_TRUE(m_services.m_runs.empty());
    // This counter isn't cleared in the loop: four commands, each with one document opened and
    // released.
    EXPECT_EQ(m_services.m_released, 4);
    // An archive that cannot be opened: the properties say so.
    m_services.m_zip.reset();
    ScriptedPrompts prompts;
    // The service now returns a null document, which the command must report instead of using it.
    m_view->SendMessage(WM_COMMAND, 32999);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Unable to open Zip file !    ");
}

TEST_F(FileViewTest, DragSourceAndDropTargetDescribeTheSelection)
{
    Click("a.ZIP");
    m_view->SetAsDragSource();
    // A single zip file has a source type of its own.
    EXPECT_EQ(g_Dragger.DragSourceType, DST_ZIP);
    EXPECT_STREQ(g_Dragger.m_szSourcePath, FullPath("a.ZIP").c_str());
    EXPECT_EQ(g_Dragger.m_nSourceFolder, m_node);
    // A file dragged over the subfolder copies into it.
    Click("README");
    m_view->SetAsDragSource();
    // Display nodes exist for rows that were painted; Click paints, so the node of "Sub" can be
    // found here.
    DisplayNode* sub = m_view->FindNode(RecordOf("Sub"));
    ASSERT_NE(sub, nullptr);
    // The target is judged from the node passed in, without any mouse movement.
    m_view->EvaluateDropAt(sub, 0, 0);
    EXPECT_EQ(g_Dragger.DropTargetType, DTT_FOLDER);
    EXPECT_EQ(g_Dragger.m_nTargetFolder, m_view->m_records[RecordOf("Sub")].key);
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_COPY);
    EXPECT_STREQ(g_Dragger.m_szTargetPath, FullPath("Sub").c_str());

    // The transfer blocks hold one entry per selected item.
    Click("a.z", MK_CONTROL);
    // README and a.z are selected now. Format 1 yields a list of dropped files, 0 a shell list of
    // item ids.
    for (int format : {1, 0}) {
        SCOPED_TRACE(format);
        HGLOBAL block = m_view->RenderTransferData(format);
        ASSERT_NE(block, nullptr);
        const auto* data = static_cast<const uint8_t*>(GlobalLock(block));
        const size_t size = GlobalSize(block);
        if (format == 1) {
            EXPECT_EQ(CountDropFiles(data, size), 2);
        } else {
            std::vector<CidaList> lists;
            EXPECT_TRUE(ReadCida(data, size, lists));
            // Such a list begins with the parent folder, so two items make three entries.
            EXPECT_EQ(lists.size(), 3u);   // the folder and two items
        }
        // The caller owns the block and frees it once unlocked; the data pointer is no longer
        // valid after that.
        GlobalUnlock(block);
        GlobalFree(block);
    }
}

TEST_F(FileViewTest, CommandStatesFollowTheCurrentFolder)
{
    struct Case
    {
        const char* where;
        int folder;
        BOOL refreshImage, createFolder, rename;
    };
    const int sub = m_view->m_records[RecordOf("Sub")].key;
    // Renaming needs an item to act on, so it is off in the empty folder while the other two
    // commands stay on. At the root and without a folder all three are off.
    for (const Case& c : {Case{"test folder", m_node, TRUE, TRUE, TRUE}, Case{"empty Sub", sub, TRUE, TRUE, FALSE},
                          Case{"My Computer", m_doc.m_nRoot, FALSE, FALSE, FALSE},
                          Case{"none", -1, FALSE, FALSE, FALSE}}) {
        SCOPED_TRACE(c.where);
        m_view->ShowFolder(c.folder);
        Paint();
        EXPECT_EQ(CommandEnabled(m_view, 32975), c.refreshImage);
        EXPECT_EQ(CommandEnabled(m_view, 32947), c.createFolder);
        EXPECT_EQ(CommandEnabled(m_view, 32948), c.rename);
    }
}

TEST_F(FileViewTest, ADriveRootIsNotRenamed)
{
    m_view->ShowFolder(m_doc.m_nRoot);
    Paint();
    // Turns the drive's catalogue key into a record index, or -1 if the drive isn't listed.
    const int drive = m_view->m_records.Find(m_doc.FindDriveChild(2, m_doc.m_nRoot), true);
    ASSERT_NE(drive, -1);
    // Gives the drive the focus directly, without a click.
    m_view->m_nFocusKey = drive;
    // Makes sure that the focused item really is a drive, as the refusal below would otherwise
    // prove nothing.
    ASSERT_NE(m_view->m_pFolders[m_view->m_records[drive].key].flags & FN_DRIVE, 0);
    // "&Rename..." is off in a folder without a parent; the menu's
    // "Rename..." (105) has no state and meets the refusal.
    EXPECT_FALSE(CommandEnabled(m_view, 32948));
    ScriptedPrompts prompts;
    m_view->SendMessage(WM_COMMAND, 105);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    // The kind shows that a message came up and not the dialog asking for a new name.
    EXPECT_EQ(prompts.Seen()[0].kind, "message");
    EXPECT_EQ(prompts.Seen()[0].text, "Object may not be renamed !");
    EXPECT_EQ(prompts.Seen()[0].caption, "File View Test");
}

TEST_F(FileViewTest, NewZipArchiveStartsTheGuideInTheFocusFolder)
{
    Click("Sub");
    m_view->SendMessage(WM_COMMAND, 32977);
    EXPECT_EQ(m_services.m_guides, Names{FullPath("Sub")});
    // The folder is also remembered in the first slot, besides being passed to the guide.
    EXPECT_STREQ(g_ZipObject.m_rememberedFolders[0], FullPath("Sub").c_str());
    // A file is no folder to zip in.
    Click("README");
    m_view->SendMessage(WM_COMMAND, 32977);
    // The count is still 1, so the second command started no guide.
    EXPECT_EQ(m_services.m_guides.size(), 1u);
}

TEST_F(FileViewTest, KeenpackRebuildRunsOnEverySelectedZipFile)
{
    // One empty document stands for both archives, which works because releasing it is only
    // counted.
    m_services.m_zip = std::make_unique<CZipDoc>();
    m_services.m_keenpack = true;
    Click("a.ZIP");
    Click("README", MK_CONTROL);
    Click("b.zip", MK_CONTROL);
    m_view->SendMessage(WM_COMMAND, 32998);
    // README is selected between the two but skipped, as only zip files are opened.
    EXPECT_EQ(m_services.m_opened, (Names{FullPath("a.ZIP"), FullPath("b.zip")}));
    // The rebuild runs as job kind 3, once per archive.
    EXPECT_EQ(m_services.m_runs, (std::vector<int>{3, 3}));
    EXPECT_EQ(m_services.m_released, 2);
    EXPECT_EQ(g_ZipObject.m_jobSourceKind, 3);
    // Update finds nothing changed in an archive without members.
    m_services.m_runs.clear();
    ScriptedPrompts prompts;
    m_view->SendMessage(WM_COMMAND, 32996);
    EXPECT_TRUE(m_services.m_runs.empty());
    // The notice result is left at 0, so the first notice doesn't stop the batch and each archive
    // gets its own.
    ASSERT_EQ(prompts.Seen().size(), 2u);
    EXPECT_EQ(prompts.Seen()[0].text, FullPath("a.ZIP") + "\nThis Zip file is up to date !    ");
}

TEST_F(FileViewTest, ACancelledKeenpackNoticeEndsTheBatch)
{
    m_services.m_zip = std::make_unique<CZipDoc>();
    Click("a.ZIP");
    Click("b.zip", MK_CONTROL);
    struct Case
    {
        bool keenpack;   // with data the notice says "up to date", else "no information"
        int noticeResult;
        size_t opened;
    };
    // Result 0 goes through both archives, so two are opened; 1 stops after the first. This must
    // hold for both notices, hence the four combinations.
    for (const Case& c : {Case{false, 0, 2}, Case{false, 1, 1}, Case{true, 0, 2}, Case{true, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.keenpack) + " " + std::to_string(c.noticeResult));
        m_services.m_keenpack = c.keenpack;
        m_services.m_noticeResult = c.noticeResult;
        m_services.m_opened.clear();
        m_services.m_released = 0;
        ScriptedPrompts prompts;
        m_view->SendMessage(WM_COMMAND, 32996);
        EXPECT_EQ(m_services.m_opened.size(), c.opened);
        // One notice per opened archive: the second file of a cancelled batch is neither opened
        // nor mentioned.
        EXPECT_EQ(prompts.Seen().size(), c.opened);
        EXPECT_EQ(m_services.m_released, static_cast<int>(c.opened)) << "each document had is released";
    }
    EXPECT_TRUE(m_services.m_runs.empty());
}
}
