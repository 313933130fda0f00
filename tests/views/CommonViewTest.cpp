// A test view over the common view base, in a frame, driven by mouse and
// key messages: presses, the sweep with its auto-scroll, the two-button
// cancel, armed drags, keys, opening, Delete, and what a press or key does
// to a running operation.
#include "support/GlobalStateTest.h"
#include "support/ScriptedPrompts.h"

#include "app/base/ProgramMessages.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/Operation.h"
#include "framework/MenuSeam.h"
#include "framework/framework.h"
#include "views/CommonView.h"
#include "views/ViewCommands.h"
#include "views/ViewDragState.h"
#include "views/ViewServices.h"

#include "support/PumpMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

namespace
{
// Items 0 ... count - 1, one a row; the key is the position. The label of
// a row is x 4 ... 63; the rest of the row is where a press sweeps.
constexpr int kLabelLeft = 4;
// The right edge is exclusive, as in any RECT. RowPoint relies on these bounds: its x of 20 falls
// on the label and its x of 150 beside it.
constexpr int kLabelRight = 64;

// Selection lives in m_selected, one flag per key, and the overrides answer the base class from
// it. Key and index are the same number, so the two conversions return their argument and a test
// can name rows by key.
class CTestListView : public CCommonView
{
    DECLARE_DYNCREATE(CTestListView)
public:
    std::vector<bool> m_selected;
    std::vector<int> m_opened;
    std::uint64_t m_itemBytes = 1000;

    // Drops the old selection and lays the rows out at once, so a test can press on them without
    // waiting for a paint. m_stats keeps its old totals until the next MarkRange.
    void SetItems(int count)
    {
        m_selected.assign(count, false);
        m_nFirstItemKey = 0;
        Layout();
    }

    // The nodes of the rows on screen, as a paint makes them.
    void Layout()
    {
        CRect client;
        GetClientRect(&client);
        int count = static_cast<int>(m_selected.size());
        // A client area lower than one line still counts as one row, so the page size never
        // reaches zero.
        int rows = std::max(client.Height() / m_nLineHeight, 1);
        m_nItemCount = count;
        m_nVertPage = rows;
        // The last scroll position that still fills the page: 100 items on 12 rows give 88. When
        // all items fit, the difference is zero or negative and the view does not scroll.
        m_nVertMax = std::max(count - rows, 0);
        // The nodes are rebuilt on each layout. Without freeing the old ones first, rows from the
        // earlier scroll position would stay in the list and still be hit.
        FreeNodes();
        for (int i = m_nVertPos; i < count && i < m_nVertPos + rows; ++i) {
            // Rows are placed relative to the scroll position: at position 30, key 33 starts three
            // line heights down.
            int top = (i - m_nVertPos) * m_nLineHeight;
            FillNode(AppendNode(), i, i, i, m_selected[i] ? kNodeSelected : 0,
                     RECT{kLabelLeft, top, kLabelRight, top + m_nLineHeight});
        }
    }

    int Selected() const { return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true)); }
    // The selected keys in order.
    std::vector<int> SelectedKeys() const
    {
        std::vector<int> keys;
        for (size_t i = 0; i < m_selected.size(); ++i)
            if (m_selected[i])
                keys.push_back(static_cast<int>(i));
        return keys;
    }
    // The client point at the middle of a row: on its label or beside it.
    CPoint RowPoint(int key, bool onLabel) const
    {
        // The y depends on the current scroll position, so a point must be asked for after the
        // scrolling is done. A key above the first visible row gives a negative y.
        return CPoint(onLabel ? 20 : 150, (key - m_nVertPos) * m_nLineHeight + m_nLineHeight / 2);
    }

    // Other programs share the tests' desktop: focus changes and mouse
    // moves that the test did not send are theirs, not part of the case.
    static inline bool s_driven = false;
    // Only Send sets s_driven, and only for the length of one SendMessage, so these three messages
    // are dropped whenever they arrive at another time. Keys, timers and scroll messages pass
    // either way.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (!s_driven && (message == WM_MOUSEMOVE || message == WM_KILLFOCUS || message == WM_CANCELMODE))
            return 0;
        return CCommonView::WindowProc(message, wParam, lParam);
    }

    void OnDraw(CDC*) override { Layout(); }
    int GetPressMode() override { return viewDragSweep; }
    // Answers with a node only when the point is on a label and that row is selected; this is what
    // separates a press that arms a drag from one that sweeps. The node belongs to the view's list
    // and is gone after the next Layout.
    DisplayNode* HitDragLabel(int x, int y) override
    {
        DisplayNode* node = NodeAtPointStrict(CPoint(x, y));
        return node != nullptr && m_selected[node->key] ? node : nullptr;
    }
    // Sets each key between the two ends, which may come in either order, to selected for mark 1
    // and to unselected for any other value. Keys outside the list are skipped. The totals are
    // counted afresh instead of adjusted, so marking a row twice does not count it twice: three
    // rows at 1000 bytes give 3000.
    void MarkRange(int from, int to, int mark) override
    {
        if (from > to)
            std::swap(from, to);
        for (int i = std::max(from, 0); i <= to && i < static_cast<int>(m_selected.size()); ++i)
            m_selected[i] = mark == 1;
        m_stats.selected = Selected();
        m_stats.bytes = m_stats.selected * m_itemBytes;
        FormatSelectionStats(m_stats.selected, m_stats.bytes, 0);
        // The base class comes last, when flags and totals already agree, and receives the ends in
        // ascending order.
        CCommonView::MarkRange(from, to, mark);
    }
    int IndexOfKey(int key) override { return key; }
    int KeyAtIndex(int index, int) override { return index; }
    // A negative key means no item and is never selected. There is no upper check, so a key must
    // be below the item count.
    BOOL IsKeySelected(int key) override { return key >= 0 && m_selected[key]; }
    // Clears the whole selection whatever range is asked for. The totals are left alone; the next
    // MarkRange counts them again.
    void ClearMarks(int, int) override { m_selected.assign(m_selected.size(), false); }
    // Toggles the focus item by marking a range of one: -1 when it is selected, 1 when it is not.
    // With no focus item nothing changes.
    int SelectFocusItem() override
    {
        if (m_nFocusKey >= 0)
            MarkRange(m_nFocusKey, m_nFocusKey, m_selected[m_nFocusKey] ? -1 : 1);
        return GetSelectedCount();
    }
    void OpenItem(int key) override { m_opened.push_back(key); }
    BOOL CanSendToRecycleBin() override { return m_recyclable; }
    bool m_recyclable = true;
    using CCommonView::OnDelete;

    std::vector<CPoint> m_menus;   // client points of the context menus asked for
    void ShowContextMenu(int x, int y, int reserved) override
    {
        // The position arrives in screen coordinates. The copy is converted so that tests can
        // compare it with RowPoint, while the base class still gets the original values.
        CPoint point(x, y);
        ScreenToClient(&point);
        m_menus.push_back(point);
        CCommonView::ShowContextMenu(x, y, reserved);
    }
    int m_tabs = 0;
    void OnTabKey() override { ++m_tabs; }
};

// The frame makes its view from the runtime class in the create context, which needs this macro
// pair and a default constructor.
IMPLEMENT_DYNCREATE(CTestListView, CCommonView)

// Records the commands and messages the view sends its frames.
class CTestViewFrame : public CFrameWnd
{
public:
    std::vector<UINT> m_commands;
    int m_activations = 0;
    std::vector<LPARAM> m_headerScrolls;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        UINT id = LOWORD(wParam);
        // Only the two preview commands are recorded, and they end here as handled. Other commands
        // take the usual MFC route, which leads through the active view.
        if (id == ID_INITIATE_PREVIEW || id == ID_CLEAR_PREVIEW) {
            m_commands.push_back(id);
            return TRUE;
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counted and then passed on, so recording a message does not change what the frame does
        // with it.
        if (message == WM_ACTIVATEVIEWFRAME)
            ++m_activations;
        if (message == WM_HEADERSCROLL)
            m_headerScrolls.push_back(lParam);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Records what the view asks of the drag manager and the actions.
class RecordingServices : public CViewServices
{
public:
    // Calls are kept as text in the order they came, so one comparison checks which calls were
    // made, with what arguments and in what order.
    std::vector<std::string> m_calls;
    IDropTarget* m_nextTarget = nullptr;   // handed to the next view made
    CWnd* m_keyTarget = nullptr;
    CWnd* m_keyTargetFrame = nullptr;
    // The exchange leaves null behind, so a target goes to one view only and the next view made
    // gets none. The reference goes with the pointer.
    IDropTarget* CreateDropTarget(CCommonView*) override { return std::exchange(m_nextTarget, nullptr); }
    CWnd* KeyTarget() override { return m_keyTarget; }
    CWnd* KeyTargetFrame() override { return m_keyTargetFrame; }
    void ClearKeyTarget() override
    {
        m_calls.push_back("key target cleared");
        // The pointer is dropped as well as the call noted, so a view that asks again finds no key
        // target.
        m_keyTarget = nullptr;
    }
    void StartDrag(CCommonView*, int button, int x, int y) override
    {
        m_calls.push_back("drag " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
        // No real drag loop runs here, so the state is put back to idle by hand. Otherwise the
        // release that the test sends next would still find an armed press.
        ViewDragState = viewDragIdle;
    }
    void RunArchiveAction(CCommonView*, int action) override { m_calls.push_back("extract " + std::to_string(action)); }
    void ZipSelection(CCommonView*, int mode) override { m_calls.push_back("zip " + std::to_string(mode)); }
    void DeleteSelection(CCommonView*) override { m_calls.push_back("delete"); }
};

// A drop target that only counts its references.
class CountedDropTarget final : public IDropTarget
{
public:
    explicit CountedDropTarget(bool& freed) : m_freed(freed) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (riid == IID_IUnknown || riid == IID_IDropTarget) {
            *out = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied first because m_refs is gone after the delete, and the copy is what
        // gets returned.
        ULONG refs = --m_refs;
        if (refs == 0) {
            // The flag belongs to the test, not to this object, so it can still be read after the
            // object has deleted itself.
            m_freed = true;
            delete this;
        }
        return refs;
    }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD*) override { return E_NOTIMPL; }

private:
    // Starts at one, the reference of whoever made the object; it is freed when that one and all
    // added ones are released.
    ULONG m_refs = 1;
    bool& m_freed;
};

class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp("Views Test") {}
};

void Pump()
{
    PumpWaitingMessages();
}

// Pumps for a while, timers included.
void PumpFor(DWORD ms)
{
    DWORD end = GetTickCount() + ms;
    // The signed difference keeps the loop right when the tick count wraps to zero: with an end of
    // 5 and a current count of 0xFFFFFFF0, the subtraction gives 21 ms left, not a time long past.
    while (static_cast<int>(end - GetTickCount()) > 0) {
        Pump();
        Sleep(5);
    }
}

class CommonViewTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        ViewDragState = viewDragIdle;
        // The services go in before the frame is made, because a view asks them for its drop
        // target while it is being constructed.
        m_previousServices = SetViewServices(&m_services);
        // The frame is not deleted by the fixture: an MFC frame window deletes itself once
        // DestroyWindow has run.
        m_frame = new CTestViewFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestListView);
        ASSERT_TRUE(m_frame->Create(nullptr, "Views", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr,
                                    0, &context));
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
        m_view = static_cast<CTestListView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_view, nullptr);
        m_frame->SetActiveView(m_view, FALSE);
        m_view->SetItems(100);
        Pump();
        // Creating and showing the view may already have sent commands. Each test starts from an
        // empty record.
        m_frame->m_commands.clear();
    }
    void TearDown() override
    {
        // The keyboard state belongs to the thread and outlives the window, so a Shift left down
        // would change the next test.
        SetKeys({});
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        SetViewServices(m_previousServices);
        ViewDragState = viewDragIdle;
    }

    // Sends one mouse message to the view with the filter in WindowProc open. SendMessage returns
    // after the handler has finished, so the flag covers just this input. A negative coordinate
    // survives the packing: -10 travels as 0xFFF6 and is read back as a signed 16-bit value.
    void Send(UINT message, WPARAM flags, CPoint point)
    {
        CTestListView::s_driven = true;
        m_view->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
        CTestListView::s_driven = false;
    }
    // Key messages carry no Shift or Ctrl state; a test sets that with SetKeys beforehand. The 1
    // is the repeat count.
    void Key(UINT vk, UINT message = WM_KEYDOWN)
    {
        m_view->SendMessage(message, vk, 1);
    }
    // The thread's keyboard state: the keys listed are down.
    static void SetKeys(std::initializer_list<int> down)
    {
        BYTE keys[256] = {};
        // The high bit of a byte marks the key as down, which GetKeyState reports as a negative
        // value.
        for (int vk : down)
            keys[vk] = 0x80;
        SetKeyboardState(keys);
    }
    void Click(int key, bool onLabel = false, WPARAM modifiers = 0)
    {
        CPoint point = m_view->RowPoint(key, onLabel);
        Send(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, point);
        Send(WM_LBUTTONUP, modifiers, point);
    }
    // Pumps first, so commands still waiting in the queue are included. Reading m_commands
    // directly shows only those already delivered, a difference the cancel test uses.
    std::vector<UINT> Commands()
    {
        Pump();
        return m_frame->m_commands;
    }

    TestApp m_app;
    RecordingServices m_services;
    CViewServices* m_previousServices = nullptr;
    CTestViewFrame* m_frame = nullptr;
    CTestListView* m_view = nullptr;
};

using Keys = std::vector<int>;

TEST_F(CommonViewTest, ClicksSelectShiftExtendsFromTheAnchorCtrlToggles)
{
    Click(3);
    EXPECT_EQ(m_view->SelectedKeys(), Keys{3});
    EXPECT_EQ(ViewDragState, viewDragIdle);
    Click(6, false, MK_SHIFT);
    EXPECT_EQ(m_view->SelectedKeys(), (Keys{3, 4, 5, 6}));
    // The anchor is still 3 after the first extension, so this one covers 1 to 3 and the rows 4 to
    // 6 drop out again.
    Click(1, false, MK_SHIFT);
    EXPECT_EQ(m_view->SelectedKeys(), (Keys{1, 2, 3}));
    Click(2, false, MK_CONTROL);
    EXPECT_EQ(m_view->SelectedKeys(), (Keys{1, 3}));
    // The Ctrl press deselected: a Shift extension from there keeps deselecting.
    Click(3, false, MK_SHIFT | MK_CONTROL);
    EXPECT_EQ(m_view->SelectedKeys(), Keys{1});
    EXPECT_EQ(m_view->m_nFocusKey, 3);
    EXPECT_EQ(Commands(), (std::vector<UINT>(5, ID_INITIATE_PREVIEW)));
    EXPECT_STREQ(g_szSelectionStats, "1  Files selected, containing - 1,000   bytes.");
}

TEST_F(CommonViewTest, SweepExtendsTheSelectionAndAutoScrollsOffTheTop)
{
    m_view->ScrollVertically(SB_THUMBPOSITION, 30);
    // The pump lets the scrolled view paint, and painting is what rebuilds the nodes; the head
    // node then has key 30.
    Pump();
    ASSERT_EQ(m_view->m_nVertPos, 30);
    ASSERT_EQ(m_view->m_nodes.head->key, 30);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, m_view->RowPoint(35, false));
    EXPECT_EQ(ViewDragState, viewDragSweep);
    Send(WM_MOUSEMOVE, MK_LBUTTON, m_view->RowPoint(38, false));
    EXPECT_EQ(m_view->SelectedKeys(), (Keys{35, 36, 37, 38}));
    // The sweep turns back past its anchor at 35: rows 36 to 38 lose their mark while 33 and 34
    // gain one.
    Send(WM_MOUSEMOVE, MK_LBUTTON, m_view->RowPoint(33, false));
    EXPECT_EQ(m_view->SelectedKeys(), (Keys{33, 34, 35}));
    EXPECT_EQ(m_view->m_nScrollTimer, 0);

    // Above the top edge: a line at once, then one every 25 ms, the
    // selection following to the first row each time.
    Send(WM_MOUSEMOVE, MK_LBUTTON, CPoint(150, -10));
    // Timer 1 scrolls upwards; a sweep below the bottom edge uses timer 2, as the cancel test
    // shows.
    EXPECT_EQ(m_view->m_nScrollTimer, 1);
    MSG queued;
    // The message is only looked at, not removed, so the scroll it asks for still takes place in
    // the loop below.
    EXPECT_TRUE(PeekMessageA(&queued, m_view->m_hWnd, WM_VSCROLL, WM_VSCROLL, PM_NOREMOVE));
    EXPECT_EQ(LOWORD(queued.wParam), SB_LINEUP);
    // Ten more lines come by the timer alone (bounded: a loaded machine is slow).
    DWORD start = GetTickCount();
    // From 30 the first line leads to 29 and ten more to 19. Subtracting the start time keeps the
    // limit correct across a wrap of the tick count.
    while (m_view->m_nVertPos > 19 && GetTickCount() - start < 5000)
        PumpFor(10);
    int pos = m_view->m_nVertPos;
    ASSERT_LE(pos, 19);
    EXPECT_GE(pos, 0);
    EXPECT_EQ(m_view->m_nFocusKey, m_view->m_nodes.head->key);
    EXPECT_EQ(m_view->m_nodes.head->key, pos);
    std::vector<int> expected;
    for (int k = pos; k <= 35; ++k)
        expected.push_back(k);
    EXPECT_EQ(m_view->SelectedKeys(), expected);

    Send(WM_LBUTTONUP, 0, CPoint(150, -10));
    EXPECT_EQ(ViewDragState, viewDragIdle);
    EXPECT_EQ(m_view->m_nScrollTimer, 0);
    PumpFor(100);
    // A scroll message queued before the release may still move the view, so the position may fall
    // once more. After that pause it has to stand still.
    EXPECT_LE(m_view->m_nVertPos, pos);
    int stopped = m_view->m_nVertPos;
    PumpFor(100);
    EXPECT_EQ(m_view->m_nVertPos, stopped);
    // The whole sweep, with all its scrolled lines, asks for one preview.
    EXPECT_EQ(Commands(), std::vector<UINT>{ID_INITIATE_PREVIEW});
}

TEST_F(CommonViewTest, SecondButtonCancelsClearsAndNeitherReleaseDoesAnything)
{
    Click(2);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, m_view->RowPoint(4, false));
    Send(WM_MOUSEMOVE, MK_LBUTTON, m_view->RowPoint(6, false));
    // A y of 400 lies below the client area of a frame 300 pixels high, so the scroll timer for
    // the downward direction starts.
    Send(WM_MOUSEMOVE, MK_LBUTTON, CPoint(150, 400));
    ASSERT_EQ(m_view->m_nScrollTimer, 2);
    m_frame->m_commands.clear();
    Pump();
    // Cleared again after the pump, so late commands from the click and the sweep cannot be taken
    // for the work of the right press.
    m_frame->m_commands.clear();

    Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, m_view->RowPoint(6, false));
    // Read without pumping: the command to clear the preview has to arrive during the press
    // itself.
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{ID_CLEAR_PREVIEW});
    EXPECT_EQ(m_view->Selected(), 0);
    EXPECT_EQ(ViewDragState, viewDragIdle);
    EXPECT_EQ(m_view->m_nScrollTimer, 0);
    EXPECT_EQ(m_frame->m_activations, 0);
    int pos = m_view->m_nVertPos;

    int menus = 0;
    CMenuSeam::SetHandler([&](const MenuRequest&) { ++menus; return 0u; });
    Send(WM_LBUTTONUP, MK_RBUTTON, m_view->RowPoint(6, false));
    Send(WM_RBUTTONUP, 0, m_view->RowPoint(6, false));
    CMenuSeam::SetHandler({});
    // Four periods of the 25 ms scroll timer, time enough for a timer left running to move the
    // view.
    PumpFor(100);
    EXPECT_EQ(m_view->Selected(), 0);
    EXPECT_EQ(m_view->m_nVertPos, pos);
    EXPECT_EQ(Commands(), std::vector<UINT>{ID_CLEAR_PREVIEW});
    EXPECT_EQ(menus, 0);
}

TEST_F(CommonViewTest, ALabelPressOnASelectionArmsADragThatStartsAtThreePixels)
{
    Click(2);
    Click(5, false, MK_SHIFT);
    ASSERT_EQ(m_view->Selected(), 4);
    Pump();
    m_frame->m_commands.clear();

    // 2 pixels: still a click; the selection stays and the preview is asked for.
    CPoint press = m_view->RowPoint(3, true);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, press);
    EXPECT_EQ(ViewDragState, viewDragLeftArmed);
    EXPECT_EQ(ViewDragPressPoint.x, press.x);
    Send(WM_MOUSEMOVE, MK_LBUTTON, press + CPoint(2, -2));
    EXPECT_TRUE(m_services.m_calls.empty());
    Send(WM_LBUTTONUP, 0, press + CPoint(2, -2));
    EXPECT_EQ(m_view->SelectedKeys(), (Keys{2, 3, 4, 5}));
    EXPECT_EQ(Commands(), std::vector<UINT>{ID_INITIATE_PREVIEW});

    // 3 pixels: the drag starts, from the right button as well.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, press);
    Send(WM_MOUSEMOVE, MK_LBUTTON, press + CPoint(0, 3));
    Send(WM_LBUTTONUP, 0, press + CPoint(0, 3));
    Send(WM_RBUTTONDOWN, MK_RBUTTON, press);
    EXPECT_EQ(ViewDragState, viewDragRightArmed);
    // The left presses so far have added nothing to this count; the one activation comes from the
    // right press.
    EXPECT_EQ(m_frame->m_activations, 1);
    Send(WM_MOUSEMOVE, MK_RBUTTON, press + CPoint(-3, 0));
    Send(WM_RBUTTONUP, 0, press + CPoint(-3, 0));
    // The drag is reported at the point where the mouse crossed the limit, not where the button
    // went down: 3 pixels lower for the left button, 3 to the left for the right one.
    std::string left = "drag 1 " + std::to_string(press.x) + "," + std::to_string(press.y + 3);
    std::string right = "drag 2 " + std::to_string(press.x - 3) + "," + std::to_string(press.y);
    EXPECT_EQ(m_services.m_calls, (std::vector<std::string>{left, right}));
    EXPECT_EQ(m_view->Selected(), 4);
}

TEST_F(CommonViewTest, NavigationKeysWithAndWithoutShift)
{
    Click(10);
    Key(VK_DOWN);
    EXPECT_EQ(m_view->SelectedKeys(), Keys{11});
    SetKeys({VK_SHIFT});
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(m_view->SelectedKeys(), (Keys{11, 12, 13}));
    // The focus goes from 13 over 12 and 11 to 10. It passes the anchor at 11, so rows 12 and 13
    // are dropped and 10 is added.
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(m_view->SelectedKeys(), (Keys{10, 11}));
    EXPECT_EQ(m_view->m_nAnchorKey, 11);
    Pump();
    m_frame->m_commands.clear();
    // Releasing Shift ends the extension and asks for the preview, once for the whole run of keys.
    Key(VK_SHIFT, WM_KEYUP);
    SetKeys({});
    EXPECT_EQ(Commands(), std::vector<UINT>{ID_INITIATE_PREVIEW});
    EXPECT_EQ(m_view->m_bKeyExtending, 0);

    // Without Shift: the selection goes, the focus item is selected anew.
    Key(VK_END);
    // What the key left in the queue has to be done before the position is read.
    Pump();
    EXPECT_EQ(m_view->SelectedKeys(), Keys{99});
    EXPECT_EQ(m_view->m_nVertPos, m_view->m_nVertMax);
    // At the last item Down has nowhere to go: selection and focus both stay at 99.
    Key(VK_DOWN);
    EXPECT_EQ(m_view->SelectedKeys(), Keys{99});
    EXPECT_EQ(m_view->m_nFocusKey, 99);
    Key(VK_HOME);
    Pump();
    EXPECT_EQ(m_view->SelectedKeys(), Keys{0});
    EXPECT_EQ(m_view->m_nVertPos, 0);
    Key(VK_NEXT);
    Pump();
    // Page Down moves the focus by one page of rows. From 0 with 12 rows on screen it lands on 12,
    // which also becomes the first row.
    EXPECT_EQ(m_view->m_nFocusKey, m_view->m_nVertPage);
    EXPECT_EQ(m_view->m_nVertPos, m_view->m_nVertPage);
    Key(VK_ESCAPE);
    EXPECT_EQ(m_view->Selected(), 0);
    EXPECT_EQ(m_frame->m_commands.back(), ID_CLEAR_PREVIEW);
}

TEST_F(CommonViewTest, EnterWithSeveralSelectedAsksBeforeOpening)
{
    Click(1);
    Click(3, false, MK_SHIFT);
    ScriptedPrompts prompts;
    // The answers are used up in order: the first Enter is refused, the second accepted.
    prompts.Answer(IDNO).Answer(IDYES);
    Key(VK_RETURN);
    EXPECT_TRUE(m_view->m_opened.empty());
    Key(VK_RETURN);
    // Three rows are selected, but OpenItem is called once, with the focus item 3.
    EXPECT_EQ(m_view->m_opened, Keys{3});
    ASSERT_EQ(prompts.Seen().size(), 2u);
    EXPECT_EQ(prompts.Seen()[0].text, "Do you want to open multiple files ?");
    EXPECT_EQ(prompts.Seen()[0].caption, "Confirmation");
    EXPECT_EQ(prompts.Seen()[0].style, UINT(MB_YESNO | MB_ICONWARNING));
    // One item: double-click and Open need no question.
    Click(7);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, m_view->RowPoint(7, false));
    m_view->SendMessage(WM_COMMAND, ID_VIEW_OPEN);
    EXPECT_EQ(m_view->m_opened, (Keys{3, 7, 7}));
    EXPECT_EQ(prompts.Seen().size(), 2u);
}

TEST_F(CommonViewTest, DeleteTellsWhatIsWrongOrHandsTheSelectionOn)
{
    ScriptedPrompts prompts(IDOK);
    // With nothing selected the command is disabled; reached all the same
    // (its handler called), it says so.
    m_view->SendMessage(WM_COMMAND, ID_VIEW_DELETE);
    EXPECT_TRUE(prompts.Seen().empty());
    // Calling the handler directly passes by that check and reaches its own test for an empty
    // selection.
    m_view->OnDelete();
    Click(4);
    m_view->m_recyclable = false;
    m_view->SendMessage(WM_COMMAND, ID_VIEW_CLEAR);
    m_view->m_recyclable = true;
    m_view->SendMessage(WM_COMMAND, ID_VIEW_CLEAR);
    ASSERT_EQ(prompts.Seen().size(), 2u);
    EXPECT_EQ(prompts.Seen()[0].text, "Nothing selected to send to trash!");
    EXPECT_EQ(prompts.Seen()[1].text, "Selected object(s) may not be sent to trash!");
    EXPECT_NE(prompts.Seen()[0].style & MB_ICONWARNING, 0u);
    // The numbers in the expected calls follow this order: 0 to 2 for the three extract commands,
    // 1 and 2 for the two zip commands.
    for (UINT id : {ID_VIEW_EXTRACT_HERE, ID_VIEW_EXTRACT_SUBFOLDER, ID_VIEW_EXTRACT_GUIDE, ID_VIEW_ZIP_HERE,
                    ID_VIEW_ZIP_GUIDE})
        m_view->SendMessage(WM_COMMAND, id);
    EXPECT_EQ(m_services.m_calls,
              (std::vector<std::string>{"delete", "extract 0", "extract 1", "extract 2", "zip 1", "zip 2"}));
}

TEST_F(CommonViewTest, InputStopsOnlyASearchOrAnExpansion)
{
    // The operation running when the input comes and the value it must have afterwards. Only
    // expanding and searching turn into a stop.
    struct Case
    {
        int operation;
        int after;
    } cases[] = {
        {operationExpand, operationStop}, {operationSearch, operationStop}, {operationZip, operationZip},
        {operationExtract, operationExtract}, {operationDelete, operationDelete}, {operationTest, operationTest},
    };
    // Made while nothing runs, so row 5 is the selection that every later check expects to find
    // untouched.
    Click(5);
    for (const Case& c : cases) {
        g_nOperation = c.operation;
        Send(WM_LBUTTONDOWN, MK_LBUTTON, m_view->RowPoint(8, false));
        Send(WM_LBUTTONUP, 0, m_view->RowPoint(8, false));
        EXPECT_EQ(g_nOperation.load(), c.after) << "press during " << c.operation;
        // Set again before each kind of input, because the one before may have left a stop request
        // behind.
        g_nOperation = c.operation;
        Key(VK_DOWN);
        EXPECT_EQ(g_nOperation.load(), c.after) << "key during " << c.operation;
        g_nOperation = c.operation;
        // The input goes to row 8, not to the selected row 5, so a press that did take effect
        // would show in the selection, the opened items or the menus.
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, m_view->RowPoint(8, false));
        Send(WM_RBUTTONDOWN, MK_RBUTTON, m_view->RowPoint(8, false));
        Send(WM_RBUTTONUP, 0, m_view->RowPoint(8, false));
        EXPECT_EQ(g_nOperation.load(), c.after) << "double click during " << c.operation;
        EXPECT_TRUE(m_view->m_opened.empty()) << c.operation;
        EXPECT_TRUE(m_view->m_menus.empty()) << c.operation;
        // The input did nothing else.
        EXPECT_EQ(m_view->SelectedKeys(), Keys{5}) << c.operation;
        EXPECT_EQ(ViewDragState, viewDragIdle);
    }
    // With no operation running the same press works again, which shows that the loop left nothing
    // blocked.
    g_nOperation = operationNone;
    Click(8);
    EXPECT_EQ(m_view->SelectedKeys(), Keys{8});
}

TEST_F(CommonViewTest, SelectionTotalsPassFourGigabytes)
{
    // Each size fits in 32 unsigned bits but the sum of two does not: 6,000,000,000 would wrap to
    // 1,705,032,704.
    m_view->m_itemBytes = 3000000000ull;
    Click(1);
    Click(2, false, MK_SHIFT);
    EXPECT_EQ(m_view->m_stats.bytes, 6000000000ull);
    EXPECT_STREQ(g_szSelectionStats, "2  Files selected, containing - 6,000,000,000   bytes.");
}

TEST_F(CommonViewTest, DropFeedbackFollowsTheItemWithOneRedBrush)
{
    HBRUSH brush = CCommonView::FeedbackBrush();
    ASSERT_NE(brush, nullptr);
    LOGBRUSH info = {};
    ASSERT_NE(GetObjectA(brush, sizeof info, &info), 0);
    EXPECT_EQ(info.lbColor, RGB(255, 0, 0));

    EXPECT_TRUE(m_view->OnDropTargetEnter(m_view->RowPoint(2, false)));
    EXPECT_TRUE(m_view->m_rcDropHighlight.IsRectEmpty());
    // The second argument selects the half of the update: FALSE erases the old frame, TRUE draws
    // the new one. With no frame drawn yet, erasing does nothing and still succeeds.
    EXPECT_TRUE(m_view->OnDropTargetMove(m_view->RowPoint(2, false), FALSE));
    EXPECT_TRUE(m_view->OnDropTargetMove(m_view->RowPoint(2, false), TRUE));
    EXPECT_EQ(CRect(m_view->m_rcDropHighlight), CRect(m_view->FindNode(2)->rect));
    // Onto the next row: the old frame is erased, then the new one drawn.
    m_view->OnDropTargetMove(m_view->RowPoint(3, false), FALSE);
    EXPECT_TRUE(m_view->m_rcDropHighlight.IsRectEmpty());
    m_view->OnDropTargetMove(m_view->RowPoint(3, false), TRUE);
    EXPECT_EQ(CRect(m_view->m_rcDropHighlight), CRect(m_view->FindNode(3)->rect));
    EXPECT_TRUE(m_view->OnDropTargetLeave());
    EXPECT_TRUE(m_view->m_rcDropHighlight.IsRectEmpty());
    // Many hovers later the brush is still the one made first.
    for (int i = 0; i < 50; ++i)
        m_view->OnDropTargetMove(m_view->RowPoint(i % 5, false), i % 2);
    EXPECT_EQ(CCommonView::FeedbackBrush(), brush);
}

TEST_F(CommonViewTest, RightReleaseShowsTheMenuUnlessThePressExtendedTheSelection)
{
    CPoint on3 = m_view->RowPoint(3, false);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, on3);
    Send(WM_RBUTTONUP, 0, on3);
    EXPECT_EQ(m_view->SelectedKeys(), Keys{3});
    EXPECT_EQ(m_frame->m_activations, 1);
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
    // With Shift the right press extends from 3 to 5, and its release must not open a menu; the
    // list compared at the end has no entry for it.
    Send(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, m_view->RowPoint(5, false));
    Send(WM_RBUTTONUP, MK_SHIFT, m_view->RowPoint(5, false));
    EXPECT_EQ(m_view->SelectedKeys(), (Keys{3, 4, 5}));
    // A press beside the items: the menu of the view itself.
    m_view->SetItems(3);
    // SetItems resets the flags but not the totals, which would otherwise still count the three
    // rows selected before.
    m_view->m_stats = SelectionStats{};
    // With three items left, row 8 is an empty place below the last one.
    CPoint empty = m_view->RowPoint(8, false);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, empty);
    Send(WM_RBUTTONUP, 0, empty);
    EXPECT_EQ(m_view->m_menus, (std::vector<CPoint>{on3, empty}));
}

TEST_F(CommonViewTest, SpaceTogglesTheFocusItemTabAndListTreeMessages)
{
    Click(4);
    Pump();
    m_frame->m_commands.clear();
    Key(VK_SPACE);
    EXPECT_EQ(m_view->Selected(), 0);
    Key(VK_SPACE);
    EXPECT_EQ(m_view->SelectedKeys(), Keys{4});
    // Two presses, one off and one on, lead to a single preview request.
    EXPECT_EQ(Commands(), std::vector<UINT>{ID_INITIATE_PREVIEW});
    Key(VK_TAB);
    Key(VK_LEFT);
    EXPECT_EQ(m_view->m_tabs, 1);
    EXPECT_EQ(m_view->SelectedKeys(), Keys{4});
    EXPECT_EQ(m_view->SendMessage(WM_LISTTREEFIRST, 1, 2), 0);
    EXPECT_EQ(m_view->SendMessage(WM_LISTTREESECOND, 1, 2), 0);
}

TEST_F(CommonViewTest, HorizontalScrollTellsTheFrameInPixels)
{
    m_view->m_nHorzMax = 20;
    m_view->m_nHorzPage = 10;
    int unit = m_view->m_nHorzUnit;
    m_view->SendMessage(WM_HSCROLL, SB_LINERIGHT);
    m_view->SendMessage(WM_HSCROLL, SB_PAGERIGHT);
    m_view->SendMessage(WM_HSCROLL, SB_RIGHT);
    m_view->SendMessage(WM_HSCROLL, SB_RIGHT);
    m_view->SendMessage(WM_HSCROLL, SB_LEFT);
    // One unit to the right, then a page of 8 to position 9, then the remaining 11 to the end at
    // 20. The second SB_RIGHT moves nothing and sends nothing; SB_LEFT returns all 20, so the
    // steps add up to zero.
    EXPECT_EQ(m_frame->m_headerScrolls, (std::vector<LPARAM>{unit, 8 * unit, 11 * unit, -20 * unit}));
    EXPECT_EQ(m_view->m_nHorzPos, 0);
}

TEST_F(CommonViewTest, APressTakesTheKeyTargetBack)
{
    auto* other = new CTestListView;
    ASSERT_TRUE(other->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 50, 50), m_frame, 1234));
    m_services.m_keyTarget = other;
    m_services.m_keyTargetFrame = m_frame;
    // While another window holds the key target, the view names that target's frame as its focus
    // window.
    EXPECT_EQ(m_view->GetFocusWindow(), m_frame);
    Click(2);
    // The press gives the target up exactly once; afterwards the view reports the real focus
    // window again.
    EXPECT_EQ(m_services.m_calls, std::vector<std::string>{"key target cleared"});
    EXPECT_EQ(m_view->GetFocusWindow(), CWnd::GetFocus());
    EXPECT_EQ(m_view->SelectedKeys(), Keys{2});
    other->DestroyWindow();
}

TEST_F(CommonViewTest, TheDropTargetIsRegisteredOnceAndFreedWithTheWindow)
{
    // RegisterDragDrop works only on a thread where OLE has been initialized.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    bool freed = false;
    auto* target = new CountedDropTarget(freed);
    m_services.m_nextTarget = target;
    auto* view = new CTestListView;
    ASSERT_EQ(view->m_pDropTarget, target);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 100), m_frame, 1235));
    view->OnInitialUpdate();
    // The second call must find the registration in place and leave it as it is.
    view->OnInitialUpdate();
    EXPECT_TRUE(view->m_bDropTargetRegistered);
    EXPECT_EQ(RegisterDragDrop(view->m_hWnd, target), DRAGDROP_E_ALREADYREGISTERED);
    // Destroyed in the middle of a sweep: no press is left behind.
    view->SetItems(10);
    // Sent directly because Send addresses the fixture's own view. The point is in the first row,
    // beside its label, so a sweep begins.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 5));
    ASSERT_EQ(ViewDragState, viewDragSweep);
    // The registration holds a reference: freed means revoked as well.
    view->DestroyWindow();
    EXPECT_EQ(ViewDragState, viewDragIdle);
    EXPECT_TRUE(freed);
    OleUninitialize();
}
}

namespace
{
TEST_F(CommonViewTest, HintTwoReReadsTheCatalogueBlocks)
{
    // Stand-ins for the blocks: the view only keeps their addresses.
    FileRecord files[1] = {};
    FolderNode folders[1] = {};
    char names[4] = {};
    char moved[4] = {};
    CComputerDoc catalogue;
    catalogue.m_pFiles = files;
    catalogue.m_pFolders = folders;
    catalogue.m_pNames = names;
    g_pComputerDoc = &catalogue;
    m_view->OnInitialUpdate();
    EXPECT_EQ(m_view->m_pFiles, files);
    EXPECT_EQ(m_view->m_pFolders, folders);
    EXPECT_EQ(m_view->m_pNames, names);
    // The names block moves; only hint 2 makes the view look again.
    catalogue.m_pNames = moved;
    // Any update may come with hint 0, so the view keeps the addresses it has and does not notice
    // the move.
    m_view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(m_view->m_pNames, names);
    m_view->OnUpdate(nullptr, 2, nullptr);
    EXPECT_EQ(m_view->m_pNames, moved);
    // The blocks are locals of this test, so the catalogue has to let go of their addresses before
    // it is destroyed.
    catalogue.m_pFiles = nullptr;
    catalogue.m_pFolders = nullptr;
    catalogue.m_pNames = nullptr;
}
}
