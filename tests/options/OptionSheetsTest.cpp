// The sheets' pages by panel set and by sheet, the Apply button, and the
// pages' own behaviour: "Hide", the Keenpack button, the folder questions,
// values without an item, the default zip tool, the shortcuts, and changes
// on a page that was left surviving a Cancel.
#include "OptionsFixture.h"

#include "app/base/DefaultZipTool.h"
#include "engine/catalogue/ShellLink.h"
#include "engine/job/ZipObject.h"
#include "operations/guides/KeenpackSheet.h"
#include "operations/guides/OptionPagesRes.h"
#include "operations/guides/Options.h"
#include "operations/guides/UnZipSheet.h"
#include "operations/guides/VirusSheet.h"
#include "operations/guides/ZipSheet.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include <commctrl.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class OptionSheets : public OptionsFixture
{
};

// Reads the captions from the sheet's own tab control, in tab order, so the result shows what the
// user sees. The sheet must still be open when this is called.
std::vector<std::string> TabCaptions(HWND sheet)
{
    std::vector<std::string> captions;
    HWND tabs = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    const int count = static_cast<int>(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // A fresh buffer for each tab, so no caption can carry over from the one before. The size
        // in bytes is also the size in characters, because this is the ANSI form of the message.
        char text[100] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        captions.push_back(text);
    }
    return captions;
}

// Pairs a way to build a sheet with the captions it must show.
struct SheetCase
{
    const char* name;
    // A factory, not a finished sheet, so that each sheet is built only when its turn comes and is
    // gone before the next one.
    std::function<std::unique_ptr<CEXPropertySheet>()> make;
    std::vector<std::string> pages;
};

// What a shortcut file holds, read through the shell's link object.
struct LinkFields
{
    std::string target, arguments, description, iconFile;
    // Starts at -1 because 0 is a real index that one of the tests expects; a link that could not
    // be read must not match it.
    int iconIndex = -1;
    // Compares all five fields, so one EXPECT_EQ checks the whole shortcut.
    bool operator==(const LinkFields&) const = default;
};

// Loads the shortcut through COM and copies out its fields. When the object cannot be made or the
// file cannot be loaded, the default fields come back, and the caller's comparison fails instead
// of the test crashing. COM must already be initialised on the calling thread.
LinkFields ReadLink(const std::string& path)
{
    LinkFields fields;
    IShellLinkA* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link))))
        return fields;
    // Stays null if the interface is not available, which the release at the end relies on.
    IPersistFile* file = nullptr;
    // IPersistFile::Load takes a wide path, while the tests hold theirs in the ANSI code page.
    wchar_t wide[MAX_PATH] = {};
    ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    // The order matters: Load may be called only once QueryInterface has delivered the interface,
    // and the short-circuit ensures that.
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(wide, STGM_READ))) {
        char text[MAX_PATH] = {};
        link->GetPath(text, MAX_PATH, nullptr, 0);
        fields.target = text;
        link->GetArguments(text, MAX_PATH);
        fields.arguments = text;
        link->GetDescription(text, MAX_PATH);
        fields.description = text;
        link->GetIconLocation(text, MAX_PATH, &fields.iconIndex);
        fields.iconFile = text;
    }
    // The file interface is a second reference to the same object, so both must be released, and
    // this one only if it was obtained.
    if (file != nullptr)
        file->Release();
    link->Release();
    return fields;
}

// The running executable, here the test program itself; the shortcuts are expected to name it as
// target and as icon file.
std::string ProgramFile()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

// Builds the expected captions in tab order. With a panels caption there are 12 pages, with
// nullptr 11, and each page after "General" then sits one place earlier: "Zip Folders" is page 6
// in panel set 3 but page 5 in panel set 0.
std::vector<std::string> OptionsPages(const char* panels)
{
    std::vector<std::string> pages = {"General"};
    if (panels != nullptr)
        pages.push_back(panels);
    for (const char* page : {"Keenpack", "Virus Scanner", "Zip Options", "UnZip Options", "Zip Folders", "UnZip Folders", "Encryption",
                             "Confirmations", "Desktop options", "Internet Browser Support"})
        pages.push_back(page);
    return pages;
}
}

// Opens each sheet in turn, collects what can be seen only while it is open, cancels it, and
// compares afterwards.
TEST_F(OptionSheets, EachSheetShowsItsPagesUnderTheTitleWithoutApply)
{
    // The four panel sets differ in the second tab alone; the other four sheets have their own
    // short lists.
    const SheetCase cases[] = {
        {"panel set 1", [] { return std::make_unique<COptions>(nullptr, 1); }, OptionsPages("Explorer Panels")},
        {"panel set 2", [] { return std::make_unique<COptions>(nullptr, 2); }, OptionsPages("Navigator Panels")},
        {"panel set 3", [] { return std::make_unique<COptions>(nullptr, 3); }, OptionsPages("Zip Windows")},
        {"panel set 0", [] { return std::make_unique<COptions>(nullptr, 0); }, OptionsPages(nullptr)},
        {"zip sheet", [] { return std::make_unique<CZipSheet>(nullptr); },
         {"Zip Options", "Zip Folders", "Encryption", "Keenpack"}},
        {"unzip sheet", [] { return std::make_unique<CUnZipSheet>(nullptr); },
         {"UnZip Options", "UnZip Folders", "Encryption"}},
        {"Keenpack sheet", [] { return std::make_unique<CKeenpackSheet>(nullptr); },
         {"Keenpack", "Zip Options", "Encryption"}},
        {"virus sheet", [] { return std::make_unique<CVirusSheet>(nullptr); }, {"Virus Scanner"}},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> pages;
        // Starts as true, so the check fails if the driver never got as far as looking at the
        // button.
        bool applyVisible = true;
        RECT window{};
        DialogDriver driver([&](DialogDriver& d) {
            HWND sheet = d.WaitForDialog("Vexlo");
            pages = TabCaptions(sheet);
            HWND apply = ::GetDlgItem(sheet, IDC_SHEET_APPLY);
            // A sheet without the button passes just like one that hides it.
            applyVisible = apply != nullptr && ::IsWindowVisible(apply);
            ::GetWindowRect(sheet, &window);
            d.Press(IDCANCEL);
        });
        std::unique_ptr<CEXPropertySheet> sheet = c.make();
        EXPECT_EQ(sheet->DoModalEx(), IDCANCEL);
        ASSERT_TRUE(driver.Finish());
        EXPECT_EQ(pages, c.pages);
        EXPECT_FALSE(applyVisible);
        // Centred (without a parent: on the work area).
        RECT area{};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        // The middles are compared with a tolerance of 2 because halving loses a pixel: a window
        // 401 wide on an area 1920 wide can sit from 759 to 1160, whose middle comes out as 959
        // against 960.
        EXPECT_NEAR((window.left + window.right) / 2, (area.left + area.right) / 2, 2);
        EXPECT_NEAR((window.top + window.bottom) / 2, (area.top + area.bottom) / 2, 2);
    }
}

// Follows one password from the masked edit to the plain one, back again and into the settings
// record, checking which edit is visible at each stage.
TEST_F(OptionSheets, HideMovesThePasswordBetweenTheEditsAndKeepsIt)
{
    // Emptied first, so that whatever is found later can only have come from the typing below.
    g_ZipObject.m_password = "";
    std::string plainAfterHide, maskedAfterShow;
    bool plainShown = false, maskedHidden = false, maskedShownAgain = false;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        // Page 2 of the zip sheet is "Encryption".
        d.SelectPage(2);
        d.SetText(IDC_ENCRYPT_MASKED, "Open Sesame");
        d.SetCheck(IDC_ENCRYPT_HIDE, 0);
        plainAfterHide = d.Text(IDC_ENCRYPT_PLAIN);
        plainShown = d.IsVisible(IDC_ENCRYPT_PLAIN);
        maskedHidden = !d.IsVisible(IDC_ENCRYPT_MASKED);
        // The added "!" makes the two texts differ. Had the masked edit merely kept its old text,
        // it would show "Open Sesame" after the switch back and the test would notice.
        d.SetText(IDC_ENCRYPT_PLAIN, "Open Sesame!");
        d.SetCheck(IDC_ENCRYPT_HIDE, 1);
        maskedAfterShow = d.Text(IDC_ENCRYPT_MASKED);
        maskedShownAgain = d.IsVisible(IDC_ENCRYPT_MASKED) && !d.IsVisible(IDC_ENCRYPT_PLAIN);
        d.Press(IDOK);
    });
    CZipSheet sheet(nullptr);
    EXPECT_EQ(sheet.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(plainAfterHide, "Open Sesame");
    EXPECT_TRUE(plainShown);
    EXPECT_TRUE(maskedHidden);
    EXPECT_EQ(maskedAfterShow, "Open Sesame!");
    EXPECT_TRUE(maskedShownAgain);
    EXPECT_EQ(std::string(g_ZipObject.m_password), "Open Sesame!");
}

// Presses the button three times and then cancels, to tell a change made at once from one that
// waits for OK.
TEST_F(OptionSheets, TheKeenpackButtonSwitchesKeenpackAndItsLabelAtOnce)
{
    // Fixes the starting state, on which both the order of the labels and the final value depend.
    g_ZipObject.m_keenpackOff = FALSE;
    std::vector<std::string> labels;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        labels.push_back(d.Text(IDC_ZIPOPT_KEENPACK_LABEL));
        d.Press(IDC_ZIPOPT_KEENPACK);
        labels.push_back(d.Text(IDC_ZIPOPT_KEENPACK_LABEL));
        d.Press(IDC_ZIPOPT_KEENPACK);
        labels.push_back(d.Text(IDC_ZIPOPT_KEENPACK_LABEL));
        // An odd number of presses is needed: the flag goes from FALSE to TRUE, FALSE and TRUE
        // again. After two presses it would be back at its start, and a change undone by Cancel
        // would look the same.
        d.Press(IDC_ZIPOPT_KEENPACK);
        d.Press(IDCANCEL);
    });
    CZipSheet sheet(nullptr);
    EXPECT_EQ(sheet.DoModalEx(), IDCANCEL);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(labels, (std::vector<std::string>{"Use Keenpack", "Do not use Keenpack", "Use Keenpack"}));
    // The button changes the settings record at once, whatever the sheet's end.
    EXPECT_TRUE(g_ZipObject.m_keenpackOff);
}

// Tries to leave the folder page twice with the same missing folder, answering No and then Yes.
TEST_F(OptionSheets, AMissingFolderAsksNoKeepsThePageYesCreatesIt)
{
    ScriptedPrompts prompts;
    // The answers are used in this order: No for the first attempt to leave the page, Yes for the
    // second.
    prompts.Answer(IDNO).Answer(IDYES);
    const std::string wanted = folder / "new zips";
    g_ZipObject.m_defaultZipFolder = folder.Path().c_str();
    int pageAfterNo = -1, pageAfterYes = -1;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        d.SelectPage(1);
        d.SetText(IDC_FOLDER_EDIT, wanted);
        // Leaving the page is what triggers the question. After No the sheet stays on page 1, so
        // the same call is made again below.
        d.SelectPage(0);
        pageAfterNo = d.CurrentPage();
        d.SelectPage(0);
        pageAfterYes = d.CurrentPage();
        d.Press(IDOK);
    });
    CZipSheet sheet(nullptr);
    EXPECT_EQ(sheet.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(pageAfterNo, 1);
    EXPECT_EQ(pageAfterYes, 0);
    // Exactly two questions: by the time OK is pressed the folder exists, so there is nothing more
    // to ask.
    ASSERT_EQ(prompts.Seen().size(), 2u);
    for (const PromptRequest& request : prompts.Seen()) {
        EXPECT_EQ(request.text, "Folder does not exist - Create it ?   ");
        EXPECT_EQ(request.caption, wanted);
        // Masks the style so that only the Yes/No and warning bits are compared; other bits, such
        // as a default button, may be set as well.
        EXPECT_EQ(request.style & (MB_YESNO | MB_ICONWARNING), UINT(MB_YESNO | MB_ICONWARNING));
    }
    EXPECT_NE(::GetFileAttributesA(wanted.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(std::string(g_ZipObject.m_defaultZipFolder), wanted);
}

// Uses the same impossible path on the zip folder page and on the browser page, which answer it
// with different messages.
TEST_F(OptionSheets, AFolderThatCannotBeMadeIsRefusedAndTheStoredOneComesBack)
{
    // A file where the folder should be: neither the folder nor the download folder can be made.
    folder.WriteFile("blocker", "x");
    // "blocker" is a file, so creating a folder beneath it has to fail even though the question is
    // answered with Yes.
    const std::string impossible = folder / "blocker\\sub";
    ScriptedPrompts prompts(IDYES);
    // The existing folder stored here is the one the browser page must fall back to.
    Table().WriteEntry(optionDownloadFolder, folder.Path().c_str());
    int zipPageAfter = -1, browserPageAfter = -1;
    std::string editAfter;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        d.SelectPage(5);   // "Zip Folders" of panel set 0
        d.SetText(IDC_FOLDER_EDIT, impossible);
        d.SelectPage(0);
        zipPageAfter = d.CurrentPage();
        // Puts a usable folder back, because otherwise page 5 could not be left for the browser
        // page.
        d.SetText(IDC_FOLDER_EDIT, folder.Path());
        d.SelectPage(10);   // "Internet Browser Support"
        d.SetText(IDC_FOLDER_EDIT, impossible);
        d.SelectPage(0);
        browserPageAfter = d.CurrentPage();
        // Read while the refused page is still showing; the edit should already hold the stored
        // folder again, not the impossible one.
        editAfter = d.Text(IDC_FOLDER_EDIT);
        d.Press(IDCANCEL);
    });
    COptions sheet(nullptr, 0);
    EXPECT_EQ(sheet.DoModalEx(), IDCANCEL);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(zipPageAfter, 5);
    EXPECT_EQ(browserPageAfter, 10);
    EXPECT_EQ(editAfter, folder.Path());
    // Two prompts come from the zip folder page, the question and then the failure. The browser
    // page adds one, refusing the folder without asking whether to create it.
    ASSERT_EQ(prompts.Seen().size(), 3u);
    EXPECT_EQ(prompts.Seen()[0].text, "Folder does not exist - Create it ?   ");
    EXPECT_EQ(prompts.Seen()[1].text, "Cannot create folder !   ");
    EXPECT_EQ(prompts.Seen()[1].caption, "Error");
    EXPECT_EQ(prompts.Seen()[2].text, "Error:  Invalid Download Folder !                     \n\nPlease select another.");
    EXPECT_EQ(prompts.Seen()[2].caption, "Error");
    EXPECT_EQ(ReadText(optionDownloadFolder), folder.Path());
}

// Checks that the length is tested first: the only prompt is the one about the limit, and the
// question about creating the folder never comes.
TEST_F(OptionSheets, AFolderTooLongForAPathIsRefusedBeforeAnyQuestion)
{
    ScriptedPrompts prompts(IDOK);
    g_ZipObject.m_defaultUnzipFolder = folder.Path().c_str();
    // The last part alone has 260 characters, so the path is over the limit of 259 wherever the
    // test folder lies.
    const std::string tooLong = folder / std::string(260, 'a');
    int pageAfter = -1;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        d.SelectPage(1);
        d.SetText(IDC_FOLDER_EDIT, tooLong);
        d.SelectPage(0);
        pageAfter = d.CurrentPage();
        d.Press(IDCANCEL);
    });
    CUnZipSheet sheet(nullptr);
    EXPECT_EQ(sheet.DoModalEx(), IDCANCEL);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(pageAfter, 1);
    // One prompt in total also shows that Cancel does not check the refused text a second time.
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Enter no more than 259 characters.");
    EXPECT_EQ(std::string(g_ZipObject.m_defaultUnzipFolder), folder.Path());
}

// Stores values the combos have no item for, visits their pages and presses OK. A combo without a
// selection must not overwrite the stored value with its -1.
TEST_F(OptionSheets, ValuesWithoutAnItemAreWrittenBackUnchanged)
{
    g_ZipObject.m_jobKind = CZipObject::jobDelete;
    g_ZipObject.m_compressionLevel = 9;
    // Offsets 16 and 25 of this record belong to the action bar and preview combos on the "Zip
    // Windows" page.
    g_ControlPanelWindowOptions.SetInt(16, 4);
    g_ControlPanelWindowOptions.SetInt(25, 5);
    Table().WriteInt(optionEnvironment, 1);
    Table().WriteInt(optionTrayEnvironment, 7);
    // Start at 0, so that the -1 expected below can come only from the combos themselves.
    int jobSelection = 0, toolbarSelection = 0, openInSelection = 0;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        openInSelection = d.ComboSelection(IDC_GENERAL_OPEN_ZIP_IN);
        d.SelectPage(1);
        toolbarSelection = d.ComboSelection(IDC_PANELS_ACTION_BAR);
        d.SelectPage(4);
        jobSelection = d.ComboSelection(IDC_ZIPOPT_JOB_KIND);
        // All three pages have been visited by now, so OK has a chance to write each of the six
        // values back.
        d.Press(IDOK);
    });
    COptions sheet(nullptr, 3);
    EXPECT_EQ(sheet.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(openInSelection, -1);
    EXPECT_EQ(toolbarSelection, -1);
    EXPECT_EQ(jobSelection, -1);
    EXPECT_EQ(g_ZipObject.m_jobKind, CZipObject::jobDelete);
    EXPECT_EQ(g_ZipObject.m_compressionLevel, 9);
    EXPECT_EQ(g_ControlPanelWindowOptions.Int(16), 4);
    EXPECT_EQ(g_ControlPanelWindowOptions.Int(25), 5);
    EXPECT_EQ(ReadNumber(optionEnvironment), 1);
    EXPECT_EQ(ReadNumber(optionTrayEnvironment), 7);
}

// Changes the class of ".zip" behind the open sheet's back and expects OK to leave the newcomer in
// place.
TEST_F(OptionSheets, SwitchingTheDefaultToolOffLeavesAnotherProgramsZipClass)
{
    Table().WriteEntry(optionZipClass);
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        // Page 10 is "Desktop options" here because panel set 3 has a panels page.
        d.SelectPage(10);
        // The box is cleared before the class changes, so at OK the page acts on a state that no
        // longer matches the registry.
        d.SetCheck(IDC_DESKTOP_DEFAULT_TOOL, 0);
        // Another program takes ".zip" while the sheet is open.
        WriteRawText(HKEY_CLASSES_ROOT, ".zip", nullptr, "OtherZip");
        d.Press(IDOK);
    });
    COptions sheet(nullptr, 3);
    EXPECT_EQ(sheet.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(ReadText(optionZipClass), "OtherZip");
}

// Runs the sheet three times for each panel set, with the icon on, off and on again, and inspects
// the shortcut file after each run.
TEST_F(OptionSheets, TurningTheDesktopIconOffDeletesItAndOnRecreatesItForThePanelSet)
{
    struct Case
    {
        int panelSet;
        int bit;
        // The values below stand in the order of LinkFields: target, arguments, description, icon
        // file, icon index. Arguments, description and index differ from case to case, so a
        // shortcut made for the wrong panel set does not pass.
        LinkFields link;
    };
    const std::string program = ProgramFile();
    const Case cases[] = {
        {1, shortcutDesktopExplorer, {program, "/e", "Vexlo Explorer", program, 10}},
        {2, shortcutDesktopNavigator, {program, "/v", "Vexlo Navigator", program, 11}},
        {3, shortcutDesktopControlPanel, {program, "/c", "Vexlo", program, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panelSet);
        const std::string link = ShortcutFile(c.bit);
        // One complete showing of the sheet that sets the box to the given state and presses OK.
        // It is a new sheet each time, so the page has to load the state the previous run left.
        const auto runWithIcon = [&](int state) {
            DialogDriver driver([&](DialogDriver& d) {
                d.WaitForDialog("Vexlo");
                d.SelectPage(10);
                d.SetCheck(IDC_DESKTOP_ICON, state);
                d.Press(IDOK);
            });
            COptions sheet(nullptr, c.panelSet);
            EXPECT_EQ(sheet.DoModalEx(), IDOK);
            EXPECT_TRUE(driver.Finish());
        };
        // The first run gives a known start, whether or not the shortcut was there. The second
        // must then remove the file, and the third has to build it from nothing with the same
        // contents.
        runWithIcon(1);
        EXPECT_EQ(ReadLink(link), c.link);
        runWithIcon(0);
        EXPECT_EQ(::GetFileAttributesA(link.c_str()), INVALID_FILE_ATTRIBUTES);
        runWithIcon(1);
        EXPECT_EQ(ReadLink(link), c.link);
    }
}

// Looks at the same five controls three times: as loaded with support off, after switching it on,
// and after switching it off again.
TEST_F(OptionSheets, BrowserItemsFollowTheSupportBox)
{
    Table().WriteBool(optionBrowserEnabled, 0);
    Table().WriteEntry(optionDownloadFolder, folder.Path().c_str());
    // The expected vectors below have length 5 to match this list; change them together.
    const int items[] = {IDC_BROWSER_MOVE, IDC_BROWSER_OPEN, IDC_BROWSER_OPEN_FOLDER, IDC_FOLDER_EDIT, IDC_FOLDER_BROWSE};
    std::vector<bool> atFirst, afterOn, afterOff;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        // In panel set 0 page 10 is the browser page, not "Desktop options", because there is no
        // panels page.
        d.SelectPage(10);
        for (int id : items)
            atFirst.push_back(d.IsEnabled(id));
        d.SetCheck(IDC_BROWSER_ENABLED, 1);
        for (int id : items)
            afterOn.push_back(d.IsEnabled(id));
        d.SetCheck(IDC_BROWSER_ENABLED, 0);
        for (int id : items)
            afterOff.push_back(d.IsEnabled(id));
        d.Press(IDCANCEL);
    });
    COptions sheet(nullptr, 0);
    EXPECT_EQ(sheet.DoModalEx(), IDCANCEL);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(atFirst, std::vector<bool>(5, false));
    EXPECT_EQ(afterOn, std::vector<bool>(5, true));
    EXPECT_EQ(afterOff, std::vector<bool>(5, false));
}

// Replaces the folder picker with a function that notes where it would start and returns a fixed
// choice, so no real picker opens.
TEST_F(OptionSheets, BrowseStartsInTheTypedFolderAndShowsThePickedOne)
{
    // Created in advance, because OK would otherwise raise the question about a missing folder.
    const std::string picked = folder / "picked";
    ::CreateDirectoryA(picked.c_str(), nullptr);
    g_ZipObject.m_defaultZipFolder = folder.Path().c_str();
    std::string startedIn;
    // Starts from a copy of the current hooks, so that only the picker changes and the others keep
    // their values.
    OptionSheetHooks hooks = GetOptionSheetHooks();
    // Refers to this test's local variables, so it may be called only while the test is running.
    hooks.browseFolder = [&](CWnd*, std::string& path) {
        // The picker receives no starting folder from the test directly; the typed text is
        // expected in entry 1 of the remembered folders by the time it is called.
        startedIn = std::string(g_ZipObject.m_rememberedFolders[1]);
        path = picked;
        return TRUE;
    };
    SetOptionSheetHooks(hooks);
    std::string shown;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        d.SelectPage(1);
        // This folder is never created. That causes no question, because the picked one replaces
        // it in the edit before the page is left.
        d.SetText(IDC_FOLDER_EDIT, folder / "typed");
        d.Press(IDC_FOLDER_BROWSE);
        shown = d.Text(IDC_FOLDER_EDIT);
        d.Press(IDOK);
    });
    CZipSheet sheet(nullptr);
    EXPECT_EQ(sheet.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(startedIn, folder / "typed");
    EXPECT_EQ(shown, picked);
    EXPECT_EQ(std::string(g_ZipObject.m_defaultZipFolder), picked);
}

// Changes two boxes on the same page but leaves the page only after the first change, so that
// Cancel can be seen to treat them differently.
TEST_F(OptionSheets, ChangesOnAPageThatWasLeftSurviveCancel)
{
    g_ZipObject.m_confirmFileReplace = TRUE;
    g_ZipObject.m_confirmSystemFiles = TRUE;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("Vexlo");
        d.SelectPage(9);
        d.SetCheck(IDC_CONFIRM_FILE_REPLACE, 0);
        // Leaving page 9 is what stores the first change. The second is made after coming back and
        // is still only on the page when Cancel is pressed.
        d.SelectPage(8);
        d.SelectPage(9);
        d.SetCheck(IDC_CONFIRM_SYSTEM_FILES, 0);
        d.Press(IDCANCEL);
    });
    COptions sheet(nullptr, 3);
    EXPECT_EQ(sheet.DoModalEx(), IDCANCEL);
    ASSERT_TRUE(driver.Finish());
    // The first box was stored as FALSE on leaving the page and stays so; the second keeps the
    // TRUE it started with.
    EXPECT_FALSE(g_ZipObject.m_confirmFileReplace);
    EXPECT_TRUE(g_ZipObject.m_confirmSystemFiles);
}

// Visits all the pages of panel set 3, sends each the help message and collects the topics asked
// for.
TEST_F(OptionSheets, F1OnEachPageShowsItsTopic)
{
    std::vector<std::string> topics;
    AppServices::SetShowHelp([&](const char* topic) { topics.push_back(topic); });
    DialogDriver driver([&](DialogDriver& d) {
        HWND sheet = d.WaitForDialog("Vexlo");
        // Twelve pages, because panel set 3 includes a panels page.
        for (int page = 0; page < 12; ++page) {
            d.SelectPage(page);
            // The message has to go to the page itself, not to the sheet, so the window of the
            // current page is asked for after each change.
            HWND current = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            ::SendMessageA(current, WM_COMMANDHELP, 0, 0);
        }
        d.Press(IDCANCEL);
    });
    // Both home folders must exist before the sheet opens. A missing one would raise a question
    // when its page is left and stop the walk through the pages.
    g_ZipObject.m_defaultZipFolder = folder.Path().c_str();
    g_ZipObject.m_defaultUnzipFolder = folder.Path().c_str();
    COptions sheet(nullptr, 3);
    EXPECT_EQ(sheet.DoModalEx(), IDCANCEL);
    ASSERT_TRUE(driver.Finish());
    // Eight topics for twelve pages: the panels, virus, desktop and browser pages are expected to
    // ask for none. The order is that of the tabs.
    EXPECT_EQ(topics, (std::vector<std::string>{"Options General", "Options Keenpack", "Options Zip", "Options UnZip",
                                                "Options Zip Folders", "Options UnZip Folders", "Options Encryption",
                                                "Options Confirmations"}));
}
