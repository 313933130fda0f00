/*
 * Checks the block, then either counts the entries or takes one item through the name callback,
 * the checks on its header, the search for its data and the decoding. Buffer, test and file output
 * all end in Decode, each with a different sink. A step that fails ends the call with its result,
 * so later steps can rely on the earlier ones. The block carries both the request and the item
 * count; the decoder and the known folders are borrowed and keep their state between sessions.
 */
#include "UnzipSession.h"

#include "BufferSink.h"
#include "FileSink.h"
#include "MemberNames.h"
#include "OverwriteRule.h"
#include "TargetFiles.h"

#include "zipformat/ZipRecords.h"

#include <windows.h>

int UnzipSession::CheckBlock(const UnzipCommandBlock* block)
{
    // blockSize is compared before any other field is used, because a block of another size may be
    // laid out differently.
    if (!block || block->blockSize != sizeof(UnzipCommandBlock))
        return UNZIP_SYNTAX;
    if (block->function == UNZIP_FN_CLOSE)
        return UNZIP_OK;
    if (block->function != UNZIP_FN_COUNT && block->function != UNZIP_FN_EXTRACT &&
        block->function != UNZIP_FN_TO_BUFFER)
        return UNZIP_SYNTAX;
    if (!block->archivePath || !*block->archivePath)
        return UNZIP_SYNTAX;
    return UNZIP_OK;
}

int UnzipSession::RunOn(UnzipCommandBlock& block, ArchiveSource& source)
{
    int result = CheckBlock(&block);
    if (result != UNZIP_OK || block.function == UNZIP_FN_CLOSE)
        return result;
    ZipDirectory directory;
    result = directory.Read(source);
    if (result != UNZIP_OK)
        return result;
    MemberDecoder decoder;
    UnzipSession session(block, decoder);
    return session.Run(source, directory);
}

int UnzipSession::Run(ArchiveSource& source, const ZipDirectory& directory)
{
    if (m_block.function == UNZIP_FN_COUNT) {
        m_block.itemCount = static_cast<uint32_t>(directory.Count());
        return UNZIP_OK;
    }
    if (m_block.item < 0 || static_cast<size_t>(m_block.item) >= directory.Count())
        return UNZIP_INDEX_OUT_OF_BOUNDS;
    // Asked before CheckItem, so CallerName() is set even for an item that is then refused.
    int result = AskCallerName();
    if (result != UNZIP_OK)
        return result;

    const DirectoryEntry& entry = directory.Entry(static_cast<size_t>(m_block.item));
    result = CheckItem(entry);
    if (result != UNZIP_OK)
        return result;
    if (m_block.function == UNZIP_FN_TO_BUFFER) {
        if (!m_block.memoryBuffer)
            return UNZIP_SYNTAX;
        // A buffer of exactly the stated size is enough; a smaller one is refused before the local
        // header is read.
        if (m_block.bufferSize < entry.header.uncompressedSize)
            return UNZIP_BUFFER_TOO_SMALL;
    }
    MemberData member;
    result = Locate(source, directory, entry, member);
    if (result != UNZIP_OK)
        return result;

    if (m_block.function == UNZIP_FN_TO_BUFFER) {
        BufferSink sink(m_block.memoryBuffer, m_block.bufferSize);
        return Decode(source, member, &sink);
    }
    // A test returns before ExtractToFile, so it needs no target folder, and a name that could not
    // be written does not fail it.
    if (m_block.testOnly)
        return Decode(source, member, nullptr);
    return ExtractToFile(source, entry, member);
}

int UnzipSession::AskCallerName()
{
    if (!m_block.nameCallback)
        return UNZIP_OK;
    char name[MAX_PATH] = {};
    int stop =
        m_block.nameCallback(static_cast<int>(m_block.function), m_block.item, 0, 0, MAX_PATH, name, m_block.userData);
    // Ends the string even if the callback filled all MAX_PATH bytes; the name is kept also when
    // it cancels.
    name[MAX_PATH - 1] = '\0';
    m_callerName = name;
    return stop ? UNZIP_CANCELLED : UNZIP_OK;
}

bool UnzipSession::MakeFolder(const std::string& folder)
{
    // Folders are added only after MakeFolders succeeded, so a failed one is tried again next
    // time.
    if (m_folders && m_folders->Contains(folder))
        return true;
    if (!MakeFolders(folder))
        return false;
    if (m_folders)
        m_folders->Add(folder);
    return true;
}

const char* UnzipSession::Password() const
{
    // An empty password counts as none, so CheckItem refuses an encrypted item before anything is
    // decoded.
    return m_block.passwordGiven && m_block.password && *m_block.password ? m_block.password : nullptr;
}

int UnzipSession::CheckItem(const DirectoryEntry& entry) const
{
    const CentralHeader& h = entry.header;
    if ((h.externalAttributes & kAttributeVolumeLabel) && !(h.externalAttributes & kAttributeFolder))
        return UNZIP_VOLUME_ID;
    // Tested before the method, so an encrypted AES member reports its encryption rather than an
    // unknown method, and before the password, which would not help here.
    if ((h.flags & kFlagEncrypted) && ((h.flags & kFlagStrongEncryption) || h.method == kMethodAes))
        return UNZIP_ENCRYPTED;
    if (h.method != kMethodStored && h.method != kMethodDeflated)
        return UNZIP_UNKNOWN_METHOD;
    if ((h.flags & kFlagEncrypted) && !Password())
        return UNZIP_BAD_PASSWORD;
    return UNZIP_OK;
}

int UnzipSession::Locate(ArchiveSource& source, const ZipDirectory& directory, const DirectoryEntry& entry,
                         MemberData& member)
{
    const CentralHeader& h = entry.header;
    const EndRecord& end = directory.End();
    // A spanned set: only the members on the disk in hand can be read, and that
    // disk is the one its label names, else the end record's.
    if (h.diskNumber != end.thisDisk || end.thisDisk != 0) {
        // With end record disk 2 and no label (-1), only members on disk 2 pass; a label naming
        // disk 1 lets only those on disk 1 through.
        int labelDisk = source.VolumeDisk();
        int diskInHand = labelDisk >= 0 ? labelDisk : end.thisDisk;
        if (h.diskNumber != diskInHand)
            return UNZIP_UNEXPECTED_END;
    }
    return LocateMemberData(source, directory.LocalHeaderPosition(entry), h, member);
}

int UnzipSession::Decode(ArchiveSource& source, const MemberData& member, ItemSink* sink)
{
    bool first = true;
    auto progress = [&](uint64_t done) {
        if (!m_block.progressCallback)
            return 0;
        // With 50000 of 200000 bytes done this gives 25. An empty member has no size to divide by,
        // so its first report says 0 and later ones 100.
        int percent = member.size ? static_cast<int>(done * 100 / member.size) : (first ? 0 : 100);
        first = false;
        return m_block.progressCallback(m_block.item, percent, m_block.progressUserData);
    };
    return m_decoder.Decode(source, member, Password(), sink, progress);
}

int UnzipSession::ExtractToFile(ArchiveSource& source, const DirectoryEntry& entry, const MemberData& member)
{
    // The name is checked after conversion, so nothing that the conversion
    // makes can slip past the check.
    std::string name = (entry.header.flags & kFlagUtf8Name) ? AnsiFromUtf8(entry.name) : entry.name;
    MemberPath relative;
    // A versionMadeBy of 0x0314 gives host 3, where ':' is plain; 0x0A14 gives 10, where it gets
    // the name refused.
    bool colonIsPlain = ColonIsPlainOn(static_cast<uint8_t>(entry.header.versionMadeBy >> 8));
    int result = MemberOutputPath(name, m_block.noFolders != 0, relative, colonIsPlain);
    if (result != UNZIP_OK)
        return result;
    if (!m_block.targetFolder || !*m_block.targetFolder)
        return UNZIP_SYNTAX;
    std::string target = m_block.targetFolder;
    if (!MakeFolder(target))
        return UNZIP_TARGET_FOLDER;
    if (relative.relative.empty())
        return UNZIP_OK; // a folder entry, and folders are dropped
    std::string path = JoinPath(target, relative.relative);
    // MAX_PATH counts the terminator, so 259 characters is the longest path that fits the
    // callback's buffer whole.
    if (path.size() >= MAX_PATH)
        return UNZIP_OUTPUT_FILE;
    if (relative.isFolder)
        return MakeFolder(path) ? UNZIP_OK : UNZIP_TARGET_FOLDER;

    if (m_block.outputPathCallback) {
        char buffer[MAX_PATH];
        lstrcpynA(buffer, path.c_str(), MAX_PATH);
        if (m_block.outputPathCallback(buffer, MAX_PATH))
            return UNZIP_CANCELLED;
        buffer[MAX_PATH - 1] = '\0';
        path = buffer;
        if (path.empty())
            return UNZIP_OUTPUT_FILE;
    }
    // Taken from the path after the callback, so a replaced path gets its own folders made.
    std::string parent = ParentFolder(path);
    if (!parent.empty() && !MakeFolder(parent))
        return UNZIP_TARGET_FOLDER;

    // Trying to make the file first answers "is anything there" in the same
    // call for the usual case of a new file; freshen writes only over files.
    OverwriteMode mode = OverwriteModeOf(m_block.freshen, m_block.update);
    FileSink sink;
    // Stays true for freshen, which skips CreateNew, so the look at the target below still
    // happens; in the other modes CreateNew gives the answer.
    bool exists = true;
    if (mode != OverwriteMode::Freshen) {
        result = sink.CreateNew(path, exists);
        if (result != UNZIP_OK && m_folders && !parent.empty()) {
            // The folder may have gone since the run made it.
            m_folders->Clear();
            if (!MakeFolder(parent))
                return UNZIP_TARGET_FOLDER;
            result = sink.CreateNew(path, exists);
        }
        if (result != UNZIP_OK)
            return result;
    }
    if (exists) {
        TargetState existing = QueryTarget(path);
        if (existing.isFolder)
            return UNZIP_OUTPUT_FILE;
        // For freshen this is the first look at the target, and a missing file ends here as
        // UNZIP_UP_TO_DATE.
        if (!ShouldWrite(mode, existing.exists, DosStamp(entry.header.date, entry.header.time), existing.dosStamp))
            return UNZIP_UP_TO_DATE;
        result = sink.CreateReplacing(path);
        if (result != UNZIP_OK)
            return result;
    }
    if (m_block.lfToCrLf)
        sink.TranslateEol((entry.header.internalAttributes & 1) != 0);
    result = Decode(source, member, &sink);
    if (result != UNZIP_OK)
        return result;
    // Reached only when Decode returned 0, so after a bad size, a bad CRC or a cancel the output
    // is never committed.
    return sink.Commit(entry.header.date, entry.header.time);
}
