// The application's own commands (About, the tip, Exit, help) and its
// services: the help frame, shortcut paths and the Explorer's desktop
// shortcut in a test folder, and the shell's "Open Failed".
#include "MainFrameFixture.h"

#include "app/AboutDlg.h"
#include "app/FlashHelpFrame.h"
#include "app/MainFrameHooks.h"
#include "app/MainFrameRes.h"
#include "views/BrowseWindowHooks.h"
#include "views/ZipListFrame.h"
#include "app/base/AppServices.h"
#include "app/base/OptionId.h"
#include "app/base/ProgramGlobals.h"
#include "app/WindowRegistryHooks.h"
#include "operations/GuideMode.h"
#include "operations/guides/GuideStepRes.h"
#include "operations/guides/ScannerRes.h"
#include "operations/guides/ScannerSettings.h"
#include "operations/guides/UnZipGuideRes.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <string>

namespace
{
// Sends command ids to the application object or calls its services directly, then checks the
// windows, messages and files that come of it. Where a call opens a dialog, a DialogDriver is set
// up before it with a script that waits for the dialog, reads or presses something and waits until
// it is gone; the test looks at the results after Finish. Message boxes are met by
// ScriptedPrompts, which records them. The fixture turns requests for shell folders to the test
// folder. The tests share globals such as theApp and g_ZipObject, so a value set there outlasts
// its test unless it is put back.
constexpr UINT kAppAbout = 57664;
constexpr UINT kTipOfTheDay = 33051;
constexpr UINT kExitVexlo = 33027;

BOOL RunAppCommand(UINT id)
{
    // Calling theApp directly skips the routing through frame and view. With null for the last two
    // arguments the command is carried out and not just looked up, and the result tells whether
    // the id was handled.
    return theApp.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

class AppCommandsTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // Starts without a help frame, so that the help test sees the one its own command makes.
        theApp.m_pHelpFrame.reset();
        // Answers each request with the test folder and keeps the CSIDL that was asked for, so the
        // choice of folder can be checked without writing to the real desktop or Start menu. The
        // lambda holds this and must not outlive the fixture.
        m_shortcuts = CVexloApp::SetShortcutFolderHook([this](int csidl, std::string& folder) {
            m_csidl = csidl;
            folder = m_folder.Path();
            return true;
        });
    }

    void TearDown() override
    {
        // Also removes a hook that a test has set over the fixture's, as the shortcut path test
        // does.
        CVexloApp::SetShortcutFolderHook(m_shortcuts);
        theApp.m_pHelpFrame.reset();
        // The help test ends with this flag set; left TRUE, it would make later ShowHelp calls
        // return without showing anything.
        theApp.m_bHelpBusy = FALSE;
        MainFrameFixture::TearDown();
    }

    CVexloApp::ShortcutFolderHook m_shortcuts;
    // The CSIDL of the latest request; it keeps its old value when no folder is asked for.
    int m_csidl = 0;
};

// What a saved link holds, read through the shell's own link object.
struct LinkContents
{
    std::string target, arguments, iconFile;
    // Stays -1 when the link cannot be read, which matches none of the expected indexes.
    int iconIndex = -1;
};

bool ReadLink(const std::string& path, LinkContents& out)
{
    const HRESULT com = ::CoInitialize(nullptr);
    bool read = false;
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                     reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            // IPersistFile::Load takes a wide path while the tests keep theirs in ANSI; the length
            // of -1 converts the terminating null too.
            wchar_t wide[MAX_PATH];
            ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
            // Load only reads the saved link. Without a call to Resolve the shell does not go
            // looking for a target that has moved.
            if (SUCCEEDED(file->Load(wide, STGM_READ))) {
                // One buffer serves three reads, so each result is copied out before the next read
                // overwrites it.
                char text[MAX_PATH * 2] = {};
                // The raw path is the target as stored, with environment variables left
                // unexpanded.
                link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
                out.target = text;
                link->GetArguments(text, sizeof text);
                out.arguments = text;
                link->GetIconLocation(text, MAX_PATH, &out.iconIndex);
                out.iconFile = text;
                read = true;
            }
            // QueryInterface gave this pointer a reference of its own, so it is released as well
            // as link, and both go before COM is closed.
            file->Release();
        }
        link->Release();
    }
    // CoInitialize also succeeds, with S_FALSE, on a thread where COM is already running, and that
    // call needs its own CoUninitialize. A failure, such as a thread set up in another mode, must
    // not be balanced.
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return read;
}
} // namespace

TEST_F(AppCommandsTest, AboutShowsTheTitleLineAndEndsWithOk)
{
    std::string title;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForDialog("About Vexlo");
        title = d.Text(IDC_ABOUT_TITLE);
        d.PressAsync(IDOK);
        d.WaitGone();
    });
    EXPECT_TRUE(RunAppCommand(kAppAbout));
    // The script fills title through a reference, so it is compared only after Finish.
    EXPECT_TRUE(driver.Finish());
    EXPECT_EQ(title, kAboutTitle);
}

TEST_F(AppCommandsTest, TheTipCommandShowsTheTipEvenWhenItIsOffForTheStart)
{
    CRegistryTable& table = AppServices::RegistryTable();
    ASSERT_EQ(table.WriteBool(optionTipShowOnStart, 0), ERROR_SUCCESS);
    {
        ScriptedPrompts prompts(IDOK);
        // No prompt may appear here; the single one counted below then has to come from the
        // command.
        theApp.ShowStartupTip();
        EXPECT_TRUE(prompts.Seen().empty());
        EXPECT_TRUE(RunAppCommand(kTipOfTheDay));
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].kind, "tip-of-the-day");
    }
    table.WriteBool(optionTipShowOnStart, 2);
}

TEST_F(AppCommandsTest, ExitVexloPostsTheMainFramesExit)
{
    EXPECT_TRUE(RunAppCommand(kExitVexlo));
    MSG msg{};
    // The exit is posted and not carried out on the spot. PM_REMOVE takes it off the queue; left
    // there, the next message loop would hand it to the main frame while tests still need that
    // window.
    ASSERT_TRUE(::PeekMessageA(&msg, theApp.m_pMainFrame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    // The main frame's command has an id of its own, 33024, not the 33027 that was sent to the
    // application.
    EXPECT_EQ(LOWORD(msg.wParam), 33024);
    // Open does nothing at the application's level; Build and Clear are
    // there only with the docked list frame.
    EXPECT_TRUE(RunAppCommand(ID_OPEN_DIALOG));
    ASSERT_EQ(g_pZipListFrame, nullptr);
    EXPECT_FALSE(RunAppCommand(ID_BUILD_LIST));
    EXPECT_FALSE(RunAppCommand(ID_CLEAR_LIST));
}

TEST_F(AppCommandsTest, FontAsksWithoutAnOwnerAndRebuildsTheFontWhateverTheAnswer)
{
    // A copy of the current hooks, so that the font dialog alone is replaced.
    MainFrameHooks hooks = GetMainFrameHooks();
    CHOOSEFONTA seen{};
    hooks.chooseFont = [&](CHOOSEFONTA& choose) {
        seen = choose;
        // FALSE is what ChooseFont answers on Cancel; the view font must exist even then.
        return FALSE;
    };
    const MainFrameHooks saved = SetMainFrameHooks(hooks);
    EXPECT_TRUE(RunAppCommand(ID_CHOOSE_FONT));
    // The hook writes to a local of this test, so it has to be gone before the test returns.
    SetMainFrameHooks(saved);
    EXPECT_EQ(seen.lStructSize, sizeof(CHOOSEFONTA));
    EXPECT_EQ(seen.hwndOwner, nullptr);
    EXPECT_EQ(seen.Flags, static_cast<DWORD>(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST));
    // The address is compared, not the content: the dialog is to work on the display font of
    // g_ZipObject itself.
    EXPECT_EQ(seen.lpLogFont, &g_ZipObject.m_displayFont);
    EXPECT_NE(g_hViewFont, nullptr);
}

TEST_F(AppCommandsTest, HelpIsMadeOnceAndShownAgainInTheStateItHad)
{
    // The main frame's help command reaches the application's help frame;
    // without the movies here the viewer still opens (the topics are the
    // help viewer's own tests).
    theApp.m_pMainFrame->OnCmdMsg(ID_HELP_CONTENTS_A, CN_COMMAND, nullptr, nullptr);
    ASSERT_NE(theApp.m_pHelpFrame, nullptr);
    // Kept to show that the second request brings back this frame and does not make another.
    CFlashHelpFrame* frame = theApp.m_pHelpFrame.get();
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->m_bOut);
    RECT open{};
    frame->GetWindowRect(&open);
    // GetWindowRect measures the outer window, so the 480 includes the borders.
    EXPECT_EQ(open.right - open.left, 480);

    frame->ShowWindow(SW_HIDE);
    EXPECT_TRUE(theApp.ShowHelp("Zuv Oderovav", FALSE));
    EXPECT_EQ(theApp.m_pHelpFrame.get(), frame);
    EXPECT_TRUE(frame->IsWindowVisible());
    RECT again{};
    frame->GetWindowRect(&again);
    EXPECT_TRUE(::EqualRect(&open, &again));
    // A finished request must clear the flag again, or the next one would be ignored as in the
    // last part of this test.
    EXPECT_FALSE(theApp.m_bHelpBusy);

    // A request while one runs is answered and does nothing.
    frame->ShowWindow(SW_HIDE);
    theApp.m_bHelpBusy = TRUE;
    EXPECT_TRUE(theApp.ShowHelp("Other", TRUE));
    EXPECT_FALSE(frame->IsWindowVisible());
}

TEST_F(AppCommandsTest, ShortcutKindsTakeTheirFolderAndFileName)
{
    struct Case
    {
        int kind;
        int csidl;
        const char* file;
    };
    // Each kind is a single bit. Kind 1 alone takes the name passed in; kind 16, for example,
    // gives "Vexlo Explorer.lnk" in the Start menu although "Mine" is passed.
    const Case cases[] = {
        {1, CSIDL_DESKTOPDIRECTORY, "Mine.lnk"},        {2, CSIDL_DESKTOPDIRECTORY, "Vexlo Explorer.lnk"},
        {4, CSIDL_DESKTOPDIRECTORY, "Vexlo Navigator.lnk"}, {8, CSIDL_DESKTOPDIRECTORY, "Vexlo.lnk"},
        {16, CSIDL_STARTMENU, "Vexlo Explorer.lnk"},    {32, CSIDL_STARTMENU, "Vexlo Navigator.lnk"},
        {64, CSIDL_STARTMENU, "Vexlo.lnk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        char path[MAX_PATH];
        ASSERT_NE(CVexloApp::GetShortcutPath(c.kind, path, sizeof path, "Mine"), nullptr);
        EXPECT_EQ(m_csidl, c.csidl);
        EXPECT_EQ(std::string(path), m_folder / c.file);
    }
    // Stands for a folder that cannot be found: no path may come back, even for a kind that worked
    // in the loop.
    CVexloApp::SetShortcutFolderHook([](int, std::string&) { return false; });
    char path[MAX_PATH];
    EXPECT_EQ(CVexloApp::GetShortcutPath(2, path, sizeof path, nullptr), nullptr);
}

TEST_F(AppCommandsTest, DesktopShortcutPointsAtTheProgramWithTheLocationQuoted)
{
    char program[MAX_PATH] = {};
    // The stored program path comes first; the running module's path serves when the value is
    // absent or empty. The links are compared with it without regard to case, as Windows treats
    // paths.
    if (!theApp.m_Registry.QueryValue(optionProgramPath, program, sizeof program) || program[0] == '\0')
        ::GetModuleFileNameA(nullptr, program, sizeof program);
    struct Case
    {
        int code;
        const char* name;
        std::string path;
        // Null in the row whose arguments hold the test folder's path and so cannot be a literal;
        // the check builds them as /e and the quoted folder.
        const char* arguments;
        int iconIndex;
    };
    const std::string folder = m_folder / "My Files";
    const Case cases[] = {
        {300, "My Files", folder, nullptr, 5},
        {380, "Vaz Evedudavi", "ignored", "/e \"My Computer\\Vaz Evedudavi\"", 9},
        {460, "My Computer", "", "/e \"My Computer\"", 2},
        {700, "Network", "\\\\server\\share", "/e \"\\\\server\\share\"", 0},
        {580, "Local Disk (C:)", "C:\\", "/e \"C:\\\"", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(theApp.CreateDesktopShortcut(c.code, c.name, c.path.c_str()));
        LinkContents link;
        // The link is looked for under the cleaned name: "Local Disk (C:)" is saved as "Local Disk
        // (C_).lnk", because a colon cannot stand in a file name.
        ASSERT_TRUE(ReadLink(m_folder / (ShortcutFileName(c.name) + ".lnk"), link));
        EXPECT_EQ(m_csidl, CSIDL_DESKTOPDIRECTORY);
        EXPECT_STRCASEEQ(link.target.c_str(), program);
        EXPECT_STRCASEEQ(link.iconFile.c_str(), program);
        EXPECT_EQ(link.iconIndex, c.iconIndex);
        EXPECT_EQ(link.arguments, c.arguments != nullptr ? std::string(c.arguments) : "/e \"" + folder + "\"");
    }
    // An empty name leaves nothing to call the link, so the call has to fail.
    EXPECT_FALSE(theApp.CreateDesktopShortcut(300, "", folder.c_str()));
}

TEST(ShortcutFileName, CharactersNoFileNameHoldsBecomeUnderscores)
{
    EXPECT_EQ(ShortcutFileName("Local Disk (C:)"), "Local Disk (C_)");
    // Every bad character gives one underscore and runs are not merged: the six characters after
    // "out" become six underscores. Dots stay.
    EXPECT_EQ(ShortcutFileName("..\\up/and\"out\"*?<>|"), ".._up_and_out______");
    EXPECT_EQ(ShortcutFileName("My Files"), "My Files");
}

TEST_F(AppCommandsTest, AFileTheShellCannotOpenIsReportedAndNamesAreNotExpanded)
{
    ScriptedPrompts prompts(IDOK);
    // A file named "%windir%" without a program for it: expanded, the name
    // would be the Windows folder, which opens.
    m_folder.WriteFile("%windir%", "x");
    char before[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, before);
    // The name is passed without a folder, so the file is found only while the test folder is the
    // current directory. That setting belongs to the whole process and is put back before the
    // checks.
    ASSERT_TRUE(::SetCurrentDirectoryA(m_folder.Path().c_str()));
    const BOOL opened = CVexloApp::ShellOpen("%windir%");
    ::SetCurrentDirectoryA(before);
    EXPECT_FALSE(opened);
    const auto seen = prompts.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Open Failed");
    EXPECT_EQ(seen[0].text, "Error");
    // The icon is one value within the masked bits, not a flag: the warning's 0x30 shares bits
    // with 0x10 and 0x20. Masking and comparing for equality tells them apart.
    EXPECT_EQ(seen[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
}

TEST_F(AppCommandsTest, AWindowIsPlacedFromItsOwnersCorner)
{
    HWND owner = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 100, 80, 300, 200, nullptr, nullptr, nullptr, nullptr);
    // For a popup the parent argument sets the owner, and its position stays in screen
    // coordinates. PlaceWindowNearOwner gets this window alone and has to find the owner through
    // it.
    HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 40, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    PlaceWindowNearOwner(window, 10, 20);
    RECT r{};
    ::GetWindowRect(window, &r);
    // Owner at 100, 80 plus the offset 10, 20 gives the corner 110, 100; the size must stay 50 by
    // 40.
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 50);
    EXPECT_EQ(r.bottom - r.top, 40);
    ::DestroyWindow(window);
    ::DestroyWindow(owner);
}

TEST_F(AppCommandsTest, TheScanStartsAtTheListInTheUnZipGuidesModeHidingTheStepBefore)
{
    struct Case
    {
        BOOL filesDialog;
        UINT templateId;
        int cancel;
    };
    const Case cases[] = {{TRUE, IDD_VIRUS_SCAN, IDC_VIRUS_CANCEL},
                          {FALSE, IDD_VIRUS_PICK, IDC_STEP_CANCEL}};
    g_ZipObject.m_defaultUnzipFolder = m_folder.Path().c_str();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        HWND before = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40, nullptr, nullptr,
                                        nullptr, nullptr);
        CWnd previous;
        previous.Attach(before);
        // Both values are set afresh to something the scan must change. Without this the second
        // round would find GuideMode as the first one left it and prove nothing.
        g_ZipObject.m_jobKind = 3;
        GuideMode = 0;
        bool hidden = false;
        DialogDriver driver([&](DialogDriver& d) {
            d.WaitForTemplate(c.templateId);
            // Looked at from the script because the earlier step has to be hidden while the dialog
            // is up.
            hidden = !::IsWindowVisible(before);
            d.PressAsync(c.cancel);
            d.WaitGone();
        });
        EXPECT_TRUE(theApp.ScanZipFavorites(&previous, c.filesDialog));
        EXPECT_TRUE(driver.Finish());
        EXPECT_TRUE(hidden);
        EXPECT_EQ(GuideMode, kGuideUnZip);
        EXPECT_EQ(std::string(g_ZipObject.m_rememberedFolders[0].GetString()), "My Computer\\Vaz Evedudavi");
        // The second entry is the default unzip folder set before the loop; the first is a fixed
        // location.
        EXPECT_EQ(std::string(g_ZipObject.m_rememberedFolders[1].GetString()), m_folder.Path());
        EXPECT_EQ(g_ZipObject.m_jobKind, 0);
        // The CWnd only borrowed this window. Giving the handle back leaves its destructor nothing
        // to destroy.
        previous.Detach();
        ::DestroyWindow(before);
    }
}

TEST_F(AppCommandsTest, TheScannerOptionsAreOwnedByTheGivenWindowAndAnswerTheScannerFlag)
{
    for (BOOL set : {TRUE, FALSE}) {
        SCOPED_TRACE(set);
        g_bScannerSet = set;
        HWND owner = nullptr;
        DialogDriver driver([&](DialogDriver& d) {
            HWND sheet = d.WaitForDialog("Vexlo");
            owner = ::GetWindow(sheet, GW_OWNER);
            d.PressAsync(IDCANCEL);
            d.WaitGone();
        });
        // The answer is the scanner flag, not the way the sheet was closed: it is cancelled in
        // both rounds, yet TRUE comes back when the flag is set.
        EXPECT_EQ(theApp.ShowVirusOptions(theApp.m_pMainFrame), set);
        EXPECT_TRUE(driver.Finish());
        EXPECT_EQ(owner, theApp.m_pMainFrame->m_hWnd);
    }
}

// The Explorer's and Navigator's Virus Scan: without a scanner its settings
// come first, and the scan follows only when one was set.
TEST_F(AppCommandsTest, TheWindowsVirusScanAsksForAScannerFirstWhenThereIsNone)
{
    char saved[MAX_PATH];
    // The command is global, so the test keeps the buffer's content and writes it back at the end.
    std::memcpy(saved, g_ScannerSettings.m_szCommand, sizeof saved);
    struct Case
    {
        const char* command;
        bool scans;
    };
    for (const Case& c : {Case{"", false}, Case{"scanner.exe", true}}) {
        SCOPED_TRACE(c.command);
        std::strcpy(g_ScannerSettings.m_szCommand, c.command);
        // FALSE in both rounds, so the difference between them comes from the command alone.
        g_bScannerSet = FALSE;
        bool askedForScanner = false, scanned = false;
        DialogDriver driver([&](DialogDriver& d) {
            // After Cancel there is still no command, so the script ends here and does not wait
            // for a scan dialog.
            if (!c.scans) {
                d.WaitForDialog("Vexlo");
                askedForScanner = true;
                d.PressAsync(IDCANCEL);
                d.WaitGone();
                return;
            }
            d.WaitForTemplate(IDD_VIRUS_SCAN);
            scanned = true;
            d.PressAsync(IDC_VIRUS_CANCEL);
            d.WaitGone();
        });
        ASSERT_TRUE(static_cast<bool>(GetBrowseWindowHooks().virusScan));
        GetBrowseWindowHooks().virusScan();
        EXPECT_TRUE(driver.Finish());
        EXPECT_EQ(askedForScanner, !c.scans);
        EXPECT_EQ(scanned, c.scans);
    }
    std::memcpy(g_ScannerSettings.m_szCommand, saved, sizeof saved);
}
