#include "app/OptionHooks.h"

#include "app/MainFrameHooks.h"
#include "app/VexloApp.h"
#include "operations/guides/OptionSheetHooks.h"
#include "operations/guides/Options.h"

#include <shlobj.h>

namespace
{
// The shortcut files of the desktop and the Start menu's programs folder.
std::string ShortcutFile(int bit)
{
    const bool desktop = bit == shortcutDesktopExplorer || bit == shortcutDesktopNavigator ||
                         bit == shortcutDesktopControlPanel;
    const char* name = nullptr;
    switch (bit) {
    case shortcutDesktopExplorer:
    case shortcutStartExplorer:
        name = "Vexlo Explorer.lnk";
        break;
    case shortcutDesktopNavigator:
    case shortcutStartNavigator:
        name = "Vexlo Navigator.lnk";
        break;
    case shortcutDesktopControlPanel:
    case shortcutStartControlPanel:
        name = "Vexlo.lnk";
        break;
    default:
        return {};
    }
    char folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathA(nullptr, desktop ? CSIDL_DESKTOPDIRECTORY : CSIDL_PROGRAMS, nullptr, 0, folder)))
        return {};
    std::string path = std::string(folder) + "\\" + name;
    return path.size() < MAX_PATH ? path : std::string();
}
}

void InstallOptionHooks(CVexloApp& app)
{
    OptionSheetHooks hooks = GetOptionSheetHooks();
    hooks.loadProgramOptions = [&app] {
        ProgramOptionValues values;
        values.environment = app.m_nEnvironment;
        values.trayEnvironment = app.m_nTrayClick;
        values.trayShowOnStart = app.m_bTrayOnStart;
        values.trayCloseOnExit = app.m_bCloseOnExit;
        values.showCopyright = app.m_bShowCopyright;
        values.reuseWindows = app.m_bReuseWindows;
        for (int i = 0; i < 4; ++i)
            values.browser[i] = app.m_bBrowserOptions[i];
        values.downloadFolder = app.m_Registry.m_strDownloadFolder;
        return values;
    };
    hooks.storeProgramOptions = [&app](const ProgramOptionValues& values) {
        app.m_nEnvironment = values.environment;
        app.m_nTrayClick = values.trayEnvironment;
        app.m_bTrayOnStart = values.trayShowOnStart;
        app.m_bCloseOnExit = values.trayCloseOnExit;
        app.m_bShowCopyright = values.showCopyright;
        app.m_bReuseWindows = values.reuseWindows;
        for (int i = 0; i < 4; ++i)
            app.m_bBrowserOptions[i] = values.browser[i];
        app.m_Registry.m_strDownloadFolder = values.downloadFolder;
    };
    hooks.shortcutPath = ShortcutFile;
    SetOptionSheetHooks(hooks);

    MainFrameHooks frameHooks = GetMainFrameHooks();
    frameHooks.options = [&app] {
        COptions sheet(app.m_pMainWnd, g_nOptionsPanelSet);
        sheet.DoModalEx();
    };
    SetMainFrameHooks(frameHooks);
}
