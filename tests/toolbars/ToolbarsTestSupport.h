// A frame the tool-bar tests put their bars on, a menu seam that records
// each popup menu instead of showing it, and the mouse messages a bar gets.
#pragma once

#include "framework/MenuSeam.h"
#include "framework/framework.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Commands of the test bars: one with a handler, one its update handler
// disables, a check box.
constexpr UINT ID_TEST_PLAIN = 201;
constexpr UINT ID_TEST_DISABLED = 202;
constexpr UINT ID_TEST_CHECK = 203;
constexpr UINT ID_TEST_OTHER = 204;

class CToolbarsFrame : public CFrameWnd
{
public:
    std::vector<UINT> m_commands;        // commands that arrived, in order
    std::vector<UINT> m_menuMessages;    // hold-menu messages, in order
    std::vector<UINT> m_messageStrings;  // WM_SETMESSAGESTRING ids, in order
    HMENU m_lastMenu = nullptr;
    // Entries the frame adds to a back or forward menu.
    std::vector<UINT> m_historyIds;

    // A frame of 640 x 200 at (20, 20), shown.
    static CToolbarsFrame* Make();

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    LRESULT OnPreviewMenu(WPARAM, LPARAM menu);
    LRESULT OnMessageString(WPARAM id, LPARAM)
    {
        m_messageStrings.push_back(static_cast<UINT>(id));
        return 0;
    }
    LRESULT OnBackMenu(WPARAM, LPARAM menu) { return OnHistoryMenu(WM_USER + 31, menu); }
    LRESULT OnForwardMenu(WPARAM, LPARAM menu) { return OnHistoryMenu(WM_USER + 32, menu); }
    LRESULT OnHistoryMenu(UINT message, LPARAM menu);
};

// Records every popup menu and answers with choice (0: cancelled); puts
// back the handler it replaced when it goes.
class RecordedMenus
{
public:
    explicit RecordedMenus(UINT choice = 0);
    ~RecordedMenus();
    RecordedMenus(const RecordedMenus&) = delete;
    RecordedMenus& operator=(const RecordedMenus&) = delete;

    std::vector<MenuRequest> m_requests;
    UINT m_choice;

private:
    CMenuSeam::Handler m_previous;
};

void Press(CWnd& bar, CPoint point);
void Move(CWnd& bar, CPoint point);
void Release(CWnd& bar, CPoint point);
// Dispatches what arrives on this thread for ms milliseconds.
void PumpFor(int ms);
// Dispatches until done() holds or ms milliseconds have passed; the
// milliseconds it took.
int PumpUntil(const std::function<bool()>& done, int ms);
// The centre of an item of a bar.
template <typename Bar>
CPoint CentreOf(const Bar& bar, int index)
{
    CRect rect;
    bar.GetItemRect(index, &rect);
    return rect.CenterPoint();
}
