// The archive member list over real archives in a frame, driven by mouse
// and key messages: rows, filters, a folder entry's removal, the context
// menus, the commands, drag source and drop target, drag-out and the
// column widths the frame gets.
#include "support/GlobalStateTest.h"
#include "support/ScreenCapture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include "ZipViewFixtures.h"
#include "engine/KeenpackArchiveBuilder.h"

#include "app/base/AppServices.h"
#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/archive/ArchiveMember.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ItemRemoveHint.h"
#include "engine/job/ZipObject.h"
#include "framework/MenuSeam.h"
#include "framework/framework.h"
#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "views/DragCopies.h"
#include "views/ViewDragState.h"
#include "views/ViewServices.h"
#include "views/ZipView.h"
#include "views/ZipViewHooks.h"

#include "support/PumpMessages.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The fixture holds one as a member, so every test gets its own application object, built before
// SetUp runs and destroyed after TearDown.
class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp("Zip View Test") {}
};

// SendMessage returns only when its handler is done, but what a handler posts waits in the queue;
// this lets it arrive before a test looks at the result.
void Pump()
{
    PumpWaitingMessages();
}

// Keeps the column widths the view reports.
class CRecordingFrame : public CFrameWnd
{
public:
    // One entry for each report, oldest first, so back() holds the widths now in force.
    std::vector<std::vector<int>> m_widths;
    LRESULT m_navigatorAnswer = 0;
    // The two program messages are answered here and do not reach CFrameWnd. For the widths,
    // wParam is the number of ints and lParam the address of the first one.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COLUMNWIDTHS) {
            const int* widths = reinterpret_cast<const int*>(lParam);
            // The ints are copied at once, because the array belongs to the sender and the test
            // reads the widths after the message has returned.
            m_widths.emplace_back(widths, widths + wParam);
            return 0;
        }
        if (message == WM_RESTOREINNAVIGATOR)
            return m_navigatorAnswer;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// The drag manager's description goes where the program's services put
// it; the actions are recorded.
class RecordingServices : public CViewServices
{
public:
    std::vector<int> m_actions;
    void SetSourceView(CCommonView* view) override { g_Dragger.m_pSourceView = view; }
    void SetDragSourceType(int type) override { g_Dragger.DragSourceType = static_cast<BYTE>(type); }
    void SetDropTargetType(int type) override { g_Dragger.DropTargetType = static_cast<BYTE>(type); }
    // Both strings are emptied by their first byte. The drop effect and DropActionCode keep their
    // values, so a test that checks them relies on the view to set them.
    void ClearDropTarget() override
    {
        g_Dragger.m_szTargetPath[0] = g_Dragger.m_szTargetFile[0] = '\0';
        g_Dragger.DropTargetType = 0;
    }
    void SetDropEffect(DWORD effect) override { g_Dragger.m_nDropEffect = static_cast<int>(effect); }
    // No job starts; the action number is kept in call order, so a test can tell both which action
    // a command led to and how many times it ran.
    void RunArchiveAction(CCommonView*, int action) override { m_actions.push_back(action); }
};

// Open builds the document, frame and view over one archive in the test's folder, and the helpers
// then drive the view through window messages. Helpers take full member names and turn them into
// member indexes, which are also the keys of the view's rows.
class ZipViewTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        // The drag state is a global, reset here and again in TearDown, so a drag left unfinished
        // by one test does not reach the next.
        ViewDragState = viewDragIdle;
        // The services in use until now are kept for TearDown to put back, since m_services dies
        // with the fixture.
        m_previousServices = SetViewServices(&m_services);
        m_folder.WriteFile("members.zip", Fixture_members());
        m_folder.WriteFile("empty.zip", Fixture_empty());
    }
    void TearDown() override
    {
        // The window goes first, while the recording services are still installed, so whatever the
        // view asks of them during its destruction still has a live object to go to.
        Close();
        CMenuSeam::SetHandler({});
        SetViewServices(m_previousServices);
        ViewDragState = viewDragIdle;
    }

    // May be called again within a test: the earlier window and document are closed first, so
    // member indexes and view pointers taken before the call no longer hold.
    void Open(const std::string& name)
    {
        Close();
        m_doc = std::make_unique<CZipDoc>();
        // An MFC document deletes itself once its last view is gone. Here m_doc owns it, so
        // without this line destroying the frame would free it and m_doc.reset() would free it a
        // second time.
        m_doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc->OnOpenDocument((m_folder / name).c_str()));
        // Opening a document does not record its path; in MFC the document template does that
        // afterwards, and no template is used here. FALSE keeps the path out of the recent file
        // list.
        m_doc->SetPathName((m_folder / name).c_str(), FALSE);
        // A CFrameWnd deletes itself after its window is destroyed, so Close calls DestroyWindow
        // and there is no delete.
        m_frame = new CRecordingFrame;
        // The frame creates its view from this while Create runs: the class says which view to
        // make, and the document is the one the view is attached to.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CZipView);
        context.m_pCurrentDoc = m_doc.get();
        ASSERT_TRUE(m_frame->Create(nullptr, "Archive", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 400), nullptr, nullptr,
                                    0, &context));
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
        m_view = static_cast<CZipView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_view, nullptr);
        m_frame->SetActiveView(m_view, FALSE);
        // Called directly because the document template, which would have the frame send the
        // initial update, plays no part here. It comes after the view is attached to its document.
        m_view->OnInitialUpdate();
        Pump();
    }
    // The order matters: the view is destroyed along with its frame and must leave the document
    // before the document is freed. The null check lets the first Open and a TearDown with nothing
    // open pass through.
    void Close()
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_view = nullptr;
        m_doc.reset();
    }

    // The rows as their full member names, in list order.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> names;
        // The rows form a linked list inside an array: the next indexes give the order on screen
        // and -1 ends it, so counting up through the array would not do. Each row's key is a
        // member index in the document.
        for (int i = m_view->m_rows.Head(); i != -1; i = m_view->m_rows[i].next)
            names.emplace_back(m_doc->MemberName(m_view->m_rows[i].key));
        return names;
    }
    // Walks the document's own chain of members, whether or not the view shows them, and gives -1
    // when no name matches. The comparison is exact, including case and the slash that ends a
    // folder entry.
    int Member(const std::string& name) const
    {
        for (int m = m_doc->m_nFirstMember; m != -1; m = m_doc->m_pMembers[m].next)
            if (name == m_doc->MemberName(m))
                return m;
        return -1;
    }
    // The client point on a member's name, or right of its row.
    CPoint RowPoint(const std::string& name, bool onName = true) const
    {
        // The scroll position counts whole rows, so it is subtracted before multiplying by the
        // line height. With a line height of 16 and nothing scrolled, the third row (index 2)
        // gives y = 2 * 16 + 8 = 40, the middle of the row.
        const int row = m_view->IndexOfKey(Member(name)) - m_view->m_nVertPos;
        return CPoint(onName ? 80 : 600, row * m_view->m_nLineHeight + m_view->m_nLineHeight / 2);
    }
    void Send(UINT message, WPARAM flags, CPoint point)
    {
        m_view->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    }
    // The modifiers travel only in the message flags; the keyboard state is not touched. The
    // release is sent without MK_LBUTTON, as the button is up by then.
    void Click(const std::string& name, WPARAM modifiers = 0)
    {
        const CPoint point = RowPoint(name, false);
        Send(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, point);
        Send(WM_LBUTTONUP, modifiers, point);
    }
    // The first click is plain and replaces any earlier selection; the others carry Ctrl and add
    // to it. Ctrl toggles, so a name given twice would end up unselected.
    void Select(std::initializer_list<const char*> names)
    {
        bool first = true;
        for (const char* name : names) {
            Click(name, first ? 0 : MK_CONTROL);
            first = false;
        }
    }
    // With the high word and lParam zero, the message looks like a menu choice.
    void Command(UINT id)
    {
        m_view->SendMessage(WM_COMMAND, id);
        Pump();
    }
    // The menu a right click at the point brings, as text lines; the
    // choice is the command the scripted user picks.
    std::vector<std::string> RightClickMenu(CPoint point, UINT choice = 0)
    {
        std::vector<std::string> lines;
        // Each item becomes one line: a '>' for each level of depth, the text or '-', then " [x]"
        // if checked. A checked "New files" one level down reads ">New files [x]". The value
        // returned is the command picked, and 0 picks none.
        CMenuSeam::SetHandler([&](const MenuRequest& request) {
            // A separator has no text; the seam reads a popup of eight items
            // as a separator too (its item count shares the state bits).
            for (const MenuItem& item : request.items)
                lines.push_back(std::string(item.depth, '>') +
                                (item.text.empty() ? "-" : item.text + ((item.state & MF_CHECKED) ? " [x]" : "")));
            return choice;
        });
        Send(WM_RBUTTONDOWN, MK_RBUTTON, point);
        Send(WM_RBUTTONUP, 0, point);
        // Pumped while the handler is still in place, so messages left by the click are dealt with
        // before the menu lines are returned.
        Pump();
        // The handler refers to this call's locals, so it must be gone before the function
        // returns.
        CMenuSeam::SetHandler({});
        return lines;
    }

    // Members are destroyed in reverse order, so the application object, declared first, outlives
    // all the others.
    TestApp m_app;
    TestFolder m_folder;
    RecordingServices m_services;
    CViewServices* m_previousServices = nullptr;
    std::unique_ptr<CZipDoc> m_doc;
    CRecordingFrame* m_frame = nullptr;
    CZipView* m_view = nullptr;
};

using Names = std::vector<std::string>;

// The last part of the name decides the order, not the whole path: empty.txt comes before
// docs/notes.txt because "empty" is less than "notes". The two readme.txt members follow with docs
// before other.
const Names kAllRows{"docs/", "empty.txt", "docs/notes.txt", "docs/readme.txt", "other/readme.txt", "secret.bin"};

TEST_F(ZipViewTest, ListsEveryMemberByStatusThenName)
{
    Open("members.zip");
    EXPECT_EQ(Rows(), kAllRows);
    EXPECT_EQ(m_view->m_nItemCount, 6);
    EXPECT_NE(m_view->m_nodes.head, nullptr);
}

TEST_F(ZipViewTest, FiltersToggledOffAndOnGiveTheSameRows)
{
    Open("members.zip");
    // The plain archive's members are all non-Keenpack: only that filter hides them.
    struct Case
    {
        UINT command;
        // The rows still listed while the filter is off, not the rows it takes away.
        Names hidden;
    };
    for (const Case& c : {Case{33000, kAllRows}, Case{33001, kAllRows}, Case{33002, kAllRows},
                          Case{33003, kAllRows}, Case{33004, kAllRows}, Case{33006, {}}}) {
        SCOPED_TRACE(c.command);
        Command(c.command);
        EXPECT_EQ(Rows(), c.hidden);
        Command(c.command);
        EXPECT_EQ(Rows(), kAllRows);
    }
    // Two filters are switched off and 33005 switches everything back on: the rows return and each
    // of the MF_COUNT saved values is 1.
    Command(33006);
    Command(33000);
    Command(33005);
    EXPECT_EQ(Rows(), kAllRows);
    int32_t state[MF_COUNT] = {};
    m_view->SaveViewState(state);
    EXPECT_EQ(std::vector<int32_t>(state, state + MF_COUNT), std::vector<int32_t>(MF_COUNT, 1));
}

// The list is empty in both halves, but for different reasons: in the first the archive has
// members and the filter hides them, in the second there are none. The text must tell the two
// apart.
TEST_F(ZipViewTest, EmptyAndFullyMaskedArchivesSayWhy)
{
    Open("members.zip");
    Command(33006);
    EXPECT_EQ(Rows(), Names{});
    EXPECT_STREQ(m_view->GetEmptyText(), "All files masked - Right click to change View options!");
    Open("empty.zip");
    EXPECT_EQ(Rows(), Names{});
    EXPECT_STREQ(m_view->GetEmptyText(), "This Archive is Empty");
    // Paints the list with no rows; no expectation follows, the paint just has to get through.
    m_view->UpdateWindow();
}

TEST_F(ZipViewTest, RemovingAFolderEntryTakesTheRowsOfItsFolder)
{
    Open("members.zip");
    // One selected row lies inside docs/ and one outside, so removing the folder must bring the
    // selected count from 2 down to 1.
    Select({"docs/notes.txt", "secret.bin"});
    ASSERT_EQ(m_view->GetSelectedCount(), 2);
    CItemRemoveHint hint(Member("docs/"), 5);
    // A null sender means that no view is left out of the update. The hint names the folder entry,
    // and the view must drop docs/notes.txt and docs/readme.txt with it, while other/readme.txt
    // stays.
    m_doc->UpdateAllViews(nullptr, 5, &hint);
    EXPECT_EQ(Rows(), (Names{"empty.txt", "other/readme.txt", "secret.bin"}));
    EXPECT_EQ(m_view->GetSelectedCount(), 1);
    CItemRemoveHint file(Member("empty.txt"), 5);
    m_doc->UpdateAllViews(nullptr, 5, &file);
    EXPECT_EQ(Rows(), (Names{"other/readme.txt", "secret.bin"}));
}

TEST_F(ZipViewTest, ClicksSelectAndTheIconTogglesAsCtrlDoes)
{
    Open("members.zip");
    Click("empty.txt");
    // The range runs from the row last clicked, empty.txt, to secret.bin: rows 2 to 6 of the list,
    // so 5 are selected and docs/ is not.
    Click("secret.bin", MK_SHIFT);
    EXPECT_EQ(m_view->GetSelectedCount(), 5);
    // A press on the icons toggles one row without Ctrl.
    CPoint icon = RowPoint("docs/readme.txt");
    icon.x = 10;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, icon);
    Send(WM_LBUTTONUP, 0, icon);
    EXPECT_EQ(m_view->GetSelectedCount(), 4);
    EXPECT_FALSE(m_view->IsKeySelected(Member("docs/readme.txt")));
}

TEST_F(ZipViewTest, KeysMoveTheSelectionAndEnterOpens)
{
    Open("members.zip");
    Click("empty.txt");
    auto key = [&](UINT vk) { m_view->SendMessage(WM_KEYDOWN, vk, 1); };
    // From empty.txt two steps down pass docs/notes.txt and end on docs/readme.txt. Selection and
    // focus move together, so one row stays selected.
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(m_view->GetSelectedCount(), 1);
    EXPECT_TRUE(m_view->IsKeySelected(Member("docs/readme.txt")));
    EXPECT_EQ(m_view->m_nFocusKey, Member("docs/readme.txt"));
    key(VK_RETURN);
    // Enter leads to the same action number as command 103.
    EXPECT_EQ(m_services.m_actions, std::vector<int>{5});
    key(VK_ESCAPE);
    EXPECT_EQ(m_view->GetSelectedCount(), 0);
}

// The right click first settles what would be dragged, and the menu follows from that: stored
// members bring the member commands, while no drag source brings just the toolbar entry.
TEST_F(ZipViewTest, ContextMenusByWhatIsUnderThePointer)
{
    Open("members.zip");
    Click("docs/notes.txt");
    EXPECT_EQ(RightClickMenu(RowPoint("docs/notes.txt")),
              (Names{" &Open [x]", "-", " Extract &Guide... [x]", "-", " Delete [x]", "-", "Cancel"}));
    EXPECT_EQ(g_Dragger.DragSourceType, DST_MEMBERS);
    // Below the rows: nothing is dragged.
    EXPECT_EQ(RightClickMenu(CPoint(80, 350)), (Names{"Toolbar", "Cancel"}));
    // A member not yet stored cannot be a drag source.
    m_doc->m_pMembers[Member("docs/notes.txt")].status = KS_NEW;
    Click("docs/notes.txt");
    EXPECT_EQ(RightClickMenu(RowPoint("docs/notes.txt")), (Names{"Toolbar", "Cancel"}));
}

TEST_F(ZipViewTest, TheKeenpackMenuShowsTheFiltersAndItsChoiceRuns)
{
    KeenpackArchiveBuilder b;
    b.folders = FolderListOfPath(m_folder.Path());
    // The last entry of the folder list stands for the test folder itself, so both members count
    // as coming from there. This is what the tool tip check at the end builds on.
    const int serial = static_cast<int>(b.folders.size()) - 1;
    b.members = {CraftedMember{"a.txt", "alpha", serial}, CraftedMember{"b.txt", "beta", serial}};
    m_folder.WriteFile("keen.zip", b.Build());
    Open("keen.zip");
    ASSERT_TRUE(m_doc->m_bKeenpackValid);
    // Switches one filter off, so that the menu below has an unchecked entry: "Changed files"
    // loses its mark, and so does "All files", which needs every filter on.
    Command(33001);
    // The first row is asked for rather than named, so the test does not depend on which member
    // sorts first.
    Click(m_doc->MemberName(m_view->m_rows[m_view->m_rows.Head()].key));
    const Names menu = RightClickMenu(RowPoint(m_doc->MemberName(m_view->m_rows[m_view->m_rows.Head()].key)),
                                      33046);
    EXPECT_EQ(menu, (Names{" &Open [x]", "-", " &Restore... [x]", " Restore a Copy [x]", "-",
                           " Extract &Guide... [x]", "-", " Delete [x]", "-", "View", ">Unchanged files [x]",
                           ">Changed files", ">New files [x]", ">Orphaned files [x]", ">Old editions [x]",
                           ">Non Keenpack files [x]", ">-", ">All files", "-", "Cancel"}));
    // The choice 33046 passed to the menu runs action 7, the same as when the command is sent
    // directly.
    EXPECT_EQ(m_services.m_actions, std::vector<int>{7});
    // The tool tip over a member of the source folder is its source path.
    std::string folder = m_folder.Path();
    for (char& c : folder)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    const std::string tip = m_view->ToolTipAt(RowPoint("a.txt"));
    EXPECT_NE(m_doc->m_pMembers[Member("a.txt")].status, KS_NON_KEENPACK);
    EXPECT_EQ(tip, folder + "\\a.txt");
}

TEST_F(ZipViewTest, CommandsRunTheirArchiveActions)
{
    Open("members.zip");
    Select({"docs/notes.txt"});
    struct Case
    {
        UINT command;
        int action;
    };
    // Different commands may share an action: 33046, 104 and 57672 all lead to 7. The record is
    // cleared on each round, so an extra action would show up as well as a wrong one.
    for (const Case& c : {Case{103, 5}, Case{33048, 6}, Case{33042, 3}, Case{33043, 4}, Case{33046, 7},
                          Case{104, 7}, Case{57672, 7}}) {
        SCOPED_TRACE(c.command);
        m_services.m_actions.clear();
        Command(c.command);
        EXPECT_EQ(m_services.m_actions, std::vector<int>{c.action});
    }
    m_services.m_actions.clear();
    // These two commands must not start an archive action, even with a member selected.
    Command(113);
    Command(32922);
    EXPECT_TRUE(m_services.m_actions.empty());
}

TEST_F(ZipViewTest, GuidesAndHelpGoThroughTheirHooks)
{
    Open("members.zip");
    std::vector<UINT> guides;
    auto previous = ZipViewHooks::SetGuide([&](CZipView* view, UINT command) {
        EXPECT_EQ(view, m_view);
        guides.push_back(command);
        // The job object is looked at from inside the hook because it is filled only while the
        // guide runs; the checks at the end of the test find it cleared again.
        if (command == 33040) {
            EXPECT_EQ(std::string(g_ZipObject.m_rememberedFolders[0]), "C:\\");
            EXPECT_EQ(g_ZipObject.m_pCurrentDocument, m_doc.get());
            EXPECT_EQ(std::string(g_ZipObject.m_targetPath), m_doc->m_szPath);
        }
    });
    std::vector<std::string> topics;
    auto help = AppServices::SetShowHelp([&](const char* topic) { topics.emplace_back(topic); });
    // Five commands go in; the first four reach the guide hook and 57670 reaches the help hook
    // instead.
    for (UINT command : {32977u, 33040u, 107u, 32816u, 57670u})
        Command(command);
    // Both hooks refer to locals of this test, so the previous ones go back before it ends.
    ZipViewHooks::SetGuide(previous);
    AppServices::SetShowHelp(help);
    EXPECT_EQ(guides, (std::vector<UINT>{32977, 33040, 107, 32816}));
    EXPECT_EQ(topics, Names{"Zuv Oderovav"});
    EXPECT_EQ(g_ZipObject.m_jobKind, CZipObject::jobNone);
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
}

TEST_F(ZipViewTest, TheArchiveTakesDropsButNotItsOwnMembers)
{
    Open("members.zip");
    // Set by hand to stand for files dragged from elsewhere; the archive then offers itself as a
    // target with a copy effect.
    g_Dragger.DragSourceType = DST_FILE;
    m_view->SetArchiveDropTarget();
    EXPECT_EQ(g_Dragger.DropTargetType, DTT_ZIP);
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_ZIP_HERE);
    EXPECT_EQ(g_Dragger.m_nDropEffect, DROPEFFECT_COPY);
    EXPECT_STREQ(g_Dragger.m_szTargetPath, m_doc->m_szPath);
    Select({"secret.bin"});
    // Now the same view is both source and target. Entering it still returns true and turns the
    // drag frame on, but target, action and effect are all none, so nothing could be dropped.
    m_view->SetAsDragSource();
    ASSERT_EQ(g_Dragger.DragSourceType, DST_MEMBERS);
    EXPECT_TRUE(m_view->OnDropTargetEnter(CPoint(50, 50)));
    EXPECT_TRUE(m_view->m_bDragFrame);
    EXPECT_EQ(g_Dragger.DropTargetType, DTT_NONE);
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_NONE);
    EXPECT_EQ(g_Dragger.m_nDropEffect, DROPEFFECT_NONE);
    m_view->OnDropTargetLeave();
    EXPECT_FALSE(m_view->m_bDragFrame);
}

// Reads the file list of a drop block without freeing it; the block stays with the caller.
std::vector<std::string> DroppedFiles(HGLOBAL block)
{
    std::vector<std::string> files;
    HDROP drop = static_cast<HDROP>(block);
    // The index 0xFFFFFFFF asks for the number of files instead of a path.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH] = {};
        DragQueryFileA(drop, i, path, MAX_PATH);
        files.emplace_back(path);
    }
    return files;
}

// Opened in binary mode so line ends stay as they are. A file that cannot be opened gives an empty
// string, which then fails the caller's comparison of the text.
std::string ReadWhole(const std::string& path)
{
    std::string bytes;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        fclose(f);
    }
    return bytes;
}

// The Windows temporary folder is the test's own folder while the object lives.
class TemporaryFolderIn
{
public:
    explicit TemporaryFolderIn(const std::string& folder)
    {
        // Windows looks at TMP first when asked for the temporary folder. A result of 0 is taken
        // as the variable not being set, and the destructor then removes it by passing null
        // instead of setting it to an empty text.
        m_had = GetEnvironmentVariableA("TMP", m_saved, MAX_PATH) > 0;
        SetEnvironmentVariableA("TMP", (folder + "\\").c_str());
    }
    ~TemporaryFolderIn() { SetEnvironmentVariableA("TMP", m_had ? m_saved : nullptr); }

private:
    char m_saved[MAX_PATH] = {};
    bool m_had = false;
};

TEST_F(ZipViewTest, DragOutExtractsOnceIntoAFolderOfItsOwn)
{
    TemporaryFolderIn temporary(m_folder.Path());
    Open("members.zip");
    Select({"docs/readme.txt", "other/readme.txt"});
    m_view->SetAsDragSource();
    m_view->m_nTransferState = 0;
    // While the button is down the target may ask for the data many times, so the view must answer
    // with the planned paths only and leave the disk alone.
    g_Dragger.m_bButtonHeld = 1;
    HGLOBAL held = m_view->RenderTransferData(1);
    ASSERT_NE(held, nullptr);
    const std::vector<std::string> planned = DroppedFiles(held);
    GlobalFree(held);
    ASSERT_EQ(planned.size(), 2u);
    // Both members are called readme.txt, so one of them must be placed in a folder of its own.
    EXPECT_NE(planned[0], planned[1]);
    EXPECT_EQ(GetFileAttributesA(planned[0].c_str()), INVALID_FILE_ATTRIBUTES);

    g_Dragger.m_bButtonHeld = 0;
    HGLOBAL released = m_view->RenderTransferData(1);
    ASSERT_NE(released, nullptr);
    // The paths promised during the drag must be the ones written after the release, since the
    // target may already have taken them.
    EXPECT_EQ(DroppedFiles(released), planned);
    GlobalFree(released);
    EXPECT_EQ(m_view->m_nTransferState, 2);
    // The contents are compared in either order, as the test does not fix which member comes
    // first. The expected texts are 400 * 8 = 3200 and 50 * 15 = 750 bytes long.
    std::string texts = ReadWhole(planned[0]) + "|" + ReadWhole(planned[1]);
    std::string readme, other;
    for (int i = 0; i < 400; ++i)
        readme += "read me ";
    for (int i = 0; i < 50; ++i)
        other += "another readme ";
    EXPECT_TRUE(texts == readme + "|" + other || texts == other + "|" + readme);

    // The next drag gets a new folder.
    m_view->m_nTransferState = 0;
    HGLOBAL next = m_view->RenderTransferData(1);
    ASSERT_NE(next, nullptr);
    const std::vector<std::string> again = DroppedFiles(next);
    GlobalFree(next);
    ASSERT_EQ(again.size(), 2u);
    // Only the parts before the last backslash are compared, because the file names themselves may
    // be the same in both drags.
    EXPECT_NE(again[0].substr(0, again[0].rfind('\\')), planned[0].substr(0, planned[0].rfind('\\')));
    // A search limited to position 0 finds the text only at the start, so this checks that the
    // copies lie under the test's folder.
    EXPECT_EQ(again[0].rfind(m_folder.Path(), 0), 0u);
    // The document's copies go with the test's folder.
    Close();
}

TEST_F(ZipViewTest, OpeningSeveralAsksFirstAndAZipCopyOpensAsAnArchive)
{
    Open("members.zip");
    Select({"docs/notes.txt", "secret.bin"});
    m_folder.WriteFile("inner.zip", Fixture_empty());
    const int notes = Member("docs/notes.txt");
    // Gives one of the two selected members a copy on disk that is itself a zip archive;
    // secret.bin is left without one.
    m_doc->m_pMembers[notes].tempCopy = new char[MAX_PATH];
    lstrcpynA(m_doc->m_pMembers[notes].tempCopy, (m_folder / "inner.zip").c_str(), MAX_PATH);
    std::vector<std::string> opened;
    auto previous = ZipViewHooks::SetOpenArchive([&](const char* path) { opened.emplace_back(path); });
    {
        ScriptedPrompts prompts;
        prompts.Answer(IDNO);
        // Only the double click message is sent, with no plain click ahead of it that would cut
        // the selection down to one row.
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, RowPoint("secret.bin"));
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].text, "Do you want to open multiple files ?");
        EXPECT_EQ(prompts.Seen()[0].caption, "Confirmation");
        EXPECT_TRUE(m_services.m_actions.empty());
        EXPECT_TRUE(opened.empty());
        prompts.Answer(IDYES);
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, RowPoint("secret.bin"));
    }
    ZipViewHooks::SetOpenArchive(previous);
    // One action covers the whole selection, not one for each member, and the refused attempt
    // before it added none.
    EXPECT_EQ(m_services.m_actions, std::vector<int>{5});
    // The member without a copy opens nothing; the zip copy opens as an archive.
    EXPECT_EQ(opened, Names{m_folder / "inner.zip"});
}

TEST_F(ZipViewTest, ARestoredWindowTakesItsSortAndFiltersFromTheRecord)
{
    // The fixture puts the record and the flag back.
    g_bRestoringEnvironment = 1;
    // One above SK_NAME sorts by name downwards. The rows below are the reverse of the usual
    // order, except that the two readme.txt members compare equal and keep docs before other.
    g_FrameState.sortKeys = {SK_NAME + 1, SK_NONE, SK_NONE, SK_NONE};
    g_FrameState.keenpackFilters = {1, 1, 1, 1, 1, 1};
    Open("members.zip");
    EXPECT_EQ(Rows(), (Names{"secret.bin", "docs/readme.txt", "other/readme.txt", "docs/notes.txt", "empty.txt",
                             "docs/"}));
    g_FrameState.keenpackFilters[MF_NON_KEENPACK] = 0;
    // A new view reads the record again. All members are non-Keenpack, so with that filter off no
    // row is left, and the saved state shows the 0 was taken over.
    Open("members.zip");
    EXPECT_EQ(Rows(), Names{});
    int32_t state[MF_COUNT] = {};
    m_view->SaveViewState(state);
    EXPECT_EQ(state[MF_NON_KEENPACK], 0);
}

TEST(DragCopyPathsTest, RepeatedFileNamePartsGetFoldersOfTheirOwn)
{
    struct Case
    {
        Names names;
        Names paths;
    };
    // Names are compared without case, as Windows does. The first use goes straight into the
    // folder, the second into subfolder 2, the third into 3: "a.txt", "A.TXT", "a.txt" give
    // T\a.txt, T\2\A.TXT and T\3\a.txt.
    for (const Case& c : {Case{{}, {}}, Case{{"a.txt", "b.txt"}, {"T\\a.txt", "T\\b.txt"}},
                          Case{{"a.txt", "A.TXT", "a.txt"}, {"T\\a.txt", "T\\2\\A.TXT", "T\\3\\a.txt"}},
                          // Names Windows refuses are written with '_', and repeat as written.
                          Case{{"a?b.txt", "A*B.TXT", "t\tab|.txt"},
                               {"T\\a_b.txt", "T\\2\\A_B.TXT", "T\\t_ab_.txt"}}}) {
        EXPECT_EQ(DragCopyPaths("T", c.names), c.paths);
        // A folder given with its closing backslash must not produce a double one.
        EXPECT_EQ(DragCopyPaths("T\\", c.names), c.paths);
    }
}

TEST_F(ZipViewTest, RowsShowStatusColoursTheEncryptionMarkAndTheirWidths)
{
    Open("members.zip");
    // The lowest flag bit is the encryption mark; the other bits are masked away.
    EXPECT_EQ(m_view->GetMemberFlags(Member("secret.bin")) & 1, 1);
    EXPECT_EQ(m_view->GetMemberFlags(Member("docs/notes.txt")) & 1, 0);
    struct Case
    {
        int status;
        COLORREF colour;
    };
    const int member = Member("empty.txt");
    // A COLORREF holds blue, green, red from the high byte down, so 0x0000FF is red, 0xFF0000
    // blue, 0x000080 dark red and 0x008000 green.
    for (const Case& c : {Case{KS_CHANGED, 0x0000FF}, Case{KS_ORPHANED, 0xFF0000}, Case{KS_ABANDONED, 0x000080},
                          Case{KS_NEW, 0x008000}, Case{KS_UNCHANGED, 0}, Case{KS_NON_KEENPACK, 0}}) {
        // The status is written straight into the open document; the view must work the colour out
        // from it on each call, as no update is sent.
        m_doc->m_pMembers[member].status = c.status;
        EXPECT_EQ(m_view->GetItemTextColor(member), c.colour) << c.status;
    }
    ASSERT_FALSE(m_frame->m_widths.empty());
    const std::vector<int>& widths = m_frame->m_widths.back();
    ASSERT_EQ(widths.size(), 9u);
    EXPECT_EQ(widths[0], 31);
    EXPECT_GE(m_view->m_nRowWidth, 430);
    m_view->Invalidate();
    m_view->UpdateWindow();
}

TEST_F(ZipViewTest, DeleteMarksOnlyStoredMembersOfTheCurrentDisk)
{
    Open("members.zip");
    Select({"docs/notes.txt", "empty.txt", "secret.bin"});
    // Three rows are selected, but this one now counts as not yet stored, so two are marked.
    // docs/readme.txt is stored but not selected and stays unmarked too.
    m_doc->m_pMembers[Member("empty.txt")].status = KS_NEW;
    m_view->MarkSelectionForDelete();
    EXPECT_EQ(m_view->m_nMarkedForDelete, 2);
    EXPECT_EQ(m_doc->m_pMembers[Member("docs/notes.txt")].mark, MM_DELETE);
    EXPECT_EQ(m_doc->m_pMembers[Member("empty.txt")].mark, MM_NONE);
    EXPECT_EQ(m_doc->m_pMembers[Member("docs/readme.txt")].mark, MM_NONE);
}

TEST_F(ZipViewTest, TheSelectionGoesIntoTheJobsSummary)
{
    Open("members.zip");
    Select({"docs/", "secret.bin"});
    EXPECT_EQ(m_view->CollectSelection(0), 2);
    EXPECT_EQ(m_doc->m_pMembers[Member("docs/")].mark, MM_SELECTED);
    // The folder entry shows up in the summary as a "*.*" pattern and the file under its own name.
    EXPECT_NE(std::string(g_ZipObject.m_nameSummary).find("*.*"), std::string::npos);
    EXPECT_NE(std::string(g_ZipObject.m_nameSummary).find("secret.bin"), std::string::npos);
    // The same cursor goes into both calls and starts at -1, before the first archive.
    int cursor = -1;
    EXPECT_EQ(m_view->NextSelectedArchive(cursor), 0);
    EXPECT_EQ(m_view->NextSelectedArchive(cursor), 1);
}
}

namespace
{
// The view's own painting, background and rows, into a 24-bit bitmap file.
bool SaveViewPicture(CZipView& view, const char* path)
{
    CRect client;
    view.GetClientRect(&client);
    // A positive height means the rows are stored from the bottom up. At 24 bits there is no
    // colour table, so the header alone can stand in for a BITMAPINFO.
    BITMAPINFOHEADER header{sizeof header, client.Width(), client.Height(), 1, 24, BI_RGB};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (picture == nullptr) {
        DeleteDC(dc);
        return false;
    }
    HGDIOBJ old = SelectObject(dc, picture);
    // A memory DC gets no paint message, so the two halves of painting are called by hand,
    // background before rows.
    view.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
    view.OnDraw(CDC::FromHandle(dc));
    // GDI may hold drawing calls back in a batch; they must be finished before the pixels are read
    // directly from memory.
    GdiFlush();
    const bool written = WriteBitmapFile(path, header, bits);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    // The pixels belong to the bitmap, which is why the file is written before this.
    SelectObject(dc, old);
    DeleteObject(picture);
    DeleteDC(dc);
    return written;
}
}

// Runs only when QMX_SCREENSHOT names the file (screenshot.py runs it under
// Xvfb): every status colour, the encryption mark and the background tile.
TEST_F(ZipViewTest, Screenshot)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    HBITMAP strip = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(125), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    ASSERT_NE(strip, nullptr);
    // The strip is put in place before Open so the view has it from the start; the previous handle
    // goes back before the strip is deleted.
    HBITMAP previous = std::exchange(g_hSharedBitmaps[2], strip);
    Open("members.zip");
    const int statuses[] = {KS_CHANGED, KS_UNCHANGED, KS_ORPHANED, KS_ABANDONED, KS_NEW, KS_NON_KEENPACK};
    int i = 0;
    for (int m = m_doc->m_nFirstMember; m != -1; m = m_doc->m_pMembers[m].next)
        m_doc->m_pMembers[m].status = statuses[i++ % 6];
    Select({"docs/notes.txt"});
    EXPECT_TRUE(SaveViewPicture(*m_view, path));
    g_hSharedBitmaps[2] = previous;
    DeleteObject(strip);
}
