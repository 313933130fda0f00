// One member of a set spanned over several disks copied into an archive of
// its own, so that the unzip library, which reads one file, can extract or
// test it. The member's bytes are taken as written (the local header may
// hold zero sizes when a data descriptor follows); only the new central
// header and end record are made here.
#include "engine/archive/ZipDoc.h"

#include "zipformat/ByteOrder.h"

#include "framework/File.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kCopyBuffer = 1 << 16;

// Where the copy reads: the disk whose file is open and the position in
// the set, which goes on at offset 0 of the next disk where a disk's file
// ends.
struct SpannedCursor
{
    CFile file;
    int fileDisk = -1;
    int disk = 0;
    uint64_t offset = 0;
    int lastDisk = 0;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kCopyBuffer);
};

// count bytes from the cursor on into put; 0, the disk's failure (1, 2),
// 2 for bytes past the last disk, 3 when put fails.
template <typename Open, typename Put>
int CopySpanned(SpannedCursor& at, uint64_t count, Open open, Put put)
{
    while (count > 0) {
        if (at.fileDisk != at.disk) {
            if (at.fileDisk != -1)
                at.file.Close();
            at.fileDisk = -1;
            if (at.disk > at.lastDisk)
                return 2;
            if (int failed = open(at.file, at.disk); failed != 0)
                return failed;
            at.fileDisk = at.disk;
        }
        uint64_t length = at.file.GetLength();
        if (at.offset >= length) {
            ++at.disk;
            at.offset = 0;
            continue;
        }
        size_t n = static_cast<size_t>(std::min<uint64_t>({count, length - at.offset, at.buffer.size()}));
        at.file.Seek(static_cast<LONGLONG>(at.offset), CFile::begin);
        size_t got = 0;
        while (got < n) {
            UINT step = at.file.Read(at.buffer.data() + got, static_cast<UINT>(n - got));
            if (step == 0)
                return 2;
            got += step;
        }
        if (!put(at.buffer.data(), n))
            return 3;
        at.offset += n;
        count -= n;
    }
    return 0;
}

} // namespace

int CZipDoc::CopyMemberToArchive(int member, const char* path)
{
    CentralHeader entry = m_pMembers[member].central;
    const char* name = MemberName(member);
    if (std::strlen(name) != entry.nameLength)
        return 2;
    CFile out;
    if (!out.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary))
        return 3;
    uint64_t written = 0;
    auto put = [&](const void* bytes, size_t n) {
        try {
            out.Write(bytes, static_cast<UINT>(n));
        } catch (const CException&) {
            return false;
        }
        written += n;
        return true;
    };
    std::vector<uint8_t> head;
    auto keep = [&](const uint8_t* bytes, size_t n) {
        head.insert(head.end(), bytes, bytes + n);
        return put(bytes, n);
    };
    auto open = [this](CFile& file, int disk) { return OpenDisk(file, disk); };

    SpannedCursor at;
    at.disk = entry.diskNumber;
    at.offset = entry.localHeaderOffset;
    at.lastDisk = m_endRecord.thisDisk;
    int result = 0;
    try {
        LocalHeader local;
        result = CopySpanned(at, kLocalHeaderSize, open, keep);
        if (result == 0 && !DecodeLocalHeader(head.data(), head.size(), local))
            result = 2;
        if (result == 0)
            result = CopySpanned(at, uint64_t(local.nameLength) + local.extraLength + entry.compressedSize, open, put);
        if (result == 0 && ((entry.flags | local.flags) & kFlagDescriptor) != 0) {
            // The descriptor as written: with its signature or without.
            head.clear();
            result = CopySpanned(at, 4, open, keep);
            if (result == 0)
                result = CopySpanned(at, GetU32(head.data()) == kDataDescriptorSignature ? 12 : 8, open, put);
        }
    } catch (const CException&) {
        result = 2;
    }
    if (at.fileDisk != -1)
        at.file.Abort();
    if (result != 0) {
        out.Abort();
        return result;
    }

    uint64_t directoryOffset = written;
    entry.diskNumber = 0;
    entry.localHeaderOffset = 0;
    uint8_t fixed[kCentralHeaderSize];
    EncodeCentralHeader(entry, fixed);
    bool ok = put(fixed, sizeof fixed) && put(name, entry.nameLength) &&
              (entry.extraLength == 0 || put(MemberExtra(member), entry.extraLength)) &&
              (entry.commentLength == 0 || put(MemberComment(member), entry.commentLength));
    EndRecord end;
    end.entriesOnDisk = 1;
    end.totalEntries = 1;
    end.directorySize = static_cast<uint32_t>(written - directoryOffset);
    end.directoryOffset = static_cast<uint32_t>(directoryOffset);
    uint8_t record[kEndRecordSize];
    EncodeEndRecord(end, record);
    ok = ok && put(record, sizeof record);
    try {
        if (ok)
            out.Close();
    } catch (const CException&) {
        ok = false;
    }
    if (!ok) {
        out.Abort();
        return 3;
    }
    return 0;
}
