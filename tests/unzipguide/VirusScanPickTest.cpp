// The virus scan's archive picker: the UnZip Guide's first step whose
// "Start Virus Scan" hands the whole archive, extracted, to the scanner.
#include "UnZipGuideFixture.h"

#include "operations/guides/ScannerRes.h"
#include "operations/guides/ScannerServices.h"
#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/VirusScanPickDlg.h"
#include "support/DialogDriver.h"

#include <gtest/gtest.h>

namespace
{
class VirusScanPickTest : public UnZipGuideFixture
{
};
}

TEST_F(VirusScanPickTest, ThePickedArchiveIsExtractedForTheScanner)
{
    m_folder.WriteFile("IN\\broken.zip", "this is no zip archive at all");
    g_ZipObject.m_rememberedFolders[0] = (m_folder / "IN").c_str();
    ScriptedPrompts prompts(IDOK);
    Files scanned;
    // The replacement scanner lists the folder while it is being called and starts no process, so
    // the process handle it gives back is null. The setter returns the function it replaced, kept
    // here for putting back.
    auto savedRun = ScannerServices::SetRunScanner([&](const char* folder, HANDLE* process) {
        scanned = FilesUnder(folder);
        *process = nullptr;
        return TRUE;
    });
    auto savedDelete = ScannerServices::SetDeletePath([](const char*) { return TRUE; });
    // Both flags start at the failing value, so a driver that stops before it has looked at the
    // dialog fails the checks below.
    bool focusOnList = false, backShown = true;
    DialogDriver driver(
        [&](DialogDriver& d) {
            HWND dialog = d.WaitForTemplate(IDD_VIRUS_PICK);
            backShown = d.IsVisible(IDC_STEP_BACK);
            HWND list = d.Control(IDC_BROWSE_LIST);
            PickFile(d, "broken.zip");
            // Next on the broken archive must leave the picker up, because the second pick is made
            // in the same dialog.
            d.Press(IDC_STEP_NEXT);
            const HWND focus = FocusOf(dialog);
            focusOnList = focus == list || focus == nullptr;
            PickFile(d, "guide.zip");
            d.PressAsync(IDC_STEP_NEXT);
            d.WaitForTemplate(IDD_VIRUS_SCAN_PROGRESS);
            d.PressAsync(IDC_VIRUS_CANCEL);
        },
        20000);
    CVirusScanPickDlg dialog;
    EXPECT_EQ(dialog.DoModalEx(), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    ScannerServices::SetRunScanner(savedRun);
    ScannerServices::SetDeletePath(savedDelete);
    EXPECT_FALSE(backShown);
    EXPECT_TRUE(focusOnList);
    EXPECT_EQ(scanned, ArchivedFiles());
    // Cancelling the scan must also leave no document current in the shared zip object.
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
}
