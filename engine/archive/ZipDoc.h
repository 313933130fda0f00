// CZipDoc: one open archive, shared by every window that shows its path: the
// member table, a pool of names, the images of the end record and the
// Keenpack trailer, the user comment, and the Keenpack source data (the
// source folders in an embedded catalogue, the source records in a table of
// their own). The tables are movable blocks addressed by index, -1 = none;
// after a block moves the document sends hint 2 and views re-read the
// pointers.
//
// The class is split by role:
//   ZipDoc.cpp          the tables, the pool, adding members and records,
//                       selection, counting, title and lifecycle
//   ZipDocAdd.cpp       adding files of the catalogue, delete rules, the
//                       Keenpack capacity and the password question
//   ZipDocReader.cpp    reading an archive: open check, the two searches,
//                       the Keenpack lists, the directory across disks, reload
//   ZipDocKeenpack.cpp  classification of the members against their sources,
//                       the reset before it, the rescan of the recorded
//                       folders and delete rules
//   ZipDocWriter.cpp    writing a run: keeping and moving members, adding
//                       and compressing, through a temporary file
//   ZipDocSpanning.cpp  the run in place on the disks of a removable drive
//                       and its recovery after a failure
//   ZipDocWriterRecords.cpp  the header writers, the directory, the end record
#pragma once

#include "engine/archive/ArchiveMember.h"
#include "engine/archive/KeenpackBlock.h"
#include "engine/archive/KeenpackSourceRecord.h"
#include "engine/catalogue/ComputerDoc.h"
#include "zipformat/ZipRecords.h"

#include "framework/Document.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchive;
class CDocTemplate;
class CFile;
class CCompressorIo;
class RunnerProgress;

// The Keenpack data block may not grow past this many bytes.
constexpr uint32_t kKeenpackCapacity = 64000;

class CZipDoc : public CDocument
{
    DECLARE_DYNCREATE(CZipDoc)
public:
    CZipDoc();
    ~CZipDoc() override;
    CZipDoc(const CZipDoc&) = delete;
    CZipDoc& operator=(const CZipDoc&) = delete;

    // Document operations.
    void Serialize(CArchive& ar) override;   // loading only
    void SetTitle(const char* title) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    void ReportSaveLoadException(const char* path, const std::exception* e, BOOL saving,
                                 UINT defaultMessage) override;
    virtual void ResetArchive();

    // The tables (ZipDoc.cpp).
    uint32_t AddName(const char* text, size_t length);
    int AddMember(const char* name, const uint8_t* extra, const char* comment, int previous, int status,
                  int number, int sourceFolder, uint16_t edition, uint16_t optionWord, int catalogueFile,
                  int catalogueFolder);
    int AddSourceRecord(const KeenpackSourceRecord& body, const char* name, int previous, int parent);
    // Room for this many more members and pool bytes, so that a large
    // directory is read without growing step by step; false changes nothing.
    bool ReserveTables(uint64_t members, uint64_t nameBytes);

    static std::string CleanName(const char* name);
    static bool MatchMask(const char* mask, const char* name);
    void ClearSelection();
    void SelectByMask(const char* mask);
    bool AnySelectedEncrypted() const;
    int CountSelected();
    void CountByStatus(int status, int& count, uint64_t& bytes) const;
    void DescribeMember(CString& text, int member) const;
    void GetMemberFileName(CString& name, int member) const;
    static void GetSourceFileName(CString& name, const CComputerDoc& catalogue, int record);

    const char* NameAt(uint32_t offset) const { return m_pNames + offset; }
    const char* MemberName(int member) const { return NameAt(m_pMembers[member].name); }
    // The extra field follows the name's NUL; the comment follows the extra
    // field's NUL (or the name's when there is no extra field).
    const uint8_t* MemberExtra(int member) const;
    const char* MemberComment(int member) const;
    bool IsFolderEntry(int member) const;

    // The open document of a path among the archive template's documents.
    static CZipDoc* FindOpenDocument(const char* path);
    static void SetArchiveTemplate(CDocTemplate* archiveTemplate);
    // The archive template; nullptr where the program has none (the console driver).
    static CDocTemplate* ArchiveTemplate();

    // Adding (ZipDocAdd.cpp).
    int FindMemberByName(const char* name) const;
    int AddFile(int kind, int record, const char* name, int folder, int baseFolder, uint16_t optionWord);
    bool NeedsPassword() const;
    void AddDeleteRule(int member);
    // The Keenpack data block's length for the current source tree and
    // records: signature, both lists, trailer; with extra bytes of
    // additions to come.
    uint64_t KeenpackDataLength(uint64_t extraFolderBytes = 0, uint64_t extraRecordBytes = 0) const;
    // The capacity message, once per document.
    void WarnCapacity(const char* text);

    // Reading (ZipDocReader.cpp).
    bool OpenCheck(const char* path);
    int ReadDirectory(CFile& file);
    bool ReadTrailer(CFile& file);
    bool ReadEndRecord(CFile& file);
    int ReloadFromFile();
    bool IsMultiDisk() const;
    // The file of a disk of the set opened in file, the disk asked for
    // through the disk prompt while another is in the drive or its file
    // cannot be opened. 0 open, 1 the prompt was refused, 2 the disk did
    // not come after a few prompts.
    int OpenDisk(CFile& file, int disk);

    // The member as an archive of its own at path (ZipDocMemberCopy.cpp),
    // for the unzip library, which reads a set's members only from one
    // file: its local header, data and data descriptor as written, read on
    // across the disks, then its central header (disk 0, offset 0) and an
    // end record. 0 written, 1 a disk prompt was refused, 2 a disk or the
    // member's bytes could not be read, 3 the file could not be written.
    int CopyMemberToArchive(int member, const char* path);

    // Keenpack (ZipDocKeenpack.cpp).
    // Every member back to its state before classification; -1.
    int ResetKeenpackState();
    // 1, or 0 after the source data was found invalid.
    int ClassifyKeenpackMembers();
    void RescanKeenpackSources();
    // New members (status 4) of the source folder whose file part matches
    // the mask become removed (5).
    void ApplyDeleteRule(int sourceFolder, const char* mask);

    // Writing (ZipDocWriter.cpp). A non-spanned run writes a temporary file
    // beside the archive and replaces the archive only when the new one is
    // complete: a failure or a cancel leaves it as it was, also when the run
    // replaces it with a new one (a cancelled new archive where there was
    // none keeps the members completed before the cancel). An archive that
    // may not be written ends the run before anything is done. A run on a
    // removable drive works in place on the disks (ZipDocSpanning.cpp),
    // through the files its target opened.
    int WriteRun(RunnerProgress* runner);        // 0 written, 1 failed
    // Removes the members marked 3: CompactRun, the directory and the end
    // record through the temporary file. 0 written, 1 failed or cancelled.
    int DeleteRun(RunnerProgress* runner);
    int CompactRun(RunnerProgress* runner);      // 0, 1 cancelled or failed
    bool FirstMemberOffset();
    void PrepareRun();
    int KeepPass(RunnerProgress* runner);        // the abort flag
    int ProcessMembers(RunnerProgress* runner);  // the abort flag
    int AddAndCompress(int member, RunnerProgress* runner);  // 0 success, 1 failure
    int KeepMember(int member);                  // 0, or 1 when the member cannot be kept
    int FlushMove(RunnerProgress* runner);       // 0, or 1 failed
    // After a failure in place: the archive cut back after its last complete
    // member on the disk in hand (an earlier disk when none is there).
    // 1 repaired, 0 not (result code 103).
    int RecoverArchive();
    // The input and output the writer uses now.
    static CCompressorIo& WriterIo() { return *s_pWriterIo; }
    // The input and output the writer works through: g_CompressorIo, or one
    // a test puts in its place (nullptr brings it back); returns the previous.
    static CCompressorIo* SetWriterIo(CCompressorIo* io);
    // Whether the job kind compresses a member of this status anew.
    static bool IsProcessed(int jobKind, int status);

    // Records (ZipDocWriterRecords.cpp): 0 or a result code (105 refused).
    int WriteLocalHeader(int member);
    int WriteEncryptionHeader(const uint8_t header[12]);
    int WriteSpanMarker();
    int WriteDataDescriptor(int member);
    int WriteCentralHeader(const CentralHeader& entry, int member, uint16_t edition);
    int WriteDirectory();
    int WriteEndRecord();

    // Fields, in their record order.
    HGLOBAL m_hSources = nullptr;
    HGLOBAL m_hMembers = nullptr;
    HGLOBAL m_hNames = nullptr;
    int m_nSourceNext = 1;
    int m_nSourceCapacity = 0;
    int m_nSourceFree = -1;
    int m_nSourceFreeTail = -1;
    int m_nNamesUsed = 0;
    int m_nNamesSize = 0;
    int m_nMemberNext = 1;
    int m_nMemberCapacity = 0;
    int m_nMemberFree = -1;
    int m_nMemberFreeTail = -1;
    ArchiveMember* m_pMembers = nullptr;
    KeenpackSourceRecord* m_pSources = nullptr;
    char* m_pNames = nullptr;
    int m_nFirstSource = -1;
    int m_nLastSource = -1;
    int m_nFirstMember = -1;
    int m_nLastMember = -1;
    BOOL m_bEndRecordFound = FALSE;
    BOOL m_bTrailerFound = FALSE;
    BOOL m_bOpenCheckResult = FALSE;
    BOOL m_bEmptyDocument = FALSE;
    char m_szPath[MAX_PATH] = {};
    CentralHeader m_centralHeader;
    uint16_t m_nDirectoryDisk = 0;
    int64_t m_nEndRecordOffset = -1;
    EndRecord m_endRecord;
    std::string m_userComment;
    uint16_t m_nUserCommentLength = 0;
    uint16_t m_nKeenpackLength = 0;
    BOOL m_bNewArchive = TRUE;
    int m_nCurrentMember = -1;
    int m_nMembersWritten = 0;
    CComputerDoc m_sourceTree;
    KeenpackTrailer m_trailer;
    int m_nFoldersRead = 0;
    BOOL m_bKeenpackValid = FALSE;
    BOOL m_bSourceRecordsValid = TRUE;
    uint64_t m_nMoveBytes = 0;
    uint64_t m_nMoveSource = 0;
    uint64_t m_nMoveDestination = 0;
    uint64_t m_nBytesMoved = 0;
    BOOL m_bCapacityWarned = FALSE;
    // The run's own fields: the first member's offset, the directory being
    // written, and the end record being built.
    uint64_t m_nFirstMemberOffset = 0;
    BOOL m_bDirectoryInProgress = FALSE;
    int m_nRecoveryAttempts = 0;
    EndRecord m_newEnd;
    // The run stopped at the size limit; a source could not be opened.
    BOOL m_bLimitReached = FALSE;
    BOOL m_bAccessDenied = FALSE;

    // Bytes in front of the archive in its file (a self-extractor stub): the
    // directory lies this much further on than its recorded offset.
    uint64_t m_nArchiveBias = 0;

private:
    void FreeTables();
    void SendHint(LPARAM hint);
    // The searches have run since the last reset.
    bool m_bSearched = false;
    // Serialize has told the user why the load failed.
    bool m_bLoadReported = false;

    // Reader helpers (ZipDocReader.cpp).
    bool LoadKeenpackBlock(CFile& file, uint64_t trailerOffset);
    void ClearKeenpackData();
    void InvalidateKeenpackData();
    void AskForDisk(CFile& file, int disk);

    // Writer helpers (ZipDocWriter*.cpp).
    static CCompressorIo* s_pWriterIo;
    int WriteRecord(const uint8_t* bytes, size_t length);
    // The frame of a run in place on a removable drive (ZipDocSpanning.cpp).
    int SpannedRun(RunnerProgress* runner, bool compact);
    // The member of mark 1 whose data ends last on the disk; -1 when none.
    int LastCompleteMember(int disk) const;
    // After a failure part-way through moving members in place: the members
    // from this one on have not been touched and stay where they are.
    void KeepUntouched(int from);
    // The run on a removable drive is in place: members are moved within
    // the archive, and a member counts as kept only once it is in place.
    static bool InPlace();
    RunnerProgress* m_pRunProgress = nullptr;
    // The member recovery cut back to last, suspect when the directory fails
    // again.
    int m_nSuspectMember = -1;
    // The frame of a run on a fixed disk: the temporary file, the copy of
    // what lies before the first member, the run's passes, the directory
    // and end record, and the replace.
    int RewriteRun(RunnerProgress* runner, bool compact);
    // A new archive by date, an existing one (or a delete) in archive
    // order; then the first member's offset.
    void SortForRun(bool compact);
    void RestoreSavedHeaders();
    void RestoreSavedHeader(int member);
    // The source of the member being compressed failed to read: left out
    // like one that cannot be opened when access to it was denied, else the
    // run fails. 0 left out, 1 failed.
    int SourceReadFailed(int member, const char* path);
    // A member that is not compressed anew gets the mark; one already in the
    // archive keeps its old data. 0, or 1 when that copy failed.
    int LeaveOut(int member, int mark);
    // The pending move starts empty at the write position.
    void EmptyMove();
    uint64_t LocalSizeFromCentral(int member) const;
    // The kept member's extent from its own local header: header, name,
    // extra, data and any data descriptor; 0 when it cannot be read.
    uint64_t LocalSizeFromFile(int member, int descriptor) const;
    // The end of the last kept member's source bytes, for the overlap check.
    uint64_t m_nKeptSourceEnd = 0;
    // The source folders numbered depth first (serial of each node) and the
    // folder list in that order.
    void NumberSourceFolders();
    uint32_t FolderSerial(int node) const;
    // The extra field a written header carries: the "QX" field with Keenpack
    // on, the member's own bytes with it off (extraLength then stays).
    const uint8_t* ExtraForWrite(int member, uint16_t edition, uint8_t buffer[kKeenpackExtraSize],
                                 uint16_t& extraLength) const;
    std::vector<int> m_folderSerials;
    std::vector<KeenpackFolderEntry> m_folderList;
    uint32_t m_nSourceRecordsWritten = 0;
    // The source-tree node of each folder-list serial, as read.
    std::vector<int> m_folderNodes;
};
