/*
 * Answers small questions for the file and member lists from the values passed in, keeping no
 * state, so the functions can be called in any order. Command checks take a folder index and its
 * flags, with -1 for no folder. The member functions work on status numbers, names or an archive
 * document, and the texts they return are fresh strings owned by the caller.
 */
#include "views/FileViewRules.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/NameOrder.h"

#include <cstring>
#include "engine/catalogue/FolderNode.h"

bool CanRefreshFolderImage(int folder, uint16_t flags)
{
    return folder != -1 && !(flags & (FN_ROOT | FN_FAVORITES));
}

bool CanCreateFolder(int folder, uint16_t flags)
{
    return CanRefreshFolderImage(folder, flags);
}

bool CanRenameInFolder(int folder, int parent, bool listEmpty)
{
    return folder != -1 && parent != -1 && !listEmpty;
}

int FileMarkOffset(uint8_t attributes)
{
    // One of the low three bits is enough: 0x21 leaves 1 and gives the mark, 0x20 leaves 0 and
    // gives none.
    return (attributes & 0x07) ? kAttributeMarkOffset : 0;
}

std::string ShellOpenErrorText(int value)
{
    switch (value) {
    case 0: return "Out of memory or file was corrupt";
    case 2: return "File not found.";
    case 3: return "Path not found.";
    case 5: return "Sharing or network-protection error.";
    case 6: return "Library load error.";
    case 8: return "Insufficient memory.";
    case 10: return "Incorrect Windows version.";
    case 11: return "Executable file was invalid.";
    case 12: return "Incorrect OS.";
    case 13: return "Needs MS-DOS 4.0.";
    case 14: return "Executable type unknown.";
    case 15: return "Incorrect Windows version.";
    case 16: return "Segment load violation.";
    case 19: return "Executable is compressed.";
    case 20: return "DLL was invalid.";
    case 21: return "Requires 32-bit extensions.";
    // The shell's own failures above the loader's.
    case 26: return "Sharing violation.";
    case 27: return "File association is incomplete.";
    case 28: return "DDE request timed out.";
    case 29: return "DDE request failed.";
    case 30: return "DDE server is busy.";
    case 31: return "Document has no association";
    // Values without a case keep their number in the text, so 7 gives "Unable to open the file
    // (error 7).".
    default: return "Unable to open the file (error " + std::to_string(value) + ").";
    }
}

// With 0 changed and 2 added members, kind 1 says yes and kind 2 says no; an unknown kind never
// runs.
bool KeenpackZipNeeded(int jobKind, int changed, int added)
{
    switch (jobKind) {
    case 1: return changed + added > 0;
    case 2: return changed > 0;
    case 3: return true;
    default: return false;
    }
}

// Both ranges include their ends, so the result depends on the order of the KS_ values.
bool IsMemberDeletable(int status, int disk, int currentDisk)
{
    const bool stored = (status >= KS_CHANGED && status <= KS_ABANDONED) ||
                        (status >= KS_NON_KEENPACK && status <= KS_PRESENT_NEWER);
    return stored && disk == currentDisk;
}

// The index is not checked, so member must be valid in doc. A folder part "docs" gives "docs\*.*".
std::string MemberSummaryName(const CZipDoc& doc, int member)
{
    const ArchiveMember& m = doc.m_pMembers[member];
    if (doc.IsFolderEntry(member))
        return std::string(doc.NameAt(m.folderPart)) + "\\*.*";
    return doc.NameAt(m.filePart);
}

std::string MemberSourceTip(const std::string& sourceFolder, const char* name)
{
    std::string tip = sourceFolder;
    // "c:\src" gets a separator and "c:\" does not; an empty folder leaves the bare name.
    if (!tip.empty() && tip.back() != '\\')
        tip += '\\';
    tip += name;
    for (char& c : tip)
        c = FoldNameChar(c);
    return tip;
}

int OpenKindOfName(const char* name)
{
    // Unlike the catalogue's kind of a name, a name without a '.' has no
    // extension here: a file named "zip" is a plain file.
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr)
        return 0;
    const int kind = KindOfExtension(dot + 1);
    // Other known kinds are folded into 0, and only the last extension counts: "a.zip.txt" is
    // judged by "txt".
    return kind == IK_PROGRAM || kind == IK_ZIP ? kind : 0;
}
