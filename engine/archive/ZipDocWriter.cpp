// Writing a run: the member table brought to the archive file. A run on a
// fixed disk never writes into the archive itself: the members that stay
// are copied from the archive into a temporary file in the same folder
// (each one's extent taken from its own local header, so that members of
// other tools keep their local extra fields and data descriptors), the new
// and changed members are compressed after them, then the directory and the
// end record; only a complete file replaces the archive. Because nothing is
// moved within the archive, the old data can never be overwritten before it
// is copied.
#include "engine/archive/ZipDoc.h"

#include "engine/archive/ArchiveAccess.h"
#include "engine/archive/ArchiveMemberSorts.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/TempArchive.h"
#include "engine/archive/WriterLimits.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/compressor/Compressor.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/ResultCode.h"
#include "engine/job/RunnerProgress.h"
#include "engine/job/ZipObject.h"

#include "framework/PromptSeam.h"
#include "framework/WinApp.h"
#include "win32/ScopedDescriptor.h"

#include <algorithm>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <share.h>
#include <string>
#include <sys/stat.h>

namespace {

const char kMaximumSize[] = "Maximum Zip file size reached !        ";
const char kWriteFault[] = "Terminal Fault - Writing to disk !";
const char kOverlap[] = "Terminal Fault - Internal error - QXE01400 ! ";
const char kSourceTooLarge[] = "File too large for a Zip file (4 GB or more) - not archived !";

// Pieces of a move and of a stored member's copy.
constexpr size_t kMovePiece = 64512;
constexpr size_t kSourcePiece = 16384;

void Warn(const char* text, const char* caption)
{
    CWnd* main = AfxGetMainWnd();
    CPromptSeam::MessageBox(main != nullptr ? main->m_hWnd : nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

int Stage(RunnerProgress* runner, int kind, const char* text, uint64_t amount, uint64_t size)
{
    return runner != nullptr ? runner->Stage(kind, text, amount, size) : ResultCode;
}

int Step(RunnerProgress* runner, uint64_t amount)
{
    return runner != nullptr ? runner->Step(amount) : ResultCode;
}

// The member's own options for the time of its compression.
class MemberOptions
{
public:
    explicit MemberOptions(uint16_t word) : m_apply((word & kOptionValid) != 0)
    {
        if (m_apply) {
            g_ZipObject.SaveJobOptions(m_word, m_jobKind, m_date);
            g_ZipObject.ApplyOptionWord(word);
        }
    }
    ~MemberOptions()
    {
        if (m_apply)
            g_ZipObject.RestoreJobOptions(m_word, m_jobKind, m_date);
    }
    MemberOptions(const MemberOptions&) = delete;
    MemberOptions& operator=(const MemberOptions&) = delete;

private:
    bool m_apply;
    uint16_t m_word = 0;
    int m_jobKind = 0;
    uint16_t m_date = 0;
};

bool Encrypting()
{
    return g_ZipObject.m_usePassword && !g_ZipObject.m_password.IsEmpty();
}

bool RemovesOrphan(int status)
{
    return status == KS_ORPHANED && (!g_ZipObject.m_keepOrphans || g_ZipObject.m_removeOrphans);
}

bool RemovesOldEdition(int status)
{
    return status == KS_ABANDONED && (!g_ZipObject.m_keepOldEditions || g_ZipObject.m_removeOldEditions);
}

} // namespace

CCompressorIo* CZipDoc::s_pWriterIo = &g_CompressorIo;

CCompressorIo* CZipDoc::SetWriterIo(CCompressorIo* io)
{
    CCompressorIo* previous = s_pWriterIo;
    s_pWriterIo = io != nullptr ? io : &g_CompressorIo;
    return previous;
}

bool CZipDoc::IsProcessed(int jobKind, int status)
{
    switch (jobKind) {
    case CZipObject::jobAdd:
    case CZipObject::jobUpdate:
        return status == KS_CHANGED || status == KS_NEW || status == KS_PRESENT_NEWER;
    case CZipObject::jobRefresh:
        return status == KS_CHANGED || status == KS_PRESENT_NEWER;
    case CZipObject::jobCreate:
        return status == KS_CHANGED || status == KS_UNCHANGED || status == KS_NEW || status == KS_PRESENT ||
               status == KS_PRESENT_NEWER;
    default:
        return false;
    }
}

bool CZipDoc::FirstMemberOffset()
{
    const int kind = g_ZipObject.m_jobKind;
    bool any = false;
    bool found = false;
    uint64_t first = 0;
    for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next) {
        const ArchiveMember& m = m_pMembers[member];
        if (kind == CZipObject::jobDelete ? m.mark == MM_DELETE : IsProcessed(kind, m.status))
            any = true;
        if (m.number < 0 || m.central.diskNumber != m_nDirectoryDisk)
            continue;
        if (!found || m.central.localHeaderOffset < first)
            first = m.central.localHeaderOffset;
        found = true;
    }
    if (!found)
        first = m_bNewArchive ? 0 : m_endRecord.directoryOffset + m_nArchiveBias;
    m_nFirstMemberOffset = first;
    return any;
}

uint64_t CZipDoc::LocalSizeFromCentral(int member) const
{
    const CentralHeader& c = m_pMembers[member].central;
    uint64_t size = kLocalHeaderSize + c.nameLength + c.extraLength + uint64_t{c.compressedSize};
    return (c.flags & kFlagDescriptor) ? size + kDataDescriptorSize : size;
}

uint64_t CZipDoc::LocalSizeFromFile(int member, int descriptor) const
{
    const CentralHeader& c = m_pMembers[member].central;
    uint8_t bytes[kLocalHeaderSize];
    LocalHeader h;
    if (_lseeki64(descriptor, c.localHeaderOffset, SEEK_SET) != static_cast<int64_t>(c.localHeaderOffset) ||
        s_pWriterIo->RawRead(descriptor, bytes, sizeof bytes) != static_cast<int64_t>(sizeof bytes) ||
        !DecodeLocalHeader(bytes, sizeof bytes, h))
        return 0;
    const uint64_t dataEnd = uint64_t{c.localHeaderOffset} + kLocalHeaderSize + h.nameLength + h.extraLength +
                             c.compressedSize;
    if (!((h.flags | c.flags) & kFlagDescriptor))
        return dataEnd - c.localHeaderOffset;
    // A descriptor with its signature takes 16 bytes, one without it 12.
    uint8_t signature[4] = {};
    bool signed16 = _lseeki64(descriptor, static_cast<int64_t>(dataEnd), SEEK_SET) == static_cast<int64_t>(dataEnd) &&
                    s_pWriterIo->RawRead(descriptor, signature, 4) == 4 && signature[0] == 0x50 && signature[1] == 0x4B &&
                    signature[2] == 0x07 && signature[3] == 0x08;
    return dataEnd - c.localHeaderOffset + (signed16 ? kDataDescriptorSize : kDataDescriptorSize - 4);
}

void CZipDoc::PrepareRun()
{
    CZipObject& z = g_ZipObject;
    z.m_jobFiles = 0;
    z.m_jobBytes = 0;
    z.m_bytesToMove = 0;
    const int kind = z.m_jobKind;
    CComputerDoc* catalogue = g_pComputerDoc;
    for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next) {
        ArchiveMember& m = m_pMembers[member];
        MemberSavedHeader& s = m.saved;
        s.versionNeeded = m.central.versionNeeded;
        s.flags = m.central.flags;
        s.method = m.central.method;
        s.time = m.central.time;
        s.date = m.central.date;
        s.crc = m.central.crc;
        s.compressedSize = m.central.compressedSize;
        s.uncompressedSize = m.central.uncompressedSize;
        s.disk = m.central.diskNumber;
        s.externalAttributes = m.central.externalAttributes;
        s.localHeaderOffset = m.central.localHeaderOffset;
        // Every member that stays is copied into the new file.
        const bool inArchive = m.number >= 0 && m.central.diskNumber == m_nDirectoryDisk;
        if (inArchive && kind != CZipObject::jobCreate &&
            (kind == CZipObject::jobDelete ? m.mark != MM_DELETE
                                           : (m.editionMark != 0 ||
                                              ((m.status == KS_UNCHANGED || m.status == KS_ORPHANED ||
                                                m.status == KS_ABANDONED || m.status == KS_NON_KEENPACK ||
                                                m.status == KS_PRESENT) &&
                                               !RemovesOrphan(m.status) && !RemovesOldEdition(m.status)))))
            z.m_bytesToMove += LocalSizeFromCentral(member);
        if (kind == CZipObject::jobDelete) {
            if (m.mark == MM_DELETE)
                ++z.m_jobFiles;
            continue;
        }
        if (!IsProcessed(kind, m.status))
            continue;
        if (catalogue != nullptr && m.catalogueFile != -1) {
            const FileRecord& r = catalogue->m_pFiles[m.catalogueFile];
            m.central.date = r.dosDate;
            m.central.time = r.dosTime;
            m.central.uncompressedSize = r.size;
            m.central.externalAttributes = r.attributes;
        }
        ++z.m_jobFiles;
        z.m_jobBytes += m.central.uncompressedSize;
    }
}

void CZipDoc::RestoreSavedHeader(int member)
{
    ApplySavedHeader(m_pMembers[member].central, m_pMembers[member].saved);
}

void CZipDoc::RestoreSavedHeaders()
{
    for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next)
        RestoreSavedHeader(member);
}

int CZipDoc::FlushMove(RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    CCompressorIo& io = *s_pWriterIo;
    int result = 0;
    if (m_nMoveBytes != 0) {
        z.m_archiveWritten = TRUE;
        auto buffer = std::make_unique<uint8_t[]>(kMovePiece);
        uint64_t source = m_nMoveSource;
        while (m_nMoveBytes != 0) {
            const size_t piece = static_cast<size_t>(std::min<uint64_t>(m_nMoveBytes, kMovePiece));
            if (_lseeki64(z.m_inputDescriptor, static_cast<int64_t>(source), SEEK_SET) != static_cast<int64_t>(source) ||
                io.RawRead(z.m_inputDescriptor, buffer.get(), piece) != static_cast<int64_t>(piece)) {
                io.m_abort = true;
                ResultCode = kResultCannotAccess;
                result = 1;
                break;
            }
            if (io.WriteArchive(buffer.get(), piece, z.m_outputDescriptor, true) != 0) {
                Warn(kWriteFault, "Error");
                io.m_abort = true;
                ResultCode = kResultOutOfSpace;
                result = 1;
                break;
            }
            source += piece;
            m_nMoveBytes -= piece;
            m_nBytesMoved += piece;
            // In place a move is never left half done: the cancel is taken
            // after it.
            if (Step(runner, m_nBytesMoved) != 0 && !InPlace()) {
                result = 1;
                break;
            }
        }
    }
    m_nMoveBytes = 0;
    m_nMoveDestination = z.m_writePosition;
    return result;
}

void CZipDoc::EmptyMove()
{
    m_nMoveBytes = 0;
    m_nMoveDestination = g_ZipObject.m_writePosition;
    m_nBytesMoved = 0;
    m_nKeptSourceEnd = m_nFirstMemberOffset;
}

int CZipDoc::KeepMember(int member)
{
    ArchiveMember& m = m_pMembers[member];
    const uint64_t source = m.central.localHeaderOffset;
    const uint64_t size = LocalSizeFromFile(member, g_ZipObject.m_inputDescriptor);
    if (InPlace())
        m.mark = MM_NONE;   // kept only once its bytes are in place
    if (size == 0 || source < m_nKeptSourceEnd) {
        // Members that overlap (or a header that is not there): the archive
        // is inconsistent and the run stops; the archive is left as it was.
        Warn(kOverlap, "Aborting");
        s_pWriterIo->m_abort = true;
        ResultCode = kResultCannotAccess;
        return 1;
    }
    if (InPlace() && m_nMoveBytes == 0 && source == m_nMoveDestination) {
        // Already where it belongs: nothing moves.
        CZipObject& z = g_ZipObject;
        z.m_writePosition += size;
        m_nMoveDestination += size;
        m_nKeptSourceEnd = source + size;
        if (s_pWriterIo->SeekCheck(z.m_outputDescriptor, static_cast<int64_t>(z.m_writePosition), SEEK_SET)) {
            s_pWriterIo->m_abort = true;
            ResultCode = kResultCannotAccess;
            return 1;
        }
        return 0;
    }
    if (m_nMoveBytes != 0 && source != m_nMoveSource + m_nMoveBytes && FlushMove(nullptr) != 0)
        return 1;
    if (m_nMoveBytes == 0)
        m_nMoveSource = source;
    m.central.localHeaderOffset = static_cast<uint32_t>(m_nMoveDestination);
    // The old edition's entry points at the old data, which moves with it.
    if (m.editionMark != 0)
        m.saved.localHeaderOffset = m.central.localHeaderOffset;
    m_nMoveDestination += size;
    m_nMoveBytes += size;
    m_nKeptSourceEnd = source + size;
    // In place each member moves at once, so that a failure part-way leaves
    // every member marked kept complete.
    if (InPlace() && FlushMove(m_pRunProgress) != 0)
        return 1;
    return 0;
}

int CZipDoc::KeepPass(RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    CCompressorIo& io = *s_pWriterIo;
    if (Stage(runner, RunnerProgress::stageCompacting, "Preprocessing: (compacting)", z.m_bytesToMove, 0) != 0)
        return 1;
    const int kind = z.m_jobKind;
    if (kind > CZipObject::jobCreate)
        return 1;
    EmptyMove();
    const bool inPlace = InPlace();
    // In place only what is visited and in place is kept.
    for (int member = m_nFirstMember; member != -1 && inPlace; member = m_pMembers[member].next)
        if (m_pMembers[member].central.diskNumber == m_nDirectoryDisk)
            m_pMembers[member].mark = MM_NONE;
    for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next) {
        ArchiveMember& m = m_pMembers[member];
        if (m.number < 0) {
            m.mark = MM_NONE;   // added by this job: nothing to keep
            continue;
        }
        if (inPlace && m.central.diskNumber != m_nDirectoryDisk) {
            m.mark = MM_KEEP;   // an earlier disk of the set stays as it is
            continue;
        }
        if (io.m_abort || (ResultCode != 0 && !inPlace))
            return 1;
        if (ResultCode != 0) {
            // Cancelled in place: the members from here on stay as they were.
            RestoreSavedHeader(member);
            m.editionMark = 0;
            if (KeepMember(member) != 0)
                return 1;
            m.mark = MM_KEEP;
            continue;
        }
        bool keep = false;
        if (kind != CZipObject::jobCreate) {
            if (RemovesOrphan(m.status) || RemovesOldEdition(m.status))
                keep = false;
            else if (m.editionMark != 0)
                keep = true;
            else
                keep = m.status == KS_UNCHANGED || m.status == KS_ORPHANED || m.status == KS_ABANDONED ||
                       m.status == KS_NON_KEENPACK || m.status == KS_PRESENT;
        }
        if (!keep) {
            m.mark = MM_NONE;
            continue;
        }
        if (KeepMember(member) != 0) {
            if (inPlace)
                KeepUntouched(m.next);
            return 1;
        }
        m.mark = MM_KEEP;
    }
    if (!io.m_abort)
        FlushMove(runner);
    return io.m_abort || ResultCode != 0 ? 1 : 0;
}

int CZipDoc::ProcessMembers(RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    CCompressorIo& io = *s_pWriterIo;
    m_nMembersWritten = 1;
    if (Stage(runner, RunnerProgress::stageProcessing, "Processing:", z.m_jobBytes, 0) != 0)
        return 1;
    if (z.m_jobKind > CZipObject::jobCreate)
        return 1;
    for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next) {
        if (!IsProcessed(z.m_jobKind, m_pMembers[member].status))
            continue;
        if (ResultCode != 0 || io.m_abort)
            break;
        m_nCurrentMember = member;
        if (Stage(runner, RunnerProgress::stageMember, MemberName(member), 0,
                  m_pMembers[member].central.uncompressedSize) != 0)
            break;
        const uint64_t start = z.m_writePosition;
        if (AddAndCompress(member, runner) != 0) {
            m_pMembers[member].mark = MM_NONE;
            // Whatever the member wrote is dropped: the directory follows the
            // last complete member (in place, recovery finds it, perhaps on
            // an earlier disk).
            if (InPlace()) {
                io.m_abort = true;
            } else if (!io.m_abort) {
                z.m_writePosition = start;
                if (io.SeekCheck(z.m_outputDescriptor, static_cast<int64_t>(start), SEEK_SET))
                    io.m_abort = true;
            }
            break;
        }
    }
    return io.m_abort ? 1 : 0;
}

int CZipDoc::LeaveOut(int member, int mark)
{
    ArchiveMember& m = m_pMembers[member];
    const CZipObject& z = g_ZipObject;
    const bool keptAsOldEdition = m.editionMark != 0 && m.mark == MM_KEEP;
    m.mark = mark;
    if (m.number < 0 || z.m_inputDescriptor < 0 || m.saved.disk != m_nDirectoryDisk)
        return 0;
    // In place the old data may already lie under members moved down: only
    // a copy kept as the old edition can stay.
    if (InPlace() && !keptAsOldEdition)
        return 0;
    // A member of the archive whose new source cannot be had keeps its old
    // data: the copy made as its old edition, or a copy from the archive
    // after the members written so far.
    RestoreSavedHeader(member);
    if (keptAsOldEdition) {
        m.editionMark = 0;
        m.mark = MM_KEEP;
        return 0;
    }
    const uint64_t size = LocalSizeFromFile(member, z.m_inputDescriptor);
    if (size == 0)
        return 0;
    m_nMoveSource = m.saved.localHeaderOffset;
    m_nMoveBytes = size;
    m.central.localHeaderOffset = static_cast<uint32_t>(z.m_writePosition);
    if (FlushMove(nullptr) != 0)
        return 1;
    m.mark = MM_KEEP;
    return 0;
}

int CZipDoc::SourceReadFailed(int member, const char* path)
{
    CZipObject& z = g_ZipObject;
    CCompressorIo& io = *s_pWriterIo;
    const CentralHeader& c = m_pMembers[member].central;
    // A denial is taken as one at the open: what the member wrote is given
    // back (in place only while its header is on the disk in hand) and the
    // source is left out.
    if (CCompressorIo::IsAccessDenial(io.SourceError()) && c.diskNumber == z.m_diskNumber) {
        z.m_writePosition = c.localHeaderOffset;
        if (io.SeekCheck(z.m_outputDescriptor, static_cast<int64_t>(z.m_writePosition), SEEK_SET)) {
            io.m_abort = true;
            ResultCode = kResultCannotAccess;
            return 1;
        }
        m_bAccessDenied = TRUE;
        return LeaveOut(member, MM_SOURCE_FAILED);
    }
    // Any other fault may be the medium's: the run stops, the archive as it
    // was, and the user is told which file.
    Warn(("Cannot read " + std::string(path) + " !").c_str(), "Error");
    ResultCode = kResultCannotAccess;
    return 1;
}

int CZipDoc::AddAndCompress(int member, RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    CCompressorIo& io = *s_pWriterIo;
    if (z.m_writePosition >= kMaxArchiveOffset) {
        Warn(kMaximumSize, "Warning");
        m_bLimitReached = TRUE;
        io.m_skipWrites = true;
        ResultCode = kResultCancelled;
        return 1;
    }
    MemberOptions options(m_pMembers[member].optionWord);
    const bool spanned = !io.IsSeekable();
    z.m_spanningActive = spanned;
    if (spanned && z.m_diskNumber == 0 && z.m_writePosition == 0 && WriteSpanMarker() != 0)
        return 1;

    CComputerDoc* catalogue = g_pComputerDoc;
    ArchiveMember& m = m_pMembers[member];
    CentralHeader& c = m.central;
    const bool folder = IsFolderEntry(member);
    char path[MAX_PATH] = {};
    if (catalogue == nullptr || m.catalogueFolder == -1 ||
        (folder ? catalogue->BuildNodePath(m.catalogueFolder, path, nullptr, -1, FALSE, FALSE) == 0
                : m.catalogueFile == -1 ||
                      catalogue->BuildFilePath(m.catalogueFolder, path, m.catalogueFile, -1, FALSE, FALSE) == 0)) {
        m_bAccessDenied = TRUE;
        return LeaveOut(member, MM_SOURCE_FAILED);
    }
    int fd = -1;
    uint64_t sourceSize = 0;
    if (!folder) {
        fd = _sopen(path, _O_RDONLY | _O_BINARY, _SH_DENYWR);
        if (fd < 0) {
            m_bAccessDenied = TRUE;
            return LeaveOut(member, MM_SOURCE_FAILED);
        }
        sourceSize = static_cast<uint64_t>(_filelengthi64(fd));
    }
    ScopedDescriptor source(fd);
    if (sourceSize >= kMaxSourceSize) {
        Warn(kSourceTooLarge, "Warning");
        return LeaveOut(member, MM_NONE);
    }
    // Translating LF to CR LF can double the data.
    const uint64_t worstSource = z.m_eolTranslation == 1 ? 2 * sourceSize : sourceSize;
    const bool keenpack = !z.m_keenpackOff;
    if (!MemberFits(z.m_writePosition, worstSource, c.nameLength, keenpack ? kKeenpackExtraSize : 0)) {
        Warn(kMaximumSize, "Warning");
        m_bLimitReached = TRUE;
        io.m_skipWrites = true;
        ResultCode = kResultCancelled;
        return 1;
    }

    const bool encrypted = !folder && Encrypting();
    if (folder) {
        c.method = kMethodStored;
        c.flags = 0;
        c.crc = 0;
        c.compressedSize = c.uncompressedSize = 0;
    } else {
        const bool deflate = z.m_compressionLevel != 0 && sourceSize != 0 &&
                             !HasStoredExtension(MemberName(member), kStoredExtensions);
        c.method = deflate ? kMethodDeflated : kMethodStored;
        c.flags = kFlagDescriptor | (encrypted ? kFlagEncrypted : 0);
        c.crc = static_cast<uint32_t>(c.time) << 16;
        c.compressedSize = 0;
    }
    c.versionMadeBy = kVersionDeflated;
    c.versionNeeded = c.method == kMethodDeflated ? kVersionDeflated : kVersionStored;
    c.extraLength = keenpack ? kKeenpackExtraSize : 0;
    c.commentLength = 0;
    c.diskNumber = static_cast<uint16_t>(z.m_diskNumber);
    c.internalAttributes = 0;
    c.localHeaderOffset = static_cast<uint32_t>(z.m_writePosition);

    uint8_t encryptionHeader[kEncryptionHeaderSize];
    if (!encrypted) {
        if (WriteLocalHeader(member) != 0)
            return 1;
    } else {
        uint32_t check = c.crc;
        if (!spanned) {
            // The check bytes come from the CRC, known only after a first read.
            auto buffer = std::make_unique<uint8_t[]>(kSourcePiece);
            io.BeginSource(fd);
            int64_t n;
            while ((n = io.ReadSource(buffer.get(), kSourcePiece)) > 0) {
            }
            if (n < 0)
                return SourceReadFailed(member, path);
            if (_lseeki64(fd, 0, SEEK_SET) != 0) {
                ResultCode = kResultCannotAccess;
                return 1;
            }
            check = io.GetCrc();
        }
        if (!io.MakeMemberHeader(check, encryptionHeader)) {
            ResultCode = kResultCannotAccess;
            return 1;
        }
        if (WriteLocalHeader(member) != 0 || WriteEncryptionHeader(encryptionHeader) != 0)
            return 1;
    }

    io.BeginSource(fd);
    if (!folder) {
        if (c.method == kMethodDeflated) {
            g_Compressor.InitBitWriter(&io);
            g_Compressor.InitTrees(&c.method);
            g_Compressor.InitMatcher(CCompressor::LevelForSetting(z.m_compressionLevel), &c.flags, &io, runner,
                                     !spanned);
            io.m_compressing = true;
            g_Compressor.Deflate();
            io.m_compressing = false;
            if (ResultCode != 0 || g_Compressor.OutputFailed() || io.m_abort)
                return 1;
            // The compressor takes a read fault for the end of the source:
            // the member would hold a cut file under the cut file's CRC.
            if (io.HadReadError())
                return SourceReadFailed(member, path);
        } else {
            auto buffer = std::make_unique<uint8_t[]>(kSourcePiece);
            int64_t n;
            while ((n = io.ReadSource(buffer.get(), kSourcePiece)) > 0) {
                if (io.WriteEncrypted(buffer.get(), static_cast<size_t>(n), z.m_outputDescriptor) != 0)
                    return 1;
                if (Step(runner, io.GetBytesRead()) != 0)
                    return 1;
            }
            if (n < 0)
                return SourceReadFailed(member, path);
        }
        if (io.GetBytesRead() > 0xFFFFFFFFull || io.GetBytesWritten() + kEncryptionHeaderSize > 0xFFFFFFFFull) {
            Warn(kMaximumSize, "Warning");
            m_bLimitReached = TRUE;
            ResultCode = kResultCancelled;
            return 1;
        }
        c.crc = io.GetCrc();
        c.compressedSize = static_cast<uint32_t>(io.GetBytesWritten() + (encrypted ? kEncryptionHeaderSize : 0));
        c.uncompressedSize = static_cast<uint32_t>(io.GetBytesRead());
        c.versionNeeded = c.method == kMethodDeflated ? kVersionDeflated : kVersionStored;
        if (encrypted && spanned) {
            if (WriteDataDescriptor(member) != 0)
                return 1;
        } else if (c.diskNumber == z.m_diskNumber) {
            const uint64_t end = z.m_writePosition;
            c.flags &= static_cast<uint16_t>(~kFlagDescriptor);
            z.m_writePosition = c.localHeaderOffset;
            if (io.SeekCheck(z.m_outputDescriptor, static_cast<int64_t>(z.m_writePosition), SEEK_SET)) {
                ResultCode = kResultCannotAccess;
                return 1;
            }
            const int written = WriteLocalHeader(member);
            z.m_writePosition = end;
            if (written != 0)
                return 1;
            if (io.SeekCheck(z.m_outputDescriptor, static_cast<int64_t>(end), SEEK_SET)) {
                ResultCode = kResultCannotAccess;
                return 1;
            }
        } else if (WriteDataDescriptor(member) != 0) {
            return 1;
        }
    }
    ++m_nMembersWritten;
    if (!(m.optionWord & kOptionValid))
        m.optionWord = z.PackOptionWord();
    if (ResultCode == 0)
        m.mark = MM_KEEP;
    return ResultCode == 0 ? 0 : 1;
}

bool CZipDoc::InPlace()
{
    return !s_pWriterIo->IsSeekable();
}

int CZipDoc::WriteRun(RunnerProgress* runner)
{
    return InPlace() ? SpannedRun(runner, false) : RewriteRun(runner, false);
}

int CZipDoc::DeleteRun(RunnerProgress* runner)
{
    g_ZipObject.m_jobKind = CZipObject::jobDelete;
    return InPlace() ? SpannedRun(runner, true) : RewriteRun(runner, true);
}

int CZipDoc::CompactRun(RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    CCompressorIo& io = *s_pWriterIo;
    const bool inPlace = InPlace();
    // A member on an earlier disk cannot be removed; with Keenpack data it
    // becomes an old edition with a delete rule, without it nothing would
    // mark it: the delete is refused before anything moves, with the result
    // "Cannot update multi-volume Zip".
    for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next) {
        const ArchiveMember& m = m_pMembers[member];
        if (m.number >= 0 && m.mark == MM_DELETE && m.central.diskNumber != m_nDirectoryDisk && !m_bKeenpackValid) {
            ResultCode = kResultMultiVolume;
            return 1;
        }
    }
    PrepareRun();
    if (Stage(runner, RunnerProgress::stageCompacting, "Preprocessing: (compacting)", z.m_bytesToMove, 0) != 0)
        return 1;
    m_nMembersWritten = 1;
    z.m_archiveWritten = FALSE;
    EmptyMove();
    for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next) {
        ArchiveMember& m = m_pMembers[member];
        // In place only what is visited and in place is kept.
        if (inPlace && m.number >= 0 && m.central.diskNumber == m_nDirectoryDisk && m.mark != MM_DELETE)
            m.mark = MM_NONE;
    }
    for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next) {
        ArchiveMember& m = m_pMembers[member];
        if (m.number < 0 || m.status == KS_NEW || m.status == KS_REMOVED)
            continue;
        if (m.central.diskNumber != m_nDirectoryDisk) {
            // On an earlier disk of a set: it stays, an old edition with a rule.
            if (m.mark == MM_DELETE) {
                m.editionMark = 2;
                AddDeleteRule(member);
            }
            m.mark = MM_KEEP;
            continue;
        }
        if (io.m_abort || (ResultCode != 0 && !inPlace))
            return 1;
        // Cancelled in place: the members from here on stay.
        if (m.mark == MM_DELETE && ResultCode == 0) {
            m.mark = MM_NONE;
            // In place a cancel here is taken by the members after it.
            if (Stage(runner, RunnerProgress::stageMember, MemberName(member), 0, m.central.uncompressedSize) != 0 &&
                !inPlace)
                return 1;
            AddDeleteRule(member);
            continue;
        }
        if (KeepMember(member) != 0) {
            if (inPlace)
                KeepUntouched(m.next);
            return 1;
        }
        m.mark = MM_KEEP;
    }
    if (FlushMove(runner) != 0)
        return 1;
    return io.m_abort || ResultCode != 0 ? 1 : 0;
}


void CZipDoc::SortForRun(bool compact)
{
    SortKeyList keys;
    if (m_bNewArchive && !compact) {
        keys.codes[0] = SK_DATE;
    } else {
        keys.codes[0] = SK_DISK;
        keys.codes[1] = SK_POSITION;
    }
    SortArchiveMembers(*this, keys);
    FirstMemberOffset();
}

int CZipDoc::RewriteRun(RunnerProgress* runner, bool compact)
{
    CZipObject& z = g_ZipObject;
    CCompressorIo& io = *s_pWriterIo;
    m_bLimitReached = FALSE;
    m_bAccessDenied = FALSE;
    SortForRun(compact);
    if (compact && m_bNewArchive)
        return 1;

    const std::string target = z.m_targetPath.str();
    // An archive that may not be written is refused before anything is
    // done, so that it stays as it was.
    if (const int refused = RefuseUnwritableArchive(target.c_str(), target.c_str()); refused != 0) {
        ResultCode = refused;
        return 1;
    }
    // A new archive that replaces one on disk is a replace: until it is
    // complete the old one stays.
    const bool replacing = m_bNewArchive && CZipObject::TargetExists(target.c_str());
    CTempArchive temp;
    if (!temp.Create(target)) {
        ResultCode = kResultCannotCreate;
        return 1;
    }
    ScopedDescriptor input(m_bNewArchive ? -1 : CCompressorIo::OpenWithRetry(target.c_str(), _O_RDONLY | _O_BINARY));
    if (!m_bNewArchive && input.Get() < 0) {
        ResultCode = kResultCannotAccess;
        return 1;
    }
    if (!compact && !g_Compressor.HasBuffers() && !g_Compressor.AllocateCompressorBuffers())
        return 1;
    z.m_inputDescriptor = input.Get();
    z.m_outputDescriptor = temp.Descriptor();
    z.m_writePosition = 0;
    z.m_diskNumber = m_nDirectoryDisk;
    io.m_abort = io.m_skipWrites = false;
    auto finish = [&](int result) {
        z.m_inputDescriptor = z.m_outputDescriptor = -1;
        if (result != 0) {
            RestoreSavedHeaders();
            temp.Abandon();
        }
        return result;
    };

    bool failed = false;
    if (!m_bNewArchive) {
        // The bytes before the first member (a self-extractor) stay in front.
        m_nMoveSource = 0;
        m_nMoveBytes = m_nFirstMemberOffset;
        m_nBytesMoved = 0;
        failed = FlushMove(nullptr) != 0;
    }
    if (compact) {
        failed = failed || CompactRun(runner) != 0;
    } else {
        PrepareRun();
        if (!failed && !m_bNewArchive)
            failed = KeepPass(runner) != 0;
        if (!failed && ResultCode == 0)
            failed = ProcessMembers(runner) != 0;
    }
    // A rewrite or a replace of an existing archive that was cancelled or
    // failed leaves it as it was; a new archive where there was none, or
    // one that reached the size limit, keeps the members completed.
    if (failed || io.m_abort ||
        (ResultCode != 0 && !m_bLimitReached && !(m_bNewArchive && !replacing && ResultCode == kResultCancelled)))
        return finish(1);
    const int pending = ResultCode;
    ResultCode = 0;
    io.m_abort = io.m_skipWrites = false;
    if (WriteDirectory() != 0 || WriteEndRecord() != 0)
        return finish(1);
    // The archive is replaced only when nothing holds it open.
    input.Close();
    if (!temp.Commit(z.m_writePosition)) {
        ResultCode = kResultCannotAccess;
        return finish(1);
    }
    ResultCode = pending;
    z.m_archiveWritten = TRUE;
    m_bNewArchive = FALSE;
    return finish(0);
}
