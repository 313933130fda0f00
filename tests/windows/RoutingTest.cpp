// Commands reach the view, the document, the frame and the application in
// that order; update handlers set menu items before the menu opens and
// tool-bar buttons at idle; accelerators go through the parent chain.
#include "TestDocView.h"
#include "TestResources.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// A stand-in tool bar: at idle it asks its frame for the state of its buttons.
class StandInBar : public CWnd
{
public:
    // The button state by command id, as left by the latest idle update.
    std::map<UINT, bool> enabled;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnIdleUpdate(WPARAM disableIfNoHandler, LPARAM)
    {
        // Redirects the result of an update into the map instead of a menu item or a control.
        struct ButtonUI : CCmdUI
        {
            explicit ButtonUI(bool& on) : state(on) {}
            // Setting m_bEnableChanged tells DoUpdate that an update handler has decided the
            // state. Without it, the automatic disabling of commands that have no handler could
            // override that decision.
            void Enable(BOOL on) override
            {
                state = on != FALSE;
                m_bEnableChanged = true;
            }
            bool& state;
        };
        for (UINT id : {ID_CMD_VIEW, ID_CMD_DISABLED, ID_CMD_UNHANDLED, ID_CMD_APP}) {
            // References into a std::map stay valid while later ids are inserted.
            bool& state = enabled[id];
            // Starts as enabled, so a command with a handler but no update handler, such as
            // ID_CMD_VIEW, stays on. ID_CMD_UNHANDLED has neither and is switched off when
            // disableIfNoHandler is set.
            state = true;
            ButtonUI ui(state);
            ui.m_nID = id;
            ui.DoUpdate(GetParentFrame(), static_cast<BOOL>(disableIfNoHandler));
        }
        return 0;
    }
};

BEGIN_MESSAGE_MAP(StandInBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

using Routing = TemplateTest;
}

TEST_F(Routing, CommandsGoViewDocumentFrameApplication)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    CFrameWnd* frame = OnlyView(doc)->GetParentFrame();
    struct Row
    {
        UINT id;
        const char* reached;
    };
    // Most of these ids also have handlers further down the chain: ID_CMD_VIEW has one in all four
    // classes. The single log entry thus shows both who came first and that routing stopped there.
    // The range id is 40100 + 2 = 40102.
    for (Row row : {Row{ID_CMD_VIEW, "view:view"}, Row{ID_CMD_DOC, "doc:doc"}, Row{ID_CMD_FRAME, "frame:frame"},
                    Row{ID_CMD_APP, "app:app"}, Row{ID_RANGE_FIRST + 2, "view:range 40102"}}) {
        Log().clear();
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(row.id, 0), 0);
        EXPECT_EQ(Log(), std::vector<std::string>{row.reached}) << row.id;
    }
    // A disabled command that still comes (an accelerator) is not carried out.
    Log().clear();
    // The high word 1 marks the command as coming from an accelerator, which can arrive even
    // though its menu item is grayed.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_DISABLED, 1), 0);
    EXPECT_TRUE(Log().empty());
    frame->DestroyWindow();
}

TEST_F(Routing, MenuItemsAreUpdatedBeforeTheMenuOpens)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    auto* frame = static_cast<CFrameWnd*>(OnlyView(doc)->GetParentFrame());
    for (BOOL autoEnable : {TRUE, FALSE}) {
        SCOPED_TRACE(autoEnable ? "disabling unhandled commands" : "leaving them");
        frame->m_bAutoMenuEnable = autoEnable;
        CMenu* popup = frame->GetMenu()->GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        // The first pass grays this item. It is enabled again here, so that the second pass shows
        // what the update does and not a leftover.
        popup->EnableMenuItem(ID_CMD_UNHANDLED, MF_BYCOMMAND | MF_ENABLED);
        // Sent by hand in place of opening the menu. The update happens during the call, so the
        // item states can be read right after it.
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), MAKELPARAM(0, FALSE));
        auto grayed = [&](UINT id) { return (popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
        EXPECT_FALSE(grayed(ID_CMD_VIEW));
        EXPECT_TRUE(grayed(ID_CMD_DISABLED));
        EXPECT_EQ(grayed(ID_CMD_UNHANDLED), autoEnable != FALSE);
        EXPECT_TRUE(popup->GetMenuState(ID_CMD_CHECKED, MF_BYCOMMAND) & MF_CHECKED);
        CString text;
        popup->GetMenuString(ID_CMD_CHECKED, text, MF_BYCOMMAND);
        EXPECT_STREQ(text, "Renamed");
    }
    frame->DestroyWindow();
}

TEST_F(Routing, ToolButtonsAreUpdatedAtIdle)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    CFrameWnd* frame = OnlyView(doc)->GetParentFrame();
    StandInBar bar;
    RECT rect{0, 0, 100, 20};
    // The bar needs the frame as its parent, since it routes its updates through GetParentFrame.
    ASSERT_TRUE(bar.Create(nullptr, "bar", WS_CHILD | WS_VISIBLE, rect, frame, AFX_IDW_TOOLBAR));
    EXPECT_FALSE(m_app.OnIdle(0) == FALSE);   // more idle time wanted: the temporary maps
    // Disabled by its own update handler, disabled for lack of any handler, and enabled where a
    // command handler exists: one idle pass must produce all three.
    EXPECT_EQ(bar.enabled, (std::map<UINT, bool>{{ID_CMD_VIEW, true},
                                                  {ID_CMD_DISABLED, false},
                                                  {ID_CMD_UNHANDLED, false},
                                                  {ID_CMD_APP, true}}));
    // The second idle step finds nothing more to do and returns false, which lets a message loop
    // wait again.
    EXPECT_FALSE(m_app.OnIdle(1));
    // The bar is a stack object, so its window is destroyed while the object still exists.
    bar.DestroyWindow();
    frame->DestroyWindow();
}

TEST_F(Routing, AcceleratorsOfTheFrameServeKeysOfItsView)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    CView* view = OnlyView(doc);
    CFrameWnd* frame = view->GetParentFrame();
    m_app.m_pMainWnd = frame;
    // The message is addressed to the view, but the accelerator table belongs to the frame, so the
    // translation has to climb from the view to its parent. F5 then comes back as a command and is
    // routed to the view first.
    MSG key{view->m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {}};
    EXPECT_TRUE(m_app.PreTranslateMessage(&key));
    EXPECT_EQ(Log().back(), "view:view");
    // A key outside the table is not consumed, so the loop would dispatch it normally.
    MSG other{view->m_hWnd, WM_KEYDOWN, 'Q', 0, 0, {}};
    EXPECT_FALSE(m_app.PreTranslateMessage(&other));
    // Destroying the main window ends the thread's loop.
    frame->DestroyWindow();
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    MSG quit;
    // Besides checking for the quit message, this removes it from the queue, where it could end a
    // message loop run later on the same thread.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}
