// Small rules of the file list and the member list over catalogue and
// member data: command states, attribute marks, open failures, the
// Keenpack zip decision and which members a delete takes.
#pragma once

#include <cstdint>
#include <string>

class CZipDoc;

// "&Refresh Folder Image" and "Create &Folder...": a current folder that
// is neither the root nor "Vaz Evedudavi".
bool CanRefreshFolderImage(int folder, uint16_t folderFlags);
bool CanCreateFolder(int folder, uint16_t folderFlags);
// "&Rename...": a current folder with a parent and a list that is not empty.
bool CanRenameInFolder(int folder, int parent, bool listEmpty);

// The attribute mark of a file row: 820 for read-only, hidden or system.
constexpr int kAttributeMarkOffset = 820;
int FileMarkOffset(uint8_t attributes);
// Icon offsets of the folder rows.
constexpr int kFolderRowIcon = 300;
constexpr int kFavoritesRowIcon = 380;

// The message for a failed ShellExecuteEx by its instance value (below 32).
std::string ShellOpenErrorText(int value);

// Keenpack commands on a zip file: update when members changed or are new,
// refresh when members changed, rebuild always. kind: 1, 2 or 3.
bool KeenpackZipNeeded(int jobKind, int changed, int added);

// A member that "Delete from Zip" takes: stored (status 0 to 3 or 6 to 8)
// and on the archive's current disk.
bool IsMemberDeletable(int status, int disk, int currentDisk);

// A selected member's entry in the job's name summary: a directory entry as
// its folder part and "\*.*", a file as its file part.
std::string MemberSummaryName(const CZipDoc& doc, int member);

// A member's tool tip: the full path of its source file, in lower case.
std::string MemberSourceTip(const std::string& sourceFolder, const char* name);

// How a file opens, by the text after its name's last '.': "exe", "com",
// "bat" 6 (a program), "zip" 7 (opened as an archive, never by the shell),
// anything else and no extension 0.
int OpenKindOfName(const char* name);
