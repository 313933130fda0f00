// CVexloApp: the registry of the top windows and the operations that open
// paths in them. Explorer and Navigator windows sit in 30 slots each; a
// slot empties when its window closes, so the slots have gaps, and every
// search goes over all of them. UI thread only.
#include "app/VexloApp.h"

#include "app/AppBarFrame.h"
#include "app/FlashFrame.h"
#include "app/MainFrame.h"
#include "app/QxDocTemplate.h"
#include "app/RestartState.h"
#include "app/ShellFolderWindow.h"
#include "app/TrayIcon.h"
#include "app/WindowSlots.h"
#include "app/base/RegistryKey.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/job/ZipObject.h"
#include "framework/FrameworkMessages.h"
#include "framework/MultiDocTemplate.h"
#include "framework/PromptSeam.h"
#include "operations/DataObject.h"
#include "operations/DropTarget.h"
#include "operations/OleGlobals.h"
#include "views/ZipExplorer.h"
#include "views/ZipNavigator.h"
#include "views/ZipView.h"

#include <shellapi.h>

#include <functional>
#include <new>
#include <string>

int g_nInitialNode = -1;

int NormaliseEnvironmentKind(int value)
{
    return value == 4 ? kEnvironmentNothing : value;
}

namespace
{
constexpr const char* kTooManyViews = "Too many open views";

// A new frame given up before it took a slot: its closing is no window of
// the user's going, and must not end the program or delete the restart
// state (which a restore in progress is reading).
const CFrameWnd* g_pDiscarding = nullptr;

void DiscardFrame(CFrameWnd* frame)
{
    g_pDiscarding = frame;
    frame->DestroyWindow();
    g_pDiscarding = nullptr;
}

// Where a path leads in the catalogue: a folder node, or an archive (the
// path names a file; its folder node is not used).
struct Location
{
    std::string path;
    int node = -1;
    std::string archive;
};

Location Locate(const std::string& path)
{
    Location location;
    location.path = path;
    if (path.empty() || g_pComputerDoc == nullptr)
        return location;
    int record = -1;
    g_pComputerDoc->FindPathNode(path.c_str(), location.node, "*.*", FALSE, &record);
    if (record != -1) {
        location.archive = path;
        location.node = -1;
    }
    return location;
}

void BringForward(CWnd* window)
{
    window->BringWindowToTop();
    if (window->IsIconic())
        window->ShowWindow(SW_RESTORE);
    window->SetForegroundWindow();
}

// Shown (also from hidden or minimised), in front and repainted.
void ShowOnTop(CWnd* window)
{
    window->BringWindowToTop();
    if (!window->IsWindowVisible())
        window->ShowWindow(SW_SHOW);
    if (window->IsIconic())
        window->ShowWindow(SW_RESTORE);
    window->SetForegroundWindow();
    window->UpdateWindow();
}

bool HasWindow(const CWnd* window)
{
    return window != nullptr && window->m_hWnd != nullptr;
}

CZipDoc* DocumentOf(CZipView* view)
{
    return view != nullptr ? view->GetDocument() : nullptr;
}

bool ShowsArchive(CZipView* view, const std::string& archive)
{
    CZipDoc* doc = DocumentOf(view);
    return doc != nullptr && !archive.empty() && NamesEqual(doc->m_szPath, archive.c_str());
}

// A new document's contents: the archive, or an empty document without one.
bool OpenContents(CZipDoc* doc, const std::string& archive)
{
    if (archive.empty())
        return doc->OnNewDocument() != FALSE;
    if (!doc->OnOpenDocument(archive.c_str()))
        return false;
    doc->SetPathName(archive.c_str(), FALSE);
    return true;
}

void DiscardNewDocument(CZipDoc* doc)
{
    if (CDocTemplate* owner = doc->GetDocTemplate())
        owner->RemoveDocument(doc);
    delete doc;
}

// The window's archive view leaves its document, which then closes unless
// another view shows it, and shows doc instead.
template <typename Frame>
void SwapArchiveDocument(Frame* frame, CZipDoc* doc)
{
    if (CZipDoc* old = DocumentOf(frame->GetZipView())) {
        old->m_bAutoDelete = TRUE;
        frame->DetachZipView(old);
    }
    frame->AttachZipView(doc);
}

// What differs between opening an Explorer and a Navigator window.
template <typename Frame>
struct ViewKind
{
    std::array<Frame*, CVexloApp::kSlots>& slots;
    Frame* current;
    CMultiDocTemplate* frameTemplate;
    CDocTemplate* archiveTemplate;
    CWnd* promptOwner;
    // After a window was brought forward (a Navigator is activated in the main frame).
    std::function<void(Frame*)> broughtForward;
};

template <typename Frame>
void BringViewForward(const ViewKind<Frame>& kind, Frame* frame)
{
    BringForward(frame);
    if (kind.broughtForward)
        kind.broughtForward(frame);
}

// The reused window switches to the location's archive; a document that
// cannot be opened leaves the window as it was.
template <typename Frame>
void SwitchWindow(CVexloApp& app, const ViewKind<Frame>& kind, Frame* frame, const Location& where)
{
    CZipView* view = frame->GetZipView();
    view->SendMessage(WM_SETREDRAW, FALSE);
    bool moved = true;
    CZipDoc* shown = DocumentOf(view);
    const bool same = where.archive.empty() ? shown != nullptr && shown->m_szPath[0] == 0
                                            : ShowsArchive(view, where.archive);
    if (!same) {
        CZipDoc* doc = app.FindZipDocument(where.archive.empty() ? nullptr : where.archive.c_str());
        if (doc == nullptr && kind.archiveTemplate != nullptr) {
            doc = dynamic_cast<CZipDoc*>(kind.archiveTemplate->CreateNewDocument());
            if (doc != nullptr && !OpenContents(doc, where.archive)) {
                DiscardNewDocument(doc);
                doc = nullptr;
            }
        }
        moved = doc != nullptr;
        if (moved && doc != DocumentOf(view)) {
            SwapArchiveDocument(frame, doc);
            view->SendMessage(WM_INITIALUPDATE);
        }
    }
    if (moved) {
        BringViewForward(kind, frame);
        frame->ShowLocation(where.path.c_str(), where.node, -1);
    }
    view->SendMessage(WM_SETREDRAW, TRUE);
    view->Invalidate();
}

template <typename Frame>
Frame* OpenView(CVexloApp& app, const ViewKind<Frame>& kind, const Location& where,
                const WindowOptionRecord* viewRecord, const WindowOptionRecord* windowOptions, BOOL reuse,
                Frame* frame)
{
    if (reuse) {
        const int slot = SlotOf(kind.slots, frame != nullptr ? frame : kind.current);
        if (slot != -1 && kind.slots[slot]->GetZipView() != nullptr) {
            Frame* target = kind.slots[slot];
            SwitchWindow(app, kind, target, where);
            return target;
        }
    }

    const SlotScan scan = ScanSlots(kind.slots, [&](Frame* f) { return ShowsArchive(f->GetZipView(), where.archive); });
    if (scan.match != -1) {
        BringViewForward(kind, kind.slots[scan.match]);
        return kind.slots[scan.match];
    }
    if (scan.free == -1) {
        CPromptSeam::MessageBox(CWnd::HandleOf(kind.promptOwner), kTooManyViews, "Notice", MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    if (kind.frameTemplate == nullptr)
        return nullptr;

    CZipDoc* doc = app.FindZipDocument(where.archive.empty() ? nullptr : where.archive.c_str());
    const bool made = doc == nullptr;
    if (made && kind.archiveTemplate != nullptr)
        doc = dynamic_cast<CZipDoc*>(kind.archiveTemplate->CreateNewDocument());
    if (doc == nullptr)
        return nullptr;
    // A view that fails on the way must not delete the document under us.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* created = kind.frameTemplate->CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (created == nullptr) {
        if (made)
            DiscardNewDocument(doc);
        return nullptr;
    }
    auto* opened = dynamic_cast<Frame*>(created);
    // The frame takes an automatic document with its view.
    if (opened == nullptr || (made && !OpenContents(doc, where.archive))) {
        DiscardFrame(created);
        return nullptr;
    }
    kind.frameTemplate->InitialUpdateFrame(opened, doc, FALSE);
    // Prompts of the opening may have let another window take the slot.
    const int slot = ScanSlots(kind.slots, [](Frame*) { return false; }).free;
    if (slot == -1) {
        DiscardFrame(opened);
        return nullptr;
    }
    kind.slots[slot] = opened;
    opened->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (!where.path.empty())
        opened->ShowLocation(where.path.c_str(), where.node, -1);
    if (viewRecord != nullptr) {
        // The window writes its location back into the record it reads.
        WindowOptionRecord restored = *viewRecord;
        opened->SaveWindowState(0, restored);
    }
    else if (windowOptions != nullptr)
        opened->ApplyWindowOptions(*windowOptions);
    opened->ShowWindow(SW_SHOW);
    // A new Navigator window is also the main frame's active child.
    if (kind.broughtForward)
        kind.broughtForward(opened);
    opened->UpdateWindow();
    return opened;
}

// True when the frame held a slot.
template <typename Frame>
bool EmptySlot(std::array<Frame*, CVexloApp::kSlots>& slots, Frame*& current, Frame* frame)
{
    const int slot = SlotOf(slots, frame);
    if (slot != -1)
        slots[slot] = nullptr;
    // A later window may be made at the same address.
    if (current == frame)
        current = nullptr;
    return slot != -1;
}

// Of the desktop's top windows, the first whose title names the folder.
HWND FindFolderWindow(const char* folder)
{
    struct Search
    {
        const char* folder;
        HWND found;
    } search{folder, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char title[MAX_PATH + 1] = {};
            GetWindowTextA(window, title, sizeof title);
            if (!TitleNamesFolder(title, s->folder))
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}
}

// Window kinds.

void CVexloApp::ShowWindowKind(int kind, int mode)
{
    ForgetDestroyedFrames();
    CWnd* window = nullptr;
    switch (kind) {
    case kWindowControlPanel: window = m_pControlPanel; break;
    case kWindowMainFrame: window = m_pMainFrame; break;
    case kWindowAppBar: window = m_pAppBarFrame; break;
    default: break;
    }

    if (kind == kWindowTrayIcon) {
        if (m_pTrayIcon == nullptr || mode == 2)
            return;
        // 557 names both the tray's icon and its tip.
        m_pTrayIcon->SetIcon(mode == 1 ? CTrayIcon::kTipStringId : 0);
        return;
    }

    if (kind == kWindowExplorers) {
        if (mode == 2)
            return;
        const auto explorers = m_pExplorers;
        bool any = false;
        for (CZipExplorer* explorer : explorers) {
            if (explorer == nullptr)
                continue;
            any = true;
            if (mode == 1) {
                explorer->BringWindowToTop();
                explorer->SetForegroundWindow();
            } else {
                explorer->PostMessage(WM_CLOSE);
            }
        }
        if (mode == 1 && !any)
            OpenExplorerView(nullptr, nullptr, &g_ExplorerWindowOptions, m_bReuseWindows, nullptr);
        return;
    }

    if (!HasWindow(window))
        return;
    if (mode == 2) {
        if (kind == kWindowControlPanel)
            window->ShowWindow(SW_MINIMIZE);
        return;
    }
    if (mode == 1) {
        const bool firstShow = kind == kWindowAppBar && !m_pAppBarFrame->IsDocked();
        if (firstShow)
            m_pAppBarFrame->Dock();
        ShowOnTop(window);
        if (kind == kWindowAppBar)
            m_pAppBarFrame->RefreshList();
        // Once the bar stands, an empty list is offered its scan.
        if (firstShow)
            m_pAppBarFrame->PromptFavoritesScan(FALSE);
        return;
    }
    window->ShowWindow(SW_HIDE);
    if (kind == kWindowAppBar)
        ::SetWindowPos(window->m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    window->UpdateWindow();
}

BOOL CVexloApp::GetWindowKindState(int kind, int* bits)
{
    ForgetDestroyedFrames();
    int state = 0;
    CWnd* window = nullptr;
    switch (kind) {
    case kWindowControlPanel: window = m_pControlPanel; break;
    case kWindowMainFrame: window = m_pMainFrame; break;
    case kWindowAppBar: window = m_pAppBarFrame; break;
    case kWindowTrayIcon: state = m_pTrayIcon != nullptr && m_pTrayIcon->IsShown() ? 1 : 0; break;
    case kWindowExplorers: state = ScanSlots(m_pExplorers, [](CZipExplorer*) { return true; }).match != -1 ? 1 : 0; break;
    default: break;
    }
    if (HasWindow(window)) {
        if (window->IsWindowVisible())
            state |= 1;
        if (window->IsIconic())
            state |= 2;
        if (::GetActiveWindow() == window->m_hWnd)
            state |= 4;
    }
    if (bits != nullptr)
        *bits = state;
    return state & 1;
}

BOOL CVexloApp::EnableTopWindows(BOOL enable)
{
    ForgetDestroyedFrames();
    // Disabling once is enough: a modal run inside another finds the
    // control panel disabled already and leaves the enabling to the outer one.
    if (!enable && (!HasWindow(m_pControlPanel) || !m_pControlPanel->IsWindowEnabled()))
        return FALSE;
    CWnd* const tops[] = {m_pControlPanel, m_pMainFrame, m_pAppBarFrame};
    for (CWnd* window : tops)
        if (HasWindow(window))
            window->EnableWindow(enable);
    for (CZipExplorer* explorer : m_pExplorers)
        if (HasWindow(explorer))
            explorer->EnableWindow(enable);
    m_bTopWindowsEnabled = enable ? TRUE : FALSE;
    return !enable;
}

// Registry of windows.

void CVexloApp::SetActiveExplorer(CZipExplorer* frame)
{
    m_pActiveExplorer = frame;
    m_nActiveKind = 1;
}

void CVexloApp::SetActiveNavigator(CZipNavigator* frame)
{
    m_pActiveNavigator = frame;
    m_nActiveKind = 2;
}

void CVexloApp::RemoveExplorerFrame(CZipExplorer* frame, BOOL quitWhenPossible)
{
    // A window already forgotten (the session's end wrote the restart state
    // and let its windows go) ends nothing as it closes: the state it wrote
    // is what the next start needs.
    const bool held = EmptySlot(m_pExplorers, m_pActiveExplorer, frame);
    if (held && quitWhenPossible && frame != g_pDiscarding && CanQuit()) {
        DeleteRestartState();
        if (HasWindow(m_pMainFrame))
            m_pMainFrame->PostMessage(WM_CLOSE);
    }
}

void CVexloApp::RemoveNavigatorFrame(CZipNavigator* frame, BOOL)
{
    EmptySlot(m_pNavigators, m_pActiveNavigator, frame);
}

void CVexloApp::ForgetExplorerWindows()
{
    for (CZipExplorer* explorer : m_pExplorers)
        if (explorer != nullptr)
            RemoveExplorerFrame(explorer, FALSE);
}

void CVexloApp::CloseNavigatorWindows()
{
    // Each window empties its own slot as it closes.
    const auto navigators = m_pNavigators;
    for (CZipNavigator* navigator : navigators)
        if (HasWindow(navigator))
            navigator->SendMessage(WM_CLOSE);
}

void CVexloApp::DetachExplorerDocuments(CZipDoc*)
{
    for (CZipExplorer* explorer : m_pExplorers) {
        if (explorer == nullptr)
            continue;
        explorer->LeaveArchive();
        CZipView* view = explorer->GetZipView();
        if (view == nullptr || m_pZipTemplate == nullptr)
            continue;
        auto* empty = dynamic_cast<CZipDoc*>(m_pZipTemplate->CreateNewDocument());
        if (empty == nullptr)
            continue;
        empty->OnNewDocument();
        SwapArchiveDocument(explorer, empty);
    }
}

// Opening paths.

CZipExplorer* CVexloApp::OpenExplorerView(const char* path, const WindowOptionRecord* viewRecord,
                                          const WindowOptionRecord* windowOptions, BOOL reuse, CZipExplorer* frame)
{
    std::string located = path != nullptr ? path : "";
    if (located.empty()) {
        const WindowOptionRecord* stored = viewRecord != nullptr ? viewRecord : windowOptions;
        if (stored != nullptr)
            located = stored->Path();
    }
    const Location where = Locate(located);
    if (where.archive.empty() && windowOptions == &g_ControlPanelWindowOptions) {
        ShowWindowKind(kWindowControlPanel, 1);
        return nullptr;
    }
    const ViewKind<CZipExplorer> kind{m_pExplorers, m_pActiveExplorer, m_pExplorerTemplate, m_pZipTemplate,
                                      m_pMainWnd, {}};
    return OpenView(*this, kind, where, viewRecord, windowOptions, reuse, frame);
}

CZipNavigator* CVexloApp::OpenNavigatorView(const char* path, const WindowOptionRecord* viewRecord, BOOL reuse,
                                            CZipNavigator* frame)
{
    ShowWindowKind(kWindowMainFrame, 1);
    // Without a path the window opens at its default location or the record's state.
    const Location where = Locate(path != nullptr ? path : "");
    CMainFrame* mainFrame = m_pMainFrame;
    const ViewKind<CZipNavigator> kind{m_pNavigators, m_pActiveNavigator, m_pNavigatorTemplate, m_pZipTemplate,
                                       m_pMainWnd, [mainFrame](CZipNavigator* navigator) {
                                           if (HasWindow(mainFrame))
                                               mainFrame->MDIActivate(navigator);
                                       }};
    return OpenView(*this, kind, where, viewRecord, &g_NavigatorWindowOptions, reuse, frame);
}

void CVexloApp::NewNavigatorWindow(const char* path)
{
    int node = -1;
    if (path == nullptr || g_pComputerDoc == nullptr || m_pNavigatorTemplate == nullptr ||
        g_pComputerDoc->FindPathNode(path, node, "*.*", FALSE, nullptr) != 0 || node == -1)
        return;
    CFrameWnd* created = m_pNavigatorTemplate->CreateNewFrame(g_pComputerDoc, nullptr);
    auto* navigator = dynamic_cast<CZipNavigator*>(created);
    if (navigator == nullptr) {
        if (created != nullptr)
            DiscardFrame(created);
        return;
    }
    const int slot = ScanSlots(m_pNavigators, [](CZipNavigator*) { return false; }).free;
    if (slot != -1)
        m_pNavigators[slot] = navigator;
    g_nInitialNode = node;
    m_pNavigatorTemplate->InitialUpdateFrame(navigator, g_pComputerDoc, TRUE);
    g_nInitialNode = -1;
}

int CVexloApp::OpenZipByKind(const char* path, int option)
{
    const int kind = NormaliseEnvironmentKind(option);
    switch (kind) {
    case kEnvironmentControlPanel:
        OpenExplorerView(path, nullptr, &g_ControlPanelWindowOptions, m_bReuseWindows, nullptr);
        break;
    case kEnvironmentExplorer:
        OpenExplorerView(path, nullptr, &g_ExplorerWindowOptions, m_bReuseWindows, nullptr);
        break;
    case kEnvironmentNavigator:
        OpenNavigatorView(path, nullptr, m_bReuseWindows, nullptr);
        break;
    default: break;
    }
    return kind;
}

int CVexloApp::OpenFolderByKind(const char* folder)
{
    m_nBrowserEnvironment = NormaliseEnvironmentKind(m_nBrowserEnvironment);
    switch (m_nBrowserEnvironment) {
    case kEnvironmentControlPanel: OpenInWindowsExplorer(folder); break;
    case kEnvironmentExplorer: OpenExplorerView(folder, nullptr, &g_ExplorerWindowOptions, m_bReuseWindows, nullptr); break;
    case kEnvironmentNavigator: OpenNavigatorView(folder, nullptr, m_bReuseWindows, nullptr); break;
    default: break;
    }
    return m_nBrowserEnvironment;
}

void CVexloApp::OpenInWindowsExplorer(const char* folder)
{
    if (folder == nullptr || *folder == 0)
        return;
    if (HWND shown = FindFolderWindow(folder)) {
        ::BringWindowToTop(shown);
        if (::IsIconic(shown))
            ::ShowWindow(shown, SW_RESTORE);
        ::SetForegroundWindow(shown);
        return;
    }
    // The folder is one argument even with blanks in it; its text is taken
    // as it is, never with environment variables expanded.
    const std::string parameters = QuoteArgument(folder);
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_DDEWAIT | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "Open";
    info.lpFile = "Explorer";
    info.lpParameters = parameters.c_str();
    info.lpDirectory = folder;
    info.nShow = SW_SHOW;
    ::ShellExecuteExA(&info);
}

// The current archive document brackets.

CZipDoc* CVexloApp::FindZipDocument(const char* path)
{
    if (path == nullptr || *path == 0 || m_pZipTemplate == nullptr)
        return nullptr;
    for (POSITION pos = m_pZipTemplate->GetFirstDocPosition(); pos != nullptr;) {
        auto* doc = dynamic_cast<CZipDoc*>(m_pZipTemplate->GetNextDoc(pos));
        if (doc != nullptr && NamesEqual(doc->m_szPath, path))
            return doc;
    }
    return nullptr;
}

CZipDoc* CVexloApp::OpenZipDocument(const char* path)
{
    m_bOpenedHere = FALSE;
    CZipDoc* doc = FindZipDocument(path);
    if (doc == nullptr && path != nullptr && m_pZipTemplate != nullptr) {
        g_nHiddenOpen = 1;
        doc = dynamic_cast<CZipDoc*>(m_pZipTemplate->OpenDocumentFile(path));
        g_nHiddenOpen = 0;
        m_bOpenedHere = doc != nullptr;
    }
    g_ZipObject.m_pCurrentDocument = doc;
    return doc;
}

void CVexloApp::ReleaseZipDocument()
{
    CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
    g_ZipObject.m_pCurrentDocument = nullptr;
    if (doc != nullptr && m_bOpenedHere)
        doc->OnCloseDocument();
    m_bOpenedHere = FALSE;
}

BOOL CVexloApp::ActivateZipFrame(const char* path)
{
    if (path == nullptr || *path == 0 || m_pZipTemplate == nullptr || !HasWindow(m_pMainFrame))
        return FALSE;
    for (POSITION pos = m_pZipTemplate->GetFirstDocPosition(); pos != nullptr;) {
        auto* doc = dynamic_cast<CZipDoc*>(m_pZipTemplate->GetNextDoc(pos));
        if (doc == nullptr || !NamesEqual(doc->m_szPath, path))
            continue;
        for (POSITION v = doc->GetFirstViewPosition(); v != nullptr;) {
            CView* view = doc->GetNextView(v);
            if (!HasWindow(view) || view->GetTopLevelParent() != m_pMainFrame)
                continue;
            view->BringWindowToTop();
            m_pMainFrame->SetForegroundWindow();
            if (CFrameWnd* frame = view->GetParentFrame())
                m_pMainFrame->MDIActivate(frame);
            return TRUE;
        }
    }
    return FALSE;
}

// OLE brackets: the application's drop target and data object, each held
// with one reference and an external lock while it is in use.

BOOL CVexloApp::CreateDropTarget()
{
    if (g_pDropTarget != nullptr)
        return TRUE;
    auto* target = new (std::nothrow) CDropTarget;
    if (target == nullptr)
        return FALSE;
    target->AddRef();
    ::CoLockObjectExternal(target, TRUE, FALSE);
    g_pDropTarget = target;
    return TRUE;
}

void CVexloApp::ReleaseDropTarget()
{
    CDropTarget* target = g_pDropTarget;
    if (target == nullptr)
        return;
    g_pDropTarget = nullptr;
    ::CoLockObjectExternal(target, FALSE, TRUE);
    target->Release();
}

BOOL CVexloApp::CreateDataObject()
{
    if (g_pDataObject != nullptr)
        return TRUE;
    auto* object = new (std::nothrow) CDataObject;
    if (object == nullptr)
        return FALSE;
    IDataObject* data = nullptr;
    if (FAILED(object->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)))) {
        delete object;
        return FALSE;
    }
    // Both formats announced with empty blocks: the object renders them on demand.
    for (CLIPFORMAT format : {CDataObject::ShellIdListFormat(), static_cast<CLIPFORMAT>(CF_HDROP)}) {
        FORMATETC etc{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        medium.tymed = TYMED_HGLOBAL;
        data->SetData(&etc, &medium, TRUE);
    }
    ::CoLockObjectExternal(data, TRUE, FALSE);
    g_pDataObject = data;
    return TRUE;
}

void CVexloApp::ReleaseDataObject()
{
    IDataObject* data = g_pDataObject;
    if (data == nullptr)
        return;
    g_pDataObject = nullptr;
    ::CoLockObjectExternal(data, FALSE, TRUE);
    data->Release();
}

// "Open Views" and RunOnce.

void CVexloApp::WriteRestartState()
{
    const std::string command = RunOnceCommand(m_Registry.m_szQuotedProgramLoc);
    CRegistryKey runOnce;
    if (!command.empty() && runOnce.OpenOrCreate(HKEY_CURRENT_USER, kRunOnceKey, KEY_SET_VALUE) == ERROR_SUCCESS)
        ::RegSetValueExA(runOnce.Handle(), kRunOnceValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                         static_cast<DWORD>(command.size() + 1));
    SaveExplorerViews();
}

void CVexloApp::SaveExplorerViews()
{
    // Values of an earlier session for slots now empty must not come back.
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kOpenViewsKey);
    CRegistryKey key;
    if (key.OpenOrCreate(HKEY_CURRENT_USER, kOpenViewsKey, KEY_SET_VALUE) != ERROR_SUCCESS)
        return;
    for (int slot = 0; slot < kSlots; ++slot) {
        CZipExplorer* explorer = m_pExplorers[slot];
        if (explorer == nullptr)
            continue;
        explorer->SaveWindowState(1, m_OpenViewRecord);
        // The header last: the restore reads only records that carry it.
        m_OpenViewRecord.SetInt(0, 2);
        m_OpenViewRecord.SetInt(4, static_cast<int32_t>(WindowOptionRecord::kSize));
        ::RegSetValueExA(key.Handle(), ViewValueName(slot).c_str(), 0, REG_BINARY, m_OpenViewRecord.Data(),
                         static_cast<DWORD>(WindowOptionRecord::kSize));
    }
}

void CVexloApp::RestoreExplorerViews()
{
    CRegistryKey key;
    if (key.Open(HKEY_CURRENT_USER, kOpenViewsKey, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return;
    // Every slot's value: a window that closed before the save left a gap.
    for (int slot = 0; slot < kSlots; ++slot) {
        WindowOptionRecord value;
        DWORD type = REG_NONE;
        DWORD size = static_cast<DWORD>(WindowOptionRecord::kSize);
        if (::RegQueryValueExA(key.Handle(), ViewValueName(slot).c_str(), nullptr, &type, value.Data(), &size) !=
                ERROR_SUCCESS ||
            !IsUsableViewValue(type, value.Data(), size))
            continue;
        m_OpenViewRecord = value;
        OpenExplorerView(nullptr, &m_OpenViewRecord, nullptr, FALSE, nullptr);
    }
}

void CVexloApp::DeleteRestartState()
{
    CRegistryKey runOnce;
    if (runOnce.Open(HKEY_CURRENT_USER, kRunOnceKey, KEY_SET_VALUE) == ERROR_SUCCESS)
        ::RegDeleteValueA(runOnce.Handle(), kRunOnceValue);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kOpenViewsKey);
}
