// The file and folder views' services as the program installs them: the
// Keenpack notice hands its result back, so that a cancelled notice ends a
// batch, and New Zip opens the Zip Guide's first step in the view's folder.
#include "MainFrameFixture.h"

#include "engine/job/ResultCode.h"
#include "operations/GuideMode.h"
#include "operations/guides/GuideStepRes.h"
#include "operations/guides/ZipGuideRes.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"
#include "views/FileViewServices.h"

#include <gtest/gtest.h>

namespace
{
using FileViewServicesWiringTest = MainFrameFixture;
}

TEST_F(FileViewServicesWiringTest, TheKeenpackNoticeHandsBackWhetherItWasCancelled)
{
    const std::string path = m_folder / "a.zip";
    for (int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        ScriptedPrompts prompts;
        prompts.Answer(answer);
        const int result =
            FileViewServices().ShowKeenpackNotice(nullptr, path.c_str(), "This Zip file is up to date !    ");
        EXPECT_EQ(result, answer == IDOK ? kResultOk : kResultCancelled);
        const auto seen = prompts.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Keenpack Notice");
        EXPECT_EQ(seen[0].text, path + "\nThis Zip file is up to date !    ");
    }
}

TEST_F(FileViewServicesWiringTest, NewZipOpensStepOneInTheViewsFolderForANewArchive)
{
    m_folder.WriteFile("one.txt", "1");
    m_folder.WriteFile("two.txt", "2");
    // What a file view leaves before it asks; an earlier run's name and mode.
    g_ZipObject.m_rememberedFolders[0] = m_folder.Path().c_str();
    g_ZipObject.m_rememberedFolders[1] = m_folder.Path().c_str();
    g_ZipObject.m_archiveFileName = "earlier.zip";
    GuideMode = kGuideUnZip;
    int mode = -1, rows = -1;
    std::string name = "?";
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_ZIP_STEP1);
        mode = GuideMode;
        name = g_ZipObject.m_archiveFileName.GetString();
        rows = static_cast<int>(::SendMessageA(d.Control(IDC_BROWSE_LIST), LB_GETCOUNT, 0, 0));
        d.PressAsync(IDC_STEP_CANCEL);
    });
    FileViewServices().RunZipGuide(theApp.m_pMainFrame, m_folder.Path().c_str());
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(mode, kGuideZip);
    EXPECT_EQ(name, "");
    EXPECT_EQ(rows, 2) << "the list shows the view's folder";
    EXPECT_EQ(g_ZipObject.m_jobKind, 0);
}
