// Cancel pressed in the progress dialog of a slow extraction: the run ends
// as cancelled, the member it was writing leaves no file behind, the members
// after it are not touched, and a second Cancel while the run winds down
// does no harm.
#include "engine/archive/ZipDoc.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/ArchiveProgressDlgRes.h"
#include "operations/ProgressBaseDlgRes.h"
#include "operations/UnZipRunner.h"
#include "support/DialogDriver.h"
#include "support/TestFolder.h"
#include "unzip/ZipBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (std::string(found.cFileName) != "." && std::string(found.cFileName) != "..")
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExtractCancel, CancelInTheDialogStopsASlowExtractionAndLeavesNoPartFile)
{
    // 16 MiB that do not compress, stored: 256 progress steps of the library.
    std::string noise(16u << 20, '\0');
    std::mt19937 random(112);
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<char>(random()); });
    ZipFixture f;
    f.members = {Member("first.txt", "extracted before the cancel"), Member("big.bin", noise, 0),
                 Member("after.txt", "never reached")};
    TestFolder folder;
    std::vector<uint8_t> bytes = BuildZip(f);
    folder.WriteFile("a.zip", std::string(bytes.begin(), bytes.end()));
    noise.clear();
    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnOpenDocument((folder / "a.zip").c_str()));
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        doc.m_pMembers[m].mark = MM_SELECTED;
    const CString savedPassword = g_ZipObject.m_password;
    g_ZipObject.m_password = "";
    g_ZipObject.m_pCurrentDocument = &doc;
    g_ZipObject.m_extractFolder = (folder / "out").c_str();
    g_ZipObject.m_unzipOperation = 0;
    g_ZipObject.m_rebuildTree = TRUE;

    // The run as the installed operation makes it, with each library step
    // slowed down so that the dialog shows.
    int runResult = -1;
    std::string endText, line102;
    CWinApp app;
    CArchiveProgressDlg::ArchiveOperation saved =
        CArchiveProgressDlg::SetArchiveOperation([&](CArchiveProgressDlg& dialog, int) {
            CUnZipRunner runner;
            runner.m_onProgressStep = [] { ::Sleep(15); };
            runResult = runner.ExtractSelected(&dialog);
            ResultCode = runResult;
            endText = runner.m_strEndText.GetString();
            CString text;
            dialog.GetDlgItemTextA(IDC_PROGRESS_STATUS1, text);
            line102 = text.GetString();
        });
    // Both presses wait in the queue until the run pumps: the second comes
    // while the run is still going.
    DialogDriver driver(
        [&](DialogDriver& d) {
            d.WaitForTemplate(IDD_ARCHIVE_PROGRESS);
            d.PressAsync(IDCANCEL);
            d.PressAsync(IDCANCEL);
            d.WaitGone();
        },
        15000);
    CArchiveProgressDlg dialog;
    dialog.m_nMode = CArchiveProgressDlg::modeExtract;
    const INT_PTR ended = dialog.DoModalEx();
    const bool scripted = driver.Finish();
    CArchiveProgressDlg::SetArchiveOperation(saved);
    g_ZipObject.m_pCurrentDocument = nullptr;
    g_ZipObject.m_password = savedPassword;
    ASSERT_TRUE(scripted);

    EXPECT_EQ(ended, 1) << "the dialog ends with 1 once the run has returned";
    EXPECT_EQ(runResult, 48);
    EXPECT_EQ(endText, "Operation cancelled");
    EXPECT_EQ(line102, "Operation cancelled");
    // Only the member completed before the Cancel is there: no part of
    // big.bin under its name or a temporary one, nothing of the one after.
    EXPECT_EQ(FilesIn(folder / "out"), (std::vector<std::string>{"first.txt"}));
    EXPECT_EQ(folder.ReadFile("out\\first.txt"), "extracted before the cancel");
}

} // namespace
