/*
 * Lays out a zip archive in memory, with the Keenpack data placed behind the user comment and
 * counted as part of the archive comment. Build writes the members first, noting each one's
 * offset, then the central directory from the headers it kept, and then settles the sizes of the
 * Keenpack parts before it encodes the end record that must cover them. The spoilers run in
 * between, so a test can damage one part while the rest still fits around it. FolderListOfPath
 * supplies the folder entries that the members' serials refer to.
 */
#include "KeenpackArchiveBuilder.h"

#include "engine/compressor/Crc32.h"
#include "zipformat/ByteOrder.h"

namespace {

void Append(std::string& out, const uint8_t* bytes, size_t count)
{
    out.append(reinterpret_cast<const char*>(bytes), count);
}

} // namespace

std::string KeenpackArchiveBuilder::Build() const
{
    std::string out;
    std::vector<CentralHeader> centrals;
    std::vector<std::string> extras;
    for (const CraftedMember& m : members) {
        std::string extra = m.extra;
        // Explicit extra bytes win over the serial, which lets a test supply a damaged field. With
        // neither, the member has no extra field at all.
        if (extra.empty() && m.folderSerial >= 0) {
            KeenpackExtraField x;
            x.folderSerial = static_cast<uint32_t>(m.folderSerial);
            x.edition = m.edition;
            x.optionWord = m.optionWord;
            uint8_t bytes[kKeenpackExtraSize];
            EncodeKeenpackExtra(x, bytes);
            extra.assign(reinterpret_cast<const char*>(bytes), sizeof bytes);
        }
        CentralHeader h;
        h.versionMadeBy = kVersionDeflated;
        h.versionNeeded = kVersionStored;
        h.method = kMethodStored;
        h.time = m.time;
        h.date = m.date;
        h.crc = UpdateCrc(0, m.data.data(), m.data.size());
        h.compressedSize = h.uncompressedSize = static_cast<uint32_t>(m.data.size());
        h.nameLength = static_cast<uint16_t>(m.name.size());
        h.extraLength = static_cast<uint16_t>(extra.size());
        // The DOS attribute is directory (0x10) for a name ending in a slash and archive (0x20)
        // otherwise. The test for an empty name comes first because back() needs a character.
        h.externalAttributes = !m.name.empty() && m.name.back() == '/' ? 0x10 : 0x20;
        // Must be taken before the local header is appended, while the size of the output is still
        // this member's start.
        h.localHeaderOffset = static_cast<uint32_t>(out.size());
        LocalHeader l;
        // Copies the fields that both headers share through their common base, so the local and
        // the central header agree.
        static_cast<HeaderFields&>(l) = h;
        uint8_t local[kLocalHeaderSize];
        EncodeLocalHeader(l, local);
        Append(out, local, sizeof local);
        out += m.name + extra + m.data;
        centrals.push_back(h);
        extras.push_back(extra);
    }
    uint32_t directoryOffset = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < members.size(); ++i) {
        uint8_t bytes[kCentralHeaderSize];
        EncodeCentralHeader(centrals[i], bytes);
        Append(out, bytes, sizeof bytes);
        out += members[i].name + extras[i];
    }
    EndRecord e;
    e.entriesOnDisk = e.totalEntries = static_cast<uint16_t>(members.size());
    e.directoryOffset = directoryOffset;
    e.directorySize = static_cast<uint32_t>(out.size() - directoryOffset);
    uint32_t endOffset = static_cast<uint32_t>(out.size());

    std::vector<uint8_t> folderList, sourceList;
    if (keenpack) {
        AppendFolderList(folders, folderList);
        AppendSourceList(records, sourceList);
        // The lists are edited before anything is measured, so the offsets and lengths below fit
        // the spoiled bytes, while the counts still come from the unspoiled vectors.
        if (editFolderList)
            editFolderList(folderList);
        if (editSourceList)
            editSourceList(sourceList);
    }
    std::string block;
    if (keenpack) {
        KeenpackTrailer t;
        t.endRecordOffset = endOffset;
        t.userCommentLength = static_cast<uint16_t>(userComment.size());
        t.userCommentOffset = endOffset + kEndRecordSize;
        t.blockOffset = t.userCommentOffset + t.userCommentLength;
        t.folderCount = static_cast<uint32_t>(folders.size());
        t.sourceRecordCount = static_cast<uint32_t>(records.size());
        // The 4 bytes are the block signature: the folder list starts right behind it and the
        // source records follow the folder list.
        t.sourceRecordOffset = t.blockOffset + 4 + static_cast<uint32_t>(folderList.size());
        t.keenpackLength = static_cast<uint32_t>(4 + folderList.size() + sourceList.size() + kKeenpackTrailerSize);
        // The comment length is a 16-bit field, so user comment and block together must stay
        // within 65,535 bytes.
        e.commentLength = static_cast<uint16_t>(userComment.size() + t.keenpackLength);
        t.end = e;
        // Runs last, so its changes are not carried over: the end record is encoded from e, not
        // from the copy in the trailer, and keeps its right values.
        if (editTrailer)
            editTrailer(t);
        uint8_t signature[4];
        PutU32(signature, kKeenpackBlockSignature);
        Append(block, signature, 4);
        Append(block, folderList.data(), folderList.size());
        Append(block, sourceList.data(), sourceList.size());
        uint8_t trailer[kKeenpackTrailerSize];
        EncodeKeenpackTrailer(t, trailer);
        Append(block, trailer, sizeof trailer);
    } else {
        e.commentLength = static_cast<uint16_t>(userComment.size());
    }
    uint8_t end[kEndRecordSize];
    EncodeEndRecord(e, end);
    Append(out, end, sizeof end);
    return out + userComment + block;
}

std::vector<KeenpackFolderEntry> FolderListOfPath(const std::string& path)
{
    std::vector<KeenpackFolderEntry> list = {{0, "Desktop"}, {1, "My Computer"}};
    int depth = 2;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        // Empty segments add no entry, so doubled or trailing backslashes do no harm. C:\dir\sub
        // gives C: at depth 2, dir at 3 and sub at 4, five entries in all.
        if (end > start)
            list.push_back({depth++, path.substr(start, end - start)});
        start = end + 1;
    }
    return list;
}
