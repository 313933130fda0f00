// The fixture of the program's window tests: an application object and a
// plain MDI frame as its main window (the program's own main frame is not
// needed by what these tests show), with the hidden-open flag put back.
#pragma once

#include "app/ProgramRes.h"
#include "app/QxDocTemplate.h"
#include "framework/framework.h"
#include "support/GlobalStateTest.h"
#include "support/PumpMessages.h"

#include <gtest/gtest.h>

#include <windows.h>

class ProgramWindowsTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        m_savedHiddenOpen = g_nHiddenOpen;
        g_nHiddenOpen = 0;
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->LoadFrame(IDR_MAINFRAME));
        m_app.m_pMainWnd = m_main;
        m_main->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_main->m_hWnd);
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        if (m_main != nullptr && ::IsWindow(m_main->m_hWnd))
            m_main->DestroyWindow();
        g_nHiddenOpen = m_savedHiddenOpen;
    }

    // Handles the messages waiting now, so that posted activations arrive.
    static void PumpWaiting() { PumpWaitingMessages(); }
    static CView* FirstView(CDocument* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        return pos != nullptr ? doc->GetNextView(pos) : nullptr;
    }
    static CFrameWnd* FrameOf(CDocument* doc)
    {
        CView* view = FirstView(doc);
        return view != nullptr ? view->GetParentFrame() : nullptr;
    }
    // True when the keyboard focus is frame or a window inside it.
    static bool HasFocusInside(const CWnd* frame)
    {
        HWND focus = ::GetFocus();
        return focus != nullptr && (focus == frame->m_hWnd || ::IsChild(frame->m_hWnd, focus));
    }

    CWinApp m_app{"Vexlo Windows Test"};
    CMDIFrameWnd* m_main = nullptr;

private:
    int m_savedHiddenOpen = 0;
};
