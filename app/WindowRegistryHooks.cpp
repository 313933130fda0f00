#include "app/WindowRegistryHooks.h"

#include "app/ProgramFileViewServices.h"
#include "app/ProgramViewServices.h"
#include "app/DdeLink.h"
#include "app/MainFrame.h"
#include "app/MainFrameHooks.h"
#include "app/QxDocTemplate.h"
#include "app/VexloApp.h"
#include "app/base/AppServices.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/DragServices.h"
#include "operations/OleGlobals.h"
#include "operations/guides/OpenZipDlg.h"
#include "operations/guides/ScannerSettings.h"
#include "views/BrowseWindowHooks.h"
#include "views/ZipExplorer.h"
#include "views/ZipNavigator.h"
#include "views/ZipViewHooks.h"

namespace {
constexpr int kExplorer = 1;
constexpr int kNavigator = 2;
} // namespace

void InstallWindowRegistryHooks(CVexloApp& app)
{
    AppServices::SetWindowActivated([&app](int kind, CFrameWnd* frame) {
        if (kind == kExplorer)
            app.SetActiveExplorer(static_cast<CZipExplorer*>(frame));
        else if (kind == kNavigator)
            app.SetActiveNavigator(static_cast<CZipNavigator*>(frame));
    });
    // A closing frame is only compared with the slots, never used.
    AppServices::SetWindowClosed([&app](int kind, CFrameWnd* frame, BOOL quitWhenPossible) {
        if (kind == kExplorer)
            app.RemoveExplorerFrame(static_cast<CZipExplorer*>(frame), quitWhenPossible);
        else if (kind == kNavigator)
            app.RemoveNavigatorFrame(static_cast<CZipNavigator*>(frame));
    });
    AppServices::SetEnableTopWindows([&app](BOOL enable) { return app.EnableTopWindows(enable); });
    AppServices::SetOpenZipInProgram([&app](const char* path) {
        // An archive window of a hidden main frame (the first start shows
        // only the control panel) would never be seen: FALSE sends the
        // archive to the main frame, which opens it in a window of its own.
        if (app.m_pMainFrame == nullptr || !::IsWindowVisible(app.m_pMainFrame->GetSafeHwnd()))
            return FALSE;
        if (!app.ActivateZipFrame(path) && app.m_pZipTemplate != nullptr && path != nullptr)
            app.m_pZipTemplate->OpenDocumentFile(path);
        return TRUE;
    });
    // The archive actions work on the application's current archive document.
    ArchiveActionHooks::SetDocumentHooks([&app](const char* path) { return app.OpenZipDocument(path); },
                                         [&app] { app.ReleaseZipDocument(); });
    // A drag's data object is the application's, one reference for the drag.
    DragServices::SetCreateDataObject([&app]() -> IDataObject* {
        if (!app.CreateDataObject() || g_pDataObject == nullptr)
            return nullptr;
        g_pDataObject->AddRef();
        return g_pDataObject;
    });
    DragServices::SetReleaseDataObject([&app] { app.ReleaseDataObject(); });
    DragServices::SetInsertMenuSpecial([&app](HMENU menu, UINT position, UINT flags, UINT id, const char* text) {
        app.InsertMenuSpecial(menu, position, flags, id, text);
    });
    // The views' drag protocol, drop targets, menu commands and key target.
    static CProgramViewServices services(app);
    SetViewServices(&services);
    InstallDragViewHooks();
    static CProgramFileViewServices fileViewServices(app);
    SetFileViewServices(&fileViewServices);
    InstallZipListHooks(app);
    // An archive copy opens in the window kind of the archive-open option.
    ZipViewHooks::SetOpenArchive([&app](const char* path) { app.OpenZipByKind(path, app.m_nEnvironment); });
    ZipViewHooks::SetShowFolder([&app](const char* folder, bool navigator) {
        if (navigator)
            app.NewNavigatorWindow(folder);
        else
            app.OpenInWindowsExplorer(folder);
    });
    // The Explorer and Navigator windows move through the window registry.
    BrowseWindowHooks browse;
    browse.openInExplorer = [&app](const char* path, BOOL reuse, CFrameWnd* window) {
        app.OpenExplorerView(path, nullptr, &g_ExplorerWindowOptions, reuse, dynamic_cast<CZipExplorer*>(window));
    };
    browse.openInNavigator = [&app](const char* path, BOOL reuse, CFrameWnd* window) {
        app.OpenNavigatorView(path, nullptr, reuse, dynamic_cast<CZipNavigator*>(window));
    };
    browse.openZipByKind = [&app](const char* path) { app.OpenZipByKind(path, app.m_nBrowserEnvironment); };
    browse.openDialog = [](CWnd* owner, std::string& path) { return RunOpenZipDialog(owner, path); };
    // The main frame's "Open" is the same dialog over the frame.
    MainFrameHooks frameHooks = GetMainFrameHooks();
    frameHooks.openDialog = [&app](std::string& path) { return RunOpenZipDialog(app.m_pMainWnd, path); };
    SetMainFrameHooks(frameHooks);
    browse.showWindowKind = [&app](int kind) { app.ShowWindowKind(kind, 1); };
    browse.reuseWindows = [&app] { return static_cast<BOOL>(app.m_bReuseWindows); };
    browse.setReuseWindows = [&app](BOOL on) { app.m_bReuseWindows = on ? TRUE : FALSE; };
    browse.shellRequestRunning = [] { return g_bDdeConversation.load() != 0; };
    // Without a scanner the scanner's settings come first.
    browse.virusScan = [&app] {
        if (g_ScannerSettings.m_szCommand[0] == '\0' && !app.ShowVirusOptions(nullptr))
            return;
        app.ScanZipFavorites(nullptr, TRUE);
    };
    browse.createDesktopShortcut = [&app](int code, const char* displayName, const char* path) {
        return app.CreateDesktopShortcut(code, displayName, path);
    };
    SetBrowseWindowHooks(std::move(browse));
    AppServices::SetShowHelp([&app](const char* topic) { app.ShowHelp(topic, TRUE); });
}
