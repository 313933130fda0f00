// A fixture over the program's own main frame, templates and Finder wiring,
// with a catalogue of the machine's drives: what a Finder opened by "New
// Finder View" runs on. The suite defines theApp.
#pragma once

#include "support/GlobalStateTest.h"
#include "support/PumpMessages.h"

#include "app/FinderHooks.h"
#include "app/MainFrame.h"
#include "app/ProgramRes.h"
#include "app/QxDocTemplate.h"
#include "app/VexloApp.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "views/FindFrame.h"

#include <gtest/gtest.h>

class ProgramFinderTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        static const bool templatesMade = [] {
            theApp.CreateTemplates();
            return true;
        }();
        (void)templatesMade;
        m_savedMask = g_strFindMask;
        g_strFindMask.Empty();
        m_catalogue.m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_catalogue.OnNewDocument());
        g_pComputerDoc = &m_catalogue;
        InstallFinderHooks(theApp);
        m_main = new CMainFrame;
        ASSERT_TRUE(m_main->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        theApp.m_pMainFrame = m_main;
        theApp.m_pMainWnd = m_main;
    }
    void TearDown() override
    {
        theApp.m_pFindTemplate->CloseAllDocuments(FALSE);
        PumpWaitingMessages();
        if (m_main != nullptr)
            m_main->DestroyWindow();
        theApp.m_pMainFrame = nullptr;
        theApp.m_pMainWnd = nullptr;
        PumpWaitingMessages();
        g_pComputerDoc = nullptr;
        g_strFindMask = m_savedMask;
    }

    CComputerDoc m_catalogue;
    CMainFrame* m_main = nullptr;
    CString m_savedMask;
};
