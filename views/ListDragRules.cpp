/*
 * Classifies a list's selection as a drag source and decides what a drop on a row or on empty
 * space would do. The source type codes from the first two functions are the ones that the
 * recycling tests and drop rules take. A drop decision starts as "nothing", gains a target and an
 * action from the row's kind, and gets its effect last. No state is kept here; the only outside
 * knowledge is the engine's volume mapping.
 */
#include "views/ListDragRules.h"

#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/media/Volumes.h"

#include <string>

// The order of the tests matters: a favourites row decides the type even in a mixed selection.
// Three zip files out of three selected give DST_ZIPS, two out of three DST_FILE.
DragSourceType FileDragSourceType(const FileSelectionStats& s)
{
    if (s.selected <= 0)
        return DST_NONE;
    if (s.favorites > 0)
        return DST_FAVORITES;
    if (s.selected == 1) {
        if (s.folders > 0)
            return DST_FOLDER;
        if (s.zips > 0)
            return DST_ZIP;
        if (s.programs > 0)
            return DST_PROGRAM;
        return DST_FILE;
    }
    return s.zips == s.selected ? DST_ZIPS : DST_FILE;
}

DragSourceType MemberDragSourceType(int selected, bool anyUnstored)
{
    return selected > 0 && !anyUnstored ? DST_MEMBERS : DST_NONE;
}

bool FileSelectionCanBeRecycled(int sourceType)
{
    // The range relies on folder, file, program and zip being the consecutive codes 4 to 7;
    // several zip files are 10, so they need their own test.
    return (sourceType >= DST_FOLDER && sourceType <= DST_ZIP) || sourceType == DST_ZIPS;
}

bool MemberSelectionCanBeRecycled(int sourceType)
{
    return sourceType == DST_MEMBERS;
}

bool IsSameDropDrive(int a, int b)
{
    // Two missing drives (-1 and -1) are not the same drive, and the letters built below stay
    // within A to Z.
    if (a < 0 || b < 0 || a > 25 || b > 25)
        return false;
    if (a == b)
        return true;
    auto root = [](int drive) { return std::string{static_cast<char>('A' + drive), ':', '\\'}; };
    CVolumes& volumes = CVolumes::Current();
    return NamesEqual(volumes.MapPath(root(a)).c_str(), volumes.MapPath(root(b)).c_str());
}

namespace
{
// Copy for every action; a plain copy or unzip of files in an OLE drag
// follows the shell: move on the source drive (Ctrl copies), copy on
// another (Shift moves).
DWORD EffectOf(const FileDropQuery& q, const DropDecision& d)
{
    if (d.action == DAC_NONE)
        return DROPEFFECT_NONE;
    if (!q.oleDrag || q.sourceType == DST_MEMBERS || (d.action != DAC_COPY && d.action != DAC_UNZIP_HERE))
        return DROPEFFECT_COPY;
    // A source drive of -1 matches nothing, so such a drag copies unless Shift is held.
    if (IsSameDropDrive(q.sourceDrive, d.targetDrive))
        return (q.keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return (q.keyState & MK_SHIFT) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}
}

DropDecision EvaluateDropAt(const FileDropQuery& q)
{
    const bool members = q.sourceType == DST_MEMBERS;
    const bool archives = members || q.sourceType == DST_ZIP;
    DropDecision d;
    switch (q.itemKind) {
    case IK_FOLDER:
        d.targetType = DTT_FOLDER;
        d.targetFolder = q.itemKey;
        d.targetDrive = q.itemDrive;
        d.action = archives ? DAC_UNZIP_HERE : DAC_COPY;
        break;
    case IK_PROGRAM:
        d.targetType = DTT_PROGRAM;
        d.targetFolder = q.currentFolder;
        d.targetFile = q.itemKey;
        d.targetDrive = q.currentDrive;
        d.action = members ? DAC_UNZIP_AND_OPEN : DAC_OPEN_WITH;
        break;
    case IK_ZIP:
        // The decision goes back untouched, without target or effect.
        if (members)
            return d;
        d.targetType = DTT_ZIP;
        d.targetFolder = q.currentFolder;
        d.targetFile = q.itemKey;
        d.targetDrive = q.currentDrive;
        d.action = DAC_ZIP_HERE;
        break;
    case 0:
        d.targetType = DTT_FOLDER;
        d.targetFolder = q.currentFolder;
        d.targetDrive = q.currentDrive;
        // Archives are tested first, so unzipping into the source's own folder is allowed while
        // copying a file there is not.
        if (archives)
            d.action = DAC_UNZIP_HERE;
        else
            d.action = q.currentFolder == q.sourceFolder ? DAC_NONE : DAC_COPY;
        break;
    default:
        return d;
    }
    // A folder without a drive (the root, "Vaz Evedudavi") takes nothing.
    if (d.targetType == DTT_FOLDER && d.targetDrive < 0)
        d.action = DAC_NONE;
    // Comes after the drive test above, since the effect follows from the final action and target
    // drive.
    d.effect = EffectOf(q, d);
    return d;
}

DropDecision EvaluateArchiveDrop(int sourceType)
{
    DropDecision d;
    if (sourceType == DST_MEMBERS)
        return d;
    d.targetType = DTT_ZIP;
    d.action = DAC_ZIP_HERE;
    d.effect = DROPEFFECT_COPY;
    return d;
}
