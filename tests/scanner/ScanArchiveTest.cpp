// The scan of an archive with the stub scanner: what the scanner is given
// (parameters, folder, files, response file), that the folder is a fresh
// one of the temporary folder, there while the scanner runs and gone after,
// and what the progress dialog says; nothing matching, an extraction that
// fails and a scanner that cannot start; DeletePath's refusals.
#include "ScanFixture.h"

#include "operations/guides/ScanProgressDlg.h"
#include "operations/guides/ScannerRes.h"
#include "operations/guides/VirusScanDlg.h"
#include "engine/job/Operation.h"
#include "support/DialogDriver.h"
#include "support/PumpMessages.h"
#include "support/ScreenCapture.h"
#include "support/ScriptedPrompts.h"
#include "views/CommonView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The source view of a scan of the selection: marks the named members.
class SelectingView : public CCommonView
{
public:
    // The names must be spelled as the archive stores them, with forward slashes, because
    // CollectSelection compares them exactly.
    explicit SelectingView(std::vector<std::string> names) : m_names(std::move(names)) {}
    int GetSelectedCount() override { return static_cast<int>(m_names.size()); }
    // Walks the document's members, which are linked by index with -1 as the end, and marks those
    // whose names were given. The result counts the members found, while GetSelectedCount gives
    // the number of names asked for. The parameter is ignored, and the marks of other members stay
    // as they are.
    int CollectSelection(int) override
    {
        // The pointer is used unchecked, so the archive must already be open as the current
        // document when the scan asks for the selection.
        CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
        int count = 0;
        for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next)
            if (std::find(m_names.begin(), m_names.end(), doc->MemberName(m)) != m_names.end()) {
                doc->m_pMembers[m].mark = MM_SELECTED;
                ++count;
            }
        return count;
    }

private:
    std::vector<std::string> m_names;
};

// Three of the five members match the masks for programs and two do not, and two lie in
// subfolders. The order matters: the test of a failed extraction damages the entry at index 1,
// setup.exe.
std::vector<FixtureMember> Members()
{
    return {Member("readme.txt", "read me"), Member("setup.exe", std::string(3000, 'e')),
            Member("lib/tool.dll", "tool library", 0), Member("docs/notes.doc", "notes"),
            Member("run.com", "run")};
}

// Builds the line the stub scanner records for a file: the name, a space and the CRC as eight
// lower-case hexadecimal digits. Comparing these lines checks names and contents at once.
std::string FileLine(const std::string& name, const std::string& data)
{
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(Crc32(data)));
    return name + " " + crc;
}

// Going through unsigned char keeps bytes from 0x80 up at two digits; a signed char would be
// widened with leading f digits. A line break becomes 0a, so a text of several lines compares as
// one value.
std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (unsigned char c : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return hex;
}

// Paths are compared without regard to case, as Windows treats them.
bool SameText(const std::string& a, const std::string& b)
{
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// The defaults describe a scan that never got anywhere, so a test that expects success fails if
// the driver's callback does not fill them in.
struct Outcome
{
    bool ran = false;
    INT_PTR code = 0;
    std::string cancelText;
    bool doneShown = false, nothingShown = false, errorShown = false;
    std::string errorText;
};

} // namespace

class ScanArchiveTest : public ScanTest
{
protected:
    // Runs one scan and reports what its progress dialog showed. ScanArchive returns only after
    // the dialog has been closed, so the driver has to be set up before the call. It waits for the
    // end, reads the controls and presses the button. No message box may appear on the way.
    Outcome Scan(const std::string& archive, const char* masks)
    {
        Outcome out;
        DialogDriver driver(
            [&](DialogDriver& d) {
                d.WaitForTemplate(IDD_VIRUS_SCAN_PROGRESS);
                // The button's text is the sign that the scan has ended. The wait is bounded at
                // 400 x 50 ms, about 20 seconds; after that the text is taken as it stands and the
                // test fails on it instead of hanging.
                for (int i = 0; i < 400 && d.Text(IDC_VIRUS_CANCEL) != "Done"; ++i)
                    Sleep(50);
                out.cancelText = d.Text(IDC_VIRUS_CANCEL);
                out.doneShown = d.IsVisible(IDC_VIRUS_DONE_TEXT);
                out.nothingShown = d.IsVisible(IDC_VIRUS_NOTHING_TEXT);
                out.errorShown = d.IsVisible(IDC_VIRUS_ERROR_TEXT);
                out.errorText = d.Text(IDC_VIRUS_ERROR_TEXT);
                // This closes the dialog, so everything must have been read from its controls
                // before.
                d.Press(IDC_VIRUS_CANCEL);
            },
            30000);
        ScriptedPrompts prompts;
        out.ran = g_ScannerSettings.ScanArchive(nullptr, archive.c_str(), &out.code, masks);
        // Finish comes before the return, so that the callback is done with the local result when
        // it is handed back.
        EXPECT_TRUE(driver.Finish());
        EXPECT_TRUE(prompts.Seen().empty());
        return out;
    }

    // What a scan leaves of the settings record it changes.
    void SetSentinels()
    {
        // Set these before the scan; ExpectSentinels compares the same four afterwards. A new
        // field belongs in both methods.
        g_ZipObject.m_extractFolder = "C:\\Sentinel";
        g_ZipObject.m_stepStrings[1] = "sentinel";
        g_ZipObject.m_subfoldersUnzip = FALSE;
        g_ZipObject.m_rebuildTree = FALSE;
    }
    void ExpectSentinels()
    {
        EXPECT_EQ(g_ZipObject.m_extractFolder.str(), "C:\\Sentinel");
        EXPECT_EQ(g_ZipObject.m_stepStrings[1].str(), "sentinel");
        EXPECT_FALSE(g_ZipObject.m_subfoldersUnzip);
        EXPECT_FALSE(g_ZipObject.m_rebuildTree);
    }
    // Nothing but the record (when the stub ran) is left in the temporary folder.
    void ExpectTemporaryFolderEmpty(bool responseFile = false)
    {
        std::vector<std::string> left;
        WIN32_FIND_DATAA find;
        HANDLE h = FindFirstFileA((TempPath() + "\\*").c_str(), &find);
        // Even an empty folder lists "." and "..", so a failing search means that the folder
        // itself is missing.
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << "the temporary folder itself is gone";
        do {
            const std::string name = find.cFileName;
            // The response file is let through only when the caller says that the case makes one.
            if (name != "." && name != ".." && !(responseFile && name == "QXS1"))
                left.push_back(name);
        } while (FindNextFileA(h, &find));
        FindClose(h);
        // Comparing with an empty list, not just a count, prints the names of whatever was left
        // behind.
        EXPECT_EQ(left, std::vector<std::string>{});
    }
};

struct ScanCase
{
    const char* parameterTemplate;
    const char* archive;
    const char* masks;                      // null: the view's selection
    // Names as in the archive, with forward slashes; the expected files below are paths on disk,
    // with backslashes.
    std::vector<std::string> selection;
    std::vector<std::string> files;         // members the scanner is given
};

TEST_F(ScanArchiveTest, TheScannerGetsAFreshFolderWithTheChosenMembersWhichGoesAfterIt)
{
    // Maps each member's path on disk to its contents. The archive's slashes are turned into
    // backslashes because the stub reports files that way; data.at below throws for a name that is
    // not in the map.
    const std::map<std::string, std::string> data = [] {
        std::map<std::string, std::string> d;
        for (const FixtureMember& m : Members()) {
            std::string name = m.name;
            std::replace(name.begin(), name.end(), '/', '\\');
            d[name] = m.data;
        }
        return d;
    }();
    // The four templates cover the placeholders: %a gives the folder with *.*, %f its short path,
    // %r the report file and %w a response file. Each has its own expected parameters at the end
    // of the loop, and a template not named there falls into the last branch.
    const ScanCase cases[] = {
        {"%a /s", "My Archive.zip", "*.*", {}, {"readme.txt", "setup.exe", "lib\\tool.dll", "docs\\notes.doc", "run.com"}},
        {"%f /P", "pack.zip", nullptr, {"setup.exe", "docs/notes.doc"}, {"setup.exe", "docs\\notes.doc"}},
        {"/nomem %a /all /sub /report %r", "pack.zip", "*.EXE,*.COM,*.DLL", {}, {"setup.exe", "lib\\tool.dll", "run.com"}},
        {"%w", "pack.zip", "*.*", {}, {"readme.txt", "setup.exe", "lib\\tool.dll", "docs\\notes.doc", "run.com"}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.parameterTemplate);
        // A record from the case before would otherwise pass for this one's if the scanner did not
        // run.
        DeleteFileA(RecordPath().c_str());
        const std::string archive = MakeArchive(c.archive, Members());
        g_ScannerSettings.SetCommand(StubPath().c_str(), c.parameterTemplate, FALSE);
        SelectingView view(c.selection);
        g_ZipObject.m_pSourceView = c.masks == nullptr ? &view : nullptr;
        SetSentinels();

        const Outcome out = Scan(archive, c.masks);
        // The view is a local of this pass through the loop, so the global pointer must not
        // outlive it.
        g_ZipObject.m_pSourceView = nullptr;
        EXPECT_TRUE(out.ran);
        EXPECT_EQ(out.code, IDC_VIRUS_CANCEL);
        EXPECT_EQ(out.cancelText, "Done");
        EXPECT_TRUE(out.doneShown);
        EXPECT_FALSE(out.nothingShown);
        EXPECT_FALSE(out.errorShown);
        ExpectSentinels();

        // The scan waited for the scanner: its record is whole, and the
        // folder was there until it ended.
        auto record = ReadRecord();
        // Asserted, because without a record the lookups that follow would dereference the end of
        // the map.
        ASSERT_EQ(record.count("end"), 1u);
        EXPECT_EQ(record.find("still-there")->second, "1");
        const std::string cwd = record.find("cwd")->second;
        // The folder is named after the archive without its extension: "My Archive.zip" gives "My
        // Archive".
        const std::string stem = std::string(c.archive).substr(0, std::string(c.archive).rfind('.'));
        EXPECT_TRUE(SameText(cwd.substr(0, cwd.find_last_of('\\')), TempPath())) << cwd;
        // Finding the stem at position 0 means the name starts with it, which still allows a
        // suffix such as "~2".
        EXPECT_EQ(cwd.substr(cwd.find_last_of('\\') + 1).rfind(stem, 0), 0u) << cwd;
        EXPECT_EQ(GetFileAttributesA(cwd.c_str()), INVALID_FILE_ATTRIBUTES) << "left behind: " << cwd;
        ExpectTemporaryFolderEmpty(std::string(c.parameterTemplate) == "%w");

        std::vector<std::string> files, expected;
        for (auto [it, end] = record.equal_range("file"); it != end; ++it)
            files.push_back(it->second);
        for (const std::string& name : c.files)
            expected.push_back(FileLine(name, data.at(name)));
        // Both lists are sorted because the order in which the scanner comes across the files does
        // not matter.
        std::sort(files.begin(), files.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(files, expected);

        const std::string parameters = record.find("parameters")->second;
        const std::string temp = TempPath() + "\\";
        const std::string tpl = c.parameterTemplate;
        if (tpl == "%a /s") {
            // The archive's name holds a space, so the folder and its *.* are expected inside one
            // pair of quotes.
            EXPECT_EQ(parameters, "\"" + cwd + "\\*.*\" /s");
        } else if (tpl == "%f /P") {
            // The short path stands alone, with neither quotes nor *.*.
            EXPECT_EQ(parameters, record.find("shortcwd")->second + " /P");
        } else if (tpl == "%w") {
            EXPECT_EQ(parameters, "/LOAD " + temp + "QXS1");
            // The response file holds the folder with *.* and then three switches, one to a line,
            // while the command line only names that file.
            EXPECT_EQ(record.find("response")->second, Hex(cwd + "\\*.*\n/all\n/sub\n/nomem\n"));
        } else {
            EXPECT_EQ(parameters, "/nomem " + cwd + "\\*.* /all /sub /report " + temp + "~vsreport.txt");
        }
        // The scan leaves the response file behind. It has to go before the next case, whose check
        // of the temporary folder would report it; where there is none, the call fails harmlessly.
        DeleteFileA((TempPath() + "\\QXS1").c_str());
        DeleteFileA(archive.c_str());
    }
}

TEST_F(ScanArchiveTest, NothingMatchingStartsNoScanner)
{
    const std::string archive = MakeArchive("texts.zip", {Member("a.txt", "a"), Member("b/c.doc", "c")});
    SetSentinels();
    const Outcome out = Scan(archive, "*.EXE,*.COM,*.DLL");
    // A scan that finds nothing still counts as run: the result is true and the button says
    // "Done", but the text for nothing found shows instead of the one for a finished scan.
    EXPECT_TRUE(out.ran);
    EXPECT_TRUE(out.nothingShown);
    EXPECT_FALSE(out.doneShown);
    EXPECT_FALSE(out.errorShown);
    EXPECT_EQ(out.cancelText, "Done");
    EXPECT_EQ(GetFileAttributesA(RecordPath().c_str()), INVALID_FILE_ATTRIBUTES) << "the scanner ran";
    ExpectSentinels();
    ExpectTemporaryFolderEmpty();
}

TEST_F(ScanArchiveTest, AScannerThatCannotStartAndAFailedExtractionAreShown)
{
    const std::string archive = MakeArchive("pack.zip", Members());
    // No such file is ever made, so the members are extracted and only the start fails. The folder
    // must be removed on this path too.
    g_ScannerSettings.SetCommand((m_folder / "missing.exe").c_str(), "%a /s", FALSE);
    Outcome out = Scan(archive, "*.*");
    EXPECT_TRUE(out.errorShown);
    EXPECT_FALSE(out.doneShown);
    EXPECT_NE(out.errorText.find("The virus scanner could not be started"), std::string::npos) << out.errorText;
    EXPECT_NE(out.errorText.find("missing.exe"), std::string::npos) << out.errorText;
    ExpectTemporaryFolderEmpty();

    std::vector<FixtureMember> damaged = Members();
    // The data stays intact and only the stored checksum of setup.exe is wrong, so the extraction
    // fails when it compares the two.
    damaged[1].crc = 0x12345678u;
    const std::string bad = MakeArchive("bad.zip", damaged);
    // Back to the working stub: if the scan went on after the failed extraction, the stub would
    // leave a record and the check below would notice.
    g_ScannerSettings.SetCommand(StubPath().c_str(), "%a /s", FALSE);
    out = Scan(bad, "*.*");
    EXPECT_TRUE(out.errorShown);
    EXPECT_FALSE(out.doneShown);
    EXPECT_NE(out.errorText.find("could not be extracted"), std::string::npos) << out.errorText;
    EXPECT_EQ(GetFileAttributesA(RecordPath().c_str()), INVALID_FILE_ATTRIBUTES) << "the scanner ran";
    ExpectTemporaryFolderEmpty();
}

TEST_F(ScanArchiveTest, AnArchiveThatCannotBeOpenedScansNothing)
{
    ScriptedPrompts prompts(IDOK);
    // A value that no dialog returns here, so finding it unchanged shows that a failed open leaves
    // the result alone. No driver is set up, since no progress dialog may open.
    INT_PTR code = -5;
    EXPECT_FALSE(g_ScannerSettings.ScanArchive(nullptr, (m_folder / "none.zip").c_str(), &code, "*.*"));
    EXPECT_EQ(code, -5);
    ExpectTemporaryFolderEmpty();
}

TEST_F(ScanArchiveTest, ScanFoldersAreNewAndNeverTheTemporaryFolder)
{
    const std::string first = MakeScanFolder("C:\\x\\pack.zip");
    // The first folder still exists, so the same archive name must lead to a new one with "~2".
    const std::string second = MakeScanFolder("C:\\x\\pack.zip");
    // Nothing is left of this name without its extension. Without the fallback "scan", the path
    // would be the temporary folder itself, and deleting it after the scan would take everything
    // in it.
    const std::string dots = MakeScanFolder("C:\\x\\.zip");
    EXPECT_TRUE(SameText(first, TempPath() + "\\pack"));
    EXPECT_TRUE(SameText(second, TempPath() + "\\pack~2"));
    EXPECT_TRUE(SameText(dots, TempPath() + "\\scan"));
    for (const std::string& folder : {first, second, dots})
        EXPECT_EQ(CVexloApp::DeletePath(folder.c_str()), 0);
    ExpectTemporaryFolderEmpty();
}

TEST_F(ScanArchiveTest, DeletePathRefusesWhatItMustNotTouch)
{
    const std::string kept = m_folder / "kept";
    ASSERT_TRUE(CreateDirectoryA(kept.c_str(), nullptr));
    m_folder.WriteFile("kept\\file.txt", "x");
    // An empty path, drive roots in several spellings, a path that climbs to the root, bare
    // network shares and a path longer than MAX_PATH. The eight ".." steps reach the root only
    // while the folder lies at most eight levels deep; steps beyond the root stay there.
    const std::string refused[] = {"", "C:\\", "C:", "C:\\\\", kept + "\\..\\..\\..\\..\\..\\..\\..\\..",
                                   "\\\\server\\share", "\\\\server\\share\\", kept + "\\" + std::string(250, 'n')};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_NE(CVexloApp::DeletePath(path.c_str()), 0);
    }
    EXPECT_NE(CVexloApp::DeletePath(nullptr), 0);
    // The file must have survived all the refusals. Only then is the folder deleted for real,
    // which also shows that a folder with contents is removed.
    EXPECT_NE(GetFileAttributesA((kept + "\\file.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(CVexloApp::DeletePath(kept.c_str()), 0);
    EXPECT_EQ(GetFileAttributesA(kept.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ScanArchiveTest, FilesToScanRunsTheScanOfTheChosenKindAndEnds)
{
    const std::string archive = MakeArchive("texts.zip", {Member("a.txt", "a"), Member("b/c.doc", "c")});
    g_ZipObject.m_targetPath = archive.c_str();
    // Without a source view there is no selection to scan, so the dialog must disable that choice.
    g_ZipObject.m_pSourceView = nullptr;
    // Each flag starts as the opposite of what is expected, so the test fails if the callback
    // never sets it.
    bool selectedEnabled = true, allChecked = false, nothingShown = false;
    DialogDriver driver(
        [&](DialogDriver& d) {
            d.WaitForTemplate(IDD_VIRUS_SCAN);
            selectedEnabled = d.IsEnabled(IDC_VIRUS_SCAN_SELECTED);
            allChecked = d.Check(IDC_VIRUS_SCAN_ALL) == BST_CHECKED;
            // The archive holds only a text and a document. Finding nothing therefore proves that
            // this choice was used, as a scan of all files would have matched both.
            d.SetCheck(IDC_VIRUS_SCAN_EXECUTABLES, BST_CHECKED);
            // Start opens the progress dialog from within its own handling, so waiting for the
            // press to be handled would keep the driver from reaching that second dialog.
            d.PressAsync(IDC_VIRUS_START);
            d.WaitForTemplate(IDD_VIRUS_SCAN_PROGRESS);
            for (int i = 0; i < 400 && d.Text(IDC_VIRUS_CANCEL) != "Done"; ++i)
                Sleep(50);
            nothingShown = d.IsVisible(IDC_VIRUS_NOTHING_TEXT);
            d.Press(IDC_VIRUS_CANCEL);
        },
        30000);
    ScriptedPrompts prompts;
    CVirusScanDlg dialog;
    // Only the progress dialog's button is pressed, yet this dialog ends as well and returns that
    // button's code.
    EXPECT_EQ(dialog.DoModalEx(), IDC_VIRUS_CANCEL);
    EXPECT_TRUE(driver.Finish());
    EXPECT_FALSE(selectedEnabled);
    EXPECT_TRUE(allChecked);
    EXPECT_TRUE(nothingShown);
    EXPECT_EQ(GetFileAttributesA(RecordPath().c_str()), INVALID_FILE_ATTRIBUTES) << "the scanner ran";
    ExpectTemporaryFolderEmpty();
}

TEST(ScanningAnimation, FramesRunForthAndBack)
{
    int frame = 0, direction = 0;
    std::vector<int> frames{frame};
    for (int i = 0; i < 10; ++i) {
        CScanProgressDlg::StepFrame(frame, direction);
        frames.push_back(frame);
    }
    // Five frames swing between 0 and 4, and neither end is shown twice in a row, so the pattern
    // repeats after 8 steps.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2}));
}

// "Scanning...." on a real display while a search runs, saved as a bitmap;
// runs only when QMX_SCREENSHOT names the file (screenshot.py runs it under
// Xvfb). The search lasts until Cancel asks it to stop.
class ScanningScreenshot : public ScanTest
{
};

TEST_F(ScanningScreenshot, TheDialogDuringASearch)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    CScanProgressDlg dialog;
    dialog.m_nBitmapId = IDB_SCAN_FINDER;
    dialog.m_scan = [](int) {
        // Stands in for a search that lasts until Cancel sets g_nOperation to operationStop.
        // Pumping messages lets the dialog animate and receive the click; at 1000 x 20 ms the loop
        // ends after about 20 seconds in any case.
        for (int i = 0; i < 1000 && g_nOperation != operationStop; ++i) {
            PumpWaitingMessages();
            Sleep(20);
        }
        return 1;
    };
    bool saved = false, searching = false;
    DialogDriver driver(
        [&](DialogDriver& d) {
            HWND window = d.WaitForTemplate(IDD_SCAN_PROGRESS);
            // A few frames of the animation.
            Sleep(1200);
            // Read before Cancel is pressed, because that changes the operation.
            searching = g_nOperation == operationSearch;
            RECT rect;
            GetWindowRect(window, &rect);
            saved = SaveScreen(rect, path);
            d.PressAsync(IDCANCEL);
            d.WaitGone();
        },
        20000);
    // The cancelled dialog is expected to give 0 although m_scan returns 1, and to set the
    // operation back to none.
    EXPECT_EQ(dialog.DoModalEx(), 0);
    EXPECT_TRUE(driver.Finish());
    EXPECT_TRUE(searching);
    EXPECT_TRUE(saved);
    EXPECT_EQ(g_nOperation, operationNone);
}

TEST(ShortcutPath, KindsNameTheirFolderAndFile)
{
    char desktop[MAX_PATH], menu[MAX_PATH], mine[MAX_PATH], tiny[8];
    ASSERT_NE(CVexloApp::GetShortcutPath(2, desktop, MAX_PATH, nullptr), nullptr);
    ASSERT_NE(CVexloApp::GetShortcutPath(64, menu, MAX_PATH, nullptr), nullptr);
    ASSERT_NE(CVexloApp::GetShortcutPath(1, mine, MAX_PATH, "Mine"), nullptr);
    const std::string d = desktop, m = menu, o = mine;
    EXPECT_EQ(d.substr(d.find_last_of('\\') + 1), "Vexlo Explorer.lnk");
    EXPECT_EQ(m.substr(m.find_last_of('\\') + 1), "Vexlo.lnk");
    // Kinds 1 and 2 share a folder and differ in the file name: kind 1 takes the caller's, kind 2
    // has a fixed one. Kind 64 lies in another folder.
    EXPECT_EQ(o.substr(0, o.find_last_of('\\')), d.substr(0, d.find_last_of('\\')));
    EXPECT_EQ(o.substr(o.find_last_of('\\') + 1), "Mine.lnk");
    EXPECT_NE(d.substr(0, d.find_last_of('\\')), m.substr(0, m.find_last_of('\\')));
    // Kinds are single values and cannot be combined: 3 is 1 + 2 and 5 is 1 + 4, and both are
    // refused. A name is passed so that its absence cannot be the reason.
    for (int kind : {0, 3, 5, 128, -1})
        EXPECT_EQ(CVexloApp::GetShortcutPath(kind, desktop, MAX_PATH, "x"), nullptr) << kind;
    EXPECT_EQ(CVexloApp::GetShortcutPath(1, mine, MAX_PATH, nullptr), nullptr);
    // Eight bytes cannot hold a full path, and the answer must be null, not a path cut short.
    EXPECT_EQ(CVexloApp::GetShortcutPath(4, tiny, sizeof tiny, nullptr), nullptr);
}
