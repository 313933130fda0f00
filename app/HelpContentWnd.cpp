/*
 * Runs the child pane that plays the help file's movie and reports its topics to the frame around
 * it. Create lays the movie out at its full 400 by 480 while the window is still 10 wide, so a
 * slide uncovers the picture instead of scaling it. The movie's topic reports then pass through
 * OnFSCommand into the frame's history.
 */
#include "app/HelpContentWnd.h"

#include "app/FlashHelpFrame.h"
#include "app/HelpShapes.h"
#include "app/PlayerWindow.h"
#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"

#include <cstring>
#include <string>

namespace
{
constexpr int kPaneWidth = 400;
constexpr int kPaneHeight = 480;
}

BEGIN_MESSAGE_MAP(CHelpContentWnd, CFlashWnd)
    ON_MESSAGE(WM_FSCOMMAND, OnFSCommand)
END_MESSAGE_MAP()

CHelpContentWnd::CHelpContentWnd() = default;

CHelpContentWnd::~CHelpContentWnd() = default;

BOOL CHelpContentWnd::Create(CFlashHelpFrame* frame)
{
    if (frame == nullptr ||
        !CreateEx(0, nullptr, "Help Content", WS_CHILD, 0, 0, 10, 481, frame->GetSafeHwnd(), nullptr))
        return FALSE;
    m_pFrame = frame;
    std::string url = std::string("file://") + g_szHelpPath;
    SetShape(10);
    if (m_pPlayer != nullptr) {
        m_pPlayer->OpenURL(url.c_str());
        m_pPlayer->ShowActualSize();
        m_pPlayer->m_bFixedLayout = TRUE;
        m_pPlayer->m_rcFixed = RECT{0, 0, kPaneWidth, kPaneHeight};
        ShowWindow(SW_SHOWNORMAL);
    }
    return TRUE;
}

// The system owns the region once SetWindowRgn succeeds, so it is deleted here only after a
// failure.
void CHelpContentWnd::SetShape(int a)
{
    m_hRegion = CreateHelpPaneRegion(a);
    if (!::SetWindowRgn(m_hWnd, m_hRegion, TRUE))
        ::DeleteObject(m_hRegion);
}

LRESULT CHelpContentWnd::OnFSCommand(WPARAM wParam, LPARAM)
{
    std::unique_ptr<char[]> argument = TakeFSCommand(wParam);
    const char* colon = argument ? std::strchr(argument.get(), ':') : nullptr;
    if (colon == nullptr || m_pFrame == nullptr)
        return 1;
    // "Topic:label" is recorded with kind 1 and "TopicS:label" with kind 0; other prefixes are
    // ignored.
    std::string prefix(argument.get(), static_cast<size_t>(colon - argument.get()));
    if (prefix == "Topic")
        m_pFrame->AddHistory(colon + 1, 1);
    else if (prefix == "TopicS")
        m_pFrame->AddHistory(colon + 1, 0);
    return 1;
}
