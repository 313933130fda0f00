// CZipView: the commands, the context menu, the selection into the job,
// drag and drop, and opening members.
#include "views/ZipView.h"

#include "app/base/AppServices.h"
#include "app/base/ProgramMessages.h"
#include "engine/archive/ArchiveMember.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ZipObject.h"
#include "framework/FrameWnd.h"
#include "framework/MenuSeam.h"
#include "framework/PromptSeam.h"
#include "operations/DragServices.h"
#include "operations/Dragger.h"
#include "operations/TemporaryCopies.h"
#include "operations/UnZipRunner.h"
#include "views/DragCopies.h"
#include "views/FileViewRules.h"
#include "views/ListDragRules.h"
#include "views/ListMenus.h"
#include "views/ViewCommands.h"
#include "views/ViewServices.h"
#include "views/ZipViewHooks.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

namespace
{
// The commands of the member list.
constexpr UINT kOpenCopy = 33048;
constexpr UINT kRestore = 33042;
constexpr UINT kRestoreCopy = 33043;
constexpr UINT kDeleteFromZip = 33046;
constexpr UINT kAddCreate = 33040;
constexpr UINT kExtractGuide = 107;
constexpr UINT kKeenpackGuide = 32816;
constexpr UINT kNewFileViewZip = 32977;
constexpr UINT kHelp = 57670;
constexpr UINT kCancel = 113;
constexpr UINT kDropCancel = 32922;

// The archive actions the commands run.
enum ArchiveAction
{
    // The values go to RunArchiveAction as plain integers, so they must keep matching the numbers
    // used there.
    AA_RESTORE = 3,
    AA_RESTORE_COPY = 4,
    AA_OPEN = 5,
    AA_OPEN_COPY = 6,
    AA_DELETE = 7,
};

// A walk of NextSelectedArchive that has answered.
constexpr int kWalkDone = -2;

// Calls itself for submenus, so nested lists become nested popups. A popup appended to a menu
// belongs to it, which is why destroying the top menu in ShowContextMenu frees them all.
void AppendItems(HMENU menu, const ListMenu& items)
{
    for (const ListMenuItem& item : items) {
        // The count before adding is the position at the end: with three items present the special
        // item goes in at position 3.
        const UINT position = static_cast<UINT>(GetMenuItemCount(menu));
        if (item.type == ListMenuItem::Separator) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item.type == ListMenuItem::Popup) {
            HMENU popup = CreatePopupMenu();
            AppendItems(popup, item.items);
            AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), item.text.c_str());
        } else if (item.special) {
            DragServices::InsertMenuSpecial(menu, position, MF_BYPOSITION | MF_STRING, item.id, item.text.c_str());
        } else {
            AppendMenuA(menu, MF_STRING | (item.checked ? MF_CHECKED : 0), item.id, item.text.c_str());
        }
    }
}

bool ConfirmMultipleOpen(HWND owner, int selected)
{
    return selected <= 1 || CPromptSeam::MessageBox(owner, "Do you want to open multiple files ?", "Confirmation",
                                                    MB_YESNO | MB_ICONWARNING) == IDYES;
}

std::string FolderOfPath(const std::string& path)
{
    // The result has no trailing backslash: "D:\Work\a.txt" gives "D:\Work", and a name without a
    // backslash gives an empty string.
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The Windows temporary folder, where the copies of a drag go.
std::string TemporaryFolder()
{
    char buffer[MAX_PATH] = {};
    const DWORD n = GetTempPathA(MAX_PATH, buffer);
    // GetTempPathA answers 0 on failure and the size it needs when the buffer is too small; both
    // cases give an empty string.
    return n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string();
}

void SetHeapText(char*& slot, const std::string& text)
{
    // The slot must hold null or a buffer from new[], and owns the new one afterwards. The extra
    // byte takes the terminating zero.
    delete[] slot;
    slot = new char[text.size() + 1];
    std::memcpy(slot, text.c_str(), text.size() + 1);
}
}

BEGIN_MESSAGE_MAP(CZipView, CCommonView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    QMX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMoveTip)
    ON_COMMAND(ID_VIEW_OPEN, OnOpenMember)
    ON_COMMAND(kOpenCopy, OnOpenCopy)
    ON_COMMAND(kRestore, OnRestore)
    ON_COMMAND(kRestoreCopy, OnRestoreCopy)
    ON_COMMAND(kDeleteFromZip, OnDeleteFromZip)
    ON_COMMAND(ID_VIEW_DELETE, OnDeleteFromZip)
    ON_COMMAND(ID_VIEW_CLEAR, OnDeleteKey)
    ON_COMMAND(kAddCreate, OnAddCreate)
    ON_COMMAND(kExtractGuide, OnExtractGuideStep)
    ON_COMMAND(kKeenpackGuide, OnKeenpackGuide)
    ON_COMMAND(kNewFileViewZip, OnNewArchive)
    ON_COMMAND(kHelp, OnHelp)
    ON_COMMAND_RANGE(kFirstFilterCommand, kLastFilterCommand, OnFilter)
    ON_COMMAND(kCancel, OnNothing)
    ON_COMMAND(kDropCancel, OnNothing)
END_MESSAGE_MAP()

// The selection into the job.

void CZipView::SetActionArchive()
{
    CZipDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    g_ZipObject.m_targetPath = doc->m_szPath;
    g_ZipObject.m_archiveFileName = doc->GetTitle();
}

int CZipView::CollectSelection(int)
{
    CZipDoc* doc = GetDocument();
    // The summary is emptied before the document test, so that names from an earlier selection do
    // not stay in the job even when nothing can be collected.
    g_ZipObject.m_nameSummary.Empty();
    g_ZipObject.m_summaryLength = 0;
    g_ZipObject.m_summaryEntries = 0;
    if (doc == nullptr)
        return 0;
    int count = 0;
    for (int i = m_rows.Head(); i != -1; i = m_rows[i].next) {
        if (!IsRecordSelected(m_rows[i]))
            continue;
        const int member = m_rows[i].key;
        // Marks are only added here, never removed. A caller that wants exactly the selected rows
        // must clear the document's selection first, as RenderTransferData does.
        m_pMembers[member].mark = MM_SELECTED;
        g_ZipObject.AddToNameSummary(MemberSummaryName(*doc, member).c_str());
        ++count;
    }
    return count;
}

void CZipView::SelectMembersForAction()
{
    CZipDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    // With no row selected, the mask is put to the document and not to the rows, so the choice
    // does not come from the list on screen.
    if (GetSelectedCount() != 0)
        CollectSelection(0);
    else
        doc->SelectByMask("*.*");
}

int CZipView::NextSelectedArchive(int& cursor)
{
    // A view has one archive, so the walk has one step. The first call fills the job, sets the
    // cursor to -2 and returns 0; the next call with that cursor returns 1 to end the walk. A walk
    // must therefore not start at -2.
    if (cursor == kWalkDone)
        return 1;
    g_ZipObject.m_rememberedFolders[0].Empty();
    g_ZipObject.m_rememberedFolders[1] = g_ZipObject.m_defaultUnzipFolder;
    SetActionArchive();
    cursor = kWalkDone;
    return 0;
}

void CZipView::MarkSelectionForDelete()
{
    CZipDoc* doc = GetDocument();
    m_nMarkedForDelete = 0;
    if (doc == nullptr)
        return;
    doc->ClearSelection();
    const int currentDisk = doc->m_endRecord.thisDisk;
    for (int i = m_rows.Head(); i != -1; i = m_rows[i].next) {
        ArchiveMember& m = m_pMembers[m_rows[i].key];
        // A selected member that fails the test on status and disk number stays unmarked and
        // uncounted, so m_nMarkedForDelete can be smaller than the number of selected rows.
        if (IsRecordSelected(m_rows[i]) && IsMemberDeletable(m.status, m.central.diskNumber, currentDisk)) {
            m.mark = MM_DELETE;
            ++m_nMarkedForDelete;
        }
    }
}

// Drag source and drop target.

void CZipView::SetAsDragSource()
{
    CZipDoc* doc = GetDocument();
    SetActionArchive();
    ViewServices().SetSourceView(this);
    // One selected row with status KS_NEW or KS_REMOVED is enough to set this for the whole drag.
    bool unstored = false;
    for (int i = m_rows.Head(); i != -1; i = m_rows[i].next) {
        const int status = m_pMembers[m_rows[i].key].status;
        if (IsRecordSelected(m_rows[i]) && (status == KS_NEW || status == KS_REMOVED))
            unstored = true;
    }
    if (doc != nullptr)
        lstrcpynA(g_Dragger.m_szSourcePath, doc->m_szPath, MAX_PATH);
    ViewServices().SetDragSourceType(MemberDragSourceType(GetSelectedCount(), unstored));
}

BOOL CZipView::CanSendToRecycleBin()
{
    // Reads the drag's source type and not the rows, so the type must have been set for the
    // current selection beforehand.
    return MemberSelectionCanBeRecycled(g_Dragger.DragSourceType);
}

void CZipView::SetArchiveDropTarget()
{
    CZipDoc* doc = GetDocument();
    // The decision depends on the drag's source type alone and is the same at every point of the
    // view, which is why the callers ignore their node and coordinates.
    const DropDecision d = EvaluateArchiveDrop(g_Dragger.DragSourceType);
    ViewServices().ClearDropTarget();
    if (d.targetType != DTT_NONE && doc != nullptr) {
        lstrcpynA(g_Dragger.m_szTargetPath, doc->m_szPath, MAX_PATH);
        lstrcpynA(g_Dragger.m_szTargetFile, doc->m_szPath, MAX_PATH);
    }
    ViewServices().SetDropTargetType(d.targetType);
    g_Dragger.DropActionCode = static_cast<BYTE>(d.action);
    ViewServices().SetDropEffect(d.effect);
}

int CZipView::SetAsDropTarget(DisplayNode*, int, int)
{
    SetArchiveDropTarget();
    return 0;
}

void CZipView::EvaluateDropAt(DisplayNode*, int, int)
{
    SetArchiveDropTarget();
}

void CZipView::ResetDropEffect()
{
    ViewServices().SetDropEffect(DROPEFFECT_MOVE);
}

BOOL CZipView::OnDropTargetEnter(CPoint)
{
    SetArchiveDropTarget();
    m_bDragFrame = true;
    DrawDragFrame(true);
    return TRUE;
}

BOOL CZipView::OnDropTargetMove(CPoint point, BOOL draw)
{
    CRect client;
    GetClientRect(&client);
    // A point outside the client area, or a call that asks for no drawing, counts as leaving: the
    // frame goes away, yet the answer is still TRUE.
    if (!draw || !client.PtInRect(point))
        return OnDropTargetLeave();
    SetArchiveDropTarget();
    if (!m_bDragFrame) {
        m_bDragFrame = true;
        DrawDragFrame(true);
    }
    return TRUE;
}

BOOL CZipView::OnDropTargetLeave()
{
    if (m_bDragFrame)
        DrawDragFrame(false);
    m_bDragFrame = false;
    return TRUE;
}

// Drag data.

std::vector<std::string> CZipView::PlanDragCopies()
{
    // Plans where the marked members will go, without extracting them. The caller must have a
    // document. m_dragMembers[i] and the returned path i belong together, and the extraction and
    // the later removal of failed copies depend on that.
    CZipDoc* doc = GetDocument();
    m_dragMembers.clear();
    std::vector<std::string> names;
    // Follows the document's own member chain, so the copies come in its order and not in the
    // sorted order of the rows. Folder entries are left out.
    for (int m = doc->m_nFirstMember; m != -1; m = m_pMembers[m].next)
        if (m_pMembers[m].mark == MM_SELECTED && !doc->IsFolderEntry(m)) {
            m_dragMembers.push_back(m);
            names.emplace_back(m_pMemberNames + m_pMembers[m].filePart);
        }
    const std::string temporary = TemporaryFolder();
    const std::string folder = temporary.empty() ? std::string() : MakeDragFolder(temporary);
    if (folder.empty()) {
        m_dragMembers.clear();
        return {};
    }
    // The drag's copies are the program's scratch: deleting them is permanent.
    TemporaryCopies::Remember(folder);
    std::vector<std::string> paths = DragCopyPaths(folder, names);
    for (size_t i = 0; i < m_dragMembers.size(); ++i) {
        // Several paths may share a folder; creating it again merely fails, and the result is not
        // looked at.
        CreateDirectoryA(FolderOfPath(paths[i]).c_str(), nullptr);
        // A Keenpack member's open goes where its copy path says.
        SetHeapText(m_pMembers[m_dragMembers[i]].tempCopy, paths[i]);
    }
    return paths;
}

void CZipView::ExtractDragCopies()
{
    CZipDoc* doc = GetDocument();
    // A member without a copy path of its own goes into the run's copy
    // folder under its file-name part: one run for each folder of the plan.
    std::vector<std::string> folders;
    // Gathers each folder once, in the order of the plan. Copies planned as 1\a, 1\b and 2\a give
    // two runs, the first with two members.
    for (const std::string& path : m_dragCopies)
        if (std::find(folders.begin(), folders.end(), FolderOfPath(path)) == folders.end())
            folders.push_back(FolderOfPath(path));
    g_ZipObject.m_archiveActionKind = CUnZipRunner::actionOpen;
    for (const std::string& folder : folders) {
        // The marks are set anew for each run, so that it covers only the members planned for its
        // folder.
        doc->ClearSelection();
        for (size_t i = 0; i < m_dragMembers.size() && i < m_dragCopies.size(); ++i)
            if (FolderOfPath(m_dragCopies[i]) == folder)
                m_pMembers[m_dragMembers[i]].mark = MM_SELECTED;
        CUnZipRunner runner;
        runner.m_copyFolder = folder;
        runner.RestoreSelected(nullptr);
    }
    // The loop leaves only the last folder's members marked; this marks the whole drag again.
    doc->ClearSelection();
    for (int member : m_dragMembers)
        m_pMembers[member].mark = MM_SELECTED;
}

HGLOBAL CZipView::BuildTransferBlock(int kind, const std::vector<std::string>& paths)
{
    HGLOBAL block = kind == 1 ? g_Dragger.NewDropFiles() : g_Dragger.NewIdList(static_cast<UINT>(paths.size()), nullptr);
    for (const std::string& path : paths) {
        if (block == nullptr)
            break;
        // The handle returned by each call replaces the previous one. A null from one of them ends
        // the loop and is what the caller gets.
        block = kind == 1 ? g_Dragger.AddDropFile(path.c_str()) : g_Dragger.AddIdListItem(nullptr, path.c_str());
    }
    return block;
}

HGLOBAL CZipView::RenderTransferData(int kind)
{
    CZipDoc* doc = GetDocument();
    if (doc == nullptr)
        return nullptr;
    g_ZipObject.m_pCurrentDocument = doc;
    // Old marks have to go before the selection is collected, because PlanDragCopies takes every
    // member marked MM_SELECTED, whoever marked it.
    doc->ClearSelection();
    SetActionArchive();
    CollectSelection(0);
    // m_nTransferState makes repeated requests in one drag do the work once: 0 means nothing
    // planned, 1 paths planned, 2 copies extracted. While the button is held, the block names
    // files that are not written yet. The first request after the release extracts them, and if it
    // is also the first of the drag it goes from 0 to 2 in one call.
    if (m_nTransferState == 0) {
        // A new drag: a folder of its own, planned before anything is written.
        m_dragCopies = PlanDragCopies();
        m_nTransferState = 1;
    }
    if (m_nTransferState == 1 && !g_Dragger.m_bButtonHeld) {
        ExtractDragCopies();
        // A member that could not be extracted is left out of the list.
        for (size_t i = m_dragCopies.size(); i-- > 0;)
            if (GetFileAttributesA(m_dragCopies[i].c_str()) == INVALID_FILE_ATTRIBUTES) {
                // Both lists lose the same index to stay paired. Going from the end keeps the
                // indexes still to come valid: erasing 1 of 3 leaves 0 in place.
                m_dragCopies.erase(m_dragCopies.begin() + static_cast<std::ptrdiff_t>(i));
                m_dragMembers.erase(m_dragMembers.begin() + static_cast<std::ptrdiff_t>(i));
            }
        m_nTransferState = 2;
    }
    return BuildTransferBlock(kind, m_dragCopies);
}

// The context menu.

void CZipView::ShowContextMenu(int screenX, int screenY, int reserved)
{
    CCommonView::ShowContextMenu(screenX, screenY, reserved);
    HMENU menu = CreatePopupMenu();
    AppendItems(menu, MemberViewMenu(g_Dragger.DragSourceType, HasKeenpackData(), m_filters));
    CWnd* owner = GetParentFrame();
    CMenuSeam::Track(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenX, screenY,
                     owner != nullptr ? owner->m_hWnd : m_hWnd);
    // Frees the popups inside it as well.
    DestroyMenu(menu);
}

// Commands.

void CZipView::RunAction(int action)
{
    // Kept for OpenItem, which chooses between a member's two copy paths by it.
    m_nLastAction = action;
    ViewServices().RunArchiveAction(this, action);
}

void CZipView::OnOpenMember()
{
    // The action has to run first: OpenItem only opens copies that are already on disk. It ignores
    // the key and goes over the selected rows.
    RunAction(AA_OPEN);
    OpenItem(m_nFocusKey);
}

void CZipView::OnOpenCopy()
{
    RunAction(AA_OPEN_COPY);
    OpenItem(m_nFocusKey);
}

void CZipView::OnRestore()
{
    RunAction(AA_RESTORE);
    // Must follow the action, as it shows folders only for members whose mark is MM_SELECTED at
    // that point.
    ShowRestoredFolders();
}

void CZipView::OnRestoreCopy()
{
    RunAction(AA_RESTORE_COPY);
    ShowRestoredFolders();
}

void CZipView::OnDeleteFromZip()
{
    RunAction(AA_DELETE);
}

void CZipView::OnDeleteKey()
{
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->BringWindowToTop();
        ::SetForegroundWindow(frame->m_hWnd);
    }
    // The key press has no drag behind it, so the drag state is filled in here. The source comes
    // first because SetArchiveDropTarget decides by the source type.
    SetAsDragSource();
    SetArchiveDropTarget();
    OnDeleteFromZip();
}

void CZipView::OnAddCreate()
{
    CZipDoc* doc = GetDocument();
    // The guide gets only the view and a command number; its input is passed through g_ZipObject
    // and must be complete before RunGuide. The job kind and the document are reset afterwards, so
    // that a later command does not find them.
    g_ZipObject.m_rememberedFolders[0] = "C:\\";
    g_ZipObject.m_rememberedFolders[1] = g_ZipObject.m_defaultZipFolder;
    g_ZipObject.m_jobKind = CZipObject::jobAdd;
    SetActionArchive();
    // In this job the extract folder field carries the path of the archive itself.
    if (doc != nullptr)
        g_ZipObject.m_extractFolder = doc->m_szPath;
    g_ZipObject.m_pCurrentDocument = doc;
    ZipViewHooks::RunGuide(this, kAddCreate);
    g_ZipObject.m_jobKind = CZipObject::jobNone;
    g_ZipObject.m_pCurrentDocument = nullptr;
}

void CZipView::OnExtractGuideStep()
{
    g_ZipObject.m_rememberedFolders[0].Empty();
    g_ZipObject.m_rememberedFolders[1] = g_ZipObject.m_defaultUnzipFolder;
    g_ZipObject.m_archiveWritten = FALSE;
    SetActionArchive();
    g_ZipObject.m_pCurrentDocument = GetDocument();
    ZipViewHooks::RunGuide(this, kExtractGuide);
    g_ZipObject.m_jobKind = CZipObject::jobNone;
    g_ZipObject.m_pCurrentDocument = nullptr;
}

void CZipView::OnKeenpackGuide()
{
    CZipDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    SetActionArchive();
    g_ZipObject.m_extractFolder = doc->m_szPath;
    g_ZipObject.m_pCurrentDocument = doc;
    g_ZipObject.m_archiveWritten = FALSE;
    // The Keenpack state is built anew before the guide opens: reset, then classification, and a
    // rescan of the sources only if the classification answers non-zero.
    doc->ResetKeenpackState();
    if (HasKeenpackData() && doc->ClassifyKeenpackMembers() != 0)
        doc->RescanKeenpackSources();
    ZipViewHooks::RunGuide(this, kKeenpackGuide);
    g_ZipObject.m_jobKind = CZipObject::jobNone;
    g_ZipObject.m_pCurrentDocument = nullptr;
}

void CZipView::OnNewArchive()
{
    g_ZipObject.m_rememberedFolders[0] = "C:\\";
    g_ZipObject.m_rememberedFolders[1] = g_ZipObject.m_defaultZipFolder;
    g_ZipObject.m_jobKind = CZipObject::jobAdd;
    ZipViewHooks::RunGuide(this, kNewFileViewZip);
}

void CZipView::OnHelp()
{
    AppServices::ShowHelp("Zuv Oderovav");
}

void CZipView::OnFilter(UINT command)
{
    ApplyFilter(command);
}

// An empty handler still counts as handling the command, so the cancel entries are not routed any
// further.
void CZipView::OnNothing() {}

// Opening.

void CZipView::OpenSelection(int key)
{
    if (key == -1 || !ConfirmMultipleOpen(m_hWnd, GetSelectedCount()))
        return;
    // The source and then the target must be set before the open action, in the same order as for
    // the delete key.
    SetAsDragSource();
    SetArchiveDropTarget();
    OnOpenMember();
}

void CZipView::OpenAtPoint(int x, int y)
{
    if (HitTestNode(CPoint(x, y)) == nullptr || !ConfirmMultipleOpen(m_hWnd, GetSelectedCount()))
        return;
    SetAsDragSource();
    SetArchiveDropTarget();
    OnOpenMember();
}

void CZipView::OpenItem(int)
{
    if (m_pMembers == nullptr)
        return;
    for (int i = m_rows.Head(); i != -1; i = m_rows[i].next) {
        if (!IsRecordSelected(m_rows[i]))
            continue;
        const ArchiveMember& m = m_pMembers[m_rows[i].key];
        const char* copy = m_nLastAction == AA_OPEN_COPY ? m.tempCopy2 : m.tempCopy;
        // A member without a copy path, or whose copy is not on disk, is passed over without a
        // message, and the remaining rows are still opened.
        if (copy == nullptr || GetFileAttributesA(copy) == INVALID_FILE_ATTRIBUTES)
            continue;
        if (OpenKindOfName(copy) == IK_ZIP) {
            ZipViewHooks::OpenArchive(copy);
            continue;
        }
        const std::string folder = FolderOfPath(copy);
        SHELLEXECUTEINFOA info = {sizeof info};
        // Keeps the shell from showing its own error box, since a failure is reported below from
        // the code that ShellExecuteExA leaves in hInstApp.
        info.fMask = SEE_MASK_FLAG_NO_UI;
        info.hwnd = m_hWnd;
        info.lpVerb = "Open";
        info.lpFile = copy;
        info.lpDirectory = folder.c_str();
        info.nShow = SW_SHOW;
        if (!ShellExecuteExA(&info)) {
            const int value = static_cast<int>(reinterpret_cast<INT_PTR>(info.hInstApp));
            CPromptSeam::MessageBox(m_hWnd, ShellOpenErrorText(value).c_str(), "Open Failed", MB_OK | MB_ICONWARNING);
        }
    }
}

void CZipView::GetItemName(char* buffer, int key)
{
    if (buffer == nullptr)
        return;
    // The buffer must have room for MAX_PATH characters. A key without a row leaves it empty, and
    // a longer name is cut to fit with its terminating zero.
    buffer[0] = '\0';
    if (RecordOfKey(key) != -1)
        lstrcpynA(buffer, m_pMemberNames + m_pMembers[key].filePart, MAX_PATH);
}

void CZipView::ShowRestoredFolders()
{
    CZipDoc* doc = GetDocument();
    if (doc == nullptr || m_pMembers == nullptr)
        return;
    CWnd* parent = GetParentFrame();
    // The parent frame's answer decides whether folders open in a Navigator; without a parent they
    // do not.
    const bool navigator = parent != nullptr && parent->SendMessage(WM_RESTOREINNAVIGATOR) != 0;
    std::vector<std::string> shown;
    for (int i = m_rows.Head(); i != -1; i = m_rows[i].next) {
        const ArchiveMember& m = m_pMembers[m_rows[i].key];
        // Three things must hold: the row is selected, the member is marked MM_SELECTED, and it
        // has a source folder to show.
        if (!IsRecordSelected(m_rows[i]) || m.mark != MM_SELECTED || m.sourceFolder == -1)
            continue;
        char folder[MAX_PATH] = {};
        if (doc->m_sourceTree.BuildNodePath(m.sourceFolder, folder, nullptr, -1, FALSE, FALSE) <= 0)
            continue;
        // Members of one folder open it once.
        if (std::find(shown.begin(), shown.end(), folder) != shown.end())
            continue;
        shown.emplace_back(folder);
        ZipViewHooks::ShowFolder(folder, navigator);
    }
}
