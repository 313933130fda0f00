/*
 * Turns a list of dropped paths into a zip job or into a shell copy, move or delete. For zipping,
 * the list is kept in the object and walked in two stages: stage 0 fills the summary and notes
 * missing paths before a dialog opens, and stage 1 adds the files once the run asks the registered
 * job source for them. For the shell, paths are packed into double-NUL-terminated lists, passed to
 * SHFileOperationA or the installed hook, and the affected folders are rescanned. The zip side
 * works on the shared g_ZipObject, so its fields must be set before a dialog or guide runs.
 */
#include "operations/DroppedFiles.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/StringHelpers.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/GuideMode.h"
#include "operations/TemporaryCopies.h"

#include <cstring>
#include <mutex>

namespace {

const char kNoneFound[] = "None of the dropped files could be found. Nothing was zipped.";
const char kPathTooLong[] = "A path is too long for the shell:\n";

// Guards g_shellOperation, which SetShellOperation replaces and RunShell reads.
std::mutex g_shellMutex;
CDroppedFiles::ShellOperationHook g_shellOperation;

struct Located
{
    int folder = -1; // the folder itself, or the file's folder
    int record = -1; // the file's record; -1 for a folder
};

// A path the catalogue knows: a folder or a file (nothing is created).
bool Locate(const std::string& path, Located& where)
{
    if (g_pComputerDoc == nullptr)
        return false;
    where = Located{};
    // A result of 0 means the path is a folder and only the node matters; otherwise both a file
    // record and its folder must be set for the path to count as located.
    const int found = g_pComputerDoc->FindPathNode(path.c_str(), where.folder, "*.*", FALSE, &where.record);
    if (found == 0)
        return where.folder != -1;
    return where.record != -1 && where.folder != -1;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// True when copy is a whole copy of source: the same size for a file, and
// for a folder a whole copy of everything in it.
bool IsWholeCopy(const std::string& source, const std::string& copy)
{
    WIN32_FILE_ATTRIBUTE_DATA a{}, b{};
    if (!GetFileAttributesExA(source.c_str(), GetFileExInfoStandard, &a) ||
        !GetFileAttributesExA(copy.c_str(), GetFileExInfoStandard, &b))
        return false;
    const bool folder = a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    if (folder != ((b.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0))
        return false;
    if (!folder)
        return a.nFileSizeHigh == b.nFileSizeHigh && a.nFileSizeLow == b.nFileSizeLow;
    WIN32_FIND_DATAA find;
    HANDLE handle = FindFirstFileA((source + "\\*").c_str(), &find);
    if (handle == INVALID_HANDLE_VALUE)
        return true;
    // The walk follows the source, so extra entries in the copy do not matter; the first entry
    // that is missing or differs ends it.
    bool whole = true;
    do {
        // Following these two entries would recurse into the folder itself or its parent without
        // end.
        if (std::strcmp(find.cFileName, ".") == 0 || std::strcmp(find.cFileName, "..") == 0)
            continue;
        whole = IsWholeCopy(source + "\\" + find.cFileName, copy + "\\" + find.cFileName);
    } while (whole && FindNextFileA(handle, &find));
    FindClose(handle);
    return whole;
}

std::string InTarget(const std::string& target, const std::string& path)
{
    std::string copy = target;
    if (!copy.empty() && copy.back() != '\\')
        copy += '\\';
    return copy + FindFileNamePart(path.c_str());
}

// The list in the shell's form: each path and its NUL, one more NUL.
std::string ShellList(const std::vector<std::string>& paths)
{
    // The NULs are appended as characters, since appending "\0" as a string literal would add
    // nothing. C:\a and C:\b give 5 + 5 + 1 = 11 characters.
    std::string list;
    for (const std::string& path : paths) {
        list += path;
        list += '\0';
    }
    list += '\0';
    return list;
}

void RescanPath(const std::string& folder)
{
    int node = -1;
    // A path that does not resolve to a folder node causes no rescan.
    if (g_pComputerDoc != nullptr && g_pComputerDoc->FindPathNode(folder.c_str(), node, "*.*", FALSE, nullptr) == 0 &&
        node != -1)
        g_pComputerDoc->RescanFolder(node);
}

} // namespace

CDroppedFiles::CDroppedFiles() = default;

// The registration is cleared only if it still points here, so a source set by someone else
// survives and no pointer to this destroyed object stays behind.
CDroppedFiles::~CDroppedFiles()
{
    FreeShellFileList();
    if (ZipJobSource::For(kindDrop) == this)
        ZipJobSource::Set(kindDrop, nullptr);
}

CDroppedFiles::ShellOperationHook CDroppedFiles::SetShellOperation(ShellOperationHook hook)
{
    // After the swap the parameter holds the previous hook, which the caller can keep and install
    // again later.
    std::lock_guard<std::mutex> lock(g_shellMutex);
    std::swap(g_shellOperation, hook);
    return hook;
}

std::vector<std::string> CDroppedFiles::PathsFromDropFiles(HDROP drop)
{
    std::vector<std::string> paths;
    if (drop == nullptr)
        return paths;
    // The index 0xFFFFFFFF asks for the number of files instead of a name. The drop handle is not
    // released here, so that stays with the caller.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        // The reported length leaves out the NUL that the second call writes, hence one character
        // more for the call and the resize afterwards.
        std::string path(length + 1, '\0');
        DragQueryFileA(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(path);
    }
    return paths;
}

// Zipping.

int CDroppedFiles::ZipDroppedFiles(const std::vector<std::string>& paths, int mode, const ArchiveActionRequest& request)
{
    CZipObject& z = g_ZipObject;
    GuideMode = kGuideZip;
    // Kept in the object because stage 1 reads the list again later, while the dialog or guide is
    // running.
    m_zipList = paths;
    z.m_jobKind = CZipObject::jobAdd;
    z.m_archiveWritten = FALSE;
    z.m_rememberedFolders[1] = request.targetPath.c_str();
    z.m_rememberedNode = request.targetFolderNode;
    z.m_pCurrentDocument = nullptr;
    z.m_targetPath = request.targetFile.c_str();
    if (request.targetType == kDropTargetZip) {
        CString name;
        GetNameWithoutTags(name, z.m_targetPath, false);
        z.m_archiveFileName = name;
    } else {
        z.m_archiveFileName.Empty();
    }
    CString shortPath;
    // Without a catalogue or a target node the short path stays empty.
    if (g_pComputerDoc != nullptr && request.targetFolderNode != -1)
        g_pComputerDoc->GetShortFilePath(request.targetFolderNode, shortPath, request.targetFileRecord);
    z.m_stepStrings[0] = shortPath;

    // Besides the summary, stage 0 fills m_missing, which the test for an empty job below depends
    // on.
    if (mode < zipAddNow || mode > zipStep3 || AddDroppedFilesToJob(0) != 0)
        return kNotDone;
    if (mode == zipAddNow) {
        // Nothing of the list is there: an empty job would still make an archive.
        if (m_missing.size() == m_zipList.size()) {
            // An empty list ends here too, as 0 missing equals 0 listed.
            MessageBeep(MB_ICONEXCLAMATION);
            CPromptSeam::MessageBox(nullptr, kNoneFound, "Error", MB_OK | MB_ICONEXCLAMATION);
            return kNotDone;
        }
        // This object answers for dropped files only while the dialog runs; the previous source is
        // put back afterwards, so nested use does not lose it.
        ZipJobSource* previous = ZipJobSource::Set(kindDrop, this);
        CArchiveProgressDlg dialog;
        dialog.m_nMode = CArchiveProgressDlg::modeAdd;
        const INT_PTR end = dialog.DoModalEx();
        ZipJobSource::Set(kindDrop, previous);
        // -1 means the dialog did not run; otherwise the outcome is read from the global
        // ResultCode and not from the dialog's end code.
        return end == -1 ? kNotDone : ResultCode;
    }
    static const ArchiveActionHooks::Guide kGuides[] = {
        ArchiveActionHooks::guideNameZipFile, ArchiveActionHooks::guideZipStep2, ArchiveActionHooks::guideZipStep3};
    ArchiveActionHooks::GuideCall call;
    // The guide modes start at 1 and the table at 0: zipNameFile (1) takes entry 0 and zipStep3
    // (3) takes entry 2. The range check above keeps the index inside the table.
    call.guide = kGuides[mode - 1];
    call.sourceView = request.sourceView;
    ZipJobSource* previous = ZipJobSource::Set(kindDrop, this);
    const INT_PTR end = ArchiveActionHooks::RunGuide(call);
    ZipJobSource::Set(kindDrop, previous);
    return end == ArchiveActionHooks::kNotDone ? kNotDone : static_cast<int>(end);
}

int CDroppedFiles::AddDroppedFilesToJob(int stage)
{
    CZipObject& z = g_ZipObject;
    // Only stage 0 resets the summary and the missing list, so stage 1 leaves both as the user saw
    // them.
    if (stage == 0) {
        z.m_nameSummary.Empty();
        z.m_summaryLength = 0;
        z.m_summaryEntries = 0;
        z.m_pJobSource = nullptr;
        z.m_jobSourceKind = kindDrop;
        m_missing.clear();
    }
    CZipDoc* doc = z.m_pCurrentDocument;
    // Stage 1 adds to the current document, so without one, or without the catalogue, the job is
    // aborted.
    if (stage == 1 && (doc == nullptr || g_pComputerDoc == nullptr))
        return 1;
    const bool relative = z.m_pathMode != 0;
    for (const std::string& path : m_zipList) {
        Located where;
        // Each stage locates the path anew, so no node or record number is carried from one to the
        // other. A path not found is skipped without failing the job, and is recorded only in
        // stage 0 so that it is not listed twice.
        if (!Locate(path, where)) {
            if (stage == 0)
                m_missing.push_back(path);
            continue;
        }
        if (where.record != -1) {
            if (stage == 0) {
                z.AddToNameSummary(FindFileNamePart(path.c_str()));
            } else {
                doc->AddFile(IK_FILE, where.record, g_pComputerDoc->FileName(where.record), where.folder,
                             relative ? where.folder : -1, 0);
            }
        } else if (stage == 0) {
            z.AddFolderToSummary(*g_pComputerDoc, where.folder);
        } else {
            // With relative paths the base handed over for a folder is its parent, whereas for a
            // file it is the file's own folder; -1 stands for no base.
            const int parent = g_pComputerDoc->m_pFolders[where.folder].parent;
            if (g_pComputerDoc->AddFolderToZip(where.folder, z.m_subfoldersZip, relative ? parent : -1, nullptr, 0) !=
                0)
                return 1;
        }
    }
    return 0;
}

void CDroppedFiles::AddSelectionToJob()
{
    // The runner has no answer for its source: an abort stops the run
    // before anything is written.
    if (AddDroppedFilesToJob(1) != 0 && ResultCode == 0)
        ResultCode = kResultCancelled;
}

// The shell file list.

int CDroppedFiles::ShellOperationForDrop(int dropEffect)
{
    return dropEffect == DROPEFFECT_COPY ? shellCopy : shellMove;
}

bool CDroppedFiles::AppendShellFile(const char* path)
{
    const int length = static_cast<int>(std::strlen(path));
    if (m_hShellFiles == nullptr) {
        // One byte beyond the path's own NUL holds the list's closing NUL: a path of 4 characters
        // takes 6 bytes, and a second one of 4 grows the block to 11.
        m_hShellFiles = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 2);
        if (m_hShellFiles == nullptr)
            return false;
        m_nShellFilesSize = length + 2;
        m_nShellWriteOffset = 0;
    } else {
        // Growing a movable block may change its address, so it is unlocked first and the pointer
        // is fetched again below.
        if (m_pShellFiles != nullptr) {
            GlobalUnlock(m_hShellFiles);
            m_pShellFiles = nullptr;
        }
        HGLOBAL grown = GlobalReAlloc(m_hShellFiles, m_nShellFilesSize + length + 1, GMEM_MOVEABLE | GMEM_ZEROINIT);
        // When growing fails the old block stays allocated, and m_hShellFiles still refers to it
        // for FreeShellFileList to release.
        if (grown == nullptr)
            return false;
        m_hShellFiles = grown;
        m_nShellFilesSize += length + 1;
    }
    m_pShellFiles = static_cast<char*>(GlobalLock(m_hShellFiles));
    if (m_pShellFiles == nullptr)
        return false;
    // The new path overwrites the closing NUL of the list so far and a new one follows it: with
    // two paths of 4 characters the offset goes 0, 5, 10, and byte 10 is the last of the 11.
    std::memcpy(m_pShellFiles + m_nShellWriteOffset, path, length + 1);
    m_nShellWriteOffset += length + 1;
    m_pShellFiles[m_nShellWriteOffset] = 0;
    return true;
}

std::string CDroppedFiles::ShellFileList() const
{
    // With no locked block the answer is an empty list, which is still two NULs.
    if (m_pShellFiles == nullptr)
        return std::string(2, '\0');
    return std::string(m_pShellFiles, m_nShellWriteOffset + 1);
}

// Resetting the handle and offset makes the next AppendShellFile start a new list; calling this
// with no list does nothing more.
void CDroppedFiles::FreeShellFileList()
{
    if (m_hShellFiles != nullptr) {
        if (m_pShellFiles != nullptr)
            GlobalUnlock(m_hShellFiles);
        GlobalFree(m_hShellFiles);
    }
    m_hShellFiles = nullptr;
    m_pShellFiles = nullptr;
    m_nShellFilesSize = 0;
    m_nShellWriteOffset = 0;
}

int CDroppedFiles::RunShell(UINT function, const char* from, const char* to, FILEOP_FLAGS flags, BOOL* aborted)
{
    SHFILEOPSTRUCTA operation{};
    operation.hwnd = nullptr;
    operation.wFunc = function;
    operation.pFrom = from;
    operation.pTo = to;
    operation.fFlags = flags;
    operation.lpszProgressTitle = nullptr;
    ShellOperationHook hook;
    {
        // The hook is copied under the lock and called outside it, so a hook may itself call
        // SetShellOperation without a deadlock.
        std::lock_guard<std::mutex> lock(g_shellMutex);
        hook = g_shellOperation;
    }
    const int result = hook ? hook(operation) : SHFileOperationA(&operation);
    if (aborted != nullptr)
        *aborted = operation.fAnyOperationsAborted;
    return result;
}

int CDroppedFiles::Move(const std::string& target, bool sameVolume, const std::vector<std::string>& paths)
{
    // The target's second NUL.
    const std::string to = target + '\0';
    if (sameVolume)
        return RunShell(FO_MOVE, m_pShellFiles, to.c_str(), FOF_ALLOWUNDO, nullptr);
    // Across volumes: a copy, then a silent delete of what was copied. What
    // was already at the target before cannot tell a copy apart.
    std::vector<bool> existedBefore;
    // This has to be recorded before the copy runs, because afterwards a file that was there
    // already looks the same as a new one.
    for (const std::string& path : paths)
        existedBefore.push_back(Exists(InTarget(target, path)));
    BOOL aborted = FALSE;
    const int copied = RunShell(FO_COPY, m_pShellFiles, to.c_str(), FOF_ALLOWUNDO, &aborted);
    // A failed copy returns before the delete, so the sources stay.
    if (copied != 0)
        return copied;
    std::vector<std::string> sources;
    // After a complete copy every source is deleted. After an abort a source goes only if its
    // target name was free before and the copy is whole: if the user cancels during the second of
    // two files, the first is deleted and the half-copied second stays.
    for (size_t i = 0; i < paths.size(); ++i)
        if (!aborted || (!existedBefore[i] && IsWholeCopy(paths[i], InTarget(target, paths[i]))))
            sources.push_back(paths[i]);
    if (sources.empty())
        return 0;
    const std::string list = ShellList(sources);
    return RunShell(FO_DELETE, list.c_str(), nullptr, FOF_SILENT | FOF_NOCONFIRMATION, nullptr);
}

int CDroppedFiles::Delete(const std::vector<std::string>& paths)
{
    // The program's own copies go for good; everything else may come back
    // from the Recycle Bin.
    std::vector<std::string> scratch, kept;
    // Splitting the list gives each group its own shell call, since the undo flag applies to a
    // whole operation.
    for (const std::string& path : paths)
        (TemporaryCopies::Contains(path) ? scratch : kept).push_back(path);
    int result = 0;
    if (!scratch.empty()) {
        const std::string list = ShellList(scratch);
        result = RunShell(FO_DELETE, list.c_str(), nullptr, FOF_SILENT | FOF_NOCONFIRMATION, nullptr);
    }
    if (!kept.empty()) {
        const std::string list = ShellList(kept);
        const int second = RunShell(FO_DELETE, list.c_str(), nullptr, FOF_ALLOWUNDO, nullptr);
        // The first failure is the one reported; the second call runs even if the first failed.
        if (result == 0)
            result = second;
    }
    return result;
}

void CDroppedFiles::RescanAfter(int operation, const std::string& target, const std::vector<std::string>& paths)
{
    if (g_pComputerDoc == nullptr)
        return;
    if (!target.empty())
        RescanPath(target);
    // A copy leaves the source folders unchanged, so only a move or a delete goes on to rescan
    // them.
    if (operation == shellCopy)
        return;
    std::vector<std::string> done;
    for (const std::string& path : paths) {
        char folder[MAX_PATH];
        lstrcpynA(folder, path.c_str(), MAX_PATH);
        StripToFolder(folder);
        bool seen = false;
        // Folders are compared without regard to case, so files from C:\a and C:\A cause one
        // rescan and not two.
        for (const std::string& d : done)
            seen = seen || lstrcmpiA(d.c_str(), folder) == 0;
        if (!seen) {
            done.emplace_back(folder);
            RescanPath(folder);
        }
    }
}

int CDroppedFiles::ShellFileOperation(int operation, const std::vector<std::string>& paths,
                                      const ArchiveActionRequest& request)
{
    if (paths.empty() || operation < shellMove || operation > shellDelete)
        return 0;
    // The shell takes MAX_PATH at most; a longer path is refused whole
    // rather than cut.
    for (const std::string& path : paths) {
        // MAX_PATH is 260 and includes the NUL, so 259 characters is the longest path accepted.
        // The whole list is checked before anything is appended, so one bad path stops the
        // operation for all.
        if (path.empty() || path.size() >= MAX_PATH) {
            CPromptSeam::MessageBox(nullptr, (kPathTooLong + path).c_str(), "Error", MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    // A delete has no target, so the target path is checked only for a move or copy.
    if (operation != shellDelete && (request.targetPath.empty() || request.targetPath.size() >= MAX_PATH)) {
        CPromptSeam::MessageBox(nullptr, (kPathTooLong + request.targetPath).c_str(), "Error",
                                MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    VolumeId reference;
    CComputerDoc::GetVolumeId(paths.front().c_str(), reference, FALSE);
    bool sameVolume = true;
    for (const std::string& path : paths) {
        VolumeId volume;
        CComputerDoc::GetVolumeId(path.c_str(), volume, FALSE);
        sameVolume = sameVolume && CComputerDoc::IsSameVolume(reference, volume, FALSE);
        if (!AppendShellFile(path.c_str())) {
            MessageBeep(MB_ICONASTERISK);
            // Dropping the partial list keeps its paths out of the next operation.
            FreeShellFileList();
            return 0;
        }
    }
    // The target's second NUL.
    const std::string to = request.targetPath + '\0';
    switch (operation) {
    case shellMove:
        Move(request.targetPath, sameVolume, paths);
        break;
    case shellCopy:
        RunShell(FO_COPY, m_pShellFiles, to.c_str(), FOF_ALLOWUNDO, nullptr);
        break;
    case shellDelete:
        Delete(paths);
        break;
    default:
        break;
    }
    FreeShellFileList();
    // The rescan runs whatever the shell answered, since a cancelled operation may already have
    // changed some of the files.
    RescanAfter(operation, request.targetPath, paths);
    return request.dropEffect;
}
