// The registry fixture with the program's main frame made, for what opens
// inside it (Navigator windows, the hidden archive windows of operations).
#pragma once

#include "RegistryFixture.h"

#include "app/MainFrame.h"
#include "app/ProgramRes.h"
#include "app/base/FrameStateRecord.h"
#include "engine/job/ZipObject.h"

#include <gtest/gtest.h>

class MainFrameFixture : public RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // Both bars shown, as the program's start-up asks for.
        g_FrameState.toolBarVisible = 1;
        g_FrameState.statusBarVisible = 1;
        auto* frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        theApp.m_pMainFrame = frame;
        theApp.m_pMainWnd = frame;
    }

    void TearDown() override
    {
        if (theApp.m_pMainFrame != nullptr)
            theApp.m_pMainFrame->DestroyWindow();
        // The main window's end posted the thread's quit: a modal loop of
        // the next test would take it as its own end.
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        theApp.m_pMainFrame = nullptr;
        theApp.m_pMainWnd = nullptr;
        // The Navigator windows went with the main frame.
        theApp.m_pNavigators.fill(nullptr);
        g_ZipObject.m_pCurrentDocument = nullptr;
        theApp.m_bOpenedHere = FALSE;
        RegistryFixture::TearDown();
    }
};
