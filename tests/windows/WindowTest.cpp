// Windows made through the framework get their messages from the first one;
// subclassed controls get theirs and their reflected notifications; windows
// that delete themselves are deleted once; modal loops end by themselves.
#include "framework/framework.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Exercises the framework with real windows: small CWnd and CMenu subclasses note what reaches
// them, and the tests send or post messages and compare the notes with what should have arrived.
// The message maps of the spies do the routing, so a passing check covers the window hook as well
// as the lookup. Wrapper objects and window handles have separate lifetimes, so the tests copy a
// handle before its object goes and avoid pointers once a temporary map has been emptied.
constexpr UINT WM_TEST_END = WM_APP + 7;
constexpr int IDC_SPIED = 300;
constexpr int IDC_PLAIN = 301;
// Windows assigns this number at run time, from 0xC000 to 0xFFFF, so it cannot be constexpr and
// its map entry uses ON_REGISTERED_MESSAGE.
const UINT WM_TEST_REGISTERED = RegisterWindowMessageA("QmxTestRegistered");

class CreationSpy : public CWnd
{
public:
    UINT firstMessage = 0;
    HWND handleAtCreate = nullptr;
    std::vector<std::string> seen;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Zero means nothing has arrived yet. The message is noted before the base call, since
        // handling it may bring nested messages in.
        if (firstMessage == 0)
            firstMessage = message;
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs)
    {
        // Taken during WM_CREATE, while CreateEx is still running, to show that the object already
        // knows its handle by then.
        handleAtCreate = m_hWnd;
        return CWnd::OnCreate(cs);
    }
    void OnPlainClicked() { seen.push_back("parent: clicked"); }
    void OnNotifyClick(NMHDR* header, LRESULT* result)
    {
        seen.push_back("parent: notify " + std::to_string(header->idFrom));
        *result = 5;
    }
    // The changed value shows that the handler's result reaches the sender: 41 goes in and 42
    // comes back.
    LRESULT OnRegistered(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) + 1; }
    LRESULT OnEnd(WPARAM result, LPARAM)
    {
        EndModalLoop(static_cast<int>(result));
        return 0;
    }
};

BEGIN_MESSAGE_MAP(CreationSpy, CWnd)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_PLAIN, OnPlainClicked)
    ON_NOTIFY(NM_CLICK, IDC_PLAIN, OnNotifyClick)
    ON_REGISTERED_MESSAGE(WM_TEST_REGISTERED, OnRegistered)
    ON_MESSAGE(WM_TEST_END, OnEnd)
END_MESSAGE_MAP()

// A button control taken over after its creation.
class ButtonSpy : public CWnd
{
public:
    // Must be set before the control is subclassed, because both handlers use it without a null
    // check.
    std::vector<std::string>* log = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnSetText(WPARAM, LPARAM lParam)
    {
        log->push_back(std::string("button: text ") + reinterpret_cast<const char*>(lParam));
        return Default();   // the button's own procedure still sets it
    }
    void OnClicked() { log->push_back("button: clicked (reflected)"); }
};

BEGIN_MESSAGE_MAP(ButtonSpy, CWnd)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class SelfDeleting : public CWnd
{
public:
    // The counter is held by reference and written in the destructor, so it has to outlive the
    // object.
    explicit SelfDeleting(int& deletions) : m_deletions(deletions) {}
    ~SelfDeleting() override { ++m_deletions; }

protected:
    // Runs at the end of the window's teardown, so nothing may touch the object afterwards.
    // Instances must come from new, never from the stack.
    void PostNcDestroy() override { delete this; }

private:
    int& m_deletions;
};

class OwnerDrawnMenu : public CMenu
{
public:
    std::vector<std::string> calls;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        calls.push_back("measure " + std::to_string(item->itemID));
        // The height goes back through the sender's own structure, where the menu test reads it.
        item->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override { calls.push_back("draw " + std::to_string(item->itemID)); }
};

bool CreateTopWindow(CWnd& wnd)
{
    // Without WS_VISIBLE the window stays hidden, yet it still goes through the full creation
    // sequence.
    return wnd.CreateEx(0, nullptr, "test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr) != FALSE;
}
}

TEST(Window, CreatedWindowGetsItsMessagesFromTheFirstOne)
{
    CreationSpy wnd;
    ASSERT_TRUE(CreateTopWindow(wnd));
    EXPECT_EQ(wnd.handleAtCreate, wnd.m_hWnd);
    // A sizable window can receive WM_GETMINMAXINFO ahead of WM_NCCREATE, so both count as first.
    // Anything later would mean the hook was installed too late.
    EXPECT_TRUE(wnd.firstMessage == WM_GETMINMAXINFO || wnd.firstMessage == WM_NCCREATE) << wnd.firstMessage;
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
    EXPECT_EQ(wnd.SendMessage(WM_TEST_REGISTERED, 41), 42);
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST(Window, TemporaryWrappersComeAndGoWithIdleTime)
{
    HWND raw = CreateWindowExA(0, "STATIC", "raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    CWnd* wrapper = CWnd::FromHandle(raw);
    EXPECT_EQ(wrapper->m_hWnd, raw);
    // The permanent lookup finds only objects that were attached to a handle, so the temporary
    // wrapper does not appear there.
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_EQ(CWnd::FromHandle(raw), wrapper);
    // From here on wrapper must not be used; only the raw handle stays valid.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(raw));   // a wrapper never destroys what it does not own

    CWnd owner;
    ASSERT_TRUE(owner.Attach(raw));
    EXPECT_EQ(CWnd::FromHandle(raw), &owner);
    // Detaching first leaves owner's destructor with no window to destroy, so the raw handle can
    // be destroyed explicitly below.
    EXPECT_EQ(owner.Detach(), raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    DestroyWindow(raw);
}

TEST(Window, SubclassedControlGetsItsMessagesAndReflections)
{
    CreationSpy parent;
    ASSERT_TRUE(CreateTopWindow(parent));
    HWND spied = CreateWindowExA(0, "BUTTON", "one", WS_CHILD | BS_PUSHBUTTON, 0, 0, 50, 20, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(IDC_SPIED), nullptr, nullptr);
    HWND plain = CreateWindowExA(0, "BUTTON", "two", WS_CHILD | BS_PUSHBUTTON, 0, 30, 50, 20, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(IDC_PLAIN), nullptr, nullptr);
    ASSERT_TRUE(spied != nullptr && plain != nullptr);
    // Declared before button so that it is destroyed after it.
    std::vector<std::string> log;
    ButtonSpy button;
    button.log = &log;
    // Only this button is hooked. The other keeps its plain procedure, so its notifications end at
    // the parent and give the contrast checked below.
    ASSERT_TRUE(button.SubclassDlgItem(IDC_SPIED, &parent));
    EXPECT_EQ(parent.GetDlgItem(IDC_SPIED), &button);

    button.SetWindowText("renamed");
    CString text;
    button.GetWindowText(text);
    EXPECT_STREQ(text, "renamed");
    // The parent has no map entry for 300, so the click is handed back to the button. The click
    // for 301 matches the parent's own entry.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SPIED, BN_CLICKED), reinterpret_cast<LPARAM>(spied));
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAIN, BN_CLICKED), reinterpret_cast<LPARAM>(plain));
    NMHDR header{plain, IDC_PLAIN, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, IDC_PLAIN, reinterpret_cast<LPARAM>(&header)), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"button: text renamed", "button: clicked (reflected)"}));
    EXPECT_EQ(parent.seen, (std::vector<std::string>{"parent: clicked", "parent: notify 301"}));

    EXPECT_EQ(button.UnsubclassWindow(), spied);
    ::SetWindowTextA(spied, "after");
    // A third entry would mean that the text change still passed through the spy after
    // unsubclassing.
    EXPECT_EQ(log.size(), 2u);
    parent.DestroyWindow();
}

TEST(Window, SelfDeletingWindowIsDeletedOnce)
{
    int deletions = 0;
    auto* wnd = new SelfDeleting(deletions);
    ASSERT_TRUE(CreateTopWindow(*wnd));
    // Copied now because wnd dangles as soon as the window is destroyed.
    HWND hWnd = wnd->m_hWnd;
    ::DestroyWindow(hWnd);
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    // A window whose object dies first goes with it, and nothing is deleted twice.
    {
        // No DestroyWindow call here: leaving the scope must destroy the window through the
        // object's destructor.
        CreationSpy scoped;
        ASSERT_TRUE(CreateTopWindow(scoped));
        hWnd = scoped.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST(Window, ModalLoopEndsFromAPostedMessage)
{
    CreationSpy wnd;
    ASSERT_TRUE(CreateTopWindow(wnd));
    CWinApp app;
    // Posted, so it waits in the queue until the modal loop fetches it; a sent message would run
    // OnEnd before the loop had started. The 42 travels as wParam through EndModalLoop to the
    // result of RunModalLoop.
    wnd.PostMessage(WM_TEST_END, 42);
    EXPECT_EQ(wnd.RunModalLoop(MLF_NOIDLEMSG), 42);
    EXPECT_FALSE(wnd.ContinueModal());
    wnd.DestroyWindow();
}

TEST(Window, OwnerDrawnMenuItemsReachTheirMenu)
{
    CreationSpy wnd;
    ASSERT_TRUE(CreateTopWindow(wnd));
    OwnerDrawnMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_OWNERDRAW, 500, nullptr);
    EXPECT_EQ(CMenu::FromHandlePermanent(menu.m_hMenu), &menu);

    // This structure has no menu handle, only item id 500, so the menu has to be found from the
    // item. The draw request below names its menu in hwndItem.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, 500, 0, 0, 0};
    EXPECT_TRUE(wnd.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
    EXPECT_EQ(measure.itemHeight, 20u);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = 500;
    draw.hwndItem = reinterpret_cast<HWND>(menu.m_hMenu);
    EXPECT_TRUE(wnd.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)));
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"measure 500", "draw 500"}));

    // The system menu belongs to the window, so its wrapper is a temporary one that DeleteTempMap
    // may discard.
    CMenu* wrapper = CMenu::FromHandle(GetSystemMenu(wnd.m_hWnd, FALSE));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(CMenu::FromHandlePermanent(wrapper->m_hMenu), nullptr);
    CMenu::DeleteTempMap();
    wnd.DestroyWindow();
}

TEST(Window, FamilyOwnerAndDescendants)
{
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Frame"));
    CreationSpy child;
    RECT rect{0, 0, 10, 10};
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, rect, frame, 7));
    CreationSpy grandchild;
    ASSERT_TRUE(grandchild.Create(nullptr, nullptr, WS_VISIBLE, rect, &child, 8));
    EXPECT_EQ(grandchild.GetParentFrame(), frame);
    EXPECT_EQ(grandchild.GetTopLevelFrame(), frame);
    EXPECT_EQ(grandchild.GetTopLevelParent(), frame);
    EXPECT_EQ(frame->GetDescendantWindow(8), &grandchild);
    // Until SetOwner is called the parent counts as the owner. Setting one changes the owner
    // alone, not the parent.
    EXPECT_EQ(grandchild.GetOwner(), &child);
    grandchild.SetOwner(frame);
    EXPECT_EQ(grandchild.GetOwner(), frame);
    // Both calls go down to the grandchild; they differ only in the last flag, which limits
    // delivery to permanently mapped windows.
    frame->SendMessageToDescendants(WM_TEST_REGISTERED, 1, 0, TRUE, TRUE);
    frame->SendMessageToDescendants(WM_TEST_REGISTERED, 1, 0, TRUE, FALSE);

    grandchild.SetScrollRange(SB_VERT, 0, 50, FALSE);
    grandchild.SetScrollPos(SB_VERT, 20, FALSE);
    EXPECT_EQ(grandchild.GetScrollPos(SB_VERT), 20);
    // A minute is long enough that the timer should not fire before it is killed.
    EXPECT_EQ(grandchild.SetTimer(3, 60000), 3u);
    EXPECT_TRUE(grandchild.KillTimer(3));
    grandchild.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &grandchild);
    ReleaseCapture();
    frame->DestroyWindow();   // takes the children's windows with it
    // The objects live on the stack beyond their windows, so their handles must be null before the
    // destructors run.
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(grandchild.m_hWnd, nullptr);
}
