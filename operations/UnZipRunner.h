// CUnZipRunner: extraction and testing over the unzip library dunzip32.dll.
// It fills the library's command block from the settings record, calls
// dunzip() once to open and count the archive and then once per member of
// the current document in archive order (disk, then local-header offset),
// keeps the progress dialog up to date through the library's progress
// callback and reports the end in the dialog's lines.
//
// Built on the caller's stack for one run; the block is rebuilt with its
// defaults before every call. Synchronous: the progress callback pumps the
// thread's messages so that the dialog's Cancel reaches ResultCode.
#pragma once

#include "framework/framework.h"
#include "platform/unzip/dunzip.h"

#include <cstdint>
#include <functional>
#include <vector>

class CProgressBaseDlg;
class CZipDoc;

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
    // Takes the current document and the dialog; false without a document.
    bool Begin(CProgressBaseDlg* dialog);
    // Extracts or tests one member; a cancel request gives 48.
    int CallForMember(int member, bool test);
    // Rebuilds the block with the defaults for the current document.
    void ResetBlock();
    int CallLibrary();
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

    static int WINAPI ProgressCallback(int item, int percent, void* userData);
    static int WINAPI NameCallback(int function, int item, int reserved1, int reserved2, int bufferSize,
                                   char* buffer, void* userData);

    CZipDoc* m_pDoc = nullptr;
    CString m_archivePath;
    CProgressBaseDlg* m_pDialog = nullptr;
    static CUnZipRunner* s_pRunning;
};
