// Every control of every page of the options sheet: set through the driver,
// OK, and read back where it lands (the settings record, the option rows,
// the window-option records, the shortcut files).
#include "OptionsFixture.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/OptionPagesRes.h"
#include "operations/guides/Options.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include <functional>
#include <string>

namespace
{
// The pages of the options sheet by index (the panels page is 1 in panel sets 1 to 3).
enum Page
{
    // The values are what SelectPage takes and what CurrentPage is compared with, so they must
    // follow the tab order. They hold only where a panels page exists: in panel set 0 each later
    // page moves down by one, so the browser page is 10 there instead of 11.
    pageGeneral = 0,
    pagePanels = 1,
    pageKeenpack = 2,
    pageVirus = 3,
    pageZipOptions = 4,
    pageUnZipOptions = 5,
    pageZipFolders = 6,
    pageUnZipFolders = 7,
    pageEncryption = 8,
    pageConfirmations = 9,
    pageDesktop = 10,
    pageBrowser = 11,
};

// The kind picks the branch in the test's switch and also decides where the expected value comes
// from: a toggle's is worked out from the state found on the page, the others take it from the
// row.
enum Kind
{
    toggle,   // the box is clicked to the other state; it lands as that state
    combo,    // the item at index is chosen; it lands as expected
    text,     // the text is typed; it lands as expected
};

// One control, how to work it and how to read its stored value. The rows of a panel set are run in
// table order within a single showing of the sheet.
struct ControlRow
{
    // Compared for equality with the test parameter, so a row runs in exactly one of the three
    // panel sets.
    int panelSet;
    int page;
    int id;
    Kind kind;
    // Toggle and text rows carry 0 here, which their branches never read.
    int index;                               // combo: the item chosen
    const char* typed;                       // text: what is typed ("%F" the test folder)
    // Called twice for each row, before the sheet opens and after it has closed, so it has to read
    // the live value on each call. Returning text lets flags, numbers and strings share one
    // comparison.
    std::function<std::string()> landed;     // where the value is found after OK
    // This is the stored value, not the item's position: item 1 of "in Navigator Window" lands as
    // 3, and item 1 of "Explorer Below" lands as 0. Toggle rows hold nullptr, which must never
    // reach Expand or a std::string.
    const char* expected;                    // combo and text rows ("%F" the test folder)
    // Used for the trace only, so that a failure names its control.
    const char* name;
};

std::string Number(int value)
{
    return std::to_string(value);
}

// Any nonzero byte becomes "1", the same text the toggle branch builds from a check state. If the
// read leaves the value untouched, the row counts as off.
std::string Flag(DWORD row)
{
    BYTE value = FALSE;
    AppServices::RegistryTable().ReadBool(row, value);
    return Number(value != FALSE);
}

// Starting at -1 makes an untouched value show up as "-1", which no row of the table expects.
std::string Int(DWORD row)
{
    int value = -1;
    AppServices::RegistryTable().ReadInt(row, value);
    return Number(value);
}

CZipObject& Z()
{
    return g_ZipObject;
}

// Only asks whether the path has attributes, so a folder would count as well as a file. The result
// is "1" or "0", to compare directly with a box's state.
std::string Exists(const std::string& path)
{
    return Number(::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES);
}

// The shortcut files of the running test's folder.
std::function<std::string(int)> g_shortcutFile;

// The buffer is zeroed first, so a query that writes nothing yields an empty string instead of
// stray bytes.
std::string ReadTextOfRow(DWORD row)
{
    char text[CRegistryTable::kTextLimit] = {};
    AppServices::RegistryTable().QueryValue(row, text, sizeof text);
    return text;
}

// The table's lambdas capture nothing and cannot reach the fixture, so the path comes through the
// global function. It may be called only while an OptionPages object exists; an empty
// std::function would throw.
std::string ShortcutOf(int bit)
{
    return Exists(g_shortcutFile(bit));
}

// The box stands for a text value, not a flag, so the text is reduced to "1" or "0" here. The
// match is exact and case-sensitive; another program's class and an empty value both give "0".
std::string ZipClassIsOwn()
{
    char zipClass[CRegistryTable::kTextLimit] = {};
    AppServices::RegistryTable().QueryValue(optionZipClass, zipClass, sizeof zipClass);
    return Number(std::string(zipClass) == "Vexlo");
}

// Expands to a lambda without captures that reads the member anew on each call. The member must
// convert to int, which is why the folder and password rows write their own lambdas.
#define FIELD(f) [] { return Number(Z().f); }
// The same for a window-option record, where the number is the offset handed to Int: 16 is read
// for the action bar rows and 25 for the preview rows.
#define RECORD(r, offset) [] { return Number(r.Int(offset)); }

// Within a panel set the rows of one page stand together, so the driver visits each page once.
// Keep that when adding a row, because leaving a page can already store its values or raise a
// question.
const ControlRow kRows[] = {
    // "General"
    {3, pageGeneral, IDC_GENERAL_TITLE_PANEL, toggle, 0, nullptr, [] { return Flag(optionShowCopyright); }, nullptr, "Show Title Panel"},
    {3, pageGeneral, IDC_GENERAL_REUSE, toggle, 0, nullptr, [] { return Flag(optionReuseWindows); }, nullptr, "Reuse Windows"},
    {3, pageGeneral, IDC_GENERAL_CLOSE_TRAY, toggle, 0, nullptr, [] { return Flag(optionTrayCloseOnExit); }, nullptr, "Close Tray Tool on Exit"},
    {3, pageGeneral, IDC_GENERAL_TIP, toggle, 0, nullptr, [] { return Flag(optionTipShowOnStart); }, nullptr, "Show Tip of The Day"},
    {3, pageGeneral, IDC_GENERAL_TRAY, toggle, 0, nullptr, [] { return Flag(optionTrayShowOnStart); }, nullptr, "Enable Tray Tool"},
    {3, pageGeneral, IDC_GENERAL_OPEN_ZIP_IN, combo, 1, nullptr, [] { return Int(optionEnvironment); }, "3", "in Navigator Window"},
    {3, pageGeneral, IDC_GENERAL_TRAY_OPENS, combo, 1, nullptr, [] { return Int(optionTrayEnvironment); }, "1", "Vaz Evedudavi"},
    // "Explorer Panels", "Navigator Panels", "Zip Windows"
    {1, pagePanels, IDC_PANELS_ACTION_BAR, combo, 0, nullptr, RECORD(g_ExplorerWindowOptions, 16), "0", "Explorer Captioned"},
    {1, pagePanels, IDC_PANELS_PREVIEW, combo, 1, nullptr, RECORD(g_ExplorerWindowOptions, 25), "0", "Explorer Below"},
    {2, pagePanels, IDC_PANELS_ACTION_BAR, combo, 2, nullptr, RECORD(g_NavigatorWindowOptions, 16), "2", "Navigator Small buttons"},
    {2, pagePanels, IDC_PANELS_PREVIEW, combo, 2, nullptr, RECORD(g_NavigatorWindowOptions, 25), "2", "Navigator None"},
    {3, pagePanels, IDC_PANELS_ACTION_BAR, combo, 1, nullptr, RECORD(g_ControlPanelWindowOptions, 16), "1", "Zip Windows Large buttons"},
    {3, pagePanels, IDC_PANELS_PREVIEW, combo, 1, nullptr, RECORD(g_ControlPanelWindowOptions, 25), "1", "Zip Windows Beside"},
    // "Keenpack"
    {3, pageKeenpack, IDC_KPOPTIONS_UNCHANGED, toggle, 0, nullptr, FIELD(m_showUnchanged), nullptr, "Unchanged files"},
    {3, pageKeenpack, IDC_KPOPTIONS_CHANGED, toggle, 0, nullptr, FIELD(m_showChanged), nullptr, "Changed files"},
    {3, pageKeenpack, IDC_KPOPTIONS_NEW, toggle, 0, nullptr, FIELD(m_showNew), nullptr, "New files"},
    {3, pageKeenpack, IDC_KPOPTIONS_ORPHANED, toggle, 0, nullptr, FIELD(m_showOrphaned), nullptr, "Orphaned files"},
    {3, pageKeenpack, IDC_KPOPTIONS_ABANDONED, toggle, 0, nullptr, FIELD(m_showAbandoned), nullptr, "Abandoned files"},
    {3, pageKeenpack, IDC_KPOPTIONS_NON_KEENPACK, toggle, 0, nullptr, FIELD(m_showNonKeenpack), nullptr, "Non Keenpack files"},
    {3, pageKeenpack, IDC_KPOPTIONS_KEEP_OLD, toggle, 0, nullptr, FIELD(m_keepOldEditions), nullptr, "Keep old file editions."},
    {3, pageKeenpack, IDC_KPOPTIONS_KEEP_ORPHANS, toggle, 0, nullptr, FIELD(m_keepOrphans), nullptr, "Keep orphaned files."},
    {3, pageKeenpack, IDC_KPOPTIONS_REMOVE_OLD, toggle, 0, nullptr, FIELD(m_removeOldEditions), nullptr, "Remove old editions"},
    {3, pageKeenpack, IDC_KPOPTIONS_REMOVE_ORPHANS, toggle, 0, nullptr, FIELD(m_removeOrphans), nullptr, "Remove orphans"},
    {3, pageKeenpack, IDC_KPOPTIONS_ADVANCED, toggle, 0, nullptr, FIELD(m_showAdvancedButtons), nullptr, "Show advanced buttons in Guide."},
    // "Zip Options"
    {3, pageZipOptions, IDC_ZIPOPT_KEEP_TREE, toggle, 0, nullptr, FIELD(m_keepTree), nullptr, "Keep tree structure"},
    {3, pageZipOptions, IDC_ZIPOPT_SUBFOLDERS, toggle, 0, nullptr, FIELD(m_subfoldersZip), nullptr, "Look in subfolders"},
    {3, pageZipOptions, IDC_ZIPOPT_FOLDER_ENTRIES, toggle, 0, nullptr, FIELD(m_includeFolderEntries), nullptr, "Include folder entries"},
    {3, pageZipOptions, IDC_ZIPOPT_NO_REPLACE, toggle, 0, nullptr, FIELD(m_noReplacePrompt), nullptr, "Do not show replace prompt"},
    {3, pageZipOptions, IDC_ZIPOPT_BEEP, toggle, 0, nullptr, FIELD(m_beepWhenDone), nullptr, "Beep when done"},
    {3, pageZipOptions, IDC_ZIPOPT_OPEN_ZIP, toggle, 0, nullptr, FIELD(m_openZipWhenDone), nullptr, "Open Zip file when done"},
    {3, pageZipOptions, IDC_ZIPOPT_CONFIRM_ERASE, toggle, 0, nullptr, FIELD(m_confirmDisketteErase), nullptr, "Confirm diskette erase"},
    {3, pageZipOptions, IDC_ZIPOPT_JOB_KIND, combo, 3, nullptr, FIELD(m_jobKind), "3", "Create (Replace)"},
    {3, pageZipOptions, IDC_ZIPOPT_LEVEL, combo, 4, nullptr, FIELD(m_compressionLevel), "4", "Maximum"},
    {3, pageZipOptions, IDC_ZIPOPT_DATE, combo, 2, nullptr, FIELD(m_archiveDate), "2", "Oldest"},
    {3, pageZipOptions, IDC_ZIPOPT_PATH_MODE, combo, 1, nullptr, FIELD(m_pathMode), "1", "Relative Path"},
    // "UnZip Options"
    {3, pageUnZipOptions, IDC_UNZIPOPT_REBUILD_TREE, toggle, 0, nullptr, FIELD(m_rebuildTree), nullptr, "Rebuild tree structure"},
    {3, pageUnZipOptions, IDC_UNZIPOPT_SUBFOLDERS, toggle, 0, nullptr, FIELD(m_subfoldersUnzip), nullptr, "Look in subfolders (unzip)"},
    {3, pageUnZipOptions, IDC_UNZIPOPT_CONVERT_EOL, toggle, 0, nullptr, FIELD(m_convertLfToCrLf), nullptr, "Convert LF to CRLF"},
    {3, pageUnZipOptions, IDC_UNZIPOPT_BEEP, toggle, 0, nullptr, FIELD(m_unzipBeep), nullptr, "Beep when done (unzip)"},
    {3, pageUnZipOptions, IDC_UNZIPOPT_OPEN_FOLDER, toggle, 0, nullptr, FIELD(m_openTargetFolder), nullptr, "Open target folder when done."},
    {3, pageUnZipOptions, IDC_UNZIPOPT_OPERATION, combo, 2, nullptr, FIELD(m_unzipOperation), "2", "Freshen"},
    // "Zip Folders", "UnZip Folders"
    {3, pageZipFolders, IDC_FOLDER_EDIT, text, 0, "%F\\zips", [] { return std::string(Z().m_defaultZipFolder); }, "%F\\zips", "Home Zip Folder"},
    {3, pageUnZipFolders, IDC_FOLDER_EDIT, text, 0, "%F\\unzipped", [] { return std::string(Z().m_defaultUnzipFolder); }, "%F\\unzipped", "Home UnZip Folder"},
    // "Encryption"
    {3, pageEncryption, IDC_ENCRYPT_USE_PASSWORD, toggle, 0, nullptr, FIELD(m_usePassword), nullptr, "Use Password"},
    {3, pageEncryption, IDC_ENCRYPT_MASKED, text, 0, "s3cret", [] { return std::string(Z().m_password); }, "s3cret", "password"},
    // "Confirmations"
    {3, pageConfirmations, IDC_CONFIRM_FILE_REPLACE, toggle, 0, nullptr, FIELD(m_confirmFileReplace), nullptr, "File Replace"},
    {3, pageConfirmations, IDC_CONFIRM_SYSTEM_FILES, toggle, 0, nullptr, FIELD(m_confirmSystemFiles), nullptr, "Modifying System Files"},
    // "Desktop options": the control panel's shortcuts in panel set 3, the Explorer's in 1, the Navigator's in 2.
    {3, pageDesktop, IDC_DESKTOP_DEFAULT_TOOL, toggle, 0, nullptr, ZipClassIsOwn, nullptr, "Make Vexlo your default Zip tool."},
    {3, pageDesktop, IDC_DESKTOP_ICON, toggle, 0, nullptr, [] { return ShortcutOf(shortcutDesktopControlPanel); }, nullptr, "Show Desktop Icon"},
    {3, pageDesktop, IDC_DESKTOP_START_MENU, toggle, 0, nullptr, [] { return ShortcutOf(shortcutStartControlPanel); }, nullptr, "Show Start Menu Icon"},
    {3, pageDesktop, IDC_DESKTOP_PROMPT, toggle, 0, nullptr, [] { return Flag(optionCheckDefault); }, nullptr, "(Prompt if not default)"},
    {1, pageDesktop, IDC_DESKTOP_ICON, toggle, 0, nullptr, [] { return ShortcutOf(shortcutDesktopExplorer); }, nullptr, "Explorer's desktop icon"},
    {1, pageDesktop, IDC_DESKTOP_START_MENU, toggle, 0, nullptr, [] { return ShortcutOf(shortcutStartExplorer); }, nullptr, "Explorer's Start menu icon"},
    {2, pageDesktop, IDC_DESKTOP_ICON, toggle, 0, nullptr, [] { return ShortcutOf(shortcutDesktopNavigator); }, nullptr, "Navigator's desktop icon"},
    {2, pageDesktop, IDC_DESKTOP_START_MENU, toggle, 0, nullptr, [] { return ShortcutOf(shortcutStartNavigator); }, nullptr, "Navigator's Start menu icon"},
    // "Internet Browser Support": support first, so that the others are enabled.
    {3, pageBrowser, IDC_BROWSER_ENABLED, toggle, 0, nullptr, [] { return Flag(optionBrowserEnabled); }, nullptr, "Enable Internet Browser support"},
    {3, pageBrowser, IDC_BROWSER_MOVE, toggle, 0, nullptr, [] { return Flag(optionBrowserMove); }, nullptr, "Move Internet files"},
    {3, pageBrowser, IDC_BROWSER_OPEN, toggle, 0, nullptr, [] { return Flag(optionBrowserOpen); }, nullptr, "Open internet files"},
    {3, pageBrowser, IDC_BROWSER_OPEN_FOLDER, toggle, 0, nullptr, [] { return Flag(optionBrowserOpenFolder); }, nullptr, "Open folder after download"},
    {3, pageBrowser, IDC_FOLDER_EDIT, text, 0, "%F\\download", [] { return ReadTextOfRow(optionDownloadFolder); }, "%F\\download", "Download Folder"},
};

// Runs the one test body once per panel set, with the base fixture supplying the test folder and
// the shortcut paths.
class OptionPages : public OptionsFixture, public testing::WithParamInterface<int>
{
protected:
    OptionPages()
    {
        // The lambda holds this object's address, so it must not outlive the fixture; the
        // destructor clears it.
        g_shortcutFile = [this](int bit) { return ShortcutFile(bit); };
        // These are the folders the text rows type in. The sheet asks about a folder that does not
        // exist, and nothing here is set up to answer, so they have to exist before the sheet
        // opens.
        for (const char* name : {"zips", "unzipped", "download"})
            ::CreateDirectoryA((folder / name).c_str(), nullptr);
    }
    ~OptionPages() override { g_shortcutFile = nullptr; }

    // Puts the test folder in place of the first "%F" only. With a test folder of C:\T, "%F\zips"
    // becomes C:\T\zips, while a text without the mark comes back unchanged.
    std::string Expand(const char* pattern) const
    {
        std::string text = pattern;
        if (size_t at = text.find("%F"); at != std::string::npos)
            text.replace(at, 2, folder.Path());
        return text;
    }
};
}

// Works in three stages: collect the rows and their stored values, let the driver change all of
// them in one showing of the sheet, then compare after OK. The vectors run parallel, with index i
// meaning the same row in each.
TEST_P(OptionPages, EveryControlLandsWhereItBelongs)
{
    const int panelSet = GetParam();
    std::vector<const ControlRow*> rows;
    std::vector<std::string> before;
    for (const ControlRow& row : kRows) {
        if (row.panelSet == panelSet) {
            rows.push_back(&row);
            // Taken before the sheet exists, so it can later prove that the page loaded the stored
            // state of a box.
            before.push_back(row.landed());
        }
    }
    // Given their full size now because the driver's callback assigns by index. They are declared
    // ahead of the driver, which refers to them until it is done.
    std::vector<std::string> expected(rows.size()), shown(rows.size());
    // The driver has to be set up before DoModalEx, which does not return until the sheet is
    // closed; the callback works the sheet in the meantime.
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        for (size_t i = 0; i < rows.size(); ++i) {
            const ControlRow& row = *rows[i];
            // A page is selected only on a change, so consecutive rows for one page are set
            // without leaving it in between.
            if (d.CurrentPage() != row.page)
                d.SelectPage(row.page);
            switch (row.kind) {
            case toggle: {
                // The state is read before the click, so the row needs no fixed starting value: a
                // box found at 1 is expected to land as "0", one found at 0 as "1".
                const int state = d.Check(row.id);
                shown[i] = Number(state);
                expected[i] = Number(!state);
                d.SetCheck(row.id, !state);
                break;
            }
            case combo:
                d.SelectComboItem(row.id, row.index);
                expected[i] = row.expected;
                break;
            case text:
                d.SetText(row.id, Expand(row.typed));
                // Typed and expected text go through the same expansion, so both name this run's
                // folder.
                expected[i] = Expand(row.expected);
                break;
            }
        }
        // Pressed once, after the last row, so a single OK has to store the changes of all the
        // visited pages.
        d.Press(IDOK);
    }, 20000);
    COptions sheet(nullptr, panelSet);
    EXPECT_EQ(sheet.DoModalEx(), IDOK);
    // Stops the test if the driver did not get through, since shown and expected could then be
    // only partly filled.
    ASSERT_TRUE(driver.Finish());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->name);
        // Only the toggle branch fills shown; for combo and text rows it stays empty and has
        // nothing to compare.
        if (rows[i]->kind == toggle) {
            EXPECT_EQ(shown[i], before[i]) << "the page showed another value than the stored one";
        }
        EXPECT_EQ(rows[i]->landed(), expected[i]);
    }
}

// Panel set 0 is left out: no row belongs to it, and the page numbers above would not fit it. Sets
// 1 and 2 run just their own panels and shortcut rows, set 3 all the rest.
INSTANTIATE_TEST_SUITE_P(PanelSets, OptionPages, testing::Values(1, 2, 3));
