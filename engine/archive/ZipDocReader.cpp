// Reading an archive into the document: the open check, the trailer and
// end-record searches, the Keenpack folder list and source records, and the
// central directory across the disks of a spanned set.
//
// Everything read is checked against the bytes there: a trailer whose fields
// disagree, a folder list that does not parse or holds a name no folder can
// have, or a count that does not match reads as "Keenpack info missing or
// Invalid" and the archive is then read by its end record alone; a central
// directory that ends early, holds a wrong signature, a name with a NUL, or
// the markers of a zip64 archive raises an archive exception, which the
// load turns into "not a valid Zip file".
#include "engine/archive/ZipDoc.h"

#include "engine/archive/ArchiveSearch.h"
#include "engine/archive/KeenpackBlock.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/ZipObject.h"
#include "engine/media/Volumes.h"
#include "zipformat/ByteOrder.h"

#include "framework/Archive.h"
#include "framework/ArchiveException.h"
#include "framework/File.h"
#include "framework/PromptSeam.h"
#include "framework/WinApp.h"

#include <cstring>
#include <vector>

namespace {

constexpr UINT kDiskPromptTemplate = 504;
// Prompts for one disk before the wait for it ends.
constexpr int kDiskPromptLimit = 8;
// 64 KiB at a time: a fixed central header is 46 bytes, so one read usually serves many entries
// and keeps the walk from going to the disk for each.
constexpr size_t kDirectoryBuffer = 1 << 16;

const char kNotValidZip[] =
    "This is not a valid Zip file\n\n If you downloaded this file, try downloading another copy\n\n"
    "If the problem persists, contact the files creator.";
const char kKeenpackInvalid[] = "Error - Keenpack info missing or Invalid !";
// Shown when the folder list was good but the source records were not. The folders stay in use,
// and only the rescan of the sources is given up.
const char kMacrosInvalid[] =
    "Error - Keenpack Macros missing or Invalid !        \n\nKeenpack can only Refresh this file !";

// The main window may not exist yet, and the box then has no owner. The exclamation icon is added
// to whatever type the caller gives.
void Warn(const char* text, const char* caption, UINT type = MB_OK)
{
    CWnd* main = AfxGetMainWnd();
    CPromptSeam::MessageBox(main != nullptr ? main->m_hWnd : nullptr, text, caption, type | MB_ICONEXCLAMATION);
}

// ReadDirectory counts on this not returning: it uses the bias and the decoded header straight
// after the tests that lead here.
[[noreturn]] void NotAnArchive()
{
    AfxThrowArchiveException(CArchiveException::genericException);
}

// Reads up to count bytes at offset; the count read.
size_t ReadAt(CFile& file, uint64_t offset, void* buffer, size_t count)
{
    file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
    size_t done = 0;
    // One Read may give less than asked, so the loop goes on until count is reached or a read of 0
    // bytes marks the end of the file. A short result is no error here; callers compare it with
    // what they needed.
    while (done < count) {
        UINT n = file.Read(static_cast<uint8_t*>(buffer) + done, static_cast<UINT>(count - done));
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

// The directory read in large pieces; Take hands out bytes at the position.
class DirectoryCursor
{
public:
    explicit DirectoryCursor(CFile* file) : m_file(file), m_buffer(kDirectoryBuffer) {}

    // Setting the length to 0 makes the next Take miss the buffer. Without that, bytes of the
    // previous disk would be handed out for the same offsets on the new one.
    void Restart(CFile* file, uint64_t position)
    {
        m_file = file;
        m_start = position;
        m_length = 0;
    }

    // count bytes at position into out; the count available (less at the
    // end of the file).
    size_t Take(uint64_t position, uint8_t* out, size_t count)
    {
        size_t done = 0;
        while (done < count) {
            uint64_t at = position + done;
            // The buffer covers m_start up to m_start + m_length. With 65536 bytes held from 0,
            // Take(65530, out, 46) copies 6 bytes, refills at 65536 and copies the other 40, so a
            // header may lie across two pieces.
            if (at < m_start || at >= m_start + m_length) {
                m_start = at;
                m_length = ReadAt(*m_file, at, m_buffer.data(), m_buffer.size());
                // Nothing left at this position: the caller gets the count copied so far, which is
                // 0 when it asked exactly at the end of the file.
                if (m_length == 0)
                    break;
            }
            size_t n = static_cast<size_t>(std::min<uint64_t>(count - done, m_start + m_length - at));
            std::memcpy(out + done, m_buffer.data() + (at - m_start), n);
            done += n;
        }
        return done;
    }

private:
    CFile* m_file;
    std::vector<uint8_t> m_buffer;
    uint64_t m_start = 0;
    size_t m_length = 0;
};

// The last bytes of the file, as many as the search needs. Byte 0 of the result lies at fileLength
// - tail.size(), and callers turn file offsets into indexes with that. A short read gives an empty
// tail, since a partial one would no longer end at the end of the file.
std::vector<uint8_t> ReadTail(CFile& file, ArchiveSearch search, uint64_t& fileLength)
{
    fileLength = file.GetLength();
    std::vector<uint8_t> tail(static_cast<size_t>(SearchTailLength(search, fileLength)));
    size_t got = ReadAt(file, fileLength - tail.size(), tail.data(), tail.size());
    tail.resize(got == tail.size() ? got : 0);
    return tail;
}

// NewFolderNode is given only a parent and a sibling, so the name and attributes go through the
// global g_findData. Zeroing it first keeps the fields of an earlier find out of the new node; a
// name too long for cFileName is cut and still terminated.
void ClearFindData(const char* name)
{
    std::memset(&g_findData, 0, sizeof g_findData);
    lstrcpynA(g_findData.cFileName, name, sizeof g_findData.cFileName);
}

} // namespace

// Finds the trailer or end record and leaves the results in the document for ReadDirectory, which
// then need not search again. The file itself is closed before the return; the caller opens it
// anew for the load.
bool CZipDoc::OpenCheck(const char* path)
{
    UINT driveType = DriveTypeOfPath(path);
    bool removable = driveType == DRIVE_REMOVABLE;
    std::string real = CVolumes::Current().MapPath(path);
    CFile file;
    if (!file.Open(real.c_str(), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
        Warn("Error opening file - close file in other applications!", "File Error");
        return false;
    }
    for (int attempt = 0;; ++attempt) {
        try {
            if (!ReadTrailer(file))
                ReadEndRecord(file);
        } catch (const CException&) {
            // A read error counts as no end record, so a removable drive still gets its second try
            // below.
            m_bEndRecordFound = FALSE;
        }
        // At most two passes: the second is only for a removable drive, where the user may have
        // put in a disk other than the last. On a fixed drive another look at the same file would
        // find nothing new.
        if (m_bEndRecordFound || attempt > 0 || !removable)
            break;
        file.Close();
        Warn("Ensure last disk of the multidisk set in drive. \n\nPress any key to continue !   ", "Error");
        real = CVolumes::Current().MapPath(path);
        // If the file is not on the disk now in the drive, the flag is still FALSE and the message
        // below is given.
        if (!file.Open(real.c_str(), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
            break;
    }
    if (!m_bEndRecordFound)
        Warn(removable ? "This is not the correct disk. \n\nYou must insert the LAST disk for multi-disk Zip files !   "
                       : "This is not a valid archive !  ",
             "Error");
    file.Abort();
    m_bOpenCheckResult = m_bEndRecordFound;
    return m_bEndRecordFound != FALSE;
}

// m_folderNodes holds indexes into m_sourceTree, so the two are emptied together; either one left
// alone would pair serials with the wrong nodes.
void CZipDoc::ClearKeenpackData()
{
    m_sourceTree.ResetArrays();
    m_folderNodes.clear();
    m_nFirstSource = m_nLastSource = -1;
    m_nFoldersRead = 0;
    m_bKeenpackValid = FALSE;
}

// True only when the trailer, its fields and its folder list all hold. On false the caller goes on
// to ReadEndRecord, so an archive with damaged Keenpack data still opens as a plain one.
bool CZipDoc::ReadTrailer(CFile& file)
{
    // Set even when nothing is found, so that ReadDirectory does not repeat a search that has
    // failed.
    m_bSearched = true;
    m_bTrailerFound = FALSE;
    uint64_t fileLength = 0;
    std::vector<uint8_t> tail = ReadTail(file, ArchiveSearch::Trailer, fileLength);
    std::optional<uint64_t> at = FindKeenpackTrailer(tail.data(), tail.size(), fileLength);
    if (!at)
        return false;
    KeenpackTrailer t;
    // From file offset to index in the tail: in a file of 5000 bytes with a tail of 1000, the tail
    // starts at 4000 and a trailer at 4600 is at index 600.
    const uint8_t* p = tail.data() + (*at - (fileLength - tail.size()));
    if (!DecodeKeenpackTrailer(p, static_cast<size_t>(fileLength - *at), t))
        return false;
    // Stored before it is checked because LoadKeenpackBlock reads its fields from m_trailer; a
    // failure below resets it.
    m_trailer = t;
    // The agreement test must come first: LoadKeenpackBlock subtracts the trailer's offsets to get
    // its sizes and does not test their order.
    if (!KeenpackTrailerAgrees(t, *at) || !LoadKeenpackBlock(file, *at)) {
        ClearKeenpackData();
        m_trailer = KeenpackTrailer{};
        Warn(kKeenpackInvalid, "Error");
        return false;
    }
    m_endRecord = t.end;
    m_nDirectoryDisk = t.end.directoryDisk;
    m_nEndRecordOffset = t.endRecordOffset;
    m_nUserCommentLength = t.userCommentLength;
    // The end record's comment holds the user's comment and the Keenpack part together. A comment
    // length of 500 with 120 bytes of user comment leaves 380.
    m_nKeenpackLength = static_cast<uint16_t>(t.end.commentLength - t.userCommentLength);
    m_nArchiveBias = 0;
    if (t.keenpackLength > kKeenpackCapacity)
        m_bCapacityWarned = TRUE;
    m_bTrailerFound = m_bEndRecordFound = m_bKeenpackValid;
    return m_bTrailerFound != FALSE;
}

// The block between the trailer's block offset and the trailer: user
// comment, folder list, source records. False when the folder list is not
// what the trailer says; source records that do not read leave the
// records invalid after their message.
bool CZipDoc::LoadKeenpackBlock(CFile& file, uint64_t trailerOffset)
{
    const KeenpackTrailer& t = m_trailer;
    ClearKeenpackData();
    m_userComment.clear();
    if (t.userCommentLength != 0) {
        std::string comment(t.userCommentLength, '\0');
        if (ReadAt(file, t.userCommentOffset, comment.data(), comment.size()) != comment.size())
            return false;
        m_userComment = std::move(comment);
    }
    // Signature, folder list and source records lie back to back. With the block at 1000, records
    // at 1300 and the trailer at 1500, the block is 500 bytes: 4 of signature, 296 of folder list
    // and 200 of records.
    std::vector<uint8_t> block(static_cast<size_t>(trailerOffset - t.blockOffset));
    if (ReadAt(file, t.blockOffset, block.data(), block.size()) != block.size() ||
        GetU32(block.data()) != kKeenpackBlockSignature)
        return false;

    size_t folderBytes = static_cast<size_t>(t.sourceRecordOffset - t.blockOffset - 4);
    std::vector<KeenpackFolderEntry> folders;
    size_t used = 0;
    // The list must fill its space exactly and give the count the trailer states; bytes left over
    // mean that the two disagree.
    if (!ParseFolderList(block.data() + 4, folderBytes, folders, used) || used != folderBytes ||
        !KeenpackFoldersValid(folders) || folders.size() != t.folderCount)
        return false;

    // The tree, rebuilt level by level: parents[d] is the node of the last
    // entry of depth d, lasts[d] the last child made under it.
    CComputerDoc* catalogue = g_pComputerDoc;
    std::vector<int> parents, lasts(1, -1);
    for (const KeenpackFolderEntry& f : folders) {
        // For depths 0, 1, 2, 1 the fourth entry cuts parents to one element and lasts to two: its
        // parent is the first entry and its previous sibling the second. lasts[2] is dropped, so a
        // later entry of depth 2 starts a new row of children. An entry may be at most one level
        // deeper than the one before it, or its parent slot would be a filler 0.
        parents.resize(f.depth);
        lasts.resize(f.depth + 1, -1);
        int parent = f.depth == 0 ? -1 : parents[f.depth - 1];
        ClearFindData(f.name.c_str());
        g_findData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        int node = m_sourceTree.NewFolderNode(parent, lasts[f.depth]);
        if (node < 0)
            return false;
        FolderNode& n = m_sourceTree.m_pFolders[node];
        int link = -1;
        if (parent == -1 && m_folderNodes.empty()) {
            n.flags |= FN_ROOT | FN_DESKTOP;
        } else if (f.name.size() == 2 && f.name[1] == ':') {
            n.flags |= FN_DRIVE;
            // Drives are numbered from 0, so "C:" gives 2.
            n.drive = static_cast<uint8_t>(FoldNameChar(f.name[0]) - 'a');
            if (catalogue != nullptr && catalogue->m_nRoot != -1)
                link = catalogue->FindDriveChild(n.drive, catalogue->m_nRoot);
        } else if (catalogue != nullptr && parent != -1) {
            // In this tree a folder's firstFile holds the index of the matching catalogue folder,
            // or -1. A folder whose parent has no match gets none either, as there is no child
            // list to look in.
            int parentLink = m_sourceTree.m_pFolders[parent].firstFile;
            if (parentLink != -1)
                link = catalogue->FindSiblingByName(f.name.c_str(), catalogue->m_pFolders[parentLink].firstChild);
        }
        // The sources are compared with the disk as it is now: a folder the
        // catalogue listed before is read again (a file changed or added
        // since would otherwise look as it was).
        if (link != -1 && !(catalogue->m_pFolders[link].flags & (FN_ROOT | FN_FAVORITES))) {
            if (catalogue->m_pFolders[link].flags & FN_LISTED)
                catalogue->RescanFolder(link);
            else
                catalogue->ScanFolder(link, "*.*", FN_LISTED);
            // A folder gone from the disk has left the catalogue.
            if (catalogue->m_pFolders[link].nameOffset == -1)
                link = -1;
        }
        m_sourceTree.m_pFolders[node].firstFile = link;
        m_folderNodes.push_back(node);
        lasts[f.depth] = node;
        parents.push_back(node);
        ++m_nFoldersRead;
    }
    // Set before the source records are read: the folder list is enough for the members' folder
    // links, and bad records must not take those away.
    m_bKeenpackValid = TRUE;

    if (t.sourceRecordCount != 0) {
        std::vector<KeenpackSourceEntry> records;
        size_t recordBytes = static_cast<size_t>(trailerOffset - t.sourceRecordOffset);
        bool parsed = ParseSourceList(block.data() + (t.sourceRecordOffset - t.blockOffset), recordBytes, records, used);
        std::vector<int> recordParents, recordLasts(1, -1);
        size_t added = 0;
        for (const KeenpackSourceEntry& r : records) {
            // A serial is the place of a folder in the list just read and indexes m_folderNodes. A
            // base serial of -1 means no base folder and is let through.
            auto serialOk = [&](int32_t serial) { return serial >= 0 && static_cast<size_t>(serial) < m_folderNodes.size(); };
            if (!serialOk(r.body.folderSerial) || (r.body.baseSerial != -1 && !serialOk(r.body.baseSerial)))
                break;
            // The same scheme of parents and last siblings by depth as for the folders, now over
            // record indexes.
            recordParents.resize(r.depth);
            recordLasts.resize(r.depth + 1, -1);
            KeenpackSourceRecord body{};
            body.optionWord = r.body.optionWord;
            body.folder = m_folderNodes[r.body.folderSerial];
            body.baseFolder = r.body.baseSerial == -1 ? -1 : m_folderNodes[r.body.baseSerial];
            int parent = r.depth == 0 ? -1 : recordParents[r.depth - 1];
            int record = AddSourceRecord(body, r.name.c_str(), recordLasts[r.depth], parent);
            if (record < 0)
                break;
            recordLasts[r.depth] = record;
            recordParents.push_back(record);
            ++added;
        }
        // Entries parsed before an error have been added all the same, so all three tests are
        // needed: the parse ended well, no record was refused, and the count is the trailer's. The
        // return stays true, and the flag alone keeps ReadDirectory from rescanning the sources.
        if (!parsed || added != records.size() || added != t.sourceRecordCount) {
            m_bSourceRecordsValid = FALSE;
            Warn(kMacrosInvalid, "Error");
        }
    }
    return true;
}

// The plain way in, used when no trailer holds. m_bEndRecordFound is set last, so every early exit
// or exception leaves it FALSE.
bool CZipDoc::ReadEndRecord(CFile& file)
{
    m_bSearched = true;
    m_bEndRecordFound = FALSE;
    uint64_t fileLength = 0;
    std::vector<uint8_t> tail = ReadTail(file, ArchiveSearch::EndRecord, fileLength);
    std::optional<uint64_t> at = FindEndRecord(tail.data(), tail.size(), fileLength);
    if (!at)
        return false;
    uint64_t tailStart = fileLength - tail.size();
    const uint8_t* p = tail.data() + (*at - tailStart);
    EndRecord e;
    if (!DecodeEndRecord(p, static_cast<size_t>(fileLength - *at), e))
        return false;
    m_endRecord = e;
    m_nEndRecordOffset = static_cast<int64_t>(*at);
    m_nDirectoryDisk = e.directoryDisk;
    m_nKeenpackLength = 0;
    // A comment said to run past the end of the file keeps what is there.
    size_t commentLength = static_cast<size_t>(std::min<uint64_t>(e.commentLength, fileLength - *at - kEndRecordSize));
    // With a record at 970 in a file of 1000 bytes, its 22 fixed bytes leave 8, and a stated
    // comment length of 20 is cut to 8.
    m_userComment.assign(reinterpret_cast<const char*>(p + kEndRecordSize), commentLength);
    m_nUserCommentLength = static_cast<uint16_t>(commentLength);
    // The bias is what must be added to the recorded offsets to get positions in this file. When
    // none fits, 0 is stored and the open check still passes; ReadDirectory works it out again and
    // refuses the archive there.
    std::optional<uint64_t> bias = DirectoryBias(*at, e);
    m_nArchiveBias = bias.value_or(0);
    m_bEndRecordFound = TRUE;
    return true;
}

// Runs after the whole directory is read, so that members linked before the bad serial turned up
// lose their folder as well. The table is left without a mix of linked and unlinked members.
void CZipDoc::InvalidateKeenpackData()
{
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next) {
        ArchiveMember& member = m_pMembers[m];
        member.sourceFolder = member.newSourceFolder = -1;
        member.status = IsFolderEntry(m) ? KS_UNCHANGED : KS_NON_KEENPACK;
    }
    m_bKeenpackValid = FALSE;
    Warn(kKeenpackInvalid, "Error");
}

// For the directory read, a refused prompt and a disk that never turns up both end the load with
// an archive exception.
void CZipDoc::AskForDisk(CFile& file, int disk)
{
    if (OpenDisk(file, disk) != 0)
        NotAnArchive();
}

// 0 with the file open, 1 when the user cancels, 2 when the prompts run out. Disks count from 0
// but are shown from 1, so disk 2 asks for "#3". Each disk is expected to hold its part under the
// same path, m_szPath.
int CZipDoc::OpenDisk(CFile& file, int disk)
{
    std::string path = m_szPath;
    auto prompt = [&]() {
        PromptRequest request;
        request.kind = "disk";
        CWnd* main = AfxGetMainWnd();
        request.owner = main != nullptr ? main->m_hWnd : nullptr;
        request.caption = "Multi-disk Zip file";
        request.text = disk != 0 ? "Insert disk #" + std::to_string(disk + 1) : "Insert disk #1 ";
        request.style = MB_OKCANCEL;
        request.templateId = kDiskPromptTemplate;
        request.disk = disk;
        PromptAnswer answer = CPromptSeam::Ask(request, [&]() {
            std::string text = "Reading Zip directory:\n\n" + request.text;
            return PromptAnswer{CPromptSeam::MessageBox(request.owner, text.c_str(), request.caption.c_str(),
                                                        MB_OKCANCEL | MB_ICONEXCLAMATION)};
        });
        return answer.code == IDOK;
    };
    // A disk that is answered for but never turns up ends the wait: the
    // prompt could otherwise be answered for ever.
    for (int asked = 0;; ++asked) {
        // The drive is looked at before the first prompt, so a disk already in place needs no
        // answer. A path without a drive letter has no volume to compare and goes straight to the
        // open.
        bool inDrive = path.size() < 2 || path[1] != ':' || ReadVolumeDisk(path[0]) == disk;
        if (inDrive) {
            std::string real = CVolumes::Current().MapPath(path);
            if (file.Open(real.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
                return 0;
        }
        // Tested after the look at the drive, so the eighth answer still gets its check: eight
        // prompts, nine looks.
        if (asked == kDiskPromptLimit)
            return 2;
        if (!prompt())
            return 1;
    }
}

// Returns 0 when the directory is read, 1 when there is no end record or a member cannot be added;
// damage in the directory raises an exception instead. The file passed in must be the one on the
// last disk, and after a spanned read it may have been reopened on another.
int CZipDoc::ReadDirectory(CFile& file)
{
    if (!m_bSearched) {
        if (!ReadTrailer(file))
            ReadEndRecord(file);
    }
    if (!m_bEndRecordFound) {
        Warn("This is not a valid archive. \n\nInsert the LAST disk for multi-disk Zip files, then retry !   ", "Error");
        return 1;
    }
    // Worked out again rather than taken from m_nArchiveBias, where a 0 may also stand for no bias
    // found. With a trailer the offsets are taken as they are.
    std::optional<uint64_t> bias =
        m_bTrailerFound ? std::optional<uint64_t>(0) : DirectoryBias(static_cast<uint64_t>(m_nEndRecordOffset), m_endRecord);
    if (!bias)
        NotAnArchive();
    m_nArchiveBias = *bias;
    // A set whose directory lies wholly on its last disk is not spanned in this sense: the open
    // file has all of it and no disk is asked for.
    const bool spanned = m_endRecord.thisDisk != m_nDirectoryDisk;
    uint64_t position = m_endRecord.directoryOffset + m_nArchiveBias;
    // A reference, so each step to another disk below also moves the disk number the rest of the
    // program sees.
    int& disk = g_ZipObject.m_diskNumber;
    disk = m_nDirectoryDisk;
    int diskInFile = m_endRecord.thisDisk;
    m_bNewArchive = FALSE;
    // Names, extras and comments take the directory's bytes less its fixed
    // headers; the pool holds three names per member besides.
    if (!spanned && m_endRecord.directorySize <= file.GetLength())
        ReserveTables(m_endRecord.totalEntries, 2ull * m_endRecord.directorySize);

    DirectoryCursor cursor(&file);
    cursor.Restart(&file, position);
    std::vector<uint8_t> variable;
    bool badSerial = false;
    // No step in the loop head: an entry is counted only once its member is added, and the turn
    // that moves on to the next disk adds none.
    for (int entry = 0; entry < m_endRecord.totalEntries;) {
        // With the directory starting on disk 1 of a set ending on disk 2, the first turn swaps
        // the open disk 2 for disk 1. When disk 1 runs out, disk becomes 2 and position 0, and the
        // next turn asks for disk 2 again.
        if (spanned && disk != diskInFile) {
            file.Close();
            AskForDisk(file, disk);
            diskInFile = disk;
            cursor.Restart(&file, position);
        }
        uint8_t fixed[kCentralHeaderSize];
        size_t got = cursor.Take(position, fixed, sizeof fixed);
        // Only an end exactly between two entries leads to the next disk. A header cut short, or
        // names and extras that run past the end of the disk's file, count as damage.
        if (got == 0 && spanned && disk < m_endRecord.thisDisk) {
            ++disk;
            position = 0;
            continue;
        }
        // Decoded into the member variable because AddMember is passed pointers without their
        // lengths. Its values must stay as they are until that call.
        CentralHeader& h = m_centralHeader;
        if (got != sizeof fixed || !DecodeCentralHeader(fixed, got, h))
            NotAnArchive();
        if (h.compressedSize == 0xFFFFFFFF || h.uncompressedSize == 0xFFFFFFFF || h.localHeaderOffset == 0xFFFFFFFF ||
            h.diskNumber == 0xFFFF)
            NotAnArchive();
        size_t variableLength = static_cast<size_t>(h.nameLength) + h.extraLength + h.commentLength;
        // One byte more than needed, so that data() is a usable pointer even when all three
        // lengths are 0. The name, extra and comment pointers below point into this buffer and end
        // with the next turn's resize.
        variable.resize(variableLength + 1);
        if (cursor.Take(position + kCentralHeaderSize, variable.data(), variableLength) != variableLength)
            NotAnArchive();
        const char* name = reinterpret_cast<const char*>(variable.data());
        if (std::memchr(name, 0, h.nameLength) != nullptr)
            NotAnArchive();
        const uint8_t* extra = variable.data() + h.nameLength;
        const char* comment = name + h.nameLength + h.extraLength;
        // Corrected before the member is added, so the table holds real positions in the file.
        h.localHeaderOffset = static_cast<uint32_t>(h.localHeaderOffset + m_nArchiveBias);

        int sourceFolder = -1;
        uint16_t edition = 0, optionWord = 0;
        KeenpackExtraField x;
        if (DecodeKeenpackExtra(extra, h.extraLength, x)) {
            edition = x.edition;
            optionWord = x.optionWord;
            if (m_bKeenpackValid) {
                if (x.folderSerial < m_folderNodes.size())
                    sourceFolder = m_folderNodes[x.folderSerial];
                else
                    badSerial = true;
            }
        }
        if (AddMember(name, extra, comment, m_nLastMember, KS_NON_KEENPACK, entry, sourceFolder, edition, optionWord,
                      -1, -1) < 0)
            return 1;
        position += kCentralHeaderSize + variableLength;
        ++entry;
    }
    if (badSerial && m_bKeenpackValid)
        InvalidateKeenpackData();

    // The flag for the source records comes last in the test, so members are classified even when
    // those records are bad. The document is made the current one just for the rescan, and the
    // previous one is put back.
    if (m_bKeenpackValid && ClassifyKeenpackMembers() && m_bSourceRecordsValid) {
        CZipDoc* previous = g_ZipObject.m_pCurrentDocument;
        g_ZipObject.m_pCurrentDocument = this;
        RescanKeenpackSources();
        g_ZipObject.m_pCurrentDocument = previous;
    }
    return 0;
}

// Loads only; a storing archive passes through untouched. Whatever went wrong in the read, the
// half-filled tables are dropped, the user is told once, and the caller sees a single kind of
// exception.
void CZipDoc::Serialize(CArchive& ar)
{
    if (!ar.IsLoading())
        return;
    try {
        ReadDirectory(*ar.GetFile());
    } catch (const CException&) {
        DeleteContents();
        Warn(kNotValidZip, "Zip file Error");
        m_bLoadReported = true;
        AfxThrowArchiveException(CArchiveException::genericException);
    }
}

void CZipDoc::ReportSaveLoadException(const char* path, const std::exception* e, BOOL saving, UINT defaultMessage)
{
    // A failed load has been told by Serialize already.
    if (m_bLoadReported && !saving) {
        // Used up by one report, so that the next failure is shown again.
        m_bLoadReported = false;
        return;
    }
    CDocument::ReportSaveLoadException(path, e, saving, defaultMessage);
}

BOOL CZipDoc::OnOpenDocument(const char* path)
{
    ResetArchive();
    lstrcpynA(m_szPath, path, sizeof m_szPath);
    m_strPathName = path;
    SetTitle(path);
    bool loaded = false;
    if (OpenCheck(path)) {
        // The search results are kept: the load reads the directory they found.
        std::string real = CVolumes::Current().MapPath(path);
        CFile file;
        CFileException error;
        if (file.Open(real.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
            // Marked as modified while the load runs and unmarked after it, whether it succeeded
            // or not.
            SetModifiedFlag(TRUE);
            try {
                // bNoFlushOnDelete keeps the destructor from flushing when an exception leaves
                // this block before Close.
                CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
                ar.m_pDocument = this;
                Serialize(ar);
                ar.Close();
                loaded = true;
            } catch (const std::exception& e) {
                file.Abort();
                ReportSaveLoadException(path, &e, FALSE, 0);
            }
            SetModifiedFlag(FALSE);
        } else {
            ReportSaveLoadException(path, &error, FALSE, 0);
        }
    }
    // Reached by a failed check, a failed open and a failed load alike: the document is left as a
    // new one, not half read.
    if (!loaded) {
        OnNewDocument();
        return FALSE;
    }
    m_bEmptyDocument = FALSE;
    return TRUE;
}

// Reads the archive again from m_szPath without OpenCheck and its retry for the last disk. Views
// hear of it through the hint only after the whole directory is in.
int CZipDoc::ReloadFromFile()
{
    ResetArchive();
    std::string real = CVolumes::Current().MapPath(m_szPath);
    CFile file;
    if (!file.Open(real.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return 1;
    SetModifiedFlag(TRUE);
    try {
        int result = ReadDirectory(file);
        if (result != 0)
            return 1;
        file.Close();
    } catch (const CException&) {
        file.Abort();
        OnNewDocument();
        return 1;
    }
    SetModifiedFlag(FALSE);
    SendHint(HINT_ARCHIVE_RELOADED);
    return 0;
}

bool CZipDoc::IsMultiDisk() const
{
    // The end record settles it when it names a later disk. A disk number of 0 settles nothing, so
    // the volume in the drive is asked, and only for a path with a drive letter.
    if (m_endRecord.thisDisk != 0)
        return true;
    return m_szPath[0] != 0 && m_szPath[1] == ':' && ReadVolumeDisk(m_szPath[0]) != 0;
}
