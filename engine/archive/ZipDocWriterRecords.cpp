// The writer's records: local and central headers, encryption header, span
// marker, data descriptor, the central directory and the end record with the
// user comment and the Keenpack data block. Each record is written whole;
// on a disk of a spanned set one that does not fit is written again whole on
// the next disk; a refused next disk is a cancel. Any other failure (and a
// cancel) is the caller's.
#include "engine/archive/ZipDoc.h"

#include "engine/archive/KeenpackBlock.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "zipformat/ByteOrder.h"

#include <cstring>
#include <vector>

namespace {

// count may be 0, which adds nothing, as for a member without a comment.
void Append(std::vector<uint8_t>& out, const void* bytes, size_t count)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    out.insert(out.end(), p, p + count);
}

bool KeenpackOn()
{
    return !g_ZipObject.m_keenpackOff;
}

} // namespace

// Returns 0 or a nonzero code, even when a failed write left ResultCode at 0. On success
// m_writePosition stands just behind the record, and callers find its start by subtracting the
// length.
int CZipDoc::WriteRecord(const uint8_t* bytes, size_t length)
{
    CZipObject& z = g_ZipObject;
    for (;;) {
        const uint64_t at = z.m_writePosition;
        if (s_pWriterIo->WriteArchive(bytes, length, z.m_outputDescriptor, false) == 0)
            return 0;
        // Only a record that does not fit on a disk of a set moves on; a
        // failed write or a cancel ends here.
        if (s_pWriterIo->m_abort || s_pWriterIo->IsSeekable() || ResultCode != kResultOutOfSpace)
            return ResultCode != 0 ? ResultCode : kResultOutOfSpace;
        // The position goes back to the record's start, so that bytes of a partial write are not
        // counted when the record is written again.
        z.m_writePosition = at;
        // Cleared before the changer runs, so that a code found below is not the old out-of-space
        // one.
        ResultCode = 0;
        DiskChanger* changer = s_pWriterIo->GetDiskChanger();
        const int next = changer != nullptr ? changer->NextDisk() : kResultOutOfSpace;
        if (next != 0) {
            // The user who refused the next disk cancelled the run; a disk
            // that failed keeps the changer's code.
            if (next == 1 || ResultCode == 0)
                ResultCode = next == 1 ? kResultCancelled : kResultOutOfSpace;
            return ResultCode;
        }
    }
}

// A folder's serial is its index in m_folderList. If root R has children A and B, and A has child
// C, the serials are R 0, A 1, C 2, B 3. Run this before FolderSerial and again after the tree
// changes, or serials are missing or stale.
void CZipDoc::NumberSourceFolders()
{
    m_folderSerials.assign(static_cast<size_t>(std::max(m_sourceTree.m_nFolderNext, 1)), -1);
    m_folderList.clear();
    if (m_sourceTree.m_nRoot == -1)
        return;
    // Depth first: a node, then its children, then its next sibling.
    std::vector<std::pair<int, int>> stack{{m_sourceTree.m_nRoot, 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (node == -1)
            continue;
        const FolderNode& n = m_sourceTree.m_pFolders[node];
        if (static_cast<size_t>(node) < m_folderSerials.size())
            m_folderSerials[node] = static_cast<int>(m_folderList.size());
        m_folderList.push_back({depth, m_sourceTree.FolderName(node)});
        // The sibling is pushed first because the stack hands back the last entry first. Links of
        // -1 are pushed too and dropped when popped.
        stack.push_back({n.next, depth});
        stack.push_back({n.firstChild, depth + 1});
    }
}

// A node that is -1 or has no number gives 0, which is also the root's serial, so a caller that
// must tell them apart has to test the node first.
uint32_t CZipDoc::FolderSerial(int node) const
{
    if (node < 0 || static_cast<size_t>(node) >= m_folderSerials.size() || m_folderSerials[node] < 0)
        return 0;
    return static_cast<uint32_t>(m_folderSerials[node]);
}

// With Keenpack off the member's own extra bytes are returned and extraLength stays as the caller
// set it. Otherwise the field is built in buffer and extraLength changes, so buffer must outlive
// the use of the result.
const uint8_t* CZipDoc::ExtraForWrite(int member, uint16_t edition, uint8_t buffer[kKeenpackExtraSize],
                                      uint16_t& extraLength) const
{
    if (!KeenpackOn())
        return MemberExtra(member);
    const ArchiveMember& m = m_pMembers[member];
    KeenpackExtraField x;
    x.folderSerial = FolderSerial(m.newSourceFolder);
    x.edition = edition;
    x.optionWord = m.optionWord;
    EncodeKeenpackExtra(x, buffer);
    extraLength = kKeenpackExtraSize;
    return buffer;
}

// Builds the header from the member's central header and then notes there where it went.
// WriteDirectory writes those values, so the local header has to come first.
int CZipDoc::WriteLocalHeader(int member)
{
    ArchiveMember& m = m_pMembers[member];
    LocalHeader h;
    static_cast<HeaderFields&>(h) = m.central;
    std::vector<uint8_t> bytes(kLocalHeaderSize);
    uint8_t extra[kKeenpackExtraSize];
    // Must run before the header is encoded, since it may change h.extraLength.
    const uint8_t* extraBytes = ExtraForWrite(member, m.edition, extra, h.extraLength);
    EncodeLocalHeader(h, bytes.data());
    Append(bytes, MemberName(member), h.nameLength);
    if (h.extraLength != 0 && extraBytes != nullptr)
        Append(bytes, extraBytes, h.extraLength);
    int result = WriteRecord(bytes.data(), bytes.size());
    if (result != 0)
        return result;
    // A header that went on to the next disk starts there.
    m.central.diskNumber = static_cast<uint16_t>(g_ZipObject.m_diskNumber);
    // The record's start is its length back from the position: a 50-byte header ending at 1,050
    // gives 1,000.
    m.central.localHeaderOffset = static_cast<uint32_t>(g_ZipObject.m_writePosition - bytes.size());
    return 0;
}

int CZipDoc::WriteEncryptionHeader(const uint8_t header[12])
{
    return WriteRecord(header, kEncryptionHeaderSize);
}

int CZipDoc::WriteSpanMarker()
{
    uint8_t marker[kSpanMarkerSize];
    EncodeSpanMarker(marker);
    return WriteRecord(marker, sizeof marker);
}

// The checksum and sizes come from the member's central header, so they must be final there before
// this call.
int CZipDoc::WriteDataDescriptor(int member)
{
    const CentralHeader& c = m_pMembers[member].central;
    DataDescriptor d;
    d.crc = c.crc;
    d.compressedSize = c.compressedSize;
    d.uncompressedSize = c.uncompressedSize;
    uint8_t bytes[kDataDescriptorSize];
    EncodeDataDescriptor(d, bytes);
    return WriteRecord(bytes, sizeof bytes);
}

// entry supplies the fields and lengths, while name and comment come from member, so one member
// can have a second entry made from altered fields. Only an entry that was written is counted in
// m_newEnd.
int CZipDoc::WriteCentralHeader(const CentralHeader& entry, int member, uint16_t edition)
{
    CentralHeader h = entry;
    std::vector<uint8_t> bytes(kCentralHeaderSize);
    uint8_t extra[kKeenpackExtraSize];
    const uint8_t* extraBytes = ExtraForWrite(member, edition, extra, h.extraLength);
    const char* comment = MemberComment(member);
    EncodeCentralHeader(h, bytes.data());
    Append(bytes, MemberName(member), h.nameLength);
    if (h.extraLength != 0 && extraBytes != nullptr)
        Append(bytes, extraBytes, h.extraLength);
    Append(bytes, comment, h.commentLength);
    const uint64_t entryStart = g_ZipObject.m_writePosition;
    const int disk = g_ZipObject.m_diskNumber;
    int result = WriteRecord(bytes.data(), bytes.size());
    if (result != 0)
        return result;
    // A new disk number or a start other than the noted one means the entry moved. With 40 entries
    // on disk 2 and the 41st moved to disk 3, entriesOnDisk becomes 1, totalEntries 41, and
    // directoryDisk stays 2.
    if (g_ZipObject.m_diskNumber != disk || g_ZipObject.m_writePosition - bytes.size() != entryStart) {
        // The directory went on on the next disk; when this is its first
        // entry, it starts there.
        m_newEnd.entriesOnDisk = 0;
        if (m_newEnd.totalEntries == 0) {
            m_newEnd.directoryDisk = static_cast<uint16_t>(g_ZipObject.m_diskNumber);
            m_newEnd.directoryOffset = static_cast<uint32_t>(g_ZipObject.m_writePosition - bytes.size());
        }
    }
    ++m_newEnd.entriesOnDisk;
    ++m_newEnd.totalEntries;
    m_newEnd.directorySize += static_cast<uint32_t>(bytes.size());
    return 0;
}

// Follows the member list and gathers in m_newEnd the totals that WriteEndRecord puts out, so it
// must run before that.
int CZipDoc::WriteDirectory()
{
    CZipObject& z = g_ZipObject;
    // Cleared only after the last entry, so a failure leaves it set.
    m_bDirectoryInProgress = TRUE;
    NumberSourceFolders();
    m_newEnd = EndRecord{};
    m_newEnd.thisDisk = m_newEnd.directoryDisk = static_cast<uint16_t>(z.m_diskNumber);
    m_newEnd.commentLength = static_cast<uint16_t>(m_userComment.size());
    m_newEnd.directoryOffset = static_cast<uint32_t>(z.m_writePosition);
    for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next) {
        ArchiveMember& m = m_pMembers[member];
        if (m.mark != MM_KEEP)
            continue;
        if (m_newEnd.totalEntries == 0xFFFF) {
            ResultCode = kResultOutOfSpace;
            return ResultCode;
        }
        uint16_t edition = m.edition;
        // The raised number goes into the written entry alone; the member keeps its edition.
        if (m.editionMark == 2)
            edition = static_cast<uint16_t>(m.edition + 1);
        if (int result = WriteCentralHeader(m.central, member, edition))
            return result;
        if (m.editionMark == 1 || m.editionMark == 3) {
            // The saved values are laid over a copy, so m.central keeps those of the entry just
            // written.
            CentralHeader old = m.central;
            ApplySavedHeader(old, m.saved);
            m.editionMark = 3;
            int result = WriteCentralHeader(old, member, 2);
            // Set back before the result is tested, so a failed write does not leave the mark at
            // 3.
            m.editionMark = 1;
            if (result != 0)
                return result;
        }
    }
    m_bDirectoryInProgress = FALSE;
    return 0;
}

// The lists, and with them the record's length, are fixed before the loop; the offsets are filled
// in inside it, because they depend on the disk the record lands on. If the record moved to a new
// disk, another pass overwrites it there.
int CZipDoc::WriteEndRecord()
{
    CZipObject& z = g_ZipObject;
    std::vector<uint8_t> folderList, sourceList;
    if (KeenpackOn()) {
        NumberSourceFolders();
        std::vector<KeenpackSourceEntry> records;
        // The source records depth first, their folders as serials.
        std::vector<std::pair<int, int>> stack{{m_nFirstSource, 0}};
        while (!stack.empty()) {
            auto [record, depth] = stack.back();
            stack.pop_back();
            if (record == -1)
                continue;
            const KeenpackSourceRecord& r = m_pSources[record];
            KeenpackSourceEntry e;
            e.depth = depth;
            e.body.optionWord = r.optionWord;
            e.body.folderSerial = static_cast<int32_t>(FolderSerial(r.folder));
            // -1 is kept, because FolderSerial would turn it into 0, the root's serial.
            e.body.baseSerial = r.baseFolder == -1 ? -1 : static_cast<int32_t>(FolderSerial(r.baseFolder));
            e.name = NameAt(r.name);
            records.push_back(std::move(e));
            stack.push_back({r.next, depth});
            stack.push_back({r.firstChild, depth + 1});
        }
        if (!AppendFolderList(m_folderList, folderList) || !AppendSourceList(records, sourceList)) {
            ResultCode = kResultCannotAccess;
            return ResultCode;
        }
        m_nSourceRecordsWritten = static_cast<uint32_t>(records.size());
    }
    const uint64_t keenpackLength =
        KeenpackOn() ? 4 + folderList.size() + sourceList.size() + kKeenpackTrailerSize : 0;
    // The Keenpack block travels inside the ZIP comment, whose length field has 16 bits, so the
    // user's text and the block must fit together.
    if (!CommentFits(m_userComment.size(), keenpackLength)) {
        ResultCode = kResultOutOfSpace;
        return ResultCode;
    }
    for (;;) {
        const uint64_t endOffset = z.m_writePosition;
        // Offsets are stored in 32 bits; those set below lie before the record's end, so testing
        // the end covers them.
        if (endOffset + kEndRecordSize + m_userComment.size() + keenpackLength > 0xFFFFFFFFull) {
            ResultCode = kResultOutOfSpace;
            return ResultCode;
        }
        EndRecord e = m_newEnd;
        e.thisDisk = static_cast<uint16_t>(z.m_diskNumber);
        // Counts both parts, so a plain ZIP reader takes the block as comment; the trailer holds
        // the length of the user's part.
        e.commentLength = static_cast<uint16_t>(m_userComment.size() + keenpackLength);
        std::vector<uint8_t> bytes(kEndRecordSize);
        EncodeEndRecord(e, bytes.data());
        Append(bytes, m_userComment.data(), m_userComment.size());
        if (KeenpackOn()) {
            KeenpackTrailer t;
            uint16_t jobOptions = 0, archiveDate = 0;
            int jobKind = 0;
            z.SaveJobOptions(jobOptions, jobKind, archiveDate);
            t.jobKind = static_cast<uint16_t>(jobKind);
            t.archiveDate = archiveDate;
            t.optionWord = jobOptions;
            t.endRecordOffset = static_cast<uint32_t>(endOffset);
            t.end = e;
            t.userCommentLength = static_cast<uint16_t>(m_userComment.size());
            t.userCommentDisk = e.thisDisk;
            // With endOffset 1,000, a 22-byte end record, a 10-byte comment and a 100-byte folder
            // list, the comment is at 1,022, the block at 1,032 and, behind the 4-byte signature
            // and the folder list, the source records at 1,136.
            t.userCommentOffset = static_cast<uint32_t>(endOffset + kEndRecordSize);
            t.keenpackDisk = e.thisDisk;
            t.blockOffset = t.userCommentOffset + t.userCommentLength;
            t.folderCount = static_cast<uint32_t>(m_folderList.size());
            t.sourceRecordCount = m_nSourceRecordsWritten;
            t.sourceRecordOffset = t.blockOffset + 4 + static_cast<uint32_t>(folderList.size());
            t.keenpackLength = static_cast<uint32_t>(keenpackLength);
            uint8_t signature[4];
            PutU32(signature, kKeenpackBlockSignature);
            Append(bytes, signature, 4);
            Append(bytes, folderList.data(), folderList.size());
            Append(bytes, sourceList.data(), sourceList.size());
            uint8_t trailer[kKeenpackTrailerSize];
            EncodeKeenpackTrailer(t, trailer);
            Append(bytes, trailer, sizeof trailer);
        }
        const int disk = z.m_diskNumber;
        if (int result = WriteRecord(bytes.data(), bytes.size()))
            return result;
        // Written whole on a new disk: its offsets are that disk's.
        if (z.m_diskNumber == disk && z.m_writePosition - bytes.size() == endOffset)
            return 0;
        // Back to the record's start on the new disk, where the next pass writes the same number
        // of bytes with that disk's number and offsets.
        z.m_writePosition -= bytes.size();
        if (s_pWriterIo->SeekCheck(z.m_outputDescriptor, static_cast<int64_t>(z.m_writePosition), SEEK_SET)) {
            ResultCode = kResultCannotAccess;
            return ResultCode;
        }
    }
}
