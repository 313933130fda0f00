// CFileView: the context menu, opening items, rename, new folders, a new
// zip archive and the Keenpack commands on the selected zip files.
#include "views/FileView.h"

#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ZipObject.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "framework/PromptSeam.h"
#include "framework/WinApp.h"
#include "operations/CreateFolderDlg.h"
#include "operations/Dragger.h"
#include "operations/RenameDlg.h"
#include "views/FileViewRules.h"
#include "views/FileViewServices.h"
#include "views/ListDragRules.h"
#include "views/ListMenuBuilder.h"
#include "views/ListMenus.h"

#include <memory>
#include <string>

namespace
{
constexpr unsigned kOpenId = 103;
constexpr unsigned kDeleteId = 104;

// The slice of the menu data from the item with id first through the item
// with id last (or to the separator that follows first when last is 0).
ListMenu Slice(const ListMenu& menu, unsigned first, bool withSeparatorBefore, unsigned last)
{
    ListMenu slice;
    for (size_t i = 0; i < menu.size(); ++i) {
        // Only commands are compared, so an entry of another type with the same id is passed over.
        // Without a match the slice stays empty.
        if (menu[i].type != ListMenuItem::Command || menu[i].id != first)
            continue;
        // Copies whatever entry stands directly before the match; a match at index 0 has none.
        if (withSeparatorBefore && i > 0)
            slice.push_back(menu[i - 1]);
        // The end entry is copied before the test, so the slice includes it. With last 0, a menu
        // of 103, 7, separator, 104 cut from 103 gives 103, 7 and the separator. If the end never
        // turns up, the slice runs to the end of the menu.
        for (size_t j = i; j < menu.size(); ++j) {
            slice.push_back(menu[j]);
            if ((last != 0 && menu[j].id == last) || (last == 0 && menu[j].type == ListMenuItem::Separator))
                break;
        }
        break;
    }
    return slice;
}
}

void CFileView::AppendOpenItem(CMenu& menu, int sourceType)
{
    AppendListMenu(menu, Slice(FileViewMenu(sourceType, m_bListView), kOpenId, false, 0));
}

// Cuts from the same menu data as the full context menu: the entry before 104, then 104 through
// 105.
void CFileView::AppendEditItems(CMenu& menu, int sourceType)
{
    AppendListMenu(menu, Slice(FileViewMenu(sourceType, m_bListView), kDeleteId, true, 105));
}

void CFileView::ShowContextMenu(int screenX, int screenY, int reserved)
{
    CCommonView::ShowContextMenu(screenX, screenY, reserved);
    CPoint point(screenX, screenY);
    // Hit testing needs client coordinates, while TrackPopupMenu below still takes the screen
    // position.
    ScreenToClient(&point);
    // The empty part of the list is no drag source.
    const int type = HitTestNode(point) != nullptr ? FileDragSourceType(m_selection) : DST_NONE;
    // The type is stored in the shared dragger before the menu opens, so commands chosen from the
    // menu find the source it was built for.
    g_Dragger.DragSourceType = static_cast<BYTE>(type);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    AppendListMenu(menu, FileViewMenu(type, m_bListView));
    // The owner receives the chosen command. The view itself stands in when it has no parent
    // frame.
    CWnd* owner = GetParentFrame();
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, screenX, screenY, owner != nullptr ? owner : this);
}

// Opening.

void CFileView::OpenItem(int key)
{
    // A negative key means no item; anything else is a row index into m_records.
    if (key < 0)
        return;
    const DisplayRecord& r = m_records[key];
    CWnd* target = RequestWindow();
    // Folders and zip files are not opened here but passed to the request window: wParam is 0 for
    // a folder and 1 for a zip, lParam the catalogue index r.key, not the row. Without such a
    // window nothing happens.
    if (r.kind == IK_FOLDER) {
        if (target != nullptr)
            target->SendMessage(WM_OPENITEM, 0, r.key);
        return;
    }
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr)
        return;
    const std::string name = GetItemNamePtr(key);
    if (OpenKindOfName(name.c_str()) == IK_ZIP) {
        if (target != nullptr)
            target->SendMessage(WM_OPENITEM, 1, r.key);
        return;
    }
    CString folder;
    doc->GetNodePath(m_pFiles[r.key].folder, folder, nullptr, -1, FALSE, FALSE);
    // Names are taken as they are: a name such as "%TEMP%.txt" is a file,
    // not a variable of the environment.
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    // The first flag hands back a process handle, which has to be closed below; the second keeps
    // the system's own error box away, so a failure is reported once, by the message at the end.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "Open";
    info.lpFile = name.c_str();
    info.lpDirectory = folder;
    info.nShow = SW_SHOW;
    if (FileViewServices().ShellExecute(info)) {
        // A successful open may start no process, for example when a running program takes the
        // file, and then there is no handle.
        if (info.hProcess != nullptr)
            CloseHandle(info.hProcess);
        return;
    }
    // Read at once, before another call can overwrite it.
    const DWORD error = GetLastError();
    const int value = static_cast<int>(reinterpret_cast<INT_PTR>(info.hInstApp));
    // Values from 0 to 31 go to the table. A value of 40 leaves the text empty, so the system's
    // message for the error code is tried first and the table's text is used only if that fails.
    std::string text = value >= 0 && value < 32 ? ShellOpenErrorText(value) : std::string();
    // Values the loader's table does not know say more in the system's words.
    if (text.empty() || text.rfind("Unable to open", 0) == 0) {
        char buffer[512] = {};
        if (error != 0 && FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                         buffer, sizeof buffer, nullptr) != 0)
            text = buffer;
        else if (text.empty())
            text = ShellOpenErrorText(value);
    }
    CPromptSeam::MessageBox(m_hWnd, text.c_str(), "Open Failed", MB_OK | MB_ICONWARNING);
}

// Opens one record after another; a failure shows its own message and does not stop the rest.
void CFileView::OpenRecords(const std::vector<int>& records)
{
    for (int record : records)
        OpenItem(record);
}

void CFileView::OpenSelection(int key)
{
    if (m_selection.selected > 1 &&
        CPromptSeam::MessageBox(m_hWnd, "Do you want to open multiple files ?", "Confirmation",
                                MB_YESNO | MB_ICONWARNING) == IDNO)
        return;
    OpenItem(key);
}

void CFileView::OpenAtPoint(int x, int y)
{
    // A double click beside the rows opens nothing, whatever is selected.
    if (HitTestNode(CPoint(x, y)) == nullptr)
        return;
    if (m_selection.selected >= 2 &&
        CPromptSeam::MessageBox(m_hWnd, "Do you want to open multiple files ?", "Confirmation",
                                MB_YESNO | MB_ICONWARNING) == IDNO)
        return;
    OpenRecords(RecordsToOpen(m_records));
}

// Picks the same records as a double click does, but asks no question first.
void CFileView::OnOpenCommand()
{
    OpenRecords(RecordsToOpen(m_records));
}

// Rename and new folders.

void CFileView::OnRename()
{
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr || m_nFocusKey < 0)
        return;
    const DisplayRecord r = m_records[m_nFocusKey];
    // Drives are refused before the dialog is built. A record without a folder node skips this
    // test.
    if (const FolderNode* folder = RecordFolder(m_nFocusKey); folder != nullptr && (folder->flags & FN_DRIVE) != 0) {
        CWinApp* app = AfxGetApp();
        CPromptSeam::MessageBox(m_hWnd, "Object may not be renamed !", app != nullptr ? app->m_pszAppName : nullptr,
                                MB_OK | MB_ICONWARNING);
        return;
    }
    CRenameDlg dlg(this);
    dlg.m_strOldName = GetItemNamePtr(m_nFocusKey);
    dlg.m_strNewName = dlg.m_strOldName;
    dlg.m_pCatalogue = doc;
    // The dialog gets the catalogue index, not the row. The kind tells which table it belongs to:
    // folders or files.
    dlg.m_nItemIndex = r.key;
    dlg.m_nItemKind = r.kind;
    if (r.kind == IK_FOLDER) {
        // The containing folder is the parent node for a folder, and the file's own folder field
        // for a file.
        dlg.m_nFolderNode = m_pFolders[r.key].parent;
        dlg.m_nNameOffset = m_pFolders[r.key].nameOffset;
    } else {
        dlg.m_nFolderNode = m_pFiles[r.key].folder;
        dlg.m_nNameOffset = m_pFiles[r.key].nameOffset;
    }
    dlg.m_pOwnerWnd = this;
    dlg.DoModalEx();
}

namespace
{
// 0 when the catalogue made the subfolder.
int CreateFolderIn(CWnd* owner, CComputerDoc* doc, int parent)
{
    // -1 is also the value of m_nCurrentFolder before a folder is shown. A cancelled dialog
    // returns -1 too, so callers need to test only for 0.
    if (doc == nullptr || parent == -1)
        return -1;
    CCreateFolderDlg dlg(owner);
    dlg.m_pCatalogue = doc;
    dlg.m_nParentNode = parent;
    dlg.m_pOwnerWnd = owner;
    if (dlg.DoModalEx() != IDOK)
        return -1;
    int folder = parent;
    return doc->CreateSubfolder(dlg.m_strFolderName, folder);
}
}

void CFileView::OnNewFolder()
{
    // The new folder belongs to the list on show, so the rows are sorted again, but only after
    // success.
    if (CreateFolderIn(this, GetCatalogue(), m_nCurrentFolder) == 0)
        Resort();
}

void CFileView::OnNewSubFolder()
{
    const FolderNode* folder = RecordFolder(m_nFocusKey);
    // The new folder lies one level below the rows on show, so the list needs no new sort. The
    // parent passed is the record's catalogue index, not the focus row.
    if (folder != nullptr)
        CreateFolderIn(this, GetCatalogue(), m_records[m_nFocusKey].key);
}

void CFileView::OnNewZip()
{
    if (RecordFolder(m_nFocusKey) == nullptr)
        return;
    CString path;
    GetItemPath(path, m_nFocusKey);
    // Both remembered folders are set to the focused folder before the guide runs.
    g_ZipObject.m_rememberedFolders[0] = path;
    g_ZipObject.m_rememberedFolders[1] = path;
    g_ZipObject.m_jobKind = 0;
    FileViewServices().RunZipGuide(this, path);
}

// Keenpack.

void CFileView::OnKeenpackUpdate() { RunKeenpackZips(1); }
// The number is the job kind: 1 update, 2 refresh, 3 rebuild. It decides whether a run is needed
// and which job is run.
void CFileView::OnKeenpackRefresh() { RunKeenpackZips(2); }
void CFileView::OnKeenpackRebuild() { RunKeenpackZips(3); }

namespace
{
constexpr char kNoKeenpack[] = "No Keenpack information for this file !    ";

// Classifies the archive's members against their sources; false when it
// carries no Keenpack data (the notice has been shown and left its result).
bool PrepareKeenpack(CWnd* owner, CZipDoc* doc, const char* path, int* noticeResult = nullptr)
{
    CFileViewServices& services = FileViewServices();
    // The order matters: old state is cleared first, members are classified only if there is data,
    // and sources are rescanned only after that.
    doc->ResetKeenpackState();
    if (!services.HasKeenpackData(doc)) {
        const int result = services.ShowKeenpackNotice(owner, path, kNoKeenpack);
        // Written only when the notice was shown; otherwise the caller's value stays as it was.
        if (noticeResult != nullptr)
            *noticeResult = result;
        return false;
    }
    doc->ClassifyKeenpackMembers();
    if (services.HasKeenpackSources(doc))
        doc->RescanKeenpackSources();
    return true;
}
}

void CFileView::RunKeenpackZips(int jobKind)
{
    CFileViewServices& services = FileViewServices();
    // -1 starts the walk. Each step moves the cursor on and leaves the archive's path in
    // g_ZipObject, from where it is copied.
    int cursor = -1;
    while (NextSelectedArchive(cursor) != 0) {
        const std::string path = g_ZipObject.m_targetPath.GetString();
        if (path.empty())
            continue;
        CZipDoc* doc = services.OpenZipDocument(path.c_str());
        // An archive that does not open is skipped without a message, and there is nothing to
        // release.
        if (doc == nullptr)
            continue;
        int result = 0;
        // An archive without Keenpack data has nothing to update; a notice
        // cancelled ends the batch as a cancelled run does.
        if (PrepareKeenpack(this, doc, path.c_str(), &result)) {
            int changed = 0, added = 0;
            std::uint64_t bytes = 0;
            // The counts rest on the classification made by PrepareKeenpack, so they must follow
            // it. The byte totals are not used.
            doc->CountByStatus(0, changed, bytes);
            doc->CountByStatus(4, added, bytes);
            g_ZipObject.m_jobKind = jobKind;
            g_ZipObject.m_jobSourceKind = 3;   // the member table is prepared here
            if (KeenpackZipNeeded(jobKind, changed, added))
                result = services.RunKeenpackZip(this, doc, jobKind);
            else
                result = services.ShowKeenpackNotice(this, path.c_str(), "This Zip file is up to date !    ");
        }
        // 1 stands for cancelled, from a notice or a run alike. If the second of three archives
        // returns 1, it is released and the third is never opened. Both ways out of the loop body
        // release the document.
        if (result == 1) {
            services.ReleaseZipDocument(doc);
            break;
        }
        services.UpdateMainWindow();
        services.ReleaseZipDocument(doc);
    }
}

void CFileView::OnKeenpackProperties()
{
    int cursor = -1;
    // One step of the walk is enough: the properties are shown for the first selected archive
    // alone.
    if (NextSelectedArchive(cursor) == 0)
        return;
    CFileViewServices& services = FileViewServices();
    const std::string path = g_ZipObject.m_targetPath.GetString();
    CZipDoc* doc = services.OpenZipDocument(path.c_str());
    if (doc == nullptr) {
        CPromptSeam::MessageBox(m_hWnd, "Unable to open Zip file !    ", "Error", MB_OK | MB_ICONWARNING);
        return;
    }
    if (PrepareKeenpack(this, doc, path.c_str()))
        services.RunKeenpackGuide(this, doc);
    // Reached with or without Keenpack data, so the opened document is released in both cases.
    services.ReleaseZipDocument(doc);
}
