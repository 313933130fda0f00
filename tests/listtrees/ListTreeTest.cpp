// The list trees in a frame over a catalogue of a test folder and a list
// document: the check press and its search, a press dragged off the box,
// the box's menu, the searches' marking, the catalogue's removal of a
// listed folder, the keys that keep the list, the Finder without criteria,
// the Vaz Evedudavi tree's Ctrl flip, drag source types and menus.
#include "support/CatalogueFolders.h"
#include "support/GlobalStateTest.h"
#include "support/PumpMessages.h"
#include "support/TestFolder.h"

#include "app/base/AppServices.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ItemRemoveHint.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/Operation.h"
#include "framework/MenuSeam.h"
#include "framework/framework.h"
#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "views/FindTree.h"
#include "views/ListTreeRules.h"
#include "views/ViewDragState.h"
#include "views/ZipListTree.h"
#include "views/ZipListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives real tree windows with mouse, key and command messages and then reads the marks in the
// list document, the node flags and the drag state. SetUp writes a small folder tree to disk,
// reads it into the catalogue m_doc and gives m_list a "*.zip" filter. Open then hosts one tree
// class in a frame with m_list as its document, and the helpers turn paths into catalogue folders,
// nodes and points, so Open has to come before them. TearDown destroys the frame and resets the
// drag state, the operation, the drag source and the menu handler, which are shared by the whole
// process.
class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp("List Tree Test") {}
};

// The trees' parent: counts the requests for search criteria.
class CCriteriaFrame : public CFrameWnd
{
public:
    // Nothing resets this count, so a test notes it before an action and compares afterwards.
    int m_criteriaAsked = 0;

    // Counts first and still passes the message on, so the frame behaves as usual otherwise.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_FOCUSCRITERIA)
            ++m_criteriaAsked;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// The parts of a row from left to right; PointOf turns them into a pixel.
enum class Where
{
    box,
    icon,
    check,
    label,
};

using Names = std::vector<std::string>;

// A catalogue of a test folder:
//   Alpha\ (a.zip, One\ (b.zip), Two\ (t.txt)), Beta\ (c.zip)
class ListTreeTest : public GlobalStateTest
{
protected:
    // A failed assertion here skips the test body, but TearDown still runs, which is why it checks
    // m_frame for null.
    void SetUp() override
    {
        ASSERT_TRUE(m_doc.OnNewDocument());
        g_pComputerDoc = &m_doc;
        ASSERT_TRUE(m_list.OnNewDocument());
        m_list.SetFilterText("*.zip");
        // Parents come before their children because CreateDirectoryA makes a single level per
        // call.
        for (const char* dir : {"Alpha", "Alpha\\One", "Alpha\\Two", "Beta"})
            ASSERT_TRUE(CreateDirectoryA((m_folder / dir).c_str(), nullptr));
        m_folder.WriteFile("Alpha\\a.zip", "a");
        m_folder.WriteFile("Alpha\\One\\b.zip", "b");
        m_folder.WriteFile("Alpha\\Two\\t.txt", "t");
        m_folder.WriteFile("Beta\\c.zip", "c");
        // Runs once the files are on disk. m_node receives the test folder's index, the base for
        // the paths the helpers take.
        ASSERT_EQ(m_doc.FindPathNode(m_folder.Path().c_str(), m_node, "*.*", FALSE, nullptr), 0);
        ViewDragState = viewDragIdle;
        g_nOperation = operationNone;
    }
    void TearDown() override
    {
        CMenuSeam::SetHandler({});
        // The frame is on the heap and a CFrameWnd deletes itself when its window goes, so this
        // call also frees it. It happens while m_list and m_doc, which the view uses, still exist.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        ViewDragState = viewDragIdle;
        g_nOperation = operationNone;
        // Keeps the global dragger from pointing at a view that was destroyed with the frame.
        g_Dragger.m_pSourceView = nullptr;
    }

    // Creates the frame, which builds the view from the context, and then opens folders from the
    // top down. Alpha is scanned before the paths of its subfolders are looked up.
    void Open(const CRuntimeClass* type)
    {
        m_frame = new CCriteriaFrame;
        CCreateContext context;
        context.m_pNewViewClass = type;
        context.m_pCurrentDoc = &m_list;
        ASSERT_TRUE(m_frame->Create(nullptr, "List", WS_OVERLAPPEDWINDOW, CRect(0, 0, 480, 400), nullptr, nullptr, 0,
                                    &context));
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
        m_view = static_cast<CListTree*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_view, nullptr);
        // Create alone does not send the initial update, so it is called by hand before the tree
        // gets its first message.
        m_view->OnInitialUpdate();
        m_view->SendMessage(WM_OPENITEM, 0, m_node);
        m_doc.ScanFolder(Folder("Alpha"), "*.*", FN_LISTED);
        m_view->SendMessage(WM_OPENITEM, 0, Folder("Alpha\\One"));
        m_view->SendMessage(WM_OPENITEM, 0, Folder("Alpha\\Two"));
        m_view->SendMessage(WM_OPENITEM, 0, Folder("Beta"));
        Paint();
    }
    // RDW_UPDATENOW paints before the call returns, and pumping then handles whatever was posted.
    // PointOf relies on this for current row rectangles.
    void Paint()
    {
        m_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        PumpWaitingMessages();
    }
    int Folder(const std::string& path) { return CatalogueFolderAt(m_doc, m_node, path); }
    // Folder gives an index into the catalogue's m_pFolders, this one an index into the view's
    // m_nodeBlock. The two are not interchangeable; a folder without a node gives -1.
    int Node(const std::string& path) { return m_view->NodeOfFolder(Folder(path)); }
    // Bringing the node into view can scroll, so the tree is repainted before the rectangle is
    // read. With r.left at 100 and a label offset of 20, the points are 56 for the box, 72 for the
    // icon, 92 for the check and 103 for the label. A point taken earlier may be stale once the
    // tree scrolls or a branch opens or closes.
    CPoint PointOf(const std::string& path, Where where)
    {
        const int node = Node(path);
        m_view->EnsureNodeVisible(node);
        Paint();
        const DisplayNode* shown = m_view->FindNode(node);
        EXPECT_NE(shown, nullptr) << path;
        // ASSERT macros need a void function, so a row that is not shown is reported by EXPECT and
        // a dummy point is returned.
        if (shown == nullptr)
            return CPoint(0, 0);
        const RECT& r = shown->rect;
        const int y = (r.top + r.bottom) / 2;
        switch (where) {
        case Where::box:
            return CPoint(r.left - m_view->m_nLabelOffset - kTreeIconWidthForTest - 4, y);
        case Where::icon:
            return CPoint(r.left - m_view->m_nLabelOffset - 8, y);
        case Where::check:
            return CPoint(r.left - 8, y);
        case Where::label:
            break;
        }
        return CPoint(r.left + 3, y);
    }
    // SendMessage returns after the handler has finished, so the state can be checked straight
    // away. Ctrl and button states travel in flags, as in a real mouse message.
    void Send(UINT message, WPARAM flags, CPoint point)
    {
        m_view->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    }
    // The point is worked out once, so the release lands where the press did even if the press
    // changed the layout.
    void Click(const std::string& path, Where where)
    {
        const CPoint point = PointOf(path, where);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, point);
        Send(WM_LBUTTONUP, 0, point);
        Paint();
    }
    // Sent directly, the key never passes TranslateMessage, so no WM_CHAR follows.
    void Key(UINT vk)
    {
        m_view->SendMessage(WM_KEYDOWN, vk, 1);
        m_view->SendMessage(WM_KEYUP, vk, 1);
        Paint();
    }
    // Three separate states: Listed and Hot are marks in the list document, Selected is asked of
    // the view. A folder can be listed without being selected.
    bool Listed(const std::string& path) { return m_list.HasListMark(Folder(path)) != 0; }
    bool Hot(const std::string& path) { return m_list.HasSecondMark(Folder(path)) != 0; }
    bool Selected(const std::string& path) { return m_view->IsKeySelected(Node(path)) != FALSE; }
    // Keeps the order of the given paths, so expected lists follow the order of m_all.
    Names ListedOf(const Names& paths)
    {
        Names listed;
        for (const std::string& path : paths)
            if (Listed(path))
                listed.push_back(path);
        return listed;
    }
    // Items with id 0 become "-", and ">" is repeated once per level of nesting.
    Names MenuOf(const MenuRequest& request)
    {
        Names items;
        for (const MenuItem& item : request.items)
            items.push_back(std::string(item.depth, '>') + (item.id == 0 ? "-" : item.text));
        return items;
    }
    // The handler writes to a local by reference, so it is removed before the function returns. It
    // answers 0 rather than an item's id.
    Names RightClick(CPoint point)
    {
        Names items;
        CMenuSeam::SetHandler([&](const MenuRequest& request) -> UINT {
            items = MenuOf(request);
            return 0;
        });
        Send(WM_RBUTTONDOWN, MK_RBUTTON, point);
        Send(WM_RBUTTONUP, 0, point);
        CMenuSeam::SetHandler({});
        return items;
    }

    static constexpr int kTreeIconWidthForTest = 20;
    const Names m_all{"", "Alpha", "Alpha\\One", "Alpha\\Two", "Beta"};

    // Members are built in this order and destroyed in reverse, so the application object exists
    // before the documents and outlives them.
    TestApp m_app;
    CComputerDoc m_doc;
    CListDoc m_list;
    TestFolder m_folder;
    int m_node = -1;
    CCriteriaFrame* m_frame = nullptr;
    CListTree* m_view = nullptr;
};
}

TEST_F(ListTreeTest, TheRootsShowTheirOwnTextsAndIconsAndNeverTheFavouritesNode)
{
    const struct
    {
        const CRuntimeClass* type;
        const char* label;
        int icon;
    } trees[] = {{RUNTIME_CLASS(CFindTree), "Finder", 500}, {RUNTIME_CLASS(CZipListTree), "Vaz Evedudavi", 540}};
    for (const auto& tree : trees) {
        Open(tree.type);
        char label[MAX_PATH] = {};
        m_view->GetRootLabel(label);
        EXPECT_STREQ(label, tree.label);
        EXPECT_EQ(m_view->GetRootIconOffset(), tree.icon);
        EXPECT_EQ(m_view->m_nLabelOffset, 20);
        // Follows the root's children through their next links until -1 and looks up the catalogue
        // flags of each one's folder.
        for (int c = m_view->m_nodeBlock[m_view->m_nRoot].firstChild; c != -1; c = m_view->m_nodeBlock[c].next)
            EXPECT_EQ(m_doc.m_pFolders[m_view->m_nodeBlock[c].folder].flags & FN_FAVORITES, 0) << tree.label;
        m_frame->DestroyWindow();
        // The frame deleted itself in DestroyWindow; without this, TearDown would use a dangling
        // pointer.
        m_frame = nullptr;
    }
}

TEST_F(ListTreeTest, ACheckPressIsHotAndItsReleaseSearchesTheBranch)
{
    Open(RUNTIME_CLASS(CZipListTree));
    const CPoint check = PointOf("Alpha", Where::check);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, check);
    // The press alone makes the box hot, moves the focus and captures the mouse, but neither
    // selects nor searches. The search waits for the release.
    EXPECT_EQ(ViewDragState, viewDragListTreePress);
    EXPECT_TRUE(Hot("Alpha"));
    EXPECT_EQ(m_view->GetFocusFolder(), Folder("Alpha"));
    EXPECT_FALSE(Selected("Alpha"));
    EXPECT_EQ(GetCapture(), m_view->m_hWnd);
    Send(WM_LBUTTONUP, 0, check);
    EXPECT_EQ(ViewDragState, viewDragIdle);
    EXPECT_FALSE(Hot("Alpha"));
    EXPECT_EQ(GetCapture(), nullptr);
    // The folders below Alpha that hold a zip file.
    EXPECT_EQ(ListedOf(m_all), (Names{"Alpha", "Alpha\\One"}));
    EXPECT_TRUE(m_view->IsOpenFolder(Node("Alpha")));
    EXPECT_TRUE(m_view->m_nodeBlock[Node("Alpha")].flags & LN_MARKED);
}

TEST_F(ListTreeTest, ACheckPressDraggedOffTheBoxDoesNotSearch)
{
    Open(RUNTIME_CLASS(CFindTree));
    const CPoint check = PointOf("Beta", Where::check);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, check);
    // The check point is 8 pixels left of the label, so 60 to the right is 52 pixels past the
    // label's left edge, well off the box.
    const CPoint away(check.x + 60, check.y);
    Send(WM_MOUSEMOVE, MK_LBUTTON, away);
    EXPECT_FALSE(Hot("Beta"));
    // Coming back makes the box hot again because the press is still running; where the pointer is
    // at the release decides whether to search.
    Send(WM_MOUSEMOVE, MK_LBUTTON, check);
    EXPECT_TRUE(Hot("Beta"));
    Send(WM_MOUSEMOVE, MK_LBUTTON, away);
    Send(WM_LBUTTONUP, 0, away);
    EXPECT_EQ(ViewDragState, viewDragIdle);
    EXPECT_EQ(ListedOf(m_all), Names{});
    // A cancel ends a press as well.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, check);
    m_view->SendMessage(WM_CANCELMODE);
    EXPECT_EQ(ViewDragState, viewDragIdle);
    EXPECT_FALSE(Hot("Beta"));
    // So does the other button.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, check);
    Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, check);
    Send(WM_RBUTTONUP, MK_LBUTTON, check);
    // This release finds no press to finish, so it must not start a search either.
    Send(WM_LBUTTONUP, 0, check);
    EXPECT_EQ(ViewDragState, viewDragIdle);
    EXPECT_FALSE(Hot("Beta"));
    EXPECT_EQ(ListedOf(m_all), Names{});
}

TEST_F(ListTreeTest, ARightReleaseOnTheBoxTracksItsMenuBelowTheBox)
{
    Open(RUNTIME_CLASS(CZipListTree));
    const CPoint check = PointOf("Beta", Where::check);
    MenuRequest seen;
    CMenuSeam::SetHandler([&](const MenuRequest& request) -> UINT {
        seen = request;
        return 0;
    });
    Send(WM_RBUTTONDOWN, MK_RBUTTON, check);
    EXPECT_TRUE(Hot("Beta"));
    Send(WM_RBUTTONUP, 0, check);
    CMenuSeam::SetHandler({});
    EXPECT_EQ(MenuOf(seen), (Names{"Search &subfolders", "Clear View"}));
    // The request carries screen coordinates, so they are converted before comparing. check.y is
    // the middle of the row, which puts the menu's start below that middle.
    CPoint client(seen.x, seen.y);
    m_view->ScreenToClient(&client);
    EXPECT_GT(client.y, check.y);
    EXPECT_FALSE(Hot("Beta"));
    EXPECT_EQ(ViewDragState, viewDragIdle);
    EXPECT_EQ(ListedOf(m_all), Names{});
}

// The second argument includes subfolders, the third marks with 1 and unmarks with 0. The result
// is 0 for a finished search and 1 for a stopped one. Marks add up between calls: Beta, then Alpha
// and One as well, then just Beta once Alpha's branch is unmarked.
TEST_F(ListTreeTest, MarkMatchingFoldersMarksUnmarksAndStops)
{
    Open(RUNTIME_CLASS(CZipListTree));
    // Without subfolders only the folder itself, when it matches.
    EXPECT_EQ(m_view->MarkMatchingFolders(Folder("Alpha\\Two"), FALSE, 1), 0);
    EXPECT_EQ(m_view->MarkMatchingFolders(Folder("Beta"), FALSE, 1), 0);
    EXPECT_EQ(ListedOf(m_all), (Names{"Beta"}));
    EXPECT_EQ(m_view->MarkMatchingFolders(m_node, TRUE, 1), 0);
    EXPECT_EQ(ListedOf(m_all), (Names{"Alpha", "Alpha\\One", "Beta"}));
    EXPECT_EQ(m_view->MarkMatchingFolders(Folder("Alpha"), TRUE, 0), 0);
    EXPECT_EQ(ListedOf(m_all), (Names{"Beta"}));
    // A stop request ends the search before anything is marked.
    g_nOperation = operationStop;
    // Beta is the sole mark before this call. Had the search run, Alpha and One would have joined
    // it.
    EXPECT_EQ(m_view->MarkMatchingFolders(m_node, TRUE, 1), 1);
    g_nOperation = operationNone;
    EXPECT_EQ(ListedOf(m_all), (Names{"Beta"}));
}

TEST_F(ListTreeTest, AListedFolderRemovedFromTheCatalogueLeavesTheList)
{
    Open(RUNTIME_CLASS(CZipListTree));
    m_list.MarkFolder(Folder("Beta"), LN_MARKED);
    ASSERT_TRUE(Listed("Beta"));
    // Kept as an index so that the checks after the notice don't depend on looking up the path
    // again.
    const int beta = Folder("Beta");
    CItemRemoveHint hint(beta, IK_FOLDER);
    // The notice goes out through the catalogue although the tree is a view of m_list, so it has
    // to reach the list and its tree from there. A null sender excludes no view.
    m_doc.UpdateAllViews(nullptr, HINT_ITEM_REMOVING, &hint);
    EXPECT_FALSE(m_list.HasListMark(beta));
    EXPECT_EQ(m_view->NodeOfFolder(beta), -1);
}

TEST_F(ListTreeTest, ClearingTheSelectionKeepsTheListAndClearListEmptiesIt)
{
    Open(RUNTIME_CLASS(CFindTree));
    Click("Beta", Where::label);
    EXPECT_TRUE(Selected("Beta"));
    EXPECT_TRUE(Listed("Beta"));
    // A plain click elsewhere, Escape and an arrow key: the marks go, the list stays.
    Click("Alpha\\Two", Where::label);
    EXPECT_FALSE(Selected("Beta"));
    Key(VK_ESCAPE);
    EXPECT_FALSE(Selected("Alpha\\Two"));
    Key(VK_UP);
    Key(VK_NEXT);
    EXPECT_TRUE(Listed("Beta"));
    EXPECT_TRUE(Listed("Alpha\\Two"));
    // A Ctrl click that deselects takes the folder out.
    Key(VK_ESCAPE);
    const CPoint beta = PointOf("Beta", Where::label);
    // Escape left Beta listed but not selected, so the first Ctrl click selects it and the second
    // deselects it. That second click is what takes it off the list.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, beta);
    Send(WM_LBUTTONUP, MK_CONTROL, beta);
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, beta);
    Send(WM_LBUTTONUP, MK_CONTROL, beta);
    EXPECT_FALSE(Listed("Beta"));
    m_view->ClearList();
    EXPECT_EQ(ListedOf(m_all), Names{});
    EXPECT_EQ(m_view->m_stats.selected, 0);
}

TEST_F(ListTreeTest, TheFinderWithoutCriteriaAsksForThemInsteadOfSelecting)
{
    m_list.ClearFilterText();
    Open(RUNTIME_CLASS(CFindTree));
    // Taken after Open, so requests made while opening are not counted as the click's.
    const int asked = m_frame->m_criteriaAsked;
    Click("Beta", Where::label);
    EXPECT_GT(m_frame->m_criteriaAsked, asked);
    EXPECT_FALSE(Selected("Beta"));
    EXPECT_EQ(ListedOf(m_all), Names{});
    const int beforeOpen = m_frame->m_criteriaAsked;
    // OpenItem takes a node, unlike WM_OPENITEM, which is sent a folder. It asks exactly once,
    // while a click may ask more often.
    m_view->OpenItem(Node("Alpha"));
    EXPECT_EQ(m_frame->m_criteriaAsked, beforeOpen + 1);
    // With criteria the press selects.
    m_list.SetFilterText("*.zip");
    Click("Beta", Where::label);
    EXPECT_TRUE(Selected("Beta"));
}

TEST_F(ListTreeTest, TheVazEvedudaviTreeTogglesOnEveryPlainPressAndTheFinderOnTheIconOnly)
{
    Open(RUNTIME_CLASS(CZipListTree));
    Click("Beta", Where::label);
    // The second label press adds Alpha and leaves Beta selected, where the Finder would replace
    // it.
    Click("Alpha", Where::label);
    EXPECT_TRUE(Selected("Beta"));
    EXPECT_TRUE(Selected("Alpha"));
    Click("Alpha", Where::icon);
    EXPECT_FALSE(Selected("Alpha"));
    EXPECT_FALSE(Listed("Alpha"));
    // The expand box toggles the branch and leaves the selection.
    const bool expanded = (m_view->m_nodeBlock[Node("Alpha")].flags & TN_EXPANDED) != 0;
    // Compared with the state just before, since earlier clicks may have opened or closed the
    // branch.
    Click("Alpha", Where::box);
    EXPECT_NE((m_view->m_nodeBlock[Node("Alpha")].flags & TN_EXPANDED) != 0, expanded);
    EXPECT_TRUE(Selected("Beta"));
    m_frame->DestroyWindow();

    Open(RUNTIME_CLASS(CFindTree));
    Click("Beta", Where::label);
    Click("Alpha\\One", Where::label);
    EXPECT_FALSE(Selected("Beta"));
    // Beta was deselected by the click on One. The icon press adds it back and leaves One
    // selected.
    Click("Beta", Where::icon);
    EXPECT_TRUE(Selected("Beta"));
    EXPECT_TRUE(Selected("Alpha\\One"));
}

TEST_F(ListTreeTest, DragSourcesAndMenus)
{
    Open(RUNTIME_CLASS(CZipListTree));
    // Nothing is selected yet, so there is nothing to drag. One ordinary folder then gives
    // DST_FOLDER, and a marked root gives 3.
    m_view->SetAsDragSource();
    EXPECT_EQ(g_Dragger.DragSourceType, DST_NONE);
    Click("Beta", Where::label);
    m_view->SetAsDragSource();
    EXPECT_EQ(g_Dragger.DragSourceType, DST_FOLDER);
    EXPECT_EQ(RightClick(PointOf("Beta", Where::label)),
              (Names{"Open", "-", "Delete...", "-", "Search subfolders", "Clear View", "-", "Cancel"}));
    m_view->ClearSelection();
    m_view->MarkRange(m_view->m_nRoot, m_view->m_nRoot, 1);
    m_view->SetAsDragSource();
    EXPECT_EQ(g_Dragger.DragSourceType, 3);
    m_frame->DestroyWindow();

    Open(RUNTIME_CLASS(CFindTree));
    Click("Beta", Where::label);
    m_view->SetAsDragSource();
    // Beta is selected here too, but the Finder offers no drag source and so gets the short menu
    // that ListTreeMenu(0) builds.
    EXPECT_EQ(g_Dragger.DragSourceType, DST_NONE);
    EXPECT_EQ(RightClick(PointOf("Beta", Where::label)), (Names{"Toolbar", "-", "Cancel"}));
}

TEST_F(ListTreeTest, SearchesRunThroughTheScanHookWithEachTreesAnimation)
{
    struct Scan
    {
        int folder;
        UINT animation;
        CWnd* frame;
    };
    std::vector<Scan> scans;
    // The hook records into a local by reference, so the previous one has to be put back before
    // the test ends.
    CListTree::ScanHook previous = CListTree::SetScanHook([&](CListTree*, int folder, UINT animation, CWnd* frame) {
        scans.push_back({folder, animation, frame});
    });
    const struct
    {
        const CRuntimeClass* type;
        UINT animation;
        bool rootGetsFrame;
    } trees[] = {{RUNTIME_CLASS(CFindTree), 198, false}, {RUNTIME_CLASS(CZipListTree), 197, true}};
    for (const auto& tree : trees) {
        // Cleared before Open, so the count of two also shows that opening a tree starts no
        // search.
        scans.clear();
        Open(tree.type);
        Click("Beta", Where::check);
        m_view->ScanFromRoot();
        ASSERT_EQ(scans.size(), 2u);
        EXPECT_EQ(scans[0].folder, Folder("Beta"));
        EXPECT_EQ(scans[0].animation, tree.animation);
        EXPECT_EQ(scans[0].frame, nullptr);
        // ScanFromRoot starts at the catalogue's own root, not at the test folder in m_node. Just
        // the Vaz Evedudavi tree passes its frame along, and neither tree does for a check box
        // search.
        EXPECT_EQ(scans[1].folder, m_doc.m_nRoot);
        EXPECT_EQ(scans[1].frame, tree.rootGetsFrame ? static_cast<CWnd*>(m_frame) : nullptr);
        m_frame->DestroyWindow();
        m_frame = nullptr;
    }
    CListTree::SetScanHook(previous);
}

TEST_F(ListTreeTest, ShowingAFolderKeepsTheSelectionAndTheVazEvedudaviTreeTakesTheKeyTarget)
{
    Open(RUNTIME_CLASS(CZipListTree));
    std::vector<CWnd*> targets;
    CZipListView::KeyTargetHook previous = CZipListView::SetKeyTargetHook([&](CWnd* view) { targets.push_back(view); });
    Click("Beta", Where::label);
    CZipListView::SetKeyTargetHook(previous);
    // Guards back(), which is undefined on an empty vector. Only the last target counts, as the
    // click may report several.
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back(), m_view);
    m_view->SendMessage(WM_OPENITEM, 0, Folder("Alpha\\One"));
    EXPECT_TRUE(Selected("Beta"));
    // F1 shows "Contents".
    std::vector<std::string> topics;
    AppServices::ShowHelpHook help = AppServices::SetShowHelp([&](const char* topic) { topics.emplace_back(topic); });
    m_view->SendMessage(WM_COMMAND, 57670);
    // Restored before topics goes out of scope, because the replacement writes to it by reference.
    AppServices::SetShowHelp(help);
    EXPECT_EQ(topics, Names{"Contents"});
}
