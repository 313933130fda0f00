/*
 * Connects the option sheets to the application object by filling in two sets of hooks. Loading
 * copies the application's fields into a plain value record, and storing copies such a record
 * back, so the two lists of fields must stay in step. The lambdas hold the application by
 * reference, so it must outlive the installed hooks.
 */
#include "app/OptionHooks.h"

#include "app/MainFrameHooks.h"
#include "app/VexloApp.h"
#include "operations/guides/BrowseFolderDlg.h"
#include "operations/guides/OptionSheetHooks.h"
#include "operations/guides/Options.h"

void InstallOptionHooks(CVexloApp& app)
{
    // Starting from the current set keeps any hook that is not assigned here.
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
    // A null result from the lookup becomes an empty string.
    hooks.shortcutPath = [](int bit) {
        char path[MAX_PATH] = {};
        return CVexloApp::GetShortcutPath(bit, path, sizeof path, nullptr) != nullptr ? std::string(path)
                                                                                   : std::string();
    };
    hooks.deleteShortcut = [](const std::string& path) { CVexloApp::DeletePath(path.c_str()); };
    hooks.browseFolder = [](CWnd* parent, std::string& path) {
        CBrowseFolderDlg browse(parent);
        browse.m_strStartFolder = path.c_str();
        // Any answer but OK leaves the caller's path as it was.
        if (browse.DoModalEx() != IDOK)
            return FALSE;
        path = browse.m_strFullPath.str();
        return TRUE;
    };
    SetOptionSheetHooks(hooks);

    MainFrameHooks frameHooks = GetMainFrameHooks();
    // The main window and the panel set are read when the command runs, not when the hook is
    // installed.
    frameHooks.options = [&app] {
        COptions sheet(app.m_pMainWnd, g_nOptionsPanelSet);
        sheet.DoModalEx();
    };
    SetMainFrameHooks(frameHooks);
}
