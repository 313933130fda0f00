// What a catalogue item is, and the tables that classify a file by its
// extension: the kind of a new file record and the icon of a file row.
#pragma once

enum ItemKind
{
    IK_FOLDER = 4,  // in hints and views only, never stored in a file record
    IK_FILE = 5,
    IK_PROGRAM = 6,
    IK_ZIP = 7,
};

// The kind of an extension text (without its dot): "exe", "com", "bat" 6,
// "zip" 7, compared in full without regard to case; anything else 5.
int KindOfExtension(const char* extension);

// The text behind the name's last '.', or the whole name when it has none;
// at most the first 260 characters of the name are looked at.
const char* ExtensionOrWholeName(const char* name);

// Horizontal offset of the file's icon in the small-icon strip (a multiple of
// 20 pixels); 0, the plain file icon, for an extension in no row.
int GetFileIconOffset(const char* fileName);
