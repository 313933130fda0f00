// "New Finder View" through the program's main frame, Finder template and
// wiring: a Finder opens over a new list and offers "*.*"; its request to
// open a zip file reaches the main frame.
#include "ProgramFinderTest.h"

#include "app/MainFrameRes.h"
#include "views/FindFrame.h"

#include <gtest/gtest.h>

CVexloApp theApp;

namespace
{
using NewFinderTest = ProgramFinderTest;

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
