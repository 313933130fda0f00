/*
 * Keeps the settings and state of the archive job in one global record and converts them to and
 * from other forms. Serialize stores or loads the settings block; LoadSettings must read in
 * exactly the order StoreSettings writes, and the Visit templates share parts of that order.
 * SaveJobOptions and RestoreJobOptions pass the main options through a 16-bit word. The remaining
 * methods build the name summary, adjust names and paths, or look at and date the archive file.
 */
#include "engine/job/ZipObject.h"

#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/StringHelpers.h"
#include "engine/compressor/CompressorIo.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <io.h>

IMPLEMENT_SERIAL(CZipObject, CObject, CZipObject::kSchema)

CZipObject g_ZipObject;

namespace {

// Reads exactly count bytes or throws the end-of-file archive exception.
void ReadBytes(CArchive& ar, void* buffer, UINT count)
{
    if (ar.Read(buffer, count) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void StoreFont(CArchive& ar, const LOGFONTA& f)
{
    ar << static_cast<LONG>(f.lfHeight) << static_cast<LONG>(f.lfWidth) << static_cast<LONG>(f.lfEscapement)
       << static_cast<LONG>(f.lfOrientation) << static_cast<LONG>(f.lfWeight);
    ar << f.lfItalic << f.lfUnderline << f.lfStrikeOut << f.lfCharSet << f.lfOutPrecision << f.lfClipPrecision
       << f.lfQuality << f.lfPitchAndFamily;
    ar.Write(f.lfFaceName, sizeof f.lfFaceName);
}

void LoadFont(CArchive& ar, LOGFONTA& f)
{
    ar >> f.lfHeight >> f.lfWidth >> f.lfEscapement >> f.lfOrientation >> f.lfWeight;
    ar >> f.lfItalic >> f.lfUnderline >> f.lfStrikeOut >> f.lfCharSet >> f.lfOutPrecision >> f.lfClipPrecision >>
        f.lfQuality >> f.lfPitchAndFamily;
    ReadBytes(ar, f.lfFaceName, sizeof f.lfFaceName);
    // The stored name may fill the array without a terminator, so the last byte is forced to zero.
    f.lfFaceName[sizeof f.lfFaceName - 1] = '\0';
}

// The settings of the block that are plain 32-bit integers, in block order
// between the strings and other pieces; one list for storing and loading.
template <class Record, class Visit>
void VisitFlags(Record& z, Visit visit)
{
    for (auto& flag : z.m_viewFlags)
        visit(flag);
    visit(z.m_confirmFileReplace);
    visit(z.m_confirmSystemFiles);
    visit(z.m_beepWhenDone);
    visit(z.m_openZipWhenDone);
}

// Record is deduced as const for storing and non-const for loading. Adding, removing or moving a
// line shifts the fields after it, so blocks already stored would be misread.
template <class Record, class Visit>
void VisitFiltersAndKeenpack(Record& z, Visit visit)
{
    visit(z.m_showNew);
    visit(z.m_showChanged);
    visit(z.m_showUnchanged);
    visit(z.m_showOrphaned);
    visit(z.m_showNonKeenpack);
    visit(z.m_showAbandoned);
    visit(z.m_keepOldEditions);
    visit(z.m_flagAfterKeepOld);
    visit(z.m_keepOrphans);
    visit(z.m_showAdvancedButtons);
    visit(z.m_noReplacePrompt);
}

template <class Record, class Visit>
void VisitTreeAndEol(Record& z, Visit visit)
{
    visit(z.m_furtherInts[0]);
    visit(z.m_furtherInts[1]);
    visit(z.m_keepTree);
    visit(z.m_rebuildTree);
    visit(z.m_eolTranslation);
    visit(z.m_convertLfToCrLf);
}

template <class Record, class Visit>
void VisitLast(Record& z, Visit visit)
{
    visit(z.m_confirmDisketteErase);
    visit(z.m_controlPanelLeft);
    visit(z.m_controlPanelTop);
    visit(z.m_pathMode);
    visit(z.m_optionFlag8);
    visit(z.m_optionFlag9);
}

// Reduces a nonzero value to a single bit: Bit(5, 3) is 8, not 40.
int Bit(BOOL value, int shift)
{
    return value ? 1 << shift : 0;
}

} // namespace

CZipObject::CZipObject()
{
    // StoreFont writes the whole face-name array, so the bytes after the name must be set too.
    std::memset(&m_displayFont, 0, sizeof m_displayFont);
    m_displayFont.lfHeight = -12;
    m_displayFont.lfWeight = FW_NORMAL;
    m_displayFont.lfOutPrecision = OUT_STROKE_PRECIS;
    m_displayFont.lfClipPrecision = CLIP_STROKE_PRECIS;
    m_displayFont.lfQuality = DRAFT_QUALITY;
    m_displayFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(m_displayFont.lfFaceName, "Arial");
    std::fill(std::begin(m_viewFlags), std::end(m_viewFlags), TRUE);
}

void CZipObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        StoreSettings(ar);
        return;
    }
    // Loading into a copy leaves the live settings unchanged if LoadSettings throws halfway.
    CZipObject staged(*this);
    staged.LoadSettings(ar);
    *this = staged;
}

void CZipObject::StoreSettings(CArchive& ar) const
{
    // Each value takes one 32-bit slot. Negative numbers survive: -1 is stored as 0xFFFFFFFF and
    // cast back on loading.
    auto store = [&](const auto& value) { ar << static_cast<DWORD>(value); };
    ar << static_cast<WORD>(kSchema);
    StoreFont(ar, m_displayFont);
    VisitFlags(*this, store);
    ar << m_defaultZipFolder;
    store(m_unzipBeep);
    store(m_openTargetFolder);
    ar << m_defaultUnzipFolder;
    store(m_treeOption);
    VisitFiltersAndKeenpack(*this, store);
    ar.Write(m_spare, kStoredSpareBytes);
    store(m_subfoldersZip);
    store(m_subfoldersUnzip);
    store(m_compressionLevel);
    ar << m_temporaryFolder;
    VisitTreeAndEol(*this, store);
    // The slot must still be written, because LoadSettings reads a DWORD at this place.
    store(0);                          // the archive date is not kept
    store(m_includeFolderEntries);
    store(m_usePassword);
    ar << CString();                   // nor is the password
    VisitLast(*this, store);
}

void CZipObject::LoadSettings(CArchive& ar)
{
    auto load = [&](auto& value) {
        DWORD raw;
        ar >> raw;
        value = static_cast<std::remove_reference_t<decltype(value)>>(raw);
    };
    WORD schema;
    ar >> schema;
    // A newer schema may have another layout, so it is refused before any field is read.
    if (schema > kSchema)
        AfxThrowArchiveException(CArchiveException::badSchema);
    LoadFont(ar, m_displayFont);
    VisitFlags(*this, load);
    ar >> m_defaultZipFolder;
    load(m_unzipBeep);
    load(m_openTargetFolder);
    ar >> m_defaultUnzipFolder;
    load(m_treeOption);
    VisitFiltersAndKeenpack(*this, load);
    ReadBytes(ar, m_spare, kStoredSpareBytes);
    load(m_subfoldersZip);
    load(m_subfoldersUnzip);
    load(m_compressionLevel);
    ar >> m_temporaryFolder;
    VisitTreeAndEol(*this, load);
    // Read only to step over the slot; m_archiveDate keeps the value it had.
    DWORD archiveDateSlot;
    ar >> archiveDateSlot;
    load(m_includeFolderEntries);
    load(m_usePassword);
    CString passwordSlot;
    ar >> passwordSlot;
    VisitLast(*this, load);

    // The password never outlives a run.
    m_usePassword = FALSE;
    m_password.Empty();
    // The fields of a schema 2 block are read like the others, and these are then replaced by
    // fixed values. This must follow the loads, which would overwrite them.
    if (schema == 2)
    {
        m_openZipWhenDone = FALSE;
        m_openTargetFolder = TRUE;
        m_showChanged = m_showUnchanged = m_showAbandoned = TRUE;
        m_showNew = m_showNonKeenpack = m_showOrphaned = TRUE;
        m_keepOldEditions = FALSE;
        m_keepOrphans = TRUE;
        m_flagAfterKeepOld = TRUE;
        m_showAdvancedButtons = FALSE;
        m_noReplacePrompt = FALSE;
    }
}

void CZipObject::AddToNameSummary(const char* name)
{
    // A length over the limit means the summary is already closed with its dots, so further names
    // are dropped.
    if (m_summaryLength > kSummaryLimit)
        return;
    if (!m_nameSummary.IsEmpty())
        m_nameSummary += ",   ";
    m_nameSummary += name;
    m_summaryLength += static_cast<int>(std::strlen(name)) + 2;
    if (m_summaryLength > kSummaryLimit)
        m_nameSummary += "...";
}

void CZipObject::AddFolderToSummary(const char* folderPath)
{
    CString path = folderPath;
    path += "\\*.*";
    AddToNameSummary(path);
    ++m_summaryEntries;
}

void CZipObject::AddFolderToSummary(const CComputerDoc& catalogue, int folder)
{
    CString path;
    catalogue.GetNodePath(folder, path, nullptr, -1, FALSE, FALSE);
    AddFolderToSummary(path);
}

uint16_t CZipObject::PackOptionWord() const
{
    // The level owns the three lowest bits. Unclamped, a level of 9 would also set bit 3, the
    // folder-entries flag.
    int level = std::clamp(m_compressionLevel, 0, 4);
    // Line-end and path modes shrink to zero or nonzero here; their exact values are not in the
    // word.
    int word = level | Bit(m_includeFolderEntries, 3) | Bit(m_eolTranslation != 0, 4) | Bit(m_keepTree, 5) |
               Bit(m_pathMode != 0, 6) | Bit(m_usePassword, 7) | Bit(m_optionFlag8, 8) | Bit(m_optionFlag9, 9) |
               Bit(m_subfoldersZip, 11) | Bit(m_keepOldEditions, 12) | Bit(m_keepOrphans, 13) | kOptionValid;
    return static_cast<uint16_t>(word);
}

void CZipObject::ApplyOptionWord(uint16_t word)
{
    // Without the valid bit the word changes nothing, though RestoreJobOptions still sets the job
    // kind and date.
    if ((word & kOptionValid) == 0)
        return;
    auto flag = [word](uint16_t bit) { return (word & bit) != 0 ? TRUE : FALSE; };
    // Three bits hold up to 7; the settings stop at 4 (Maximum).
    m_compressionLevel = std::min(word & kOptionLevelMask, 4);
    m_includeFolderEntries = flag(kOptionFolderEntries);
    // The bit only says whether line ends were translated: a direction the
    // settings already have is kept.
    if (!flag(kOptionEol))
        m_eolTranslation = 0;
    else if (m_eolTranslation == 0)
        m_eolTranslation = 1;
    m_keepTree = flag(kOptionKeepTree);
    m_pathMode = flag(kOptionRelativePath);
    m_usePassword = flag(kOptionEncrypt);
    m_optionFlag8 = flag(kOptionFlag8);
    m_optionFlag9 = flag(kOptionFlag9);
    m_subfoldersZip = flag(kOptionSubfolders);
    m_keepOldEditions = flag(kOptionKeepOldEditions);
    m_keepOrphans = flag(kOptionKeepOrphans);
}

void CZipObject::SaveJobOptions(uint16_t& word, int& jobKind, uint16_t& archiveDate) const
{
    word = PackOptionWord();
    jobKind = m_jobKind;
    archiveDate = m_archiveDate;
}

void CZipObject::RestoreJobOptions(uint16_t word, int jobKind, uint16_t archiveDate)
{
    ApplyOptionWord(word);
    m_jobKind = jobKind;
    m_archiveDate = archiveDate;
}

void CZipObject::AddZipExtension(CString& name)
{
    if (name.IsEmpty())
        return;
    // Case is ignored, so A.ZIP stays as it is, while a.tar becomes a.tar.zip.
    if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(".zip") == 0)
        return;
    name += ".zip";
}

void CZipObject::MakeSubfolderTarget()
{
    // The empty test must come first, as the index would otherwise be -1.
    if (m_extractFolder.IsEmpty() || m_extractFolder[m_extractFolder.GetLength() - 1] != '\\')
        m_extractFolder += '\\';
    CString name = m_archiveFileName;
    StripExtension(name);
    m_extractFolder += name;
}

namespace {

CString FullPath(const char* path)
{
    char full[MAX_PATH * 2];
    DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
    return (n > 0 && n < sizeof full) ? CString(full) : CString(path);
}

} // namespace

bool CZipObject::IsTargetPath(const char* path) const
{
    if (m_targetPath.IsEmpty() || path == nullptr || *path == '\0')
        return false;
    // Both paths are made full first, so a relative one can match. Only the text is compared: a
    // short name for the same file does not match.
    return FullPath(path).CompareNoCase(FullPath(m_targetPath)) == 0;
}

bool CZipObject::TargetExists(const char* path)
{
    int fd = CCompressorIo::OpenWithRetry(path, _O_RDONLY | _O_BINARY);
    if (fd >= 0)
    {
        _close(fd);
        return true;
    }
    // A file that exists but denies access counts as existing; other errors count as absent.
    return errno == EACCES;
}

void CZipObject::SetArchiveTime(std::span<const DosStamp> members) const
{
    if (m_archiveDate != dateNewest && m_archiveDate != dateOldest)
        return;
    // Date in the high half and time in the low half make keys compare in time order: 0x5A21 and
    // 0x6000 give 0x5A216000.
    auto key = [](const DosStamp& s) { return (static_cast<uint32_t>(s.date) << 16) | s.time; };
    const DosStamp* chosen = nullptr;
    // The comparison is strict, so the first of several equal stamps is kept. An empty list leaves
    // chosen null.
    for (const DosStamp& s : members)
        if (chosen == nullptr || (m_archiveDate == dateNewest ? key(s) > key(*chosen) : key(s) < key(*chosen)))
            chosen = &s;
    if (chosen == nullptr)
        return;
    FILETIME local;
    FILETIME utc;
    // DOS stamps hold local time but SetFileTime takes UTC. A stamp that cannot be converted
    // leaves the file's times alone.
    if (!DosDateTimeToFileTime(chosen->date, chosen->time, &local) || !LocalFileTimeToFileTime(&local, &utc))
        return;
    // Setting times needs only attribute access, and OPEN_EXISTING keeps a missing archive from
    // being created.
    HANDLE file = CreateFileA(m_targetPath, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    SetFileTime(file, &utc, &utc, &utc);
    CloseHandle(file);
}

void CZipObject::ClearJob()
{
    // Only the kind and the pointer are reset; the document is not deleted and the target path
    // stays.
    m_jobKind = jobNone;
    m_pCurrentDocument = nullptr;
}
