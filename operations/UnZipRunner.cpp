/*
 * Runs the dunzip library over the current document's members to extract them, test them or unpack
 * one into memory. Begin binds the document. After that each library call refills the parameter
 * block, sets what it needs and goes through CallLibrary, and EndLibraryRun closes the run. For a
 * spanned set each member is first copied into a temporary archive, and the library works on that
 * copy. The global ResultCode is the stop signal: the progress callback returns it to the library,
 * and CallForMember turns it into UNZIP_CANCELLED.
 */
#include "operations/UnZipRunner.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/Operation.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "engine/media/Volumes.h"
#include "framework/PromptSeam.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/ProgressBaseDlg.h"
#include "operations/UnzipCommand.h"
#include "operations/UnZipPasswordDlg.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

// The runner whose library call is in progress, or null. The static progress callback finds its
// object through it.
CUnZipRunner* CUnZipRunner::s_pRunning = nullptr;

namespace {

// Tries for each member before the test counts it as failed.
constexpr int kTestAttempts = 6;
constexpr DWORD kEndWaitMs = 1500;

// Makes the folder and its parents; true when it exists afterwards.
bool MakeFolderPath(const std::string& path)
{
    if (path.empty())
        return false;
    // An existing plain file of that name counts as failure.
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    size_t cut = path.find_last_of("\\/");
    // The recursion stops at a root. For "C:\a\b" it makes "C:\a" first; there the character
    // before the last separator is the colon, so "C:" itself is not tried.
    if (cut != std::string::npos && cut > 0 && path[cut - 1] != ':')
        if (!MakeFolderPath(path.substr(0, cut)))
            return false;
    // An already existing folder is success too, for example when the path ends in a backslash and
    // the parent step has just made it.
    return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// The extract folder as a node of the catalogue (made there when missing),
// or made on disk when there is no catalogue (folder stays -1).
bool FindOrMakeExtractFolder(int& folder)
{
    const char* path = g_ZipObject.m_extractFolder;
    if (g_pComputerDoc == nullptr)
        return MakeFolderPath(path);
    return g_pComputerDoc->FindPathNode(path, folder, "*.*", TRUE, nullptr) == 0 && folder != -1;
}

void ErrorMessage(CProgressBaseDlg* dialog, const char* text)
{
    MessageBeep(MB_ICONEXCLAMATION);
    CPromptSeam::MessageBox(dialog != nullptr ? dialog->m_hWnd : nullptr, text, "Error",
                            MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

bool CUnZipRunner::IsInArchive(const ArchiveMember& m)
{
    // The number is the index the library gets for the member, so an entry without one cannot be
    // asked for.
    return m.status != KS_NEW && m.status != KS_REMOVED && m.number >= 0;
}

CUnZipRunner::CUnZipRunner()
{
    FillUnzipBlock(m_block, g_ZipObject, "");
}

CUnZipRunner::~CUnZipRunner()
{
    // Sent even if a method has closed its run already, so no early return can leave one open.
    EndLibraryRun();
}

bool CUnZipRunner::Begin(CProgressBaseDlg* dialog)
{
    m_pDialog = dialog;
    m_pDoc = g_ZipObject.m_pCurrentDocument;
    if (m_pDoc == nullptr)
        return false;
    // The library opens the file where it really lies (a simulated drive's
    // disk is a folder).
    m_archivePath = CVolumes::Current().MapPath(m_pDoc->GetPathName().str()).c_str();
    // Kept apart because OpenMemberSource points m_archivePath at a temporary copy and
    // CloseMemberSource has to put it back.
    m_setPath = m_archivePath;
    // Disk numbers start at 0, so a single-file archive has 0 here and a set of two disks has 1.
    m_bSpanned = m_pDoc->m_endRecord.thisDisk > 0;
    return true;
}

int CUnZipRunner::BeginWithPassword(CProgressBaseDlg* dialog)
{
    if (!Begin(dialog))
        return UNZIP_SYNTAX;
    // Begin must have run before this, since the check asks m_pDoc for encrypted members.
    if (CheckPassword())
        return 0;
    g_nOperation = operationNone;
    m_strEndText = DunzipResultText(UNZIP_CANCELLED);
    return UNZIP_CANCELLED;
}

int CUnZipRunner::OpenExtraction()
{
    g_nOperation = operationExtract;
    // A code left from an earlier job would make the progress callback stop this run at its first
    // step.
    ResultCode = 0;
    StartDialog("Processing Item List - Please Wait...");
    if (m_pDialog != nullptr) {
        m_pDialog->SetItemText(IDC_PROGRESS_STATUS2, "");
        m_pDialog->SetItemText(IDC_PROGRESS_TIME_LEFT, "");
    }
    ResetBlock();
    m_block.function = UNZIP_FN_COUNT;
    // The file on the disk in hand is not the whole of a set: each member's
    // copy is counted instead.
    return m_bSpanned ? 0 : CallLibrary();
}

int CUnZipRunner::OpenMemberSource(int member)
{
    m_nItem = m_pDoc->m_pMembers[member].number;
    if (!m_bSpanned)
        return 0;
    char path[MAX_PATH] = {};
    // With a unique number of 0 Windows creates the file as well as naming it, so the name is
    // taken from here on and the file needs deleting.
    if (GetTempFileNameA(TemporaryFolder().c_str(), "qmx", 0, path) == 0)
        return UNZIP_OUTPUT_FILE;
    // Noted before the copying starts, so CloseMemberSource also removes a copy that failed half
    // way.
    m_copyPath = path;
    // 1 is a cancel and 2 an archive that could not be opened; any other failure is put down to
    // the output file.
    switch (m_pDoc->CopyMemberToArchive(member, path)) {
    case 0:
        break;
    case 1:
        return UNZIP_CANCELLED;
    case 2:
        return UNZIP_OPEN_ARCHIVE;
    default:
        return UNZIP_OUTPUT_FILE;
    }
    // From here ResetBlock fills in the copy's path, so the count and the member's own call both
    // work on the copy.
    m_archivePath = path;
    ResetBlock();
    m_block.function = UNZIP_FN_COUNT;
    if (int result = CallLibrary(); result != 0)
        return result;
    if (m_block.itemCount != 1)
        return UNZIP_BAD_STRUCTURE;
    // The copy holds this one member, so its index there is 0 whatever its number in the set.
    m_nItem = 0;
    return 0;
}

void CUnZipRunner::CloseMemberSource()
{
    // Does nothing for a single-file archive, whose library run stays open from one member to the
    // next. For a copy the order matters: the close goes out while m_archivePath still names the
    // copy, and before the file is deleted.
    if (!m_copyPath.empty()) {
        EndLibraryRun();
        DeleteFileA(m_copyPath.c_str());
    }
    m_copyPath.clear();
    m_archivePath = m_setPath;
}

int CUnZipRunner::CallForMember(bool test)
{
    // Clears away the count function set by earlier calls. No function is set here, so the one
    // FillUnzipBlock chooses applies.
    ResetBlock();
    m_block.item = m_nItem;
    m_block.testOnly = test ? 1 : 0;
    if (!test)
        m_block.targetFolder = g_ZipObject.m_extractFolder;
    m_block.progressUserData = m_pDialog;
    m_block.userData = m_pDialog;
    int result = CallLibrary();
    // A stop code outranks whatever the library returned, so callers need to test for
    // UNZIP_CANCELLED only.
    return ResultCode != 0 ? UNZIP_CANCELLED : result;
}

void CUnZipRunner::ResetBlock()
{
    FillUnzipBlock(m_block, g_ZipObject, m_archivePath);
    // Set after the fill so that the fill cannot overwrite them.
    m_block.progressCallback = ProgressCallback;
    m_block.nameCallback = NameCallback;
}

void CUnZipRunner::EndLibraryRun()
{
    ResetBlock();
    m_block.function = UNZIP_FN_CLOSE;
    CallLibrary();
}

int CUnZipRunner::CallLibrary()
{
    // The progress callback pumps messages, so another runner could make a call inside this one.
    // Saving and restoring the pointer gives the outer call its own runner back.
    CUnZipRunner* outer = s_pRunning;
    s_pRunning = this;
    int result = dunzip(m_pBlock);
    s_pRunning = outer;
    return result;
}

bool CUnZipRunner::CheckPassword() const
{
    // No question is put when there is nothing encrypted to open or the job has a password
    // already. ExtractSelected and ExtractToBuffer give up on false, while TestArchive ignores it.
    if (m_pDoc == nullptr || !m_pDoc->AnySelectedEncrypted() || !g_ZipObject.m_password.IsEmpty())
        return true;
    CUnZipPasswordDlg prompt;
    return prompt.DoModalEx() == IDOK;
}

std::vector<int> CUnZipRunner::MembersInArchiveOrder(bool selectedOnly) const
{
    std::vector<int> order;
    for (int m = m_pDoc->m_nFirstMember; m != -1; m = m_pDoc->m_pMembers[m].next) {
        const ArchiveMember& member = m_pDoc->m_pMembers[m];
        if (IsInArchive(member) && (!selectedOnly || member.mark == MM_SELECTED))
            order.push_back(m);
    }
    // Disk first, then offset, so a set's disks are needed in ascending order. Disk 1 at 50, disk
    // 0 at 900 and disk 0 at 100 become 0/100, 0/900, 1/50. The result holds indexes into
    // m_pMembers, not library numbers.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const CentralHeader& x = m_pDoc->m_pMembers[a].central;
        const CentralHeader& y = m_pDoc->m_pMembers[b].central;
        if (x.diskNumber != y.diskNumber)
            return x.diskNumber < y.diskNumber;
        return x.localHeaderOffset < y.localHeaderOffset;
    });
    return order;
}

void CUnZipRunner::SetLine(int id, const char* text)
{
    // Remembers the end text even when there is no dialog. An empty second line does not replace
    // it, but an empty first line does. Calling the dialog's SetItemText directly leaves it alone.
    if (id == IDC_PROGRESS_STATUS1 || (id == IDC_PROGRESS_STATUS2 && *text != '\0'))
        m_strEndText = text;
    if (m_pDialog != nullptr)
        m_pDialog->SetItemText(id, text);
}

void CUnZipRunner::StartDialog(const char* status)
{
    if (m_pDialog == nullptr)
        return;
    // AnnounceMember adds the previous member's size to the amount before, so both must start at
    // 0.
    m_pDialog->m_nAmountBefore = 0;
    m_pDialog->m_nAmountDone = 0;
    m_pDialog->m_nCurrentItemSize = 0;
    m_pDialog->m_nTotalAmount = 0;
    m_pDialog->ShowProgress();
    m_pDialog->FocusItem(IDCANCEL);
    m_pDialog->SetItemText(IDC_PROGRESS_STATUS1, status);
}

void CUnZipRunner::PlayAnimation(bool on)
{
    if (m_pDialog == nullptr)
        return;
    // From the first frame to the last, repeated without end: MFC reads the two -1 values that
    // way.
    if (on && m_pDialog->m_animation.m_hWnd != nullptr)
        m_pDialog->m_animation.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
    m_pDialog->EnableTimeEstimate(on);
}

void CUnZipRunner::EndTextBeepAndWait(int result)
{
    if (result == 0) {
        SetLine(IDC_PROGRESS_STATUS1, "UnZip Complete!");
    } else {
        SetLine(IDC_PROGRESS_STATUS1, DunzipResultText(result));
        // A hard error returns here at once, with the warning sound and no closing pause.
        if (!IsSoftUnzipEnd(result)) {
            MessageBeep(MB_ICONEXCLAMATION);
            return;
        }
    }
    if (g_ZipObject.m_unzipBeep)
        MessageBeep(MB_OK);
    // The end text stays readable before the dialog closes.
    if (m_pDialog != nullptr)
        Sleep(kEndWaitMs);
}

int CUnZipRunner::AnnounceMember(CProgressBaseDlg* dialog, int member)
{
    CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
    // Without a dialog there is nothing to announce, but a pending stop code still gets back to
    // the caller.
    if (dialog == nullptr || doc == nullptr)
        return ResultCode;
    if (g_nOperation == operationExtract || g_nOperation == operationTest) {
        std::string name = doc->MemberName(member);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        dialog->SetItemText(IDC_PROGRESS_STATUS1, name.c_str());
        CString where;
        where.Format(g_nOperation == operationExtract ? "From \"%s\"" : "In \"%s\"",
                     static_cast<const char*>(doc->GetPathName()));
        dialog->SetItemText(IDC_PROGRESS_STATUS2, where);
        // Closes the account of the previous member. With sizes 100 and 300 the amount before is 0
        // for the first and 100 for the second.
        dialog->m_nAmountBefore += dialog->m_nCurrentItemSize;
        // TestArchive adds this total up itself; an extraction uses the value already in the
        // settings record.
        dialog->m_nTotalAmount = g_ZipObject.m_jobBytes;
        dialog->m_nCurrentItemSize = doc->m_pMembers[member].central.uncompressedSize;
        dialog->m_nAmountDone = dialog->m_nAmountBefore;
        dialog->ShowProgress();
    }
    CProgressBaseDlg::PumpWaitingMessages();
    // Read after the pump, so a stop code set by a message handled there is returned at once.
    return ResultCode;
}

int CUnZipRunner::ExtractSelected(CProgressBaseDlg* dialog)
{
    if (int refused = BeginWithPassword(dialog); refused != 0)
        return refused;
    // Tested before the operation and the dialog are started, so there is nothing to close on this
    // return.
    if (m_pDoc->CountSelected() == 0) {
        SetLine(IDC_PROGRESS_STATUS1, DunzipResultText(UNZIP_NO_FILES));
        MessageBeep(MB_ICONEXCLAMATION);
        return UNZIP_NO_FILES;
    }
    int result = 0;
    // The progress callback sets this, and the catalogue is rescanned at the end only if it did.
    g_ZipObject.m_archiveWritten = FALSE;
    int listedFolder = -1;
    if (!FindOrMakeExtractFolder(listedFolder)) {
        result = UNZIP_TARGET_FOLDER;
    } else {
        result = OpenExtraction();
        if (result == 0) {
            PlayAnimation(true);
            // The first error stays the run's result; 11 only when every
            // file member was up to date (folder entries always succeed).
            int firstError = 0;
            bool allUpToDate = true;
            for (int m : MembersInArchiveOrder(true)) {
                // The return value can be dropped: CallForMember reports a stop code raised here
                // as UNZIP_CANCELLED.
                AnnounceMember(m_pDialog, m);
                int one = OpenMemberSource(m);
                if (one == 0)
                    one = CallForMember(false);
                // Called after a failed opening too, because a partly made copy may need removing.
                CloseMemberSource();
                if (one == UNZIP_CANCELLED) {
                    // Replaces an earlier error, so a cancelled run ends as cancelled.
                    firstError = one;
                    break;
                }
                if (one != UNZIP_UP_TO_DATE && !m_pDoc->IsFolderEntry(m))
                    allUpToDate = false;
                // The loop goes on after an error. An output error followed by successes still
                // ends as that output error.
                if (one != 0 && one != UNZIP_UP_TO_DATE && firstError == 0)
                    firstError = one;
            }
            result = firstError != 0 ? firstError : (allUpToDate ? UNZIP_UP_TO_DATE : 0);
            PlayAnimation(false);
        }
        EndLibraryRun();
    }
    EndTextBeepAndWait(result);
    // The folder index stays -1 when there is no catalogue or the folder could not be found or
    // made.
    if (g_ZipObject.m_archiveWritten && g_pComputerDoc != nullptr && listedFolder != -1) {
        g_pComputerDoc->RescanFolder(listedFolder);
        g_pComputerDoc->UpdateAllViews(nullptr, 0, nullptr);
    }
    g_nOperation = operationNone;
    return result;
}

int CUnZipRunner::TestArchive(CProgressBaseDlg* dialog)
{
    if (!Begin(dialog))
        return UNZIP_SYNTAX;
    // The test goes on without a password: the encrypted members fail.
    CheckPassword();
    g_ZipObject.m_jobFiles = 0;
    g_ZipObject.m_jobBytes = 0;
    g_nOperation = operationTest;
    ResultCode = 0;
    StartDialog("Testing - ");
    if (m_pDialog != nullptr)
        m_pDialog->SetWindowText("Testing");
    ResetBlock();
    m_block.function = UNZIP_FN_COUNT;
    int result = m_bSpanned ? 0 : CallLibrary();
    int firstFailure = 0;
    int failed = 0;
    if (result == 0 && ResultCode == 0) {
        PlayAnimation(true);
        // Covers every member in the archive, whatever is selected.
        std::vector<int> members = MembersInArchiveOrder(false);
        g_ZipObject.m_jobFiles = static_cast<int>(members.size());
        for (int m : members)
            g_ZipObject.m_jobBytes += m_pDoc->m_pMembers[m].central.uncompressedSize;
        // A set's directory is the document's: the library sees one member
        // at a time.
        size_t counted = m_bSpanned ? members.size() : m_block.itemCount;
        // Item numbers are only usable if the library and the document agree on how many members
        // there are.
        if (counted == members.size()) {
            for (int m : members) {
                if (AnnounceMember(m_pDialog, m) != 0) {
                    result = UNZIP_CANCELLED;
                    break;
                }
                // A copy that cannot be made is not tried again.
                int one = OpenMemberSource(m);
                // A member passes at its first successful try; otherwise its last result counts. A
                // cancel ends the tries at once.
                for (int attempt = 0; one == 0 && attempt < kTestAttempts; ++attempt) {
                    one = CallForMember(true);
                    if (one == 0 || one == UNZIP_CANCELLED)
                        break;
                }
                CloseMemberSource();
                if (one == UNZIP_CANCELLED) {
                    result = one;
                    break;
                }
                if (one != 0) {
                    ++failed;
                    // The first failing member's code becomes the result, while the later ones are
                    // still tested and shown.
                    if (firstFailure == 0)
                        firstFailure = one;
                    SetLine(IDC_PROGRESS_STATUS1, "Error - ");
                    SetLine(IDC_PROGRESS_STATUS2, m_pDoc->MemberName(m));
                    ErrorMessage(m_pDialog, "Error - Zip file error !");
                }
            }
        } else {
            // A directory the library counts otherwise fails the test.
            ++failed;
            firstFailure = UNZIP_BAD_STRUCTURE;
            SetLine(IDC_PROGRESS_STATUS1, "Error - ");
            SetLine(IDC_PROGRESS_STATUS2, "File count wrong");
            ErrorMessage(m_pDialog, "Error - Zip file error !");
        }
        PlayAnimation(false);
    }
    EndLibraryRun();
    if (failed != 0 && result != UNZIP_CANCELLED) {
        ErrorMessage(m_pDialog, "Error - Zip file contains errors !");
        // The count message says more than the general one, so it stays as the end text.
        if (m_strEndText != "File count wrong")
            m_strEndText = "Error - Zip file contains errors !";
        result = firstFailure;
    } else {
        SetLine(IDC_PROGRESS_STATUS2,
                result != 0 ? DunzipResultText(result) : "ALL TESTS PASSED - All files extracted correctly !");
        if (m_pDialog != nullptr) {
            // Written straight to the dialog: through SetLine the empty text would wipe the end
            // text just stored.
            m_pDialog->SetItemText(IDC_PROGRESS_STATUS1, "");
            m_pDialog->SetItemText(IDC_PROGRESS_TIME_LEFT, "");
        }
        if (g_ZipObject.m_unzipBeep)
            MessageBeep(MB_OK);
        if (m_pDialog != nullptr)
            Sleep(kEndWaitMs);
    }
    g_nOperation = operationNone;
    // The outcome is in the return value, so a cancel during the test does not stay behind as a
    // stop code for the next job.
    ResultCode = 0;
    return result;
}

// Puts this runner in front of the operation installed before. The lambda has to exist before that
// operation is returned, so the two share a heap cell that is filled afterwards.
void CUnZipRunner::Install()
{
    // The previous operation is known only once it has been replaced.
    auto previous = std::make_shared<CArchiveProgressDlg::ArchiveOperation>();
    *previous = CArchiveProgressDlg::SetArchiveOperation([previous](CArchiveProgressDlg& dialog, int mode) {
        if (mode == CArchiveProgressDlg::modeExtract || mode == CArchiveProgressDlg::modeRestore) {
            CUnZipRunner runner;
            int result = mode == CArchiveProgressDlg::modeExtract ? runner.ExtractSelected(&dialog)
                                                                  : runner.RestoreSelected(&dialog);
            // The lambda returns nothing, so the result is left in the global after the runner's
            // own use of it has ended.
            ResultCode = result;
        } else if (*previous) {
            (*previous)(dialog, mode);
        }
    });
}

// Returns true on failure. The member index is used unchecked, and the buffer is left as it was if
// the run stops before the library is asked for the data.
bool CUnZipRunner::ExtractToBuffer(std::vector<uint8_t>& buffer, int member)
{
    if (!Begin(nullptr))
        return true;
    bool failed = true;
    if (CheckPassword()) {
        g_nOperation = operationExtract;
        ResultCode = 0;
        const ArchiveMember& m = m_pDoc->m_pMembers[member];
        uint32_t size = m.central.uncompressedSize;
        // The size limit is tested before anything is opened or allocated.
        if (IsInArchive(m) && size <= kBufferLimit && OpenExtraction() == 0 && OpenMemberSource(member) == 0) {
            // One byte at least: the library wants a buffer even for an empty member.
            buffer.assign(size != 0 ? size : 1, 0);
            // Needed because the opening steps left the block set to count.
            ResetBlock();
            m_block.function = UNZIP_FN_TO_BUFFER;
            m_block.item = m_nItem;
            m_block.memoryBuffer = buffer.data();
            m_block.bufferSize = size;
            failed = CallLibrary() != 0;
            // Cuts an empty member's one spare byte off again, and leaves nothing after a failure.
            buffer.resize(failed ? 0 : size);
        }
        // Closes while the block still gets the copy's path; CloseMemberSource then deletes the
        // copy.
        EndLibraryRun();
        CloseMemberSource();
    }
    // Detaches the job from the document, so a caller has to set it again before the next run.
    g_ZipObject.m_pCurrentDocument = nullptr;
    g_nOperation = operationNone;
    return failed;
}

int WINAPI CUnZipRunner::ProgressCallback(int, int percent, void* userData)
{
    if (ResultCode != 0)
        return ResultCode;
    g_ZipObject.m_archiveWritten = TRUE;
    if (s_pRunning != nullptr && s_pRunning->m_onProgressStep)
        s_pRunning->m_onProgressStep();
    auto* dialog = static_cast<CProgressBaseDlg*>(userData);
    if (dialog != nullptr) {
        // The factor is widened first, so a member near 4 GB does not wrap when multiplied. With
        // 1000 before, a size of 400 and 25 percent the amount is 1100.
        dialog->m_nAmountDone =
            dialog->m_nAmountBefore + dialog->m_nCurrentItemSize * static_cast<uint64_t>(percent) / 100;
        dialog->ShowProgress();
        CProgressBaseDlg::PumpWaitingMessages();
    }
    return ResultCode;
}

int WINAPI CUnZipRunner::NameCallback(int, int, int, int, int bufferSize, char* buffer, void*)
{
    // Cuts the name to fit and terminates it: a buffer of 4 gets "Vex".
    if (buffer != nullptr && bufferSize > 0)
        lstrcpynA(buffer, "Vexlo", bufferSize);
    return 0;
}
