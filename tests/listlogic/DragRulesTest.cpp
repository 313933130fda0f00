// What a list's selection is as a drag source and what a drop on a list
// would do, by item kind, source, drive and modifier keys.
#include "views/ListDragRules.h"

#include "engine/catalogue/ItemKind.h"
#include "engine/media/Volumes.h"

#include <gtest/gtest.h>

#include <ole2.h>

namespace
{

TEST(DragSource, FileListTypes)
{
    struct Row
    {
        FileSelectionStats stats;  // selected, favorites, folders, programs, zips
        int type;
    };
    // A favorite among the selected decides the type before anything else, as in the last row with
    // its 3 zips. A single item goes by its own kind. Several count as zips just when all are: 3
    // of 3 gives DST_ZIPS, 2 of 3 gives DST_FILE.
    const Row table[] = {
        {{0, 0, 0, 0, 0}, DST_NONE},
        {{1, 0, 1, 0, 0}, DST_FOLDER},
        {{1, 0, 0, 0, 1}, DST_ZIP},
        {{1, 0, 0, 1, 0}, DST_PROGRAM},
        {{1, 0, 0, 0, 0}, DST_FILE},
        {{3, 0, 0, 0, 3}, DST_ZIPS},
        {{3, 0, 0, 0, 2}, DST_FILE},
        {{2, 0, 1, 1, 0}, DST_FILE},
        {{1, 1, 0, 0, 0}, DST_FAVORITES},
        {{4, 1, 0, 0, 3}, DST_FAVORITES},
    };
    for (const Row& r : table)
        EXPECT_EQ(FileDragSourceType(r.stats), r.type) << r.stats.selected << " " << r.stats.zips;
    // The type codes are written as plain numbers, so a change in the values of the enumeration
    // shows up here as well.
    for (int type : {4, 5, 6, 7, 10})
        EXPECT_TRUE(FileSelectionCanBeRecycled(type)) << type;
    for (int type : {0, 1, 3, 8})
        EXPECT_FALSE(FileSelectionCanBeRecycled(type)) << type;
}

TEST(DragSource, MemberListTypes)
{
    EXPECT_EQ(MemberDragSourceType(0, false), DST_NONE);
    EXPECT_EQ(MemberDragSourceType(3, false), DST_MEMBERS);
    // A new or deleted member is not in the archive: nothing to drag out.
    EXPECT_EQ(MemberDragSourceType(3, true), DST_NONE);
    EXPECT_TRUE(MemberSelectionCanBeRecycled(DST_MEMBERS));
    EXPECT_FALSE(MemberSelectionCanBeRecycled(DST_FILE));
}

// Drives as the test maps them: E: and F: are one place, the rest their own.
class MappedVolumes : public CVolumes
{
public:
    // Installs itself for as long as the object lives and remembers the one before. The destructor
    // puts that back, so later tests do not see this mapping.
    MappedVolumes() { m_previous = Install(this); }
    ~MappedVolumes() override { Install(m_previous); }
    UINT DriveType(const char*) override { return DRIVE_FIXED; }
    bool VolumeInformation(const char*, std::string&, DWORD&) override { return false; }
    std::string MapPath(const std::string& path) override
    {
        // E: and F: give the same text, and the other paths come back unchanged. Two drives whose
        // mapped paths match therefore count as one place.
        if (path[0] == 'E' || path[0] == 'F')
            return "C:\\mapped\\";
        return path;
    }

private:
    CVolumes* m_previous;
};

// Drives are numbered from 0 for A:, so C: is 2. E and F are the two that MappedVolumes makes one
// place.
constexpr int C = 2, D = 3, E = 4, F = 5;
// Three different keys, so a decision that returns the wrong folder or file cannot match by
// chance.
constexpr int kCurrent = 50, kSource = 60, kItem = 70;

TEST(DropEvaluation, FileListByItemSourceDriveAndKeys)
{
    MappedVolumes volumes;
    struct Row
    {
        const char* what;
        int itemKind;
        int itemDrive;
        int currentFolder;
        int currentDrive;
        int sourceType;
        int sourceDrive;
        DWORD keys;
        int targetType;
        int targetFolder;
        int targetFile;
        int action;
        DWORD effect;
    };
    const DWORD none = DROPEFFECT_NONE, copy = DROPEFFECT_COPY, move = DROPEFFECT_MOVE;
    // Files move within one drive and copy to another; Ctrl forces a copy and Shift a move. Thus C
    // to D copies, but moves with Shift, and E to F moves because both are one place. Members copy
    // whatever the keys. Drops on a program or a zip copy too, even with Shift. Files dropped on
    // their own folder do nothing, while a zip dropped there still has action 7.
    const Row table[] = {
        // A folder row.
        {"files on a folder, same drive", IK_FOLDER, C, kCurrent, C, DST_FILE, C, 0, 4, kItem, -1, 1, move},
        {"  with Ctrl", IK_FOLDER, C, kCurrent, C, DST_FILE, C, MK_CONTROL, 4, kItem, -1, 1, copy},
        {"  with Shift", IK_FOLDER, C, kCurrent, C, DST_FILE, C, MK_SHIFT, 4, kItem, -1, 1, move},
        {"files on a folder, other drive", IK_FOLDER, D, kCurrent, D, DST_FILE, C, 0, 4, kItem, -1, 1, copy},
        {"  with Shift", IK_FOLDER, D, kCurrent, D, DST_FILE, C, MK_SHIFT, 4, kItem, -1, 1, move},
        {"  with Ctrl", IK_FOLDER, D, kCurrent, D, DST_FILE, C, MK_CONTROL, 4, kItem, -1, 1, copy},
        {"two letters of one place", IK_FOLDER, F, kCurrent, F, DST_FOLDER, E, 0, 4, kItem, -1, 1, move},
        {"a zip file on a folder", IK_FOLDER, D, kCurrent, D, DST_ZIP, C, MK_SHIFT, 4, kItem, -1, 7, move},
        {"members on a folder", IK_FOLDER, C, kCurrent, C, DST_MEMBERS, -1, 0, 4, kItem, -1, 7, copy},
        {"  Shift changes nothing", IK_FOLDER, C, kCurrent, C, DST_MEMBERS, C, MK_SHIFT, 4, kItem, -1, 7, copy},
        {"a folder without a drive", IK_FOLDER, -1, kCurrent, C, DST_FILE, C, 0, 4, kItem, -1, 0, none},
        // A program row.
        {"files on a program", IK_PROGRAM, -1, kCurrent, C, DST_FILE, C, 0, 6, kCurrent, kItem, 8, copy},
        {"members on a program", IK_PROGRAM, -1, kCurrent, C, DST_MEMBERS, -1, 0, 6, kCurrent, kItem, 16, copy},
        // A zip row.
        {"files on a zip", IK_ZIP, -1, kCurrent, C, DST_FILE, C, 0, 7, kCurrent, kItem, 6, copy},
        {"a zip on a zip", IK_ZIP, -1, kCurrent, C, DST_ZIP, D, MK_SHIFT, 7, kCurrent, kItem, 6, copy},
        {"members on a zip", IK_ZIP, -1, kCurrent, C, DST_MEMBERS, -1, 0, 0, -1, -1, 0, none},
        // A plain file row.
        {"files on a file", IK_FILE, -1, kCurrent, C, DST_FILE, C, 0, 0, -1, -1, 0, none},
        // The empty part of the list.
        {"files on the list", 0, -1, kCurrent, D, DST_FILE, C, 0, 4, kCurrent, -1, 1, copy},
        {"  of the same drive", 0, -1, kCurrent, C, DST_FILE, C, 0, 4, kCurrent, -1, 1, move},
        {"files on their own folder", 0, -1, kSource, C, DST_FILE, C, 0, 4, kSource, -1, 0, none},
        {"members on the list", 0, -1, kCurrent, C, DST_MEMBERS, -1, 0, 4, kCurrent, -1, 7, copy},
        {"a zip on its own folder", 0, -1, kSource, C, DST_ZIP, C, MK_CONTROL, 4, kSource, -1, 7, copy},
        {"the list of a root", 0, -1, kCurrent, -1, DST_FILE, C, 0, 4, kCurrent, -1, 0, none},
        {"members on a root", 0, -1, kCurrent, -1, DST_MEMBERS, -1, 0, 4, kCurrent, -1, 0, none},
    };
    for (const Row& r : table) {
        FileDropQuery q;
        q.itemKind = r.itemKind;
        // A kind of 0 stands for the empty part of the list, where no item is under the pointer,
        // so the key is -1 and the current folder becomes the target.
        q.itemKey = r.itemKind ? kItem : -1;
        q.itemDrive = r.itemDrive;
        q.currentFolder = r.currentFolder;
        q.currentDrive = r.currentDrive;
        q.sourceType = r.sourceType;
        // The source folder is the same in each row. The rows whose current folder is kSource are
        // the drops of items on the folder they came from.
        q.sourceFolder = kSource;
        q.sourceDrive = r.sourceDrive;
        q.oleDrag = true;
        q.keyState = r.keys;
        const DropDecision d = EvaluateDropAt(q);
        EXPECT_EQ(d.targetType, r.targetType) << r.what;
        EXPECT_EQ(d.targetFolder, r.targetFolder) << r.what;
        EXPECT_EQ(d.targetFile, r.targetFile) << r.what;
        EXPECT_EQ(d.action, r.action) << r.what;
        EXPECT_EQ(d.effect, r.effect) << r.what;
        // Outside an OLE drag every drop copies.
        q.oleDrag = false;
        // The same query is asked again with one field changed. Rows that gave a move now give a
        // copy, and rows without an action still give no effect.
        EXPECT_EQ(EvaluateDropAt(q).effect, r.action ? copy : none) << r.what;
    }
}

TEST(DropEvaluation, ArchiveTakesEverythingButItsOwnMembers)
{
    for (int source : {DST_FILE, DST_FOLDER, DST_ZIP, DST_ZIPS}) {
        const DropDecision d = EvaluateArchiveDrop(source);
        EXPECT_EQ(d.targetType, DTT_ZIP);
        EXPECT_EQ(d.action, DAC_ZIP_HERE);
        // The cast gives both sides the same unsigned type, as the DROPEFFECT constants are plain
        // signed numbers.
        EXPECT_EQ(d.effect, static_cast<DWORD>(DROPEFFECT_COPY));
    }
    const DropDecision own = EvaluateArchiveDrop(DST_MEMBERS);
    EXPECT_EQ(own.targetType, DTT_NONE);
    EXPECT_EQ(own.action, DAC_NONE);
    EXPECT_EQ(own.effect, static_cast<DWORD>(DROPEFFECT_NONE));
}

TEST(DropEvaluation, SameDrive)
{
    // The mapping has to be in place before the comparisons: E and F differ as numbers and are
    // equal just through their mapped paths.
    MappedVolumes volumes;
    EXPECT_TRUE(IsSameDropDrive(C, C));
    EXPECT_FALSE(IsSameDropDrive(C, D));
    EXPECT_TRUE(IsSameDropDrive(E, F));
    // Here -1 means no drive. Two missing drives are not the same drive, although the numbers are
    // equal, so this case has to be ruled out before any comparison.
    EXPECT_FALSE(IsSameDropDrive(-1, -1));
    EXPECT_FALSE(IsSameDropDrive(C, -1));
}

} // namespace
