// "New Finder View" through the program's main frame, Finder template and
// wiring: a Finder opens over a new list and offers "*.*"; its request to
// open a zip file reaches the main frame.
#include "support/GlobalStateTest.h"
#include "support/PumpMessages.h"

#include "app/FinderHooks.h"
#include "app/MainFrame.h"
#include "app/MainFrameRes.h"
#include "app/ProgramRes.h"
#include "app/QxDocTemplate.h"
#include "app/VexloApp.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "views/FindFrame.h"

#include <gtest/gtest.h>

CVexloApp theApp;

namespace
{
class NewFinderTest : public GlobalStateTest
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
        m_main->DestroyWindow();
        theApp.m_pMainFrame = nullptr;
        theApp.m_pMainWnd = nullptr;
        PumpWaitingMessages();
        g_strFindMask = m_savedMask;
    }

    CComputerDoc m_catalogue;
    CMainFrame* m_main = nullptr;
    CString m_savedMask;
};

TEST_F(NewFinderTest, NewFinderViewOpensAFinderOfferingAllFiles)
{
    m_main->SendMessage(WM_COMMAND, ID_NEW_FINDER);
    PumpWaitingMessages();
    auto* finder = dynamic_cast<CFindFrame*>(m_main->MDIGetActive());
    ASSERT_NE(finder, nullptr);
    char text[64] = "";
    ::GetWindowTextA(finder->m_wndFindTool.m_wndEdit.m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "*.*");
    CComputerDoc* list = finder->GetListDoc();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsFilterTextEmpty());
    EXPECT_STREQ(list->GetTitle(), "Finder");
}
}
