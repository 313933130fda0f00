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
    auto savedRun = ScannerServices::SetRunScanner([&](const char* folder, HANDLE* process) {
        scanned = FilesUnder(folder);
        *process = nullptr;
        return TRUE;
    });
    auto savedDelete = ScannerServices::SetDeletePath([](const char*) { return TRUE; });
    bool focusOnList = false, backShown = true;
    DialogDriver driver(
        [&](DialogDriver& d) {
            HWND dialog = d.WaitForTemplate(IDD_VIRUS_PICK);
            backShown = d.IsVisible(IDC_STEP_BACK);
            HWND list = d.Control(IDC_BROWSE_LIST);
            auto pick = [&](const char* file) {
                const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
                for (int i = 0; i < count; ++i) {
                    const auto data = static_cast<uint32_t>(::SendMessageA(list, LB_GETITEMDATA, i, 0));
                    if (!(data & 0x80000000u) && std::string(m_doc.FileName(static_cast<int>(data))) == file) {
                        d.SelectListItem(IDC_BROWSE_LIST, i);
                        return;
                    }
                }
                d.Fail(std::string("no row for ") + file);
            };
            pick("broken.zip");
            d.Press(IDC_STEP_NEXT);
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info);
            // No focus on the thread: another process's window has the
            // desktop's in a parallel run, and it cannot be read.
            focusOnList = info.hwndFocus == list || info.hwndFocus == nullptr;
            pick("guide.zip");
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
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
}
