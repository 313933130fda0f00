// The restore and open runs of CUnZipRunner: each selected member goes to a
// path the runner prepares (its source folder, a "Copy (n) of" beside it, or
// its temporary copy), which the library's output-path callback puts in
// place of the path the library built in the temporary folder.
#include "operations/UnZipRunner.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/job/Operation.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "operations/ProgressBaseDlg.h"
#include "operations/ReplaceConfirmDlg.h"
#include "operations/RestorePaths.h"
#include "operations/UnzipCommand.h"

#include <shlobj.h>

#include <cstring>

namespace {

// True for a folder too, since only the attributes are asked for. PrepareOutput also hands this
// function to CopyOfName as its test for a taken name.
bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

// GetTempPathA returns the length without the terminator, 0 on failure, or the size it needs when
// the buffer is too small; the last two both give an empty string here. "C:\Temp\" becomes
// "C:\Temp", while a root such as "C:\" (size 3) keeps its backslash, because "C:" alone would
// mean the drive's current folder.
std::string CUnZipRunner::TemporaryFolder()
{
    char buffer[MAX_PATH] = {};
    DWORD n = GetTempPathA(MAX_PATH, buffer);
    std::string folder(buffer, n < MAX_PATH ? n : 0);
    if (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

namespace {

// The caller owns the copy and must release it with delete[], as OutputPathCallback does when it
// replaces a member's path.
char* HeapCopy(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

// An empty result means no substitute: OutputPathCallback then leaves the path that the library
// built under the target folder.
std::string CUnZipRunner::PrepareOutput(int member, int kind) const
{
    const ArchiveMember& m = m_pDoc->m_pMembers[member];
    if (m.status == KS_NON_KEENPACK)
        return {};
    // The first open of a member has no stored path, so the library's own is used and the callback
    // records it; a later open writes to that same path again.
    if (kind == actionOpen)
        return m.tempCopy != nullptr ? m.tempCopy : std::string();
    std::string path;
    if (kind == actionOpenCopy && m.tempCopy2 != nullptr) {
        path = m.tempCopy2;
    } else if (m.sourceFolder != -1) {
        char buffer[MAX_PATH] = {};
        if (m_pDoc->m_sourceTree.BuildNodePath(m.sourceFolder, buffer, m_pDoc->NameAt(m.filePart), -1, FALSE,
                                               FALSE) <= 0)
            return {};
        path = WindowsPathFromArchive(buffer);
    }
    // A path with a parent step is dropped, so such a member lands under the target folder instead
    // of its source folder.
    if (path.empty() || HasParentStep(path))
        return {};
    // Only the two copy kinds change the name here. A plain restore keeps the occupied path,
    // because RestoreSelected asks before it overwrites.
    if (kind != actionRestore && FileExists(path))
        path = CopyOfName(path, FileExists);
    return path;
}

// Works member by member until one gives a non-zero result; members already written stay on disk.
// Once the password check has passed, every way out of the loop still reaches EndLibraryRun and
// the reset of g_nOperation.
int CUnZipRunner::RestoreSelected(CProgressBaseDlg* dialog)
{
    if (int refused = BeginWithPassword(dialog); refused != 0)
        return refused;
    const int kind = g_ZipObject.m_archiveActionKind;
    if (m_pDoc->CountSelected() == 0 && m_pDialog != nullptr) {
        SetLine(IDC_PROGRESS_STATUS1, DunzipResultText(UNZIP_NO_FILES));
        MessageBeep(MB_ICONEXCLAMATION);
    }
    int result = OpenExtraction();
    if (result == 0) {
        PlayAnimation(true);
        g_ZipObject.m_extractFolder = TemporaryFolder().c_str();
        // Declared outside the loop because each block holds only a pointer to its text, which
        // must stay valid during the library call.
        const std::string target = m_copyFolder.empty() ? std::string(g_ZipObject.m_extractFolder) : m_copyFolder;
        bool yesToAll = false;
        std::vector<int> members = MembersInArchiveOrder(true);
        for (size_t i = 0; i < members.size() && result == 0; ++i) {
            int m = members[i];
            m_substitute = PrepareOutput(m, kind);
            if (kind == actionRestore && !yesToAll && !m_substitute.empty() && FileExists(m_substitute)) {
                CReplaceConfirmDlg prompt;
                m_pDoc->DescribeMember(prompt.m_strExistingFile, m);
                prompt.m_strExistingFile = (m_substitute + "    ").c_str() + prompt.m_strExistingFile;
                prompt.m_strNewFile = m_pDoc->MemberName(m);
                INT_PTR answer = prompt.DoModal();
                if (answer == IDCANCEL) {
                    // Cancel unmarks this member and all later ones: with five members and Cancel
                    // at index 2, indexes 2 to 4 lose their mark and 0 and 1 keep theirs. No,
                    // below, unmarks just the one and goes on with result still 0.
                    for (size_t j = i; j < members.size(); ++j)
                        m_pDoc->m_pMembers[members[j]].mark = MM_NONE;
                    result = UNZIP_CANCELLED;
                    break;
                }
                if (answer == IDC_REPLACE_YES_TO_ALL)
                    yesToAll = true;
                if (answer == IDC_REPLACE_NO) {
                    m_pDoc->m_pMembers[m].mark = MM_NONE;
                    continue;
                }
            }
            AnnounceMember(m_pDialog, m);
            result = OpenMemberSource(m);
            if (result != 0) {
                CloseMemberSource();
                break;
            }
            // Must come before the assignments below, since it puts every field back to its
            // default.
            ResetBlock();
            // The item comes from OpenMemberSource, not from m: in a spanned set the member is
            // read from its own copy, where its index can differ.
            m_block.item = m_nItem;
            m_block.targetFolder = target.c_str();
            // Restores write whatever is there: the prompt above asked.
            m_block.freshen = 0;
            m_block.update = 0;
            m_block.add = 1;
            m_block.noFolders = kind == actionOpen ? 1 : 0;
            m_block.outputPathCallback = OutputPathCallback;
            m_block.progressUserData = m_pDialog;
            m_block.userData = m_pDialog;
            // The callback does nothing while this is -1, so member and kind must be set before
            // the library is called.
            m_nRestoreMember = m;
            m_nRestoreKind = kind;
            result = CallLibrary();
            CloseMemberSource();
            // A cancel request outranks the library's own code, even 0, and the loop condition
            // then ends the run.
            if (ResultCode != 0)
                result = UNZIP_CANCELLED;
        }
        m_nRestoreMember = -1;
        PlayAnimation(false);
    }
    EndLibraryRun();
    if (result != 0) {
        SetLine(IDC_PROGRESS_STATUS1, DunzipResultText(result));
        if (!IsSoftUnzipEnd(result))
            MessageBeep(MB_ICONEXCLAMATION);
        else if (g_ZipObject.m_unzipBeep)
            MessageBeep(MB_OK);
    } else {
        m_strEndText = "UnZip Complete!";
    }
    g_nOperation = operationNone;
    return result;
}

// Being static, it finds its runner through s_pRunning. Returning 0 lets the library go on with
// whatever path now holds.
int WINAPI CUnZipRunner::OutputPathCallback(char* path, int bufferSize)
{
    CUnZipRunner* runner = s_pRunning;
    if (runner == nullptr || runner->m_nRestoreMember == -1 || path == nullptr || bufferSize <= 0)
        return 0;
    if (!runner->m_substitute.empty()) {
        // The terminator needs room too: with a bufferSize of 260, 259 characters fit and 260 are
        // refused. Without this test lstrcpynA would cut the path short and the member would go to
        // another name.
        if (runner->m_substitute.size() >= static_cast<size_t>(bufferSize))
            return UNZIP_CANCELLED;
        lstrcpynA(path, runner->m_substitute.c_str(), bufferSize);
    }
    runner->m_lastOutput = path;
    SHChangeNotify(SHCNE_CREATE, SHCNF_PATHA, path, nullptr);
    ArchiveMember& m = runner->m_pDoc->m_pMembers[runner->m_nRestoreMember];
    // Only the two open kinds remember their path in the member; restores leave both slots alone.
    char** slot = runner->m_nRestoreKind == actionOpen       ? &m.tempCopy
                  : runner->m_nRestoreKind == actionOpenCopy ? &m.tempCopy2
                                                             : nullptr;
    if (slot != nullptr && (*slot == nullptr || std::strcmp(*slot, path) != 0)) {
        // The older copy stays on disk: the user may still have it open or
        // changed; the document deletes the copy it keeps when it closes.
        delete[] *slot;
        *slot = HeapCopy(path);
    }
    return 0;
}
