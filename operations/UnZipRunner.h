// CUnZipRunner: extraction and testing over the unzip library dunzip32.dll.
// It fills the library's command block from the settings record, calls
// dunzip() once to open and count the archive and then once per member of
// the current document in archive order (disk, then local-header offset),
// keeps the progress dialog up to date through the library's progress
// callback and reports the end in the dialog's lines.
//
// Files: UnZipRunner.cpp extraction, test and buffer; UnZipRunnerRestore.cpp
// the restore and open runs with their output-path callback.
//
// Built on the caller's stack for one run; the block is rebuilt with its
// defaults before every call. The library holds the archive open from the
// count to the end of the run, when the runner lets it go (EndLibraryRun),
// and before a member's copy is deleted. Synchronous: the progress callback
// pumps the thread's messages so that the dialog's Cancel reaches ResultCode.
#pragma once

#include "framework/framework.h"
#include "platform/unzip/dunzip.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CProgressBaseDlg;
class CZipDoc;
struct ArchiveMember;

class CUnZipRunner
{
public:
    CUnZipRunner();
    virtual ~CUnZipRunner();

    // Extracts the selected members of the current document into the
    // extract folder. 0, or the first member's error, 48 cancelled, 32 the
    // folder cannot be made, 1 nothing selected.
    int ExtractSelected(CProgressBaseDlg* dialog);
    // Tests every member that is in the archive. 0 when all passed, else the
    // library's code that ended the test or failed the first member; a
    // directory whose count the library does not share ends with 3.
    int TestArchive(CProgressBaseDlg* dialog);

    // The restore runs over the selected members, by the action kind of the
    // settings record: 1 restore to the members' source folders, 2 restore
    // a copy ("Copy (n) of"), 0 open (into the temporary folder, kept as the
    // member's temporary copy), 3 open a copy. 0 or the library's code (48
    // cancelled or stopped at the Replace Confirmation).
    int RestoreSelected(CProgressBaseDlg* dialog);
    // Where a restore run writes what has no path of its own (an open's
    // copies); empty: the system's temporary folder. A drag's copies go to
    // the drag's own folder so that nothing process-wide has to change.
    std::string m_copyFolder;
    enum ActionKind
    {
        actionOpen = 0,
        actionRestore = 1,
        actionRestoreCopy = 2,
        actionOpenCopy = 3,
    };

    // Makes the runner the archive progress dialog's operation for the
    // extract and restore modes (the result goes to ResultCode for the
    // dialog's creator); other modes go to the operation installed before.
    static void Install();

    // Unpacks one member of the current document into buffer (sized to the
    // member) for the preview; the current document is cleared afterwards.
    // False on success; true on failure, on Cancel at the password prompt,
    // for a member that is not in the archive and for one larger than
    // kBufferLimit.
    bool ExtractToBuffer(std::vector<uint8_t>& buffer, int member);
    // A preview never allocates more than this; larger members are refused.
    static constexpr uint32_t kBufferLimit = 64u << 20;

    // The dialog's lines for a member about to be worked on; ResultCode.
    static int AnnounceMember(CProgressBaseDlg* dialog, int member);

    // Called at every progress step before ResultCode is polled (a script
    // sets the cancel request here).
    std::function<void()> m_onProgressStep;
    // The run's last status text ("UnZip Complete!", "File count wrong" ...).
    CString m_strEndText;

    UnzipCommandBlock m_block;
    UnzipCommandBlock* m_pBlock = &m_block;

private:
    // Members with status 4 (new) and 5 (removed) have no data in the archive.
    static bool IsInArchive(const ArchiveMember& m);

    // Takes the current document and the dialog; false without a document.
    bool Begin(CProgressBaseDlg* dialog);
    // Begin and the password check: 0, or 48 when the prompt was cancelled.
    int BeginWithPassword(CProgressBaseDlg* dialog);
    // Operation kind 4, the dialog's first lines, and the library's count.
    int OpenExtraction();
    // The file the library reads a member from and the member's item there:
    // the archive itself, or for a set over several disks the member's own
    // copy in the temporary folder (the library reads one file). 0, 48 a
    // disk prompt was refused, else the library's code for the failure.
    int OpenMemberSource(int member);
    // Deletes the member's copy, if any; the archive's path again.
    void CloseMemberSource();
    // Extracts or tests the member opened by OpenMemberSource; a cancel
    // request gives 48.
    int CallForMember(bool test);
    // Rebuilds the block with the defaults for the current document.
    void ResetBlock();
    int CallLibrary();
    // Tells the library that the run is over: it closes the archive, which
    // can then be deleted or replaced.
    void EndLibraryRun();
    // When a selected member is encrypted and there is no password, asks
    // for one; false when the prompt was cancelled.
    bool CheckPassword() const;
    // Members in archive order; only those in the archive (selected ones
    // when selectedOnly).
    std::vector<int> MembersInArchiveOrder(bool selectedOnly) const;
    void SetLine(int id, const char* text);
    void StartDialog(const char* status);
    void EndTextBeepAndWait(int result);
    void PlayAnimation(bool on);

    // The system's temporary folder, without a trailing backslash.
    static std::string TemporaryFolder();
    // The substitute output path of a member for the run's kind, or empty.
    std::string PrepareOutput(int member, int kind) const;
    static int WINAPI OutputPathCallback(char* path, int bufferSize);

    static int WINAPI ProgressCallback(int item, int percent, void* userData);
    static int WINAPI NameCallback(int function, int item, int reserved1, int reserved2, int bufferSize,
                                   char* buffer, void* userData);

    CZipDoc* m_pDoc = nullptr;
    // Restore runs: the member being extracted, its substitute path and the
    // path the library wrote it to.
    int m_nRestoreMember = -1;
    int m_nRestoreKind = 0;
    std::string m_substitute;
    std::string m_lastOutput;
    CString m_archivePath;
    // The set spans several disks; the archive's own path; the current
    // member's copy and its item.
    bool m_bSpanned = false;
    CString m_setPath;
    std::string m_copyPath;
    int m_nItem = 0;
    CProgressBaseDlg* m_pDialog = nullptr;
    static CUnZipRunner* s_pRunning;
};
