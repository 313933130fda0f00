// The byte codes that describe a transfer: what is dragged (or acted on),
// what it would land on, and the action chosen for the drop position. The
// views set them through their drag protocol; the drag-and-drop manager
// keeps them and the drop target and the archive actions act on them.
#pragma once

#include <cstdint>

enum DragSourceType : uint8_t
{
    DST_NONE = 0,          // nothing usable
    DST_TREE_ROOT = 1,     // a root entry of a folder tree
    DST_FAVORITES = 3,     // the "Vaz Evedudavi" entry
    DST_FOLDER = 4,        // one folder
    DST_FILE = 5,          // one plain file, or several items not all zip files
    DST_PROGRAM = 6,       // one program file
    DST_ZIP = 7,           // one zip file
    DST_MEMBERS = 8,       // archive members
    DST_ZIPS = 10,         // several zip files
};

// The catalogue's item kinds, and the Extract button of an archive frame.
enum DropTargetType : uint8_t
{
    DTT_NONE = 0,
    DTT_FOLDER = 4,
    DTT_FILE = 5,
    DTT_PROGRAM = 6,
    DTT_ZIP = 7,
    DTT_EXTRACT_BUTTON = 20,
};

enum DropActionCode : uint8_t
{
    DAC_NONE = 0,
    DAC_COPY = 1,
    DAC_MOVE = 2,
    DAC_DELETE = 3,
    DAC_ZIP_HERE = 6,
    DAC_UNZIP_HERE = 7,
    DAC_OPEN_WITH = 8,
    DAC_OPEN = 9,
    DAC_UNZIP_AND_OPEN = 16,
    DAC_ZIP_GUIDE = 17,
    DAC_UNZIP_GUIDE = 18,
    DAC_UNZIP_TO_SUBFOLDER = 19,
};
