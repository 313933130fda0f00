// CVexloApp: the commands the application answers for frames that leave
// them, and the services of the windows and dialogs: help, the virus-scan
// entry points, opening a file with the shell, the Explorer's desktop
// shortcut and placing a window near its owner.
#include "app/VexloApp.h"

#include "app/AboutDlg.h"
#include "app/FlashHelpFrame.h"
#include "app/MainFrame.h"
#include "app/MainFrameRes.h"
#include "app/base/OptionId.h"
#include "app/base/ProgramGlobals.h"
#include "engine/catalogue/ShellLink.h"
#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "operations/GuideMode.h"
#include "operations/TipOfTheDayDlg.h"
#include "operations/guides/OptionSheetHooks.h"
#include "operations/guides/Options.h"
#include "operations/guides/ScannerSettings.h"
#include "operations/guides/VirusScanDlg.h"
#include "operations/guides/VirusScanPickDlg.h"
#include "operations/guides/VirusSheet.h"
#include "views/LocationKinds.h"
#include "views/ZipListFrame.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include <string>

namespace
{
constexpr UINT kNewWindow = 57600;
constexpr UINT kAppAbout = 57664;
constexpr UINT kTipOfTheDay = 33051;
constexpr UINT kExitVexlo = 33027;
constexpr UINT kMainFrameExit = 33024;

// Location codes whose shortcut names a catalogue place, not a path.
constexpr int kCodeZipList = 380;
constexpr int kCodeComputer = 460;

// Clears the help-busy flag however ShowHelp leaves.
struct BusyFlag
{
    explicit BusyFlag(BYTE& flag) : m_flag(flag) { m_flag = TRUE; }
    ~BusyFlag() { m_flag = FALSE; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;
    BYTE& m_flag;
};
} // namespace

BEGIN_MESSAGE_MAP(CVexloApp, CWinApp)
    ON_COMMAND(kNewWindow, OnFileNewWindow)
    ON_COMMAND(ID_OPEN_DIALOG, OnOpenNothing)
    ON_COMMAND(kAppAbout, OnAppAbout)
    ON_COMMAND(kTipOfTheDay, OnTipOfTheDay)
    ON_COMMAND(ID_PROGRAM_OPTIONS, OnProgramOptions)
    ON_COMMAND(kExitVexlo, OnExitCommand)
    ON_COMMAND(ID_CHOOSE_FONT, OnChooseFont)
END_MESSAGE_MAP()

void CVexloApp::OnFileNewWindow()
{
    OnFileNew();
}

// Only the main frame's own handler opens a file.
void CVexloApp::OnOpenNothing() {}

void CVexloApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModalEx();
}

// The user's command shows the tip whatever its show-on-start option says.
void CVexloApp::OnTipOfTheDay()
{
    CTipOfTheDayDlg tip(nullptr, g_szTipsPath);
    tip.DoModal();
}

void CVexloApp::OnProgramOptions()
{
    COptions sheet(nullptr, g_nOptionsPanelSet);
    sheet.DoModalEx();
}

void CVexloApp::OnExitCommand()
{
    if (m_pMainFrame != nullptr && ::IsWindow(m_pMainFrame->m_hWnd))
        ::PostMessageA(m_pMainFrame->m_hWnd, WM_COMMAND, kMainFrameExit, 0);
}

// Build and Clear are the docked list frame's: the application has them
// only while that frame does. The frame's own route ends at the application
// again, which then stays out.
BOOL CVexloApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if ((nID == ID_CLEAR_LIST || nID == ID_BUILD_LIST) && nCode == CN_COMMAND) {
        static bool routing = false;
        if (routing || g_pZipListFrame == nullptr)
            return FALSE;
        routing = true;
        const BOOL handled = g_pZipListFrame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        routing = false;
        return handled;
    }
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CVexloApp::OnChooseFont()
{
    ChooseProgramFont(nullptr);
}

BOOL CVexloApp::ShowHelp(const char* topic, BOOL play)
{
    // The viewer is made and driven on the user-interface thread only.
    if (m_bHelpBusy || (m_nThreadID != 0 && ::GetCurrentThreadId() != m_nThreadID))
        return TRUE;
    BusyFlag busy(m_bHelpBusy);
    if (m_pHelpFrame != nullptr) {
        m_pHelpFrame->ShowWindow(SW_SHOW);
    } else {
        auto frame = std::make_unique<CFlashHelpFrame>();
        if (!frame->Create())
            return TRUE;
        m_pHelpFrame = std::move(frame);
    }
    if (play)
        m_pHelpFrame->ShowTopicAndPlay(topic);
    else
        m_pHelpFrame->ShowTopic(topic);
    return TRUE;
}

BOOL CVexloApp::ShowVirusOptions(CWnd* owner)
{
    CVirusSheet sheet(nullptr);
    sheet.m_pOwnerWnd = owner;
    sheet.DoModalEx();
    return g_bScannerSet;
}

BOOL CVexloApp::ScanZipFavorites(CWnd* window, BOOL filesDialog)
{
    CVirusScanDlg files(nullptr);
    CVirusScanPickDlg pick(nullptr);
    CZipObject& z = g_ZipObject;
    z.m_rememberedFolders[0] = "My Computer\\Vaz Evedudavi";
    z.m_rememberedFolders[1] = z.m_defaultUnzipFolder;
    z.m_jobKind = 0;
    z.m_archiveWritten = FALSE;
    GuideMode = kGuideUnZip;
    CAppDialog& step = filesDialog ? static_cast<CAppDialog&>(files) : static_cast<CAppDialog&>(pick);
    step.m_pPreviousStep = window;
    step.DoModalEx();
    return TRUE;
}

BOOL CVexloApp::ShellOpen(const char* file)
{
    // No environment substitution: a member named "%windir%.txt" is itself.
    // Some shells expand a file name's "%...%" whatever the mask says, so a
    // file that exists goes by its item list, which no one parses again.
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "Open";
    info.lpFile = file;
    info.nShow = SW_SHOW;
    LPITEMIDLIST item = nullptr;
    if (file != nullptr && std::strchr(file, '%') != nullptr &&
        ::GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES) {
        wchar_t wide[MAX_PATH];
        char full[MAX_PATH];
        const DWORD n = ::GetFullPathNameA(file, MAX_PATH, full, nullptr);
        if (n > 0 && n < MAX_PATH && ::MultiByteToWideChar(CP_ACP, 0, full, -1, wide, MAX_PATH) > 0 &&
            SUCCEEDED(::SHParseDisplayName(wide, nullptr, &item, 0, nullptr)) && item != nullptr) {
            info.fMask |= SEE_MASK_INVOKEIDLIST;
            info.lpIDList = item;
            info.lpFile = nullptr;
        }
    }
    const BOOL opened = file != nullptr && ::ShellExecuteExA(&info);
    if (item != nullptr)
        ::CoTaskMemFree(item);
    if (info.hProcess != nullptr)
        ::CloseHandle(info.hProcess);
    if (!opened && file != nullptr && reinterpret_cast<INT_PTR>(info.hInstApp) < 32)
        CPromptSeam::MessageBox(nullptr, "Error", "Open Failed", MB_OK | MB_ICONWARNING);
    return opened;
}

std::string DesktopShortcutArguments(int code, const char* path)
{
    std::string place;
    if (code == kCodeZipList)
        place = "My Computer\\Vaz Evedudavi";
    else if (code == kCodeComputer)
        place = "My Computer";
    else
        place = path != nullptr ? path : "";
    // The command line strips the quotes, so paths with spaces come whole.
    return "/e \"" + place + "\"";
}

std::string ShortcutFileName(const char* displayName)
{
    // A drive's name holds a colon, and a separator would lead out of the
    // desktop folder.
    std::string name = displayName != nullptr ? displayName : "";
    for (char& c : name)
        if (std::strchr("\\/:*?\"<>|", c) != nullptr || static_cast<unsigned char>(c) < 32)
            c = '_';
    return name;
}

BOOL CVexloApp::CreateDesktopShortcut(int code, const char* displayName, const char* path)
{
    if (displayName == nullptr || *displayName == '\0')
        return FALSE;
    char link[MAX_PATH];
    if (GetShortcutPath(1, link, sizeof link, ShortcutFileName(displayName).c_str()) == nullptr)
        return FALSE;
    char program[MAX_PATH] = {};
    if (!m_Registry.QueryValue(optionProgramPath, program, sizeof program) || program[0] == '\0')
        ::GetModuleFileNameA(nullptr, program, sizeof program);
    const std::string arguments = DesktopShortcutArguments(code, path);
    // The shell's link object wants COM on this thread; the program has it
    // already, a caller from elsewhere may not.
    const HRESULT com = ::CoInitialize(nullptr);
    CShellLink shellLink;
    const bool saved =
        shellLink.Create(program, link, displayName, program, LocationShortcutIcon(code), arguments.c_str()) == 0;
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return saved;
}

void PlaceWindowNearOwner(HWND window, int x, int y)
{
    if (window == nullptr)
        return;
    RECT origin{};
    HWND owner = ::GetWindow(window, GW_OWNER);
    if (owner == nullptr || !::GetWindowRect(owner, &origin))
        origin = RECT{};
    ::SetWindowPos(window, nullptr, origin.left + x, origin.top + y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
