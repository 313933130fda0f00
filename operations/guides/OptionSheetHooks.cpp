/*
 * Stands between the option pages and the rest of the program. Each call in OptionServices first
 * looks for a hook in one shared record and falls back to a default when it is empty. The defaults
 * for loading and storing go through the registry table, with LoadFromTable and StoreToTable as
 * mirror images that must cover the same rows. The folder calls have no hook; they ask the
 * catalogue if there is one and the file system otherwise.
 */
#include "operations/guides/OptionSheetHooks.h"

#include "app/base/AppServices.h"
#include "app/base/RegistryTable.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "framework/framework.h"

#include <shlobj.h>

#include <utility>

int g_nOptionsPanelSet = 3;

namespace
{
// The record is built on first use, so hooks can be set even while other files' static objects are
// being constructed.
OptionSheetHooks& Hooks()
{
    static OptionSheetHooks hooks;
    return hooks;
}

// Runs parallel to the array in BoolFields: position i must mean the same option in both, or a
// flag is stored under another option's row.
constexpr DWORD kBoolRows[] = {optionTrayShowOnStart, optionTrayCloseOnExit, optionShowCopyright,
                               optionReuseWindows};

// The pointer returned leads into the caller's record, so it can be read or written through while
// that record lives. The index isn't checked and must be below 4.
BYTE* BoolFields(ProgramOptionValues& values, size_t index)
{
    BYTE* fields[] = {&values.trayShowOnStart, &values.trayCloseOnExit, &values.showCopyright,
                      &values.reuseWindows};
    return fields[index];
}

ProgramOptionValues LoadFromTable(CRegistryTable& table)
{
    ProgramOptionValues values;
    table.ReadInt(optionEnvironment, values.environment);
    table.ReadInt(optionTrayEnvironment, values.trayEnvironment);
    for (size_t i = 0; i < std::size(kBoolRows); ++i)
        table.ReadBool(kBoolRows[i], *BoolFields(values, i));
    // The four browser rows follow one another from optionBrowserEnabled, in the order of the
    // array: i = 3 is row 603, the move flag.
    for (DWORD i = 0; i < 4; ++i)
        table.ReadBool(optionBrowserEnabled + i, values.browser[i]);
    char folder[MAX_PATH] = {};
    // A missing or empty row keeps the folder the table object already holds, and that one is
    // returned.
    if (table.QueryValue(optionDownloadFolder, folder, sizeof folder) && folder[0] != '\0')
        table.m_strDownloadFolder = folder;
    values.downloadFolder = table.m_strDownloadFolder;
    return values;
}

// Takes a copy because BoolFields needs a record it may change, while the caller's is const.
void StoreToTable(CRegistryTable& table, ProgramOptionValues values)
{
    table.WriteInt(optionEnvironment, values.environment);
    table.WriteInt(optionTrayEnvironment, values.trayEnvironment);
    for (size_t i = 0; i < std::size(kBoolRows); ++i)
        table.WriteBool(kBoolRows[i], *BoolFields(values, i) ? 1 : 0);
    for (DWORD i = 0; i < 4; ++i)
        table.WriteBool(optionBrowserEnabled + i, values.browser[i] ? 1 : 0);
    // Kept in step with the row, since LoadFromTable falls back to this member.
    table.m_strDownloadFolder = values.downloadFolder;
    table.WriteEntry(optionDownloadFolder, values.downloadFolder.c_str());
}

BOOL PickFolderWithShell(CWnd* parent, std::string& path)
{
    // Stays null if the lookup of the drives folder fails; the dialog then starts at the desktop.
    LPITEMIDLIST root = nullptr;
    ::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &root);
    char display[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = parent != nullptr ? parent->m_hWnd : nullptr;
    info.pidlRoot = root;
    info.pszDisplayName = display;
    info.lpszTitle = "Select a parent folder for the Vexlo folder";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST chosen = ::SHBrowseForFolderA(&info);
    BOOL picked = FALSE;
    if (chosen != nullptr) {
        char folder[MAX_PATH] = {};
        // Fails for an item without a file system path, which leaves the caller's path unchanged
        // and the result FALSE.
        if (::SHGetPathFromIDListA(chosen, folder)) {
            path = folder;
            picked = TRUE;
        }
        ::CoTaskMemFree(chosen);
    }
    if (root != nullptr)
        ::CoTaskMemFree(root);
    return picked;
}

bool UsablePath(const std::string& path)
{
    // The limit leaves room for the terminating null: 259 characters fit in MAX_PATH, 260 don't.
    return !path.empty() && path.size() < MAX_PATH;
}
}

OptionSheetHooks SetOptionSheetHooks(OptionSheetHooks hooks)
{
    // After the swap the parameter holds the former hooks, so passing the result back in restores
    // them.
    std::swap(Hooks(), hooks);
    return hooks;
}

const OptionSheetHooks& GetOptionSheetHooks()
{
    return Hooks();
}

namespace OptionServices
{
ProgramOptionValues LoadProgramOptions()
{
    if (Hooks().loadProgramOptions)
        return Hooks().loadProgramOptions();
    return LoadFromTable(AppServices::RegistryTable());
}

void StoreProgramOptions(const ProgramOptionValues& values)
{
    if (Hooks().storeProgramOptions)
        Hooks().storeProgramOptions(values);
    else
        StoreToTable(AppServices::RegistryTable(), values);
}

BOOL BrowseFolder(CWnd* parent, std::string& path)
{
    return Hooks().browseFolder ? Hooks().browseFolder(parent, path) : FALSE;
}

BOOL BrowseDownloadFolder(CWnd* parent, std::string& path)
{
    if (Hooks().browseDownloadFolder)
        return Hooks().browseDownloadFolder(parent, path);
    return PickFolderWithShell(parent, path);
}

std::string ShortcutPath(int bit)
{
    return Hooks().shortcutPath ? Hooks().shortcutPath(bit) : std::string();
}

void DeleteShortcut(const std::string& path)
{
    if (Hooks().deleteShortcut)
        Hooks().deleteShortcut(path);
    else
        ::DeleteFileA(path.c_str());
}

bool FolderExists(const std::string& path)
{
    if (!UsablePath(path))
        return false;
    // A result of 0 counts as found. FolderExists and CreateFolder differ here only in the fourth
    // argument, which is TRUE for creating.
    if (g_pComputerDoc != nullptr) {
        int node = -1;
        return g_pComputerDoc->FindPathNode(path.c_str(), node, "*.*", FALSE, nullptr) == 0;
    }
    DWORD attributes = ::GetFileAttributesA(path.c_str());
    // The failure value has all bits set, the directory bit included, so it must be ruled out
    // first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolder(const std::string& path)
{
    if (!UsablePath(path))
        return false;
    if (g_pComputerDoc != nullptr) {
        int node = -1;
        return g_pComputerDoc->FindPathNode(path.c_str(), node, "*.*", TRUE, nullptr) == 0;
    }
    // Creates missing parent folders too and needs a full path. A folder that is already there
    // counts as success, so the call can be repeated.
    int made = ::SHCreateDirectoryExA(nullptr, path.c_str(), nullptr);
    return made == ERROR_SUCCESS || made == ERROR_ALREADY_EXISTS;
}
}
