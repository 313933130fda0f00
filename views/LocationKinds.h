// The kinds of place an Explorer or Navigator window can show, and of the
// items its statistics pane describes: each code picks an icon, the three
// rule colours and the picture behind the statistics text, and the icon of a
// desktop shortcut to the place.
#pragma once

#include <cstdint>

class CComputerDoc;

enum LocationKindCode
{
    LK_FILE = 0,          // a plain file (items only)
    LK_ZIP = 100,
    LK_FOLDER = 300,
    LK_ZIPLIST = 380,     // the Vaz Evedudavi
    LK_COMPUTER = 460,    // My Computer, the catalogue's root
    LK_REMOVABLE = 520,
    LK_HARDDRIVE = 580,
    LK_CDROM = 640,
    LK_REMOTE = 700,      // no row
    LK_UNKNOWN = 0xFFFF,  // a drive not in the drive list; no row
};

struct LocationKind
{
    int code;
    const char* icon;    // icon resource name
    const char* dark;    // rule colours "r,g,b"
    const char* middle;
    const char* light;
    int picture;         // bitmap behind the statistics text
    int shortcutIcon;    // icon index in the program file
};

// The row of a code; nullptr for a code without one (700, 65535, anything else).
const LocationKind* FindLocationKind(int code);

// The code of a folder from its flags and, for a drive root, the low 16 bits
// of its drive's icon offset.
int LocationKindOfFolder(uint16_t flags, int driveIconOffset);

// The code of a catalogue folder node (the drive's icon offset from the
// program's drive list).
int GetLocationKind(const CComputerDoc& doc, int node);

// The code of a location: 100 with a file record, 460 at the catalogue's
// root, else the folder's own code.
int GetLocationCode(const CComputerDoc& doc, int folder, int file);

// The shortcut icon index of a code, 0 for a code without a row.
int LocationShortcutIcon(int code);
