// CZipObject: the one settings and zip-job record of the program. It holds
// the user's archive settings (saved in the environment file through
// Serialize) and the state of the archive job in progress, and packs the
// options that travel with each member into the 16-bit OptionWord.
//
// Settings block (Serialize), all integers little-endian, strings with the
// framework's length prefix:
//   u16 schema 3; LOGFONT (60 bytes); the eleven flags; default zip folder;
//   unzip beep; open target folder; default unzip folder; tree option;
//   Keenpack view filters (new, changed, unchanged, orphaned, non Keenpack,
//   abandoned); keep old editions, the flag after it, keep orphans, show
//   advanced buttons, do not show replace prompt; 980 bytes of the spare
//   block; look in subfolders (zip, unzip); compression level; temporary
//   folder; the two further ints, keep tree, rebuild tree, end-of-line
//   translation, convert LF to CR LF; u32 0 for the archive date (not kept);
//   include folder entries, use password; the password slot (always empty);
//   confirm diskette erase, control-panel left and top, path mode, the two
//   option flags.
#pragma once

#include "engine/catalogue/DosTime.h"
#include "framework/framework.h"

#include <cstdint>
#include <span>

class CComputerDoc;
class CZipDoc;
class CZipRunner;

// OptionWord bits.
enum : uint16_t
{
    kOptionLevelMask = 0x0007,
    kOptionFolderEntries = 0x0008,
    kOptionEol = 0x0010,
    kOptionKeepTree = 0x0020,
    kOptionRelativePath = 0x0040,
    kOptionEncrypt = 0x0080,
    kOptionFlag8 = 0x0100,
    kOptionFlag9 = 0x0200,
    kOptionSubfolders = 0x0800,
    kOptionKeepOldEditions = 0x1000,
    kOptionKeepOrphans = 0x2000,
    kOptionDeleteRule = 0x4000,    // in Keenpack source records only
    kOptionValid = 0x8000,
};

class CZipObject : public CObject
{
    DECLARE_SERIAL(CZipObject)
public:
    enum JobKind
    {
        jobAdd = 0,
        jobUpdate = 1,
        jobRefresh = 2,
        jobCreate = 3,
        jobDelete = 4,
        jobNone = 6,
    };
    enum ArchiveDate
    {
        dateToday = 0,
        dateNewest = 1,
        dateOldest = 2,
    };
    static constexpr UINT kSchema = 3;
    static constexpr int kSummaryLimit = 200;
    static constexpr int kStoredSpareBytes = 980;

    CZipObject();

    // Stores or loads the settings block. Loading takes all of it or nothing:
    // a schema of 4 or more throws the bad-schema archive exception, a block
    // that ends early the end-of-file one, and the record stays as it was.
    void Serialize(CArchive& ar) override;

    // Appends a name to the comma-separated summary of the job's names, up
    // to about 200 characters, then "..." once.
    virtual void AddToNameSummary(const char* name);
    // The folder's path with "\*.*" into the summary, counted as one entry.
    virtual void AddFolderToSummary(const char* folderPath);
    // The same for a folder node of a catalogue.
    void AddFolderToSummary(const CComputerDoc& catalogue, int folder);

    uint16_t PackOptionWord() const;
    // Sets the settings of bits 0-13 from a word with bit 15; others change
    // nothing.
    void ApplyOptionWord(uint16_t word);
    void SaveJobOptions(uint16_t& word, int& jobKind, uint16_t& archiveDate) const;
    void RestoreJobOptions(uint16_t word, int jobKind, uint16_t archiveDate);

    // Appends ".zip" unless the name already ends in it (in any case).
    static void AddZipExtension(CString& name);
    // Extract folder := extract folder \ archive file name without extension.
    void MakeSubfolderTarget();
    // True when path names the job's target archive.
    bool IsTargetPath(const char* path) const;
    // True when path can be opened for reading, or exists but is locked.
    static bool TargetExists(const char* path);
    // Gives the archive file the newest or oldest of the members' stamps, as
    // the archive-date setting asks; members: those that stay in the archive
    // and are not abandoned.
    void SetArchiveTime(std::span<const DosStamp> members) const;
    void ClearJob();

    // Settings. The first seven flags, the tree option, the spare block and
    // the further fields are kept for their owners in the windows and dialogs.
    LOGFONTA m_displayFont;
    BOOL m_viewFlags[7];
    BOOL m_confirmFileReplace = TRUE;
    BOOL m_confirmSystemFiles = TRUE;
    BOOL m_beepWhenDone = TRUE;
    BOOL m_openZipWhenDone = TRUE;
    CString m_defaultZipFolder = "C:\\My Zip files";
    BOOL m_unzipBeep = TRUE;
    BOOL m_openTargetFolder = TRUE;
    CString m_defaultUnzipFolder = "C:\\Unzipped";
    int m_treeOption = 1;
    BYTE m_spare[1024] = {};
    int m_controlPanelLeft = 0;
    int m_controlPanelTop = 0;
    BOOL m_subfoldersZip = TRUE;
    BOOL m_subfoldersUnzip = TRUE;
    int m_compressionLevel = 2;          // 0 None, 1 Low, 2 Normal, 3 High, 4 Maximum
    CString m_temporaryFolder = "C:\\TEMP";
    CString m_furtherString;
    int m_furtherInts[2] = {0, 0};
    BOOL m_keepTree = TRUE;
    BOOL m_rebuildTree = TRUE;
    int m_eolTranslation = 0;            // 0 none, 1 LF to CR LF, 2 CR LF to LF
    BOOL m_convertLfToCrLf = FALSE;      // when unzipping
    uint16_t m_archiveDate = dateToday;
    BOOL m_includeFolderEntries = FALSE;
    BOOL m_usePassword = FALSE;
    CString m_password;
    int m_furtherInt = 1;
    int m_furtherFields[2] = {0, 0};
    BOOL m_eraseDisk = TRUE;
    BOOL m_confirmDisketteErase = TRUE;
    BOOL m_noReplacePrompt = TRUE;
    int m_pathMode = 0;                  // 0 full path, 1 relative path
    BOOL m_optionFlag8 = FALSE;
    BOOL m_optionFlag9 = FALSE;
    BOOL m_keenpackOff = FALSE;
    BOOL m_showAdvancedButtons = FALSE;
    BOOL m_keepOldEditions = FALSE;
    BOOL m_flagAfterKeepOld = TRUE;
    BOOL m_keepOrphans = TRUE;
    BOOL m_removeOldEditions = FALSE;
    BOOL m_removeOrphans = FALSE;
    // Keenpack view filters: the default view of the archive list.
    BOOL m_showChanged = TRUE;
    BOOL m_showUnchanged = TRUE;
    BOOL m_showAbandoned = TRUE;
    BOOL m_showNew = TRUE;
    BOOL m_showNonKeenpack = TRUE;
    BOOL m_showOrphaned = TRUE;
    CString m_rememberedFolders[2];
    int m_rememberedNode = 0;

    // The job in progress.
    CString m_archiveFileName;           // file name of the job's archive
    CString m_targetPath;                // full path of the job's archive
    CZipDoc* m_pCurrentDocument = nullptr;
    CObject* m_pSourceView = nullptr;
    uint64_t m_writePosition = 0;        // next offset on the current output disk
    int m_inputDescriptor = -1;
    int m_outputDescriptor = -1;
    int m_targetDriveType = 0;           // DRIVE_REMOVABLE: the archive is spanned
    int m_diskNumber = 0;
    BOOL m_spanningActive = FALSE;
    BOOL m_updateExisting = FALSE;
    BOOL m_documentCreated = FALSE;
    CZipRunner* m_pCurrentRunner = nullptr;
    int m_archiveActionKind = 0;
    int m_furtherJobInt = 0;
    int m_jobKind = jobAdd;
    int m_unzipOperation = 0;            // 0 add, 1 update, 2 freshen
    CString m_extractFolder;
    CString m_stepStrings[2];
    int m_index = -1;
    CString m_nameSummary;
    int m_summaryLength = 0;
    uint64_t m_bytesToMove = 0;
    uint64_t m_jobBytes = 0;
    int m_jobFiles = 0;
    int m_summaryEntries = 0;
    int m_furtherJobInt2 = 0;
    BOOL m_archiveWritten = FALSE;
    BOOL m_doNotOpenAfterwards = FALSE;
    CObject* m_pJobSource = nullptr;
    int m_jobSourceKind = 0;
    int m_furtherJobInt3 = 0;

private:
    void StoreSettings(CArchive& ar) const;
    void LoadSettings(CArchive& ar);
};

// The program's settings and job record.
extern CZipObject g_ZipObject;
