// The folder tree in a frame over a real catalogue of a test folder, driven
// by mouse and key messages: expanding and collapsing (the focus follows a
// collapse), the box cells, a drive that cannot be listed, a stop during a
// large expansion, rename of a drive root, the counts, the drop decisions,
// the transfer blocks, the context menus, the zip job's selection, folder
// indices arriving by message and the catalogue's changes as hints.
#include "support/CatalogueFolders.h"
#include "support/GlobalStateTest.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderChangeHint.h"
#include "engine/catalogue/ItemAddHint.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/Operation.h"
#include "engine/job/ZipObject.h"
#include "engine/media/Volumes.h"
#include "framework/CmdUI.h"
#include "framework/MenuSeam.h"
#include "framework/framework.h"
#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "operations/DropList.h"
#include "views/TreeLayout.h"
#include "views/TreeView.h"
#include "views/ViewDragState.h"

#include "support/PumpMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp("Tree View Test") {}
};

// The view's parent: records the folders the tree asks it to show.
class CRecordingFrame : public CFrameWnd
{
public:
    std::vector<LPARAM> m_shown;

    // The tree both receives WM_OPENITEM and sends it to its parent. The frame notes the folder
    // index in lParam and still passes the message on to the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_OPENITEM && wParam == 0)
            m_shown.push_back(lParam);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class StateProbe : public CCmdUI
{
public:
    // The start value -1 is neither TRUE nor FALSE and means that no update handler has called
    // Enable.
    BOOL m_enabled = -1;
    void Enable(BOOL on) override { m_enabled = on; }
};

// Volumes whose roots all lie apart, except the letters mapped together.
class SeparateVolumes : public CVolumes
{
public:
    std::string m_alias;   // a root ("Z:\") that lies where "C:\" does
    UINT DriveType(const char*) override { return DRIVE_FIXED; }
    bool VolumeInformation(const char*, std::string&, DWORD&) override { return false; }
    // The comparison takes the whole string, so a root is mapped only when it equals the alias;
    // other paths come back unchanged and therefore count as lying apart.
    std::string MapPath(const std::string& path) override { return path == m_alias ? std::string("C:\\") : path; }
};

// The part of a row a test aims at: the expand box, the label text, or the free space to the right
// of the label.
enum class Where
{
    box,
    label,
    right,
};

// A catalogue of a test folder:
//   Alpha\ (a.txt, One\ (Deep\), Two\), Beta\, Many\ (F00 ... F39)
class TreeViewTest : public GlobalStateTest
{
protected:
    // Enough subfolders that an expansion can be stopped with some of them still not listed.
    static constexpr int kMany = 40;

    void SetUp() override
    {
        ASSERT_TRUE(m_doc.OnNewDocument());
        g_pComputerDoc = &m_doc;
        for (const char* dir : {"Alpha", "Alpha\\One", "Alpha\\One\\Deep", "Alpha\\Two", "Beta", "Many"})
            ASSERT_TRUE(CreateDirectoryA((m_folder / dir).c_str(), nullptr));
        m_folder.WriteFile("Alpha\\a.txt", "a");
        for (int i = 0; i < kMany; ++i) {
            char name[16];
            wsprintfA(name, "Many\\F%02d", i);
            ASSERT_TRUE(CreateDirectoryA((m_folder / name).c_str(), nullptr));
        }
        // Despite its name m_node receives a catalogue folder index. The tree's own node for the
        // same folder is what Node("") returns, and the two numbers must not be mixed.
        ASSERT_EQ(m_doc.FindPathNode(m_folder.Path().c_str(), m_node, "*.*", FALSE, nullptr), 0);
        // The drag state is global and shared by the tests, so it is put to rest before the view
        // exists and again in TearDown.
        ViewDragState = viewDragIdle;
        g_Dragger.m_bDragRunning = 0;
        g_Dragger.m_nKeyState = 0;

        m_frame = new CRecordingFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTreeView);
        context.m_pCurrentDoc = &m_doc;
        ASSERT_TRUE(m_frame->Create(nullptr, "Folders", WS_OVERLAPPEDWINDOW, CRect(0, 0, 480, 400), nullptr, nullptr, 0,
                                    &context));
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
        m_view = static_cast<CTreeView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_view, nullptr);
        // The frame is created without a document template, so the initial update is called by
        // hand, and before the first message that opens a folder.
        m_view->OnInitialUpdate();
        EXPECT_EQ(m_view->SendMessage(WM_OPENITEM, 0, m_node), 0);
        Paint();
        // Opening the test folder may itself have reported a folder to the frame. The record is
        // emptied so that a test counts just what its own clicks cause.
        m_frame->m_shown.clear();
    }
    void TearDown() override
    {
        CMenuSeam::SetHandler({});
        // TearDown also runs when an ASSERT has ended SetUp early, and then the frame may not have
        // been made. The window goes here, while m_doc, which the view works on, is still alive.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        ViewDragState = viewDragIdle;
        g_Dragger.m_bDragRunning = 0;
        g_Dragger.m_nKeyState = 0;
        g_Dragger.m_pSourceView = nullptr;
        // 256 zero bytes mark every key as up for this thread, so that no modifier reaches the
        // next test.
        SetKeyboardState(std::array<BYTE, 256>{}.data());
    }

    void Paint()
    {
        // RDW_UPDATENOW paints before the call returns. The pump then handles what is still
        // queued, including any input a test has posted, which matters for the stop test.
        m_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        PumpWaitingMessages();
    }
    // The catalogue folder at a path below the test folder ("" for itself).
    int Folder(const std::string& path) { return CatalogueFolderAt(m_doc, m_node, path); }
    // Gives -1 when the tree holds no node for the folder, as after its removal from the
    // catalogue.
    int Node(const std::string& path) { return m_view->NodeOfFolder(Folder(path)); }
    // The reference points into the node block. Across an expansion, which adds nodes, the tests
    // keep the index and call this again.
    TreeNode& At(int node) { return m_view->m_nodeBlock[node]; }
    // Works out client coordinates from the layout the view uses. With row 7, scroll position 2
    // and a line height of 20, y is 5 * 20 + 10 = 110. The result holds only until the view
    // scrolls or rows move.
    CPoint PointOf(int node, Where where)
    {
        const TreeNode& n = At(node);
        const int y = (n.row - m_view->m_nVertPos) * m_view->m_nLineHeight + m_view->m_nLineHeight / 2;
        const int x = TreeNodeX(m_view->m_nLeftMargin, n.depth, m_view->m_nHorzPos, m_view->m_nHorzUnit);
        const int label = TreeLabelX(x, m_view->m_nHorzUnit, m_view->m_nLabelOffset);
        if (where == Where::box)
            return CPoint(x, y);
        if (where == Where::label)
            return CPoint(label + 3, y);
        // The right edge of a label is known only from its display node. A node that has none gets
        // a point 200 pixels past the start of the label instead.
        const DisplayNode* shown = m_view->FindNode(node);
        return CPoint(shown != nullptr ? shown->rect.right + 4 : label + 200, y);
    }
    void Send(UINT message, WPARAM flags, CPoint point)
    {
        // SendMessage goes straight to the window procedure and returns when the handler is done,
        // so the effects can be checked on the next line.
        m_view->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    }
    void Click(int node, Where where, WPARAM modifiers = 0)
    {
        // An ASSERT in a helper leaves only the helper: the click is then not made, the failure is
        // recorded and the calling test goes on.
        ASSERT_NE(node, -1);
        // Scrolling comes before PointOf, because the point depends on the scroll position; taken
        // earlier it could hit another row.
        m_view->EnsureNodeVisible(node);
        Paint();
        const CPoint point = PointOf(node, where);
        Send(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, point);
        Send(WM_LBUTTONUP, modifiers, point);
        Paint();
    }
    bool Expanded(int node) { return (At(node).flags & TN_EXPANDED) != 0; }
    // Follows the sibling links from the first child to -1, so the names come in the order of the
    // tree and a comparison also checks the sorting.
    std::vector<std::string> ChildNames(int node)
    {
        std::vector<std::string> names;
        for (int c = At(node).firstChild; c != -1; c = At(c).next)
            names.emplace_back(m_doc.FolderName(At(c).folder));
        return names;
    }
    std::vector<std::string> MenuAt(CPoint point)
    {
        std::vector<std::string> items;
        // The handler stands in for the popup and returns 0, so no command is chosen. Each item
        // gets one '>' per level, making ">Folder..." of an entry one level down, and an item with
        // id 0 becomes "-".
        CMenuSeam::SetHandler([&](const MenuRequest& request) -> UINT {
            for (const MenuItem& item : request.items)
                items.push_back(std::string(item.depth, '>') + (item.id == 0 ? "-" : item.text));
            return 0;
        });
        Send(WM_RBUTTONDOWN, MK_RBUTTON, point);
        Send(WM_RBUTTONUP, 0, point);
        // The handler refers to the local items vector, so it must be removed before this function
        // returns.
        CMenuSeam::SetHandler({});
        return items;
    }
    BOOL Enabled(UINT id)
    {
        StateProbe probe;
        probe.m_nID = id;
        // FALSE asks not to disable a command that has no handler; the probe then keeps its start
        // value.
        probe.DoUpdate(m_view, FALSE);
        return probe.m_enabled;
    }
    // A drive node of the catalogue's own other than C:, -1 when there is none.
    int OtherDrive()
    {
        for (int f = m_doc.m_pFolders[m_doc.m_nRoot].firstChild; f != -1; f = m_doc.m_pFolders[f].next)
            if ((m_doc.m_pFolders[f].flags & FN_DRIVE) != 0 && m_doc.m_pFolders[f].drive != 2)
                return f;
        return -1;
    }

    // Members are built in this order and destroyed in reverse, so the application object exists
    // before the document and outlives it.
    TestApp m_app;
    CComputerDoc m_doc;
    TestFolder m_folder;
    int m_node = -1;
    CRecordingFrame* m_frame = nullptr;
    CTreeView* m_view = nullptr;
};

using Names = std::vector<std::string>;
}

TEST_F(TreeViewTest, ShowingAFolderOpensItsChainAndFocusesIt)
{
    const int node = Node("");
    ASSERT_NE(node, -1);
    EXPECT_EQ(m_view->m_nFocusKey, node);
    EXPECT_EQ(m_view->GetFocusFolder(), m_node);
    // Climbs the parent links to the root, whose parent is -1. Each ancestor has to be open for
    // the folder to have a row, while the folder itself stays closed.
    for (int n = At(node).parent; n != -1; n = At(n).parent)
        EXPECT_TRUE(Expanded(n));
    EXPECT_FALSE(Expanded(node));
    // On screen, as a row the base's hit test finds.
    EXPECT_NE(m_view->FindNode(node), nullptr);
    EXPECT_EQ(At(m_view->m_nRoot).row, 0);
    EXPECT_EQ(At(m_view->m_nRoot).depth, 0);
}

TEST_F(TreeViewTest, ExpandAndCollapseWithTheFocusMovingToTheCollapsedFolder)
{
    const int top = Node("");
    Click(top, Where::box);
    EXPECT_TRUE(Expanded(top));
    EXPECT_EQ(ChildNames(top), (Names{"Alpha", "Beta", "Many"}));
    // The expansion listed the children, so that their boxes are right.
    for (const char* name : {"Alpha", "Beta", "Many"})
        EXPECT_NE(m_doc.m_pFolders[Folder(name)].flags & FN_LISTED, 0) << name;
    EXPECT_TRUE(m_frame->m_shown.empty());   // a box press is no focus change

    const int alpha = Node("Alpha");
    Click(alpha, Where::box);
    EXPECT_EQ(ChildNames(alpha), (Names{"One", "Two"}));
    const int one = Node("Alpha\\One");
    Click(one, Where::label);
    EXPECT_EQ(m_view->m_nFocusKey, one);
    EXPECT_TRUE(m_view->IsKeySelected(one));
    // Three clicks on boxes came before, yet the frame has heard of one folder: the label click
    // alone moved the focus.
    ASSERT_EQ(m_frame->m_shown.size(), 1u);
    EXPECT_EQ(m_frame->m_shown.back(), Folder("Alpha\\One"));

    // The focus lies inside the branch being closed and would lose its row, so it moves to Alpha
    // and the frame is told of that folder.
    Click(alpha, Where::box);
    EXPECT_FALSE(Expanded(alpha));
    EXPECT_EQ(m_view->m_nFocusKey, alpha);
    EXPECT_EQ(m_frame->m_shown.back(), Folder("Alpha"));
    EXPECT_FALSE(m_view->IsKeySelected(one));   // the marks inside went with it
    // A complete branch keeps its nodes; its rows are hidden.
    EXPECT_EQ(Node("Alpha\\One"), one);
    // Rows number just the visible nodes: with One and Two hidden, Beta follows Alpha directly
    // although the nodes between them still exist.
    EXPECT_EQ(At(Node("Beta")).row, At(alpha).row + 1);

    // Enter on the focus opens the branch again.
    m_view->SetFocus();
    m_view->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(Expanded(alpha));
    EXPECT_EQ(At(one).row, At(alpha).row + 1);
}

TEST_F(TreeViewTest, AFolderWithoutSubfoldersShowsTheEmptyBoxAndDoesNotExpand)
{
    Click(Node(""), Where::box);
    const int beta = Node("Beta");
    const std::uint16_t flags = m_doc.m_pFolders[Folder("Beta")].flags;
    // The result is an offset into the stacked 7-pixel box cells: 0 is the empty box, 14 (2 * 7)
    // the plus and 21 (3 * 7) the box of a folder not yet listed.
    EXPECT_EQ(ExpandBoxCell(flags, Expanded(beta)), 0);
    Click(beta, Where::box);
    EXPECT_FALSE(Expanded(beta));
    EXPECT_EQ(At(beta).firstChild, -1);
    EXPECT_EQ(ExpandBoxCell(m_doc.m_pFolders[Folder("Alpha")].flags, false), 14);
}

TEST_F(TreeViewTest, AnEmptyFloppyStaysNotListed)
{
    // A removable drive whose letter has no disk behind it.
    DWORD present = GetLogicalDrives();
    // Bit 0 of the mask is A:, so the search starts at B:. With A:, C: and D: present the mask is
    // binary 1101, bit 1 is clear and the letter stays 1. If B: to Z: are all taken it ends at 26
    // and the assertion fails.
    int letter = 1;
    while (letter < 26 && (present & (1u << letter)) != 0)
        ++letter;
    ASSERT_LT(letter, 26);
    // NewFolderNode is given just the parent and the sibling to follow, so the name and attributes
    // are laid out in g_findData before the call.
    ZeroMemory(&g_findData, sizeof g_findData);
    lstrcpyA(g_findData.cFileName, "B drive");
    g_findData.cFileName[0] = static_cast<char>('A' + letter);
    g_findData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    const int root = m_doc.m_nRoot;
    const int drive = m_doc.NewFolderNode(root, m_doc.LastChild(root));
    ASSERT_NE(drive, -1);
    m_doc.m_pFolders[drive].flags |= FN_DRIVE | FN_MANUAL;
    m_doc.m_pFolders[drive].drive = static_cast<uint8_t>(letter);
    // The drive was put into the catalogue directly. This hint is how the view learns of it and
    // makes a node under its root.
    CItemAddHint added(root, drive, IK_FOLDER);
    m_doc.UpdateAllViews(nullptr, HINT_ITEM_ADDED, &added);
    const int node = m_view->NodeOfFolder(drive);
    ASSERT_NE(node, -1);
    EXPECT_EQ(At(node).parent, m_view->m_nRoot);

    Click(node, Where::box);
    // The attempt to list the drive failed, so FN_LISTED stays clear and the box keeps its dot
    // instead of turning into the empty box of a folder known to have no children.
    EXPECT_EQ(m_doc.m_pFolders[drive].flags & FN_LISTED, 0);
    EXPECT_EQ(ExpandBoxCell(m_doc.m_pFolders[drive].flags, Expanded(node)), 21);
    EXPECT_EQ(At(node).firstChild, -1);
    // Nor does a press on its label list it or change its box.
    Click(node, Where::label);
    EXPECT_EQ(ExpandBoxCell(m_doc.m_pFolders[drive].flags, Expanded(node)), 21);
}

TEST_F(TreeViewTest, AStopDuringALargeExpansionLeavesItIncompleteAndCollapsingRebuildsIt)
{
    Click(Node(""), Where::box);
    const int many = Node("Many");
    // A press waiting in the queue reaches the view while the expansion
    // processes messages, and asks it to stop.
    m_view->EnsureNodeVisible(many);
    Paint();
    const CPoint elsewhere = PointOf(Node("Beta"), Where::label);
    // Posted, not sent: these two wait in the queue until the expansion started below pumps
    // messages and finds them.
    m_view->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(elsewhere.x, elsewhere.y));
    m_view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(elsewhere.x, elsewhere.y));
    const CPoint box = PointOf(many, Where::box);
    // Click is not used here, because its Paint pumps the queue and would deliver the posted press
    // before the expansion has begun.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, box);
    Send(WM_LBUTTONUP, 0, box);
    EXPECT_EQ(g_nOperation.load(), operationNone);
    EXPECT_TRUE(Expanded(many));
    EXPECT_NE(At(many).flags & TN_INCOMPLETE, 0u);
    // The stop came after the nodes were made: all 40 children are there, but not each of their
    // folders has been listed, and TN_INCOMPLETE records that.
    EXPECT_EQ(ChildNames(many).size(), static_cast<size_t>(kMany));
    auto listed = [&] {
        int count = 0;
        for (int c = At(many).firstChild; c != -1; c = At(c).next)
            count += (m_doc.m_pFolders[At(c).folder].flags & FN_LISTED) != 0;
        return count;
    };
    EXPECT_LT(listed(), kMany);
    // The stopping press selected nothing.
    EXPECT_FALSE(m_view->IsKeySelected(Node("Beta")));

    // Unlike a complete branch, an incomplete one loses its nodes when it is collapsed, so the
    // next expansion builds it from the beginning and lists all 40.
    Click(many, Where::box);
    EXPECT_FALSE(Expanded(many));
    EXPECT_EQ(At(many).firstChild, -1);
    EXPECT_EQ(At(many).flags & TN_INCOMPLETE, 0u);
    Click(many, Where::box);
    EXPECT_EQ(At(many).flags & TN_INCOMPLETE, 0u);
    EXPECT_EQ(listed(), kMany);
}

TEST_F(TreeViewTest, AClickStopsOnlyAnExpansionOrASearch)
{
    const int top = Node("");
    // No job is running; setting the global is enough for the view to behave as if one were.
    // During these operations a click neither stops the work nor changes the selection.
    for (int operation : {operationZip, operationExtract, operationDelete, operationTest}) {
        g_nOperation = operation;
        Click(top, Where::label);
        EXPECT_EQ(g_nOperation.load(), operation);
        EXPECT_FALSE(m_view->IsKeySelected(top));
    }
    for (int operation : {operationExpand, operationSearch}) {
        g_nOperation = operation;
        Click(top, Where::label);
        EXPECT_EQ(g_nOperation.load(), operationStop);
    }
    // With no real job there is nothing to take the operation back from operationStop, so the test
    // does it.
    g_nOperation = operationNone;
}

TEST_F(TreeViewTest, ADriveRootIsNotRenamedAndTheCountIsAlwaysTwo)
{
    // The result is 2 before any click and also with one folder selected. The real number is in
    // m_stats.selected, which other tests read.
    EXPECT_EQ(m_view->GetSelectedCount(), 2);
    // Climbs from the test folder to the nearest ancestor flagged as a drive; running off the root
    // leaves -1 and fails the assertion.
    int drive = At(Node("")).parent;
    while (drive != -1 && (m_doc.m_pFolders[At(drive).folder].flags & FN_DRIVE) == 0)
        drive = At(drive).parent;
    ASSERT_NE(drive, -1);
    Click(drive, Where::label);
    EXPECT_EQ(m_view->GetSelectedCount(), 2);
    EXPECT_FALSE(Enabled(32948));
    EXPECT_FALSE(Enabled(57672));
    EXPECT_TRUE(Enabled(32947));
    ScriptedPrompts prompts;
    // The command goes straight to the view, past its disabled state, so the refusal has to come
    // from the handler itself.
    m_view->SendMessage(WM_COMMAND, 105);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Object may not be renamed !");
    EXPECT_NE(prompts.Seen()[0].style & MB_ICONWARNING, 0u);

    Click(Node(""), Where::label);
    EXPECT_TRUE(Enabled(32948));
    EXPECT_TRUE(Enabled(57672));
    EXPECT_TRUE(Enabled(57632));
    EXPECT_TRUE(Enabled(32975));
    m_view->SendMessage(WM_COMMAND, 57632);
    EXPECT_FALSE(Enabled(57632));
    Click(m_view->m_nRoot, Where::label);
    EXPECT_FALSE(Enabled(32975));
    EXPECT_FALSE(Enabled(32947));
}

TEST_F(TreeViewTest, DropsMoveOnTheSameDriveAndCopyOnAnother)
{
    Click(Node(""), Where::box);
    Click(Node("Alpha"), Where::box);
    Click(Node("Alpha\\One"), Where::box);
    Click(Node("Alpha\\One"), Where::label);
    // Fills g_Dragger from the selected folder. The test then sets the drag as running by hand,
    // without moving the mouse.
    m_view->SetAsDragSource();
    EXPECT_EQ(g_Dragger.DragSourceType, DST_FOLDER);
    EXPECT_STREQ(g_Dragger.m_szSourcePath, (m_folder / "Alpha\\One").c_str());
    g_Dragger.m_bDragRunning = 1;
    SeparateVolumes volumes;
    // Install returns the object used so far. It is put back at the end, because volumes is a
    // local and must not stay installed after the test.
    CVolumes* previous = CVolumes::Install(&volumes);
    const int other = OtherDrive();
    // Drive number 3 gives "D:\", the form in which MapPath compares roots.
    if (other != -1)
        volumes.m_alias = std::string(1, static_cast<char>('A' + m_doc.m_pFolders[other].drive)) + ":\\";

    struct Case
    {
        const char* what;
        int target;          // a catalogue folder
        int keyState;
        bool aliased;        // the other drive lies where C: does
        int action;
        DWORD effect;
    };
    std::vector<Case> cases = {
        {"same drive", Folder("Beta"), 0, false, DAC_COPY, DROPEFFECT_MOVE},
        {"same drive, Ctrl", Folder("Beta"), MK_CONTROL, false, DAC_COPY, DROPEFFECT_COPY},
        {"on itself", Folder("Alpha\\One"), 0, false, DAC_NONE, DROPEFFECT_NONE},
        {"on its subtree", Folder("Alpha\\One\\Deep"), 0, false, DAC_NONE, DROPEFFECT_NONE},
        {"on its parent", Folder("Alpha"), 0, false, DAC_COPY, DROPEFFECT_MOVE},
        {"the root", m_doc.m_nRoot, 0, false, DAC_NONE, DROPEFFECT_NONE},
    };
    // These cases need a second drive in the catalogue and are left out on a machine without one.
    // The last expects a move because both letters then map to "C:\", so it relies on the test
    // folder lying on C:.
    if (other != -1) {
        cases.push_back({"another drive", other, 0, false, DAC_COPY, DROPEFFECT_COPY});
        cases.push_back({"another drive, Shift", other, MK_SHIFT, false, DAC_COPY, DROPEFFECT_MOVE});
        cases.push_back({"a letter of the same volume", other, 0, true, DAC_COPY, DROPEFFECT_MOVE});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string alias = volumes.m_alias;
        // Without the alias the other drive maps to itself and counts as a different volume. The
        // alias is put back after the evaluation for the cases that follow.
        if (!c.aliased)
            volumes.m_alias.clear();
        g_Dragger.m_nKeyState = c.keyState;
        const int node = m_view->NodeOfFolder(c.target);
        ASSERT_NE(node, -1);
        // Only the key is filled in, so the decision has to follow from the node alone and not
        // from a painted rectangle.
        DisplayNode at;
        at.key = node;
        m_view->EvaluateDropAt(&at, 0, 0);
        volumes.m_alias = alias;
        EXPECT_EQ(g_Dragger.DropActionCode, c.action);
        EXPECT_EQ(static_cast<DWORD>(g_Dragger.m_nDropEffect), c.effect);
        EXPECT_EQ(g_Dragger.m_nTargetFolder, c.target);
    }
    // Archive members dropped on a folder are extracted there.
    g_Dragger.DragSourceType = DST_MEMBERS;
    DisplayNode beta;
    beta.key = Node("Beta");
    m_view->EvaluateDropAt(&beta, 0, 0);
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_UNZIP_HERE);
    EXPECT_STREQ(g_Dragger.m_szTargetPath, (m_folder / "Beta").c_str());
    // Beside the rows the target is cleared.
    m_view->EvaluateDropAt(nullptr, 0, 0);
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_NONE);
    EXPECT_EQ(g_Dragger.m_nTargetFolder, -1);
    CVolumes::Install(previous);
}

TEST_F(TreeViewTest, TheTransferBlocksListEverySelectedFolderButNoneInsideAnother)
{
    Click(Node(""), Where::box);
    Click(Node("Alpha"), Where::box);
    Click(Node("Alpha"), Where::label);
    Click(Node("Alpha\\One"), Where::label, MK_CONTROL);
    Click(Node("Beta"), Where::label, MK_CONTROL);
    // Three folders are marked, but the list below holds two paths: One lies inside Alpha, and
    // taking Alpha already takes it along.
    EXPECT_EQ(m_view->m_stats.selected, 3);
    HGLOBAL block = m_view->RenderTransferData(1);
    ASSERT_NE(block, nullptr);
    std::vector<std::string> paths;
    EXPECT_TRUE(ReadDropList(block, paths));
    // The caller owns the block that RenderTransferData returns and frees it after reading.
    GlobalFree(block);
    EXPECT_EQ(paths, (Names{m_folder / "Alpha", m_folder / "Beta"}));
    block = m_view->RenderTransferData(0);
    ASSERT_NE(block, nullptr);
    GlobalFree(block);
    EXPECT_TRUE(m_view->CanSendToRecycleBin());
    // A root in the selection is no folder to delete.
    Click(m_view->m_nRoot, Where::label, MK_CONTROL);
    m_view->SetAsDragSource();
    EXPECT_EQ(g_Dragger.DragSourceType, DST_TREE_ROOT);
    EXPECT_FALSE(m_view->CanSendToRecycleBin());
}

TEST_F(TreeViewTest, ContextMenusFollowTheSelection)
{
    Click(Node(""), Where::box);
    const CPoint beta = PointOf(Node("Beta"), Where::label);
    EXPECT_EQ(MenuAt(beta), (Names{"Open", "-", " Zip here...", " Zip Guide...", "-", "Delete...", "Rename...", "-",
                                   "New", ">Folder...", ">Zip archive...", "-", "Cancel"}));
    EXPECT_TRUE(m_view->IsKeySelected(Node("Beta")));   // the right press selects as the left one
    m_view->EnsureNodeVisible(m_view->m_nRoot);
    Paint();
    EXPECT_EQ(MenuAt(PointOf(m_view->m_nRoot, Where::label)), (Names{"Toolbar", "-", "Cancel"}));
    CRect client;
    m_view->GetClientRect(&client);
    // This point is meant to lie below the last row, where no folder is hit; the menu is then the
    // same as on the root.
    EXPECT_EQ(MenuAt(CPoint(40, client.bottom - 2)), (Names{"Toolbar", "-", "Cancel"}));
}

TEST_F(TreeViewTest, TheZipJobTakesTheSelectedFoldersWithTheirBase)
{
    Click(Node(""), Where::box);
    Click(Node("Alpha"), Where::box);
    Click(Node("Alpha\\One"), Where::label);
    Click(Node("Alpha\\Two"), Where::label, MK_CONTROL);
    // Starts as FALSE so that the TRUE found afterwards must have been set by CollectSelection.
    g_ZipObject.m_subfoldersZip = FALSE;
    EXPECT_EQ(m_view->CollectSelection(0), 0);
    EXPECT_EQ(g_ZipObject.m_summaryEntries, 2);
    EXPECT_TRUE(g_ZipObject.m_subfoldersZip);
    EXPECT_EQ(g_ZipObject.m_pJobSource, m_view);
    EXPECT_NE(std::string(g_ZipObject.m_nameSummary).find("One\\*.*"), std::string::npos);
    // The base is a catalogue folder index: One and Two share the parent Alpha. Once Beta is
    // marked too, the nearest folder above all three is the test folder.
    EXPECT_EQ(m_view->FindSelectionBase(-1, m_view->m_nRoot), Folder("Alpha"));
    // Two levels: the branch that holds both.
    Click(Node("Beta"), Where::label, MK_CONTROL);
    EXPECT_EQ(m_view->FindSelectionBase(-1, m_view->m_nRoot), m_node);
    // When the tree is not to be kept there is no common base, and the search answers -1 for the
    // same selection.
    g_ZipObject.m_keepTree = FALSE;
    EXPECT_EQ(m_view->FindSelectionBase(-1, m_view->m_nRoot), -1);
}

TEST_F(TreeViewTest, FolderIndicesByMessageAreChecked)
{
    const int focus = m_view->m_nFocusKey;
    const int rows = m_view->m_nRows;
    // A folder freed from the catalogue, and indices that never were.
    const int gone = Folder("Beta");
    // Frees the catalogue entry directly, so that gone is an index below m_nFolderNext that no
    // longer names a folder. A plain range check would let it pass.
    m_doc.RemoveFolderNode(gone);
    for (LPARAM bad : {LPARAM(-5), LPARAM(-1), LPARAM(0), LPARAM(gone), LPARAM(m_doc.m_nFolderNext),
                       LPARAM(0x7FFFFFFF)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(m_view->SendMessage(WM_OPENITEM, 0, bad), 0);
        EXPECT_EQ(m_view->SendMessage(WM_FOCUSFOLDER, 0, bad), 0);
        EXPECT_EQ(m_view->m_nFocusKey, focus);
        EXPECT_EQ(m_view->m_nRows, rows);
    }
    // A good one: the focus moves there, its chain opened.
    m_doc.ScanFolder(Folder("Alpha"), "*.*", FN_LISTED);
    // Alpha has not been opened in the tree here; the message has to build and open the chain down
    // to One by itself.
    m_view->SendMessage(WM_FOCUSFOLDER, 0, Folder("Alpha\\One"));
    EXPECT_EQ(m_view->GetFocusFolder(), Folder("Alpha\\One"));
    EXPECT_TRUE(Expanded(Node("Alpha")));
}

TEST_F(TreeViewTest, CatalogueChangesArriveAsHints)
{
    Click(Node(""), Where::box);
    Click(Node("Alpha"), Where::box);
    // A folder made through the catalogue appears, sorted in.
    int folder = Folder("Alpha");
    // The call goes to the document alone. That the tree shows Nine, and in its sorted place, is
    // the work of the hint sent to the views.
    ASSERT_EQ(m_doc.CreateSubfolder("Nine", folder), 0);
    EXPECT_EQ(ChildNames(Node("Alpha")), (Names{"Nine", "One", "Two"}));
    // Removing the focus folder moves the focus to its parent.
    Click(Node("Alpha\\Two"), Where::label);
    // The index is taken while the folder still exists, because its path leads nowhere after the
    // rescan.
    const int two = Folder("Alpha\\Two");
    // The folder vanishes on disk without the catalogue being told; the rescan of its parent finds
    // that out and passes it on to the views.
    ASSERT_TRUE(RemoveDirectoryA((m_folder / "Alpha\\Two").c_str()));
    m_doc.RescanFolder(Folder("Alpha"));
    EXPECT_EQ(m_view->NodeOfFolder(two), -1);
    EXPECT_EQ(m_view->GetFocusFolder(), Folder("Alpha"));
    EXPECT_EQ(ChildNames(Node("Alpha")), (Names{"Nine", "One"}));
    // The focus moved to Alpha but the selection did not follow: the mark of the removed folder is
    // gone and no new one was set.
    EXPECT_EQ(m_view->m_stats.selected, 0);
}

TEST_F(TreeViewTest, AFileChangeHintIsNotReadAsAFolder)
{
    Click(Node(""), Where::box);
    Click(Node("Alpha"), Where::box);
    const int rows = m_view->m_nRows;
    // A finished zip job names the archive's file record in this hint; file
    // indices run far past the folder block.
    const int record = m_doc.FindFileInFolder("a.txt", Folder("Alpha"));
    ASSERT_NE(record, -1);
    // A real file record, an index past the end of the folder block and one near the largest int.
    // Used as a folder index, the last two would read outside the block, so the view has to check
    // the kind first.
    for (int file : {record, m_doc.m_nFolderCapacity + 4096, 0x7FFFFFF0}) {
        SCOPED_TRACE(file);
        CFolderChangeHint hint(file, IK_FILE);
        m_doc.UpdateAllViews(nullptr, HINT_FOLDER_CHANGED, &hint);
        EXPECT_EQ(m_view->m_nRows, rows);
    }
    // A folder's own still repaints its row.
    CFolderChangeHint folder(Folder("Alpha"));
    m_doc.UpdateAllViews(nullptr, HINT_FOLDER_CHANGED, &folder);
    EXPECT_EQ(m_view->m_nRows, rows);
}

TEST_F(TreeViewTest, ARestoredWindowOpensItsSavedPathOneLevelAtATime)
{
    const std::string path = m_folder / "Alpha\\One\\Deep";
    lstrcpynA(g_FrameState.path.data(), path.c_str(), static_cast<int>(g_FrameState.path.size()));
    // The flag and the saved path have to be in place before the frame is created, and the flag
    // stays set through OnInitialUpdate. Clearing it afterwards keeps later windows from restoring
    // the same path.
    g_bRestoringEnvironment = 1;
    // A second frame with its own tree on the same document. The checks below use this view and
    // its own node indices, not those of m_view.
    auto* frame = new CRecordingFrame;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTreeView);
    context.m_pCurrentDoc = &m_doc;
    ASSERT_TRUE(frame->Create(nullptr, "Restored", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, nullptr, 0,
                              &context));
    auto* view = static_cast<CTreeView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    view->OnInitialUpdate();
    g_bRestoringEnvironment = 0;
    const int deep = Folder("Alpha\\One\\Deep");
    ASSERT_NE(deep, -1);
    EXPECT_EQ(view->GetFocusFolder(), deep);
    // Each level got only the folder of the path: its parent is incomplete.
    const int alpha = view->NodeOfFolder(Folder("Alpha"));
    ASSERT_NE(alpha, -1);
    EXPECT_NE(view->m_nodeBlock[alpha].flags & TN_EXPANDED, 0u);
    EXPECT_NE(view->m_nodeBlock[alpha].flags & TN_INCOMPLETE, 0u);
    auto children = [view, alpha] {
        int count = 0;
        for (int c = view->m_nodeBlock[alpha].firstChild; c != -1; c = view->m_nodeBlock[c].next)
            ++count;
        return count;
    };
    // Alpha has two subfolders, but the restore made a node just for One, the next step on the
    // path to Deep.
    EXPECT_EQ(children(), 1);
    // Collapsing the incomplete branch frees it; expanding builds it whole.
    view->ToggleExpand(alpha, FALSE, -1);
    EXPECT_EQ(view->m_nodeBlock[alpha].firstChild, -1);
    EXPECT_EQ(view->GetFocusFolder(), Folder("Alpha"));
    view->ToggleExpand(alpha, FALSE, -1);
    EXPECT_EQ(children(), 2);
    frame->DestroyWindow();
}

TEST_F(TreeViewTest, RangesKeysAndDoubleClicksWorkOnRows)
{
    Click(Node(""), Where::box);
    Click(Node("Alpha"), Where::box);
    // Shift takes every row between, into the expanded branch.
    Click(Node("Alpha"), Where::label);
    // The range runs from the label clicked before, Alpha, to Beta: the rows of Alpha, One, Two
    // and Beta make four, and Many, the next row, stays out.
    Click(Node("Beta"), Where::label, MK_SHIFT);
    for (const char* name : {"Alpha", "Alpha\\One", "Alpha\\Two", "Beta"})
        EXPECT_TRUE(m_view->IsKeySelected(Node(name))) << name;
    EXPECT_FALSE(m_view->IsKeySelected(Node("Many")));
    EXPECT_EQ(m_view->m_stats.selected, 4);
    EXPECT_EQ(m_view->m_stats.folders, 4);

    // Keys walk the rows: Up from Beta is the last row of Alpha's branch.
    m_view->SetFocus();
    // Without Shift or Ctrl the key moves the focus and makes that row the whole selection, so the
    // four marks shrink to one.
    m_view->SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(m_view->m_nFocusKey, Node("Alpha\\Two"));
    EXPECT_EQ(m_view->m_stats.selected, 1);
    EXPECT_TRUE(m_view->IsKeySelected(Node("Alpha\\Two")));
    m_view->SendMessage(WM_KEYDOWN, VK_HOME, 1);
    EXPECT_EQ(m_view->m_nFocusKey, m_view->m_nRoot);

    // A double click on a label opens or closes its branch.
    const int alpha = Node("Alpha");
    m_view->EnsureNodeVisible(alpha);
    Paint();
    const CPoint label = PointOf(alpha, Where::label);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, label);
    Send(WM_LBUTTONUP, 0, label);
    // Windows sends a double click as press, release, double-click message and release, with no
    // second WM_LBUTTONDOWN. Here the first press only selects, and the double-click message
    // closes the open branch.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, label);
    Send(WM_LBUTTONUP, 0, label);
    EXPECT_FALSE(Expanded(alpha));
    // On the box, the press has toggled it and the double click adds nothing.
    const CPoint box = PointOf(alpha, Where::box);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, box);
    Send(WM_LBUTTONUP, 0, box);
    // The press has just opened Alpha again. If the double click toggled too, the branch would end
    // up closed.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, box);
    Send(WM_LBUTTONUP, 0, box);
    EXPECT_TRUE(Expanded(alpha));
}

TEST_F(TreeViewTest, ANodeBlockThatCannotGrowEndsTheBranchWithWhatWasBuilt)
{
    Click(Node(""), Where::box);
    TreeNodeBlock& block = m_view->m_nodeBlock;
    // Room for ten more nodes, no more.
    block.m_nNodeLimit = block.m_nNodeNext + 10;
    block.m_nNodeCapacity = std::min(block.m_nNodeCapacity, block.m_nNodeLimit);
    const int many = Node("Many");
    const int rows = m_view->m_nRows;
    Click(many, Where::box);
    EXPECT_TRUE(Expanded(many));
    EXPECT_EQ(ChildNames(many).size(), 10u);
    // Ten of the 40 subfolders got a node, and the row count grew by the same ten, so rows and
    // nodes still agree after the early end.
    EXPECT_EQ(m_view->m_nRows, rows + 10);
    Paint();
    // Collapsing with force gives the nodes back; the next one can be made.
    m_view->ToggleExpand(many, TRUE, -1);
    EXPECT_EQ(At(many).firstChild, -1);
    const int alpha = Node("Alpha");
    Click(alpha, Where::box);
    EXPECT_EQ(ChildNames(alpha), (Names{"One", "Two"}));
}
