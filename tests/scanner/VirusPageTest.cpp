// The "Virus Scanner" page in a sheet: "Find scanner" over a fixture tree
// (first, second, then "Find First" without a word), Cancel during a
// search, a known scanner from the list that is not on the search path,
// and a program browsed to, which the sheet's OK takes.
#include "ScanFixture.h"

#include "engine/job/Operation.h"
#include "operations/guides/ScannerRes.h"
#include "operations/guides/ScannerSearchDlg.h"
#include "operations/guides/VirusPage.h"
#include "support/DialogDriver.h"
#include "support/ScreenCapture.h"
#include "support/ScriptedPrompts.h"

#include <cstdlib>
#include <functional>

namespace {

// Polls the dialog until the condition holds (bounded).
bool WaitUntil(const std::function<bool()>& condition)
{
    // At most 200 waits of 50 ms, about ten seconds. The callers ignore a false result, so a
    // time-out shows up in the values they compare later.
    for (int i = 0; i < 200; ++i) {
        if (condition())
            return true;
        Sleep(50);
    }
    return false;
}

// Sees only the non-child windows of the calling thread, so it must run on the thread that owns
// the wanted window. The caption must match exactly; null means none was found.
HWND FindThreadWindow(const char* caption)
{
    // Carries the caption in and the handle out through the LPARAM, since a lambda used as a
    // Windows callback cannot capture.
    struct Search
    {
        const char* caption;
        HWND found;
    } search{caption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char text[64] = {};
            GetWindowTextA(wnd, text, sizeof text);
            if (std::string(text) == s->caption) {
                s->found = wnd;
                // FALSE ends the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

// Builds a tree with one scanner in first and another one level deeper under second, reads it into
// the catalogue and makes it the page's search root. The tests can then predict which scanner each
// search reaches.
class VirusPageTest : public ScanTest
{
protected:
    void SetUp() override
    {
        ScanTest::SetUp();
        m_folder.WriteFile("readme.txt", "r");
        ASSERT_TRUE(CreateDirectoryA((m_folder / "first").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((m_folder / "second").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((m_folder / "second\\deeper").c_str(), nullptr));
        m_folder.WriteFile("first\\SCAN.EXE", "scanner one");
        m_folder.WriteFile("second\\deeper\\F-PROT.EXE", "scanner two");
        int root = -1;
        ASSERT_EQ(m_catalogue.FindPathNode(m_folder.Path().c_str(), root, "*.*", FALSE, nullptr), 0);
        // The index is captured by value because the hook is called after SetUp has returned.
        m_previousRoot = CVirusPage::SetSearchRoot([root] { return root; });
        // The base fixture has set the stub as the scanner; clearing it lets the page open with no
        // program chosen.
        g_ScannerSettings.SetCommand("", "", FALSE);
    }
    void TearDown() override
    {
        CVirusPage::SetSearchRoot(m_previousRoot);
        // A test's search hook refers to that test's local variables, so it must not stay
        // installed after the test, even one that stopped early.
        CScannerSearchDlg::SetSearch(nullptr);
        ScanTest::TearDown();
    }

    CVirusPage::SearchRoot m_previousRoot;
};

struct PageState
{
    std::string program, options, button;
    // Neither 0 nor 1, so a state that was never read cannot pass for a real check box value.
    int minimize = -1;
};

TEST_F(VirusPageTest, FindScannerFindsTheFirstTheSecondAndThenStartsAgain)
{
    ScriptedPrompts prompts;
    CVirusPage page;
    CPropertySheet sheet("Scanner");
    sheet.AddPage(&page);
    PageState found[3], afterCancel;
    bool cancelAsked = false;
    // Set up before DoModal, which blocks until the sheet closes; the script works the page
    // meanwhile. It stores what it sees in the locals above, and these are compared only after
    // Finish.
    DialogDriver driver(
        [&](DialogDriver& d) {
            d.WaitForDialog("Scanner");
            auto state = [&d] {
                return PageState{d.Text(IDC_VIRUS_PROGRAM), d.Text(IDC_VIRUS_OPTIONS), d.Text(IDC_VIRUS_FIND),
                                 d.Check(IDC_VIRUS_MINIMIZE)};
            };
            d.PressAsync(IDC_VIRUS_FIND);
            // The button starts as "Find scanner", so the new caption marks the first hit.
            WaitUntil([&] { return d.Text(IDC_VIRUS_FIND) == "Find Next"; });
            found[0] = state();

            // Cancel while the search runs: the page keeps what it shows.
            CScannerSearchDlg::SetSearch([&](int, ScannerHit&, int&) {
                // The lookup covers the current thread only, so it finds the progress dialog
                // because the search runs on that dialog's thread. SendMessageA returns after the
                // dialog has handled Cancel, so g_nOperation can be read straight away.
                if (HWND scanning = FindThreadWindow("Scanning...."))
                    SendMessageA(scanning, WM_COMMAND, IDCANCEL, 0);
                cancelAsked = g_nOperation == operationStop;
                return TRUE;
            });
            d.PressAsync(IDC_VIRUS_FIND);
            WaitUntil([&] { return cancelAsked; });
            // cancelAsked is set while the search is still inside the hook; the pause lets the
            // page finish with the cancelled search before its fields are read.
            Sleep(200);
            afterCancel = state();
            // Back to the real search before the next press. That press must reach the second
            // scanner, which shows that the cancelled search did not lose the place.
            CScannerSearchDlg::SetSearch(nullptr);

            d.PressAsync(IDC_VIRUS_FIND);
            // The button reads "Find Next" both before and after this hit, so only the changed
            // program text can signal it.
            WaitUntil([&] { return d.Text(IDC_VIRUS_PROGRAM) != found[0].program; });
            found[1] = state();
            d.PressAsync(IDC_VIRUS_FIND);
            // The third search finds nothing more, and the caption is the only thing that changes.
            WaitUntil([&] { return d.Text(IDC_VIRUS_FIND) == "Find First"; });
            found[2] = state();
            d.Press(IDCANCEL);
        },
        20000);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Finish());
    // Running out of scanners after a hit brings no message, unlike a first search that finds
    // none.
    EXPECT_TRUE(prompts.Seen().empty());

    // Compared without regard to case, as Windows file names are, since the search may return the
    // path in another case than it was written.
    EXPECT_TRUE(lstrcmpiA(found[0].program.c_str(), (m_folder / "first\\SCAN.EXE").c_str()) == 0) << found[0].program;
    EXPECT_EQ(found[0].options, "/nomem %a /all /sub /report %r");
    EXPECT_EQ(found[0].minimize, 1);
    EXPECT_EQ(found[0].button, "Find Next");

    EXPECT_TRUE(cancelAsked);
    EXPECT_EQ(afterCancel.program, found[0].program);
    EXPECT_EQ(afterCancel.options, found[0].options);
    EXPECT_EQ(afterCancel.button, "Find Next");

    EXPECT_TRUE(lstrcmpiA(found[1].program.c_str(), (m_folder / "second\\deeper\\F-PROT.EXE").c_str()) == 0)
        << found[1].program;
    // The options come with the scanner found: these differ from the ones shown for SCAN.EXE.
    EXPECT_EQ(found[1].options, "/NOBOOT /NOMEM /LIST %a /REPORT=%r");
    EXPECT_EQ(found[1].button, "Find Next");

    EXPECT_EQ(found[2].button, "Find First");
    // The last hit stays on the page when the search runs out.
    EXPECT_EQ(found[2].program, found[1].program);
}

TEST_F(VirusPageTest, AListedScannerMustBeOnThePathAndABrowsedOneIsTaken)
{
    const std::string browsed = m_folder / "first\\navw32.exe";
    m_folder.WriteFile("first\\navw32.exe", "scanner");
    ScriptedPrompts prompts(IDOK);
    // Answers are used in order: the first closes the notice after the refused OK, the second
    // gives the file dialog the browsed path. Swapping the two presses in the script would break
    // this.
    prompts.Answer(IDOK).Answer(IDOK, browsed);
    CVirusPage page;
    CPropertySheet sheet("Scanner");
    sheet.AddPage(&page);
    PageState listed, afterBrowse;
    DialogDriver driver(
        [&](DialogDriver& d) {
            d.WaitForDialog("Scanner");
            d.SelectComboItem(IDC_VIRUS_PROGRAM, 9);   // NAV.EXE
            listed = PageState{d.Text(IDC_VIRUS_PROGRAM), d.Text(IDC_VIRUS_OPTIONS), "", d.Check(IDC_VIRUS_MINIMIZE)};
            d.Press(IDOK);                             // refused: not on the search path
            // Works only because the refused OK left the sheet open.
            d.Press(IDC_VIRUS_BROWSE);
            afterBrowse = PageState{d.Text(IDC_VIRUS_PROGRAM), d.Text(IDC_VIRUS_OPTIONS), "",
                                    d.Check(IDC_VIRUS_MINIMIZE)};
            d.Press(IDOK);
        },
        20000);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(driver.Finish());

    EXPECT_EQ(listed.program, "NAV.EXE");
    EXPECT_EQ(listed.options, "%a /m- /s");
    EXPECT_EQ(listed.minimize, 1);
    EXPECT_EQ(afterBrowse.program, browsed);
    // Browsing replaces the options and the minimize flag of NAV.EXE, "%a /m- /s" and 1, with "%a
    // /s" and 0.
    EXPECT_EQ(afterBrowse.options, "%a /s");
    EXPECT_EQ(afterBrowse.minimize, 0);

    const auto seen = prompts.Seen();
    // Asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "No valid Scanner found!\n\nPlease reconfigure scanner.              ");
    EXPECT_EQ(seen[0].caption, "Notice");
    EXPECT_EQ(seen[1].kind, "file-open");
    EXPECT_EQ(seen[1].caption, "Locate Virus Scanner");
    // SetUp left the command empty, so this value can only come from the accepted OK.
    EXPECT_STREQ(g_ScannerSettings.m_szCommand, browsed.c_str());
    EXPECT_STREQ(g_ScannerSettings.m_szParameters, "%a /s");
    EXPECT_TRUE(g_bScannerSet);
}

TEST_F(VirusPageTest, NoScannerAtTheFirstSearchIsSaid)
{
    ASSERT_TRUE(CreateDirectoryA((m_folder / "empty").c_str(), nullptr));
    int empty = -1;
    ASSERT_EQ(m_catalogue.FindPathNode((m_folder / "empty").c_str(), empty, "*.*", FALSE, nullptr), 0);
    // Replaces the root chosen in SetUp. The returned hook is dropped on purpose: TearDown still
    // restores the one saved before SetUp's own.
    CVirusPage::SetSearchRoot([empty] { return empty; });
    ScriptedPrompts prompts(IDOK);
    CVirusPage page;
    CPropertySheet sheet("Scanner");
    sheet.AddPage(&page);
    std::string button;
    DialogDriver driver(
        [&](DialogDriver& d) {
            d.WaitForDialog("Scanner");
            d.PressAsync(IDC_VIRUS_FIND);
            // No caption changes here, so the message itself is the sign that the search has
            // ended.
            WaitUntil([&] { return !prompts.Seen().empty(); });
            button = d.Text(IDC_VIRUS_FIND);
            d.Press(IDCANCEL);
        },
        20000);
    sheet.DoModal();
    EXPECT_TRUE(driver.Finish());
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "No valid Scanner found!                    ");
    EXPECT_EQ(prompts.Seen()[0].caption, "Notice");
    // Without a first hit the button keeps its opening caption and does not turn to "Find First".
    EXPECT_EQ(button, "Find scanner");
}

// The page in its sheet after a find, on a real display; runs only when
// QMX_SCREENSHOT names the file (screenshot.py runs it under Xvfb).
TEST_F(VirusPageTest, Screenshot)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    // A variable that is set but empty counts as unset.
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    ScriptedPrompts prompts;
    CVirusPage page;
    CPropertySheet sheet("Virus Scanner Options");
    sheet.AddPage(&page);
    bool saved = false;
    DialogDriver driver(
        [&](DialogDriver& d) {
            HWND window = d.WaitForDialog("Virus Scanner Options");
            d.PressAsync(IDC_VIRUS_FIND);
            WaitUntil([&] { return d.Text(IDC_VIRUS_FIND) == "Find Next"; });
            // Gives the page time to paint, since the picture is taken from the screen and not
            // from the window's data.
            Sleep(1000);
            RECT rect;
            GetWindowRect(window, &rect);
            // Must come before Cancel, which closes the sheet.
            saved = SaveScreen(rect, path);
            d.Press(IDCANCEL);
        },
        20000);
    sheet.DoModal();
    EXPECT_TRUE(driver.Finish());
    EXPECT_TRUE(saved);
}
