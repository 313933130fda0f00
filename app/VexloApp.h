// The application object: starts the program as one instance, builds its
// documents, templates and frames, keeps the registry of its top windows,
// and at the end saves the settings and stops everything in order.
#pragma once

#include "app/base/RegistryTable.h"
#include "app/base/WindowOptionRecord.h"
#include "framework/WinApp.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

class CAppBarFrame;
class CDDThread;
class CDocTemplate;
class CDockingFrame;
class CFlashFrame;
class CFrameWnd;
class CFlashHelpFrame;
class CWnd;
class CMainFrame;
class CMultiDocTemplate;
class CQMXSingleDocTemplate;
class CQxDocTemplate;
class CDockDocTemplate;
class CTrayIcon;
class CZipDoc;
class CZipExplorer;
class CZipNavigator;
struct FrameStateRecord;
struct IDataObject;
class CListDoc;

// Argument of ShowWindowKind and GetWindowKindState.
enum WindowKind
{
    kWindowControlPanel = 0,
    kWindowMainFrame = 1,
    kWindowAppBar = 2,
    kWindowTrayIcon = 3,
    kWindowExplorers = 4,
};

// Value of the options "Environment" (400, 401, 605).
enum EnvironmentKind
{
    kEnvironmentControlPanel = 0,
    kEnvironmentNothing = 1,
    kEnvironmentExplorer = 2,
    kEnvironmentNavigator = 3,
};
// 4 means nothing too; every other value stays as it is.
int NormaliseEnvironmentKind(int value);

class CVexloApp : public CWinApp
{
public:
    static constexpr int kSlots = 30;

    CVexloApp();
    ~CVexloApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL SaveAllModified() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Paths of the user's files beside the program, built in the shared
    // path buffer.
    const char* GetListPath();
    const char* GetEnvironmentPath();
    void LoadEnvironmentSettings();
    // FALSE only when the environment file cannot be opened.
    BOOL RestoreEnvironment();

    BOOL CanQuit();
    // The main frame's WM_CLOSE: TRUE when the framework's close goes on.
    // A close that comes while start-up still runs (start-up pumps
    // messages) waits until start-up is done.
    BOOL PrepareMainFrameClose();
    // Exit (33024 on the main frame, 33027 here): forces the exit.
    void ExitProgram();
    // The main frame's WM_ENDSESSION.
    void OnEndSession(BOOL ending);

    // First pass over the command line; TRUE when this start was handed
    // over and ends.
    BOOL ParseFirstSwitch(char* path);
    // A second start's request to the running instance (VexloAppCommandLine.cpp).
    void HandOverSecondStart();
    // A browser's zip download, moved into the download folder when the
    // options say so (VexloAppDownload.cpp); FALSE when the path is none.
    BOOL MoveDownload(char* outPath, const char* inPath, BOOL force);
    // The Keenpack update of the archive at path (VexloAppKeenpack.cpp); the
    // buffer receives the path's 48-character display form. Returns TRUE.
    BOOL CheckKeenpackUpdate(char* path);
    void RunKeenpackUpdate();

    // Window kinds.
    void ShowWindowKind(int kind, int mode);
    BOOL GetWindowKindState(int kind, int* bits);
    BOOL EnableTopWindows(BOOL enable);

    // Registry of windows.
    void SetActiveExplorer(CZipExplorer* frame);
    void SetActiveNavigator(CZipNavigator* frame);
    void RemoveExplorerFrame(CZipExplorer* frame, BOOL quitWhenPossible);
    void RemoveNavigatorFrame(CZipNavigator* frame, BOOL unused = FALSE);
    void ForgetExplorerWindows();
    void CloseNavigatorWindows();
    void DetachExplorerDocuments(CZipDoc* doc);

    // Opening paths.
    CZipExplorer* OpenExplorerView(const char* path, const WindowOptionRecord* viewRecord,
                                   const WindowOptionRecord* windowOptions, BOOL reuse, CZipExplorer* frame);
    CZipNavigator* OpenNavigatorView(const char* path, const WindowOptionRecord* viewRecord, BOOL reuse,
                                     CZipNavigator* frame);
    void NewNavigatorWindow(const char* path);
    int OpenZipByKind(const char* path, int option);
    int OpenFolderByKind(const char* folder);
    void OpenInWindowsExplorer(const char* folder);

    // The current archive document brackets.
    CZipDoc* FindZipDocument(const char* path);
    CZipDoc* OpenZipDocument(const char* path);
    void ReleaseZipDocument();
    BOOL ActivateZipFrame(const char* path);

    // OLE brackets for the shell's requests.
    BOOL CreateDropTarget();
    void ReleaseDropTarget();
    BOOL CreateDataObject();
    void ReleaseDataObject();

    void InsertMenuSpecial(HMENU menu, UINT position, UINT flags, UINT id, const char* text);

    // "Open Views" and RunOnce.
    void WriteRestartState();
    void SaveExplorerViews();
    void RestoreExplorerViews();
    void DeleteRestartState();

    // The six templates, made and added in their order (tests make them too).
    void CreateTemplates();
    // The options that start-up reads and every save writes.
    void ReadOptions();
    void WriteOptions();

    // Services.
    void LoadSysColorBitmap(HBITMAP& bitmap, UINT resourceId, BOOL oneColour);
    // Pane 0 of the main frame's status bar, repainted at once; nothing
    // without a main frame.
    void SetStatusText(const char* text);
    void ShowStartupTip();
    void CheckDefaultZipTool();

    // Services of the windows and dialogs (VexloAppCommands.cpp).
    // The help frame at the topic, played or only shown; a call that comes
    // while another runs does nothing. Returns TRUE.
    BOOL ShowHelp(const char* topic, BOOL play = TRUE);
    // The scanner's options sheet owned by owner; TRUE when a scanner is set
    // after it.
    BOOL ShowVirusOptions(CWnd* owner);
    // The virus scan of an archive: "Files to scan ?" with filesDialog, else
    // the pick dialog, window being the step before. Returns TRUE.
    BOOL ScanZipFavorites(CWnd* window, BOOL filesDialog);
    // Opens the file with the shell; "Open Failed" when the shell gives an
    // instance value below 32. The file's name is taken as it is.
    static BOOL ShellOpen(const char* file);
    // The Explorer's desktop shortcut to the location of that code (its
    // display name names the link); TRUE when the link was written.
    BOOL CreateDesktopShortcut(int code, const char* displayName, const char* path);
    // Where shortcuts of a special folder (CSIDL) go: tests point it at
    // their own folder; empty gives back the shell's folders.
    using ShortcutFolderHook = std::function<bool(int csidl, std::string& folder)>;
    static ShortcutFolderHook SetShortcutFolderHook(ShortcutFolderHook hook);

    // The virus scanner and the paths around it (VexloAppScanner.cpp).
    // Starts the scanner of the settings on the folder; TRUE when it started,
    // its process handle then in *process (when asked for) for the caller to
    // wait on and close. FALSE leaves the reason in GetLastError.
    static BOOL RunVirusScanner(const char* folder, HANDLE* process = nullptr);
    // Deletes a file or folder with its contents for good (no Recycle Bin,
    // no questions); 0 on success. An empty path, one too long, or a drive's
    // or share's root is refused (ERROR_INVALID_PARAMETER).
    static int DeletePath(const char* path);
    // The full path of shortcut kind 1, 2, 4, 8 (desktop) or 16, 32, 64
    // (Start menu) in the buffer; nullptr for another kind, a folder that
    // cannot be had, or a path that does not fit.
    static char* GetShortcutPath(int kind, char* buffer, int size, const char* name);

    CRegistryTable m_Registry;

    // Templates, in the order of creation.
    CQMXSingleDocTemplate* m_pAppBarTemplate = nullptr;
    CMultiDocTemplate* m_pExplorerTemplate = nullptr;
    CMultiDocTemplate* m_pNavigatorTemplate = nullptr;
    CQxDocTemplate* m_pZipTemplate = nullptr;
    CQxDocTemplate* m_pFindTemplate = nullptr;
    CDockDocTemplate* m_pDockedListTemplate = nullptr;

    CFlashFrame* m_pControlPanel = nullptr;
    CMainFrame* m_pMainFrame = nullptr;
    CAppBarFrame* m_pAppBarFrame = nullptr;
    CDockingFrame* m_pDockingFrame = nullptr;
    CTrayIcon* m_pTrayIcon = nullptr;
    CListDoc* m_pListDoc = nullptr;

    // Window registry.
    std::array<CZipExplorer*, kSlots> m_pExplorers{};
    std::array<CZipNavigator*, kSlots> m_pNavigators{};
    CZipExplorer* m_pActiveExplorer = nullptr;
    CZipNavigator* m_pActiveNavigator = nullptr;
    int m_nActiveKind = 0;   // 1 Explorer, 2 Navigator
    BYTE m_bTopWindowsEnabled = TRUE;
    BYTE m_bOpenedHere = FALSE;
    WindowOptionRecord m_OpenViewRecord;

    // Command-line flags of the first pass.
    BYTE m_bNoUI = FALSE;           // "/n"
    BYTE m_bSilent = FALSE;         // "/s"
    BYTE m_bDownload = FALSE;       // browser download pending
    BYTE m_bExplorerSwitch = FALSE; // "/e"
    BYTE m_bNavigatorSwitch = FALSE;// "/v"
    BYTE m_bControlSwitch = FALSE;  // "/c"
    char m_szCommandPath[MAX_PATH] = {};

    // Options read at start-up.
    int m_nEnvironment = 0;         // 400
    int m_nTrayClick = 0;           // 401
    BYTE m_bTrayOnStart = FALSE;    // 402
    BYTE m_bCloseOnExit = FALSE;    // 403
    BYTE m_bShowCopyright = TRUE;   // 404
    BYTE m_bReuseWindows = TRUE;    // 405
    BYTE m_bBrowserOptions[4] = {}; // 600 to 603
    int m_nBrowserEnvironment = 0;  // 605

    // Kept from the first help request to the end of the run.
    std::unique_ptr<CFlashHelpFrame> m_pHelpFrame;
    BYTE m_bHelpBusy = FALSE;

    CDDThread* m_pDDEThread = nullptr;
    BYTE m_bExitForced = FALSE;
    BYTE m_bTrayGone = FALSE;
    HBITMAP m_hCheckMark = nullptr;
    UINT m_nShellIdListFormat = 0;
    BOOL m_bInteractive = FALSE;
    BOOL m_bOleInitialized = FALSE;
    BOOL m_bStarting = FALSE;
    BOOL m_bCloseDeferred = FALSE;

    // Frames delete themselves when their windows go: the pointers above of
    // frames whose windows are gone become null here.
    void ForgetDestroyedFrames();
    // Opens the user's list in the docked list ("default_qmx.lst").
    void OpenListDocument();

protected:
    // The application's own commands, for frames that leave them.
    void OnFileNewWindow();
    void OnOpenNothing();
    void OnAppAbout();
    void OnTipOfTheDay();
    void OnProgramOptions();
    void OnExitCommand();
    void OnChooseFont();
    DECLARE_MESSAGE_MAP()

    // What the frame pointers were made with, to tell a frame that is gone.
    HWND m_hControlPanelWnd = nullptr;
    HWND m_hMainFrameWnd = nullptr;
    HWND m_hAppBarWnd = nullptr;
    HWND m_hDockingWnd = nullptr;

    // Start-up's steps; InitInstance runs them.
    BOOL StartProgram();
    void LoadSharedResources();
    void PlaySplashAndOpenList();
    void CreateAppBarAndTray();
    void ShowFirstWindows(BOOL restored);
    // Re-creates one window of the environment file.
    void RestoreWindowRecord(FrameStateRecord& record);
    // Asks the DDE thread to end, without waiting.
    void StopDdeThread();
    // The second pass over an interactive start's line; FALSE refuses it.
    BOOL ProcessCommandLine();
};

// The catalogue folder a Navigator window made by NewNavigatorWindow shows
// at its first update; -1 when not in use.
extern int g_nInitialNode;

// Moves window, size and Z order kept, to (x, y) from the top-left corner
// of its owner's window rectangle, or of the screen without an owner.
void PlaceWindowNearOwner(HWND window, int x, int y);

// The arguments of the Explorer's desktop shortcut to a location: "/e " and
// the quoted path; the Vaz Evedudavi list and My Computer by their names.
std::string DesktopShortcutArguments(int code, const char* path);

// The display name as a file name: characters no file name may hold
// become '_'.
std::string ShortcutFileName(const char* displayName);

// The one application object, defined by the executable (and by the test
// programs that run the application object).
extern CVexloApp theApp;
