// Adding files of the catalogue to the archive document, delete rules, the
// Keenpack capacity and the password question.
#include "engine/archive/ZipDoc.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/job/ZipObject.h"

#include "framework/PromptSeam.h"
#include "framework/WinApp.h"

#include <cstring>
#include <vector>

namespace {

// Both texts go through WarnCapacity and share its one flag, so a document that has shown one of
// them shows neither again.
const char kFilesCapacity[] = "Keenpack capacity reached -\n\n No more files may be added to Zip !";
const char kRulesCapacity[] = "Keenpack capacity reached -\n\n No more delete macros may be added to Zip !";

// Newer by date first, then by time.
bool IsNewer(uint16_t date, uint16_t time, uint16_t otherDate, uint16_t otherTime)
{
    // Equal date and time count as not newer, so AddFile then leaves the member at KS_PRESENT.
    return date != otherDate ? date > otherDate : time > otherTime;
}

} // namespace

// The flag outlives the message: AddFile reads it to refuse folders not yet mirrored, and
// RescanKeenpackSources stops when it becomes set during its loop.
void CZipDoc::WarnCapacity(const char* text)
{
    if (m_bCapacityWarned)
        return;
    // Set before the box opens, so a call arriving while it is still showing returns at once.
    m_bCapacityWarned = TRUE;
    CWnd* main = AfxGetMainWnd();
    CPromptSeam::MessageBox(main != nullptr ? main->m_hWnd : nullptr, text, "Warning", MB_OK | MB_ICONEXCLAMATION);
}

// Walks both trees anew on each call, so the result follows the current tables. The sum is kept in
// 64 bits and may exceed the capacity; callers compare it with the limit before they add anything.
uint64_t CZipDoc::KeenpackDataLength(uint64_t extraFolderBytes, uint64_t extraRecordBytes) const
{
    // Each entry is its name and NUL; each list (one per entry, and the top
    // one) ends with a 0 byte.
    uint64_t folders = 1;
    // The stack holds only first children and the inner loop follows the siblings, so deep trees
    // need no recursion.
    std::vector<int> stack;
    if (m_sourceTree.m_nRoot != -1)
        stack.push_back(m_sourceTree.m_nRoot);
    while (!stack.empty()) {
        int node = stack.back();
        stack.pop_back();
        for (; node != -1; node = m_sourceTree.m_pFolders[node].next) {
            // The 2 is the name's NUL and the 0 byte ending this entry's own child list, present
            // even without children: "docs" takes 4 + 2 = 6 bytes.
            folders += std::strlen(m_sourceTree.FolderName(node)) + 2;
            if (m_sourceTree.m_pFolders[node].firstChild != -1)
                stack.push_back(m_sourceTree.m_pFolders[node].firstChild);
        }
    }
    uint64_t records = 1;
    stack.clear();
    if (m_nFirstSource != -1)
        stack.push_back(m_nFirstSource);
    while (!stack.empty()) {
        int record = stack.back();
        stack.pop_back();
        for (; record != -1; record = m_pSources[record].next) {
            records += kKeenpackSourceBodySize + std::strlen(NameAt(m_pSources[record].name)) + 2;
            if (m_pSources[record].firstChild != -1)
                stack.push_back(m_pSources[record].firstChild);
        }
    }
    return 4 + folders + extraFolderBytes + records + extraRecordBytes + kKeenpackTrailerSize;
}

// Returns the first match in list order, or -1.
int CZipDoc::FindMemberByName(const char* name) const
{
    // With Keenpack on, members with Keenpack data are found through their
    // source folders; those of other tools only by name.
    const bool keenpack = !g_ZipObject.m_keenpackOff;
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next) {
        const ArchiveMember& member = m_pMembers[m];
        if (keenpack && member.sourceFolder != -1)
            continue;
        // With folder paths kept, a member that is itself only being added never counts as a
        // match, so AddFile appends another one.
        if (g_ZipObject.m_keepTree && member.status == KS_NEW)
            continue;
        if (NamesEqual(MemberName(m), name))
            return m;
    }
    return -1;
}

// Returns 0 when the file was added, matched to a member or deliberately passed over, and 1 when
// it was refused. The order is: mirror the folder into the source tree, build the member name and
// header, then add a member or update the one found by name.
int CZipDoc::AddFile(int kind, int record, const char* name, int folder, int baseFolder, uint16_t optionWord)
{
    CComputerDoc* catalogue = g_pComputerDoc;
    if (catalogue == nullptr || folder == -1)
        return 1;
    // FR_MATCHED is set by classification and by markMatched below, so a file that already has a
    // member is not added twice.
    if (kind == IK_FILE && (record == -1 || (catalogue->m_pFiles[record].flags & FR_MATCHED)))
        return 1;

    char folderPath[MAX_PATH];
    if (catalogue->BuildNodePath(folder, folderPath, nullptr, -1, FALSE, FALSE) == 0)
        return 1;
    int sourceFolder = -1;
    if (!g_ZipObject.m_keenpackOff) {
        if (!m_sourceTree.BuildKeenpackRoots())
            return 1;
        const int computer = m_sourceTree.m_pFolders[m_sourceTree.m_nRoot].firstChild;
        int node = computer;
        // The first attempt succeeds when the folder is already mirrored and costs no capacity.
        // Only when it fails is the room checked and the path mirrored with the last argument
        // TRUE.
        if (m_sourceTree.MirrorPath(folderPath, node, TRUE, FALSE) != 0) {
            // At most the whole path's bytes and a list end per segment.
            uint64_t extra = 2 * std::strlen(folderPath) + 2;
            // The failed attempt may have moved node, so the second starts from the computer node
            // again. For "C:\a\b" the estimate is 2 * 6 + 2 = 14 bytes, while its three segments
            // need 4 + 3 + 3 = 10.
            node = computer;
            // After a warning, folders not yet mirrored are refused without a new calculation, but
            // files of folders already mirrored still get in. Exactly kKeenpackCapacity bytes are
            // allowed.
            if (m_bCapacityWarned || KeenpackDataLength(extra) > kKeenpackCapacity ||
                m_sourceTree.MirrorPath(folderPath, node, TRUE, TRUE) != 0 || node == -1) {
                WarnCapacity(kFilesCapacity);
                return 1;
            }
        }
        sourceFolder = node;
    }

    std::string memberName;
    if (g_ZipObject.m_keepTree) {
        CString relative;
        catalogue->GetNodePath(folder, relative, nullptr, baseFolder, TRUE, TRUE);
        memberName = relative.str();
        // A file with an empty relative path gets no slash and becomes "a.txt", not "/a.txt"; a
        // folder entry must end in a slash, which marks it as a folder in a zip.
        if (kind == IK_FOLDER || !memberName.empty())
            memberName += '/';
    } else if (kind == IK_FOLDER) {
        memberName = std::string(catalogue->FolderName(folder)) + '/';
    }
    if (kind != IK_FOLDER)
        memberName += catalogue->FileName(record);
    // The zip format stores the name length in 16 bits; this check keeps the cast to nameLength
    // below from cutting it.
    if (memberName.size() > 0xFFFF)
        return 1;

    // The header belongs to the document and is reused, so it is cleared first, or fields of an
    // earlier entry would remain.
    CentralHeader& h = m_centralHeader;
    h = CentralHeader{};
    h.versionMadeBy = kVersionDeflated;
    if (kind == IK_FOLDER) {
        const FolderNode& n = catalogue->m_pFolders[folder];
        h.time = n.dosTime;
        h.date = n.dosDate;
        h.externalAttributes = n.attributes | FILE_ATTRIBUTE_DIRECTORY;
    } else {
        const FileRecord& r = catalogue->m_pFiles[record];
        h.time = r.dosTime;
        h.date = r.dosDate;
        h.uncompressedSize = r.size;
        h.externalAttributes = r.attributes;
    }
    h.diskNumber = m_nDirectoryDisk;
    // No local header has been written yet, and 0 would be a valid offset.
    h.localHeaderOffset = 0xFFFFFFFF;
    h.nameLength = static_cast<uint16_t>(memberName.size());

    char sourcePath[MAX_PATH];
    if (kind == IK_FOLDER ? catalogue->BuildNodePath(folder, sourcePath, nullptr, -1, FALSE, FALSE) == 0
                          : catalogue->BuildFilePath(folder, sourcePath, record, -1, FALSE, FALSE) == 0)
        return 1;
    // The archive never takes itself in, whether or not it is the job's target.
    if (g_ZipObject.IsTargetPath(sourcePath) || (m_szPath[0] != 0 && NamesEqual(sourcePath, m_szPath)))
        return 0;

    // Links the file record to its member and sets the flag tested at the top; a folder entry
    // without a record has nothing to mark.
    auto markMatched = [&](int member) {
        if (record != -1) {
            catalogue->m_pFiles[record].flags |= FR_MATCHED;
            catalogue->m_pFiles[record].member = member;
        }
    };
    int member = FindMemberByName(memberName.c_str());
    if (member == -1) {
        member = AddMember(memberName.c_str(), nullptr, nullptr, m_nLastMember, KS_NEW, -1, sourceFolder, 0, optionWord,
                           record, folder);
        if (member < 0)
            return 1;
        // Marked only after AddMember succeeded, so a failed file stays unmatched.
        markMatched(member);
        return 0;
    }
    // The reference is taken only on the path that adds nothing, because adding may move the
    // member table.
    ArchiveMember& m = m_pMembers[member];
    switch (m.status) {
    case KS_REMOVED:
        m.status = KS_NEW;
        m.catalogueFile = record;
        m.catalogueFolder = folder;
        m.optionWord = optionWord;
        markMatched(member);
        break;
    // The member was found by name alone, so the dates decide. The new option word is taken only
    // if the file on disk is newer; otherwise the member keeps its own.
    case KS_NON_KEENPACK:
        markMatched(member);
        m.catalogueFile = record;
        m.catalogueFolder = folder;
        if (IsNewer(h.date, h.time, m.central.date, m.central.time)) {
            m.status = KS_PRESENT_NEWER;
            m.optionWord = optionWord;
        } else {
            m.status = KS_PRESENT;
        }
        break;
    // Other statuses stay as they are and the file is not marked. With Keenpack off and no folder
    // paths, a second "a.txt" from another folder ends here and the first one stays.
    default:
        break;
    }
    return 0;
}

// A password is needed only if a member with the encrypt option is compressed anew by this job
// kind. An unchanged encrypted member therefore counts for jobCreate but not for jobUpdate.
bool CZipDoc::NeedsPassword() const
{
    auto processed = [](int kind, int status) {
        switch (kind) {
        case CZipObject::jobRefresh:
            return status == KS_CHANGED || status == KS_PRESENT_NEWER;
        case CZipObject::jobCreate:
            return status == KS_CHANGED || status == KS_UNCHANGED || status == KS_NEW || status == KS_PRESENT ||
                   status == KS_PRESENT_NEWER;
        case CZipObject::jobAdd:
        case CZipObject::jobUpdate:
            return status == KS_CHANGED || status == KS_NEW || status == KS_PRESENT_NEWER;
        default:
            return false;
        }
    };
    for (int m = m_nFirstMember; m != -1; m = m_pMembers[m].next)
        if ((m_pMembers[m].optionWord & kOptionEncrypt) && processed(g_ZipObject.m_jobKind, m_pMembers[m].status))
            return true;
    return false;
}

// Records the member's file part as a mask for its source folder, which RescanKeenpackSources
// later hands to ApplyDeleteRule. Members with a nonzero edition get no rule.
void CZipDoc::AddDeleteRule(int member)
{
    const ArchiveMember& m = m_pMembers[member];
    // Only an archive with Keenpack data keeps delete rules; elsewhere there
    // is nothing to refuse and nothing to warn of.
    if (!m_bKeenpackValid || m.sourceFolder == -1 || m.edition != 0)
        return;
    const char* mask = NameAt(m.filePart);
    uint64_t bytes = kKeenpackSourceBodySize + std::strlen(mask) + 2;
    // The same limit as in AddFile: a total of 64000 passes, 64001 is refused.
    if (KeenpackDataLength(0, bytes) >= kKeenpackCapacity + 1) {
        WarnCapacity(kRulesCapacity);
        return;
    }
    KeenpackSourceRecord body{};
    body.optionWord = kOptionValid | kOptionDeleteRule;
    body.folder = m.sourceFolder;
    body.baseFolder = -1;
    // Appended last because the rescan works in list order and a rule only turns members that are
    // already KS_NEW into KS_REMOVED; placed before the record that adds the file, it would find
    // nothing.
    AddSourceRecord(body, mask, m_nLastSource, -1);
}
