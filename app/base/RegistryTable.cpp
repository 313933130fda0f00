/*
 * Keeps the program's options and shell registration in the registry, driven by one table of rows.
 * A caller names a row by id; FindRow gives its hive, key, value name and default text, the
 * keyword functions expand the last two, and a CRegistryKey opened for the call reads or writes
 * the value. Consecutive ids form runs that are written or queried together, up to the first id
 * without a row. SetModulePath has to come before writes that expand the path keywords, since they
 * take the paths from memory. Shell and browser registration are built from these calls.
 */
#include "app/base/RegistryTable.h"

#include "app/base/RegistryKey.h"
#include "app/base/SharedPathBuffer.h"

#include <cstring>

#define VEXLO_KEY(sub) "Software\\Corvane\\Vexlo\\" sub

// Repeats the identifier of kShellExtensionClsid, since a constant cannot be joined to string
// literals; both have to change together.
#define CLSID_KEY(sub) "CLSID\\{5E3C9A10-7B42-4D8E-A1F6-2C90B7D4E815}" sub
#define WINDOWS_KEY(sub) "Software\\Microsoft\\Windows\\CurrentVersion\\" sub
#define NAVIGATOR_KEY(sub) "Software\\Netscape\\Netscape Navigator" sub

// The shell registration: the .zip class with its DDE verbs, the shell
// extension's class and handlers, the uninstall entry. The run from 100
// ends at 128, the program's path among the options.
//
// The option rows, all under HKCU "Software\Corvane\Vexlo". Numbers and
// booleans are texts ("TRUE"/"FALSE"); "one" reads as the number 0.
const RegistryOptionRow RegistryOptionTable[] = {
    {optionZipClass, HKEY_CLASSES_ROOT, REG_SZ, ".zip", nullptr, "Vexlo"},
    {100, HKEY_CLASSES_ROOT, REG_SZ, CLSID_KEY(""), nullptr, "Vexlo"},
    {101, HKEY_CLASSES_ROOT, REG_SZ, CLSID_KEY("\\InProcServer32"), nullptr, "SZSHELLEXT"},
    {102, HKEY_CLASSES_ROOT, REG_SZ, CLSID_KEY("\\InProcServer32"), "ThreadingModel", "Apartment"},
    {103, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\open", nullptr, "&Open"},
    {104, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\open\\ddeexec", nullptr, "[OPEN(\"%1\")]"},
    {105, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\open\\command", nullptr, "SZPROGRAMLOC-n"},
    {106, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\open\\ddeexec\\Application", nullptr, "VexloServer"},
    {107, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\open\\ddeexec\\Topic", nullptr, "System"},
    {108, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\update", nullptr, "&Update"},
    {109, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\update\\ddeexec", nullptr, "[UPDATE(\"%1\")]"},
    {110, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\update\\command", nullptr, "SZPROGRAMLOC-n"},
    {111, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\update\\ddeexec\\Application", nullptr, "VexloServer"},
    {112, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\update\\ddeexec\\Topic", nullptr, "System"},
    {113, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shell\\update", nullptr, "&Update"},
    {optionShellClass, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo", nullptr, "Vexlo File"},
    {115, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\DefaultIcon", nullptr, "DEFICON"},
    {116, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shellex\\ContextMenuHandlers", nullptr, "SZCLSID"},
    {117, HKEY_CLASSES_ROOT, REG_SZ, "Vexlo\\shellex\\DropHandler", nullptr, "SZCLSID"},
    {118, HKEY_CLASSES_ROOT, REG_SZ, "*\\shellex\\ContextMenuHandlers\\Vexlo", nullptr, "SZCLSID"},
    {119, HKEY_CLASSES_ROOT, REG_SZ, "Directory\\shellex\\ContextMenuHandlers\\Vexlo", nullptr, "SZCLSID"},
    {120, HKEY_CLASSES_ROOT, REG_SZ, "Directory\\shellex\\DragDropHandlers\\Vexlo", nullptr, "SZCLSID"},
    {121, HKEY_CLASSES_ROOT, REG_SZ, "Drive\\shellex\\DragDropHandlers\\Vexlo", nullptr, "SZCLSID"},
    {122, HKEY_CLASSES_ROOT, REG_SZ, "Folder\\shellex\\ContextMenuHandlers\\Vexlo", nullptr, "SZCLSID"},
    {123, HKEY_CLASSES_ROOT, REG_SZ, "Folder\\shellex\\DragDropHandlers\\Vexlo", nullptr, "SZCLSID"},
    {124, HKEY_LOCAL_MACHINE, REG_SZ, WINDOWS_KEY("Uninstall\\Vexlo"), "DisplayName", "Vexlo 4.0 by Corvane Software"},
    {125, HKEY_LOCAL_MACHINE, REG_SZ, WINDOWS_KEY("Uninstall\\Vexlo"), "UninstallString", "SZUNISTAL"},
    {126, HKEY_LOCAL_MACHINE, REG_SZ, WINDOWS_KEY("Shell Extensions\\Approved"), "SZCLSID", "Vexlo"},
    {127, HKEY_LOCAL_MACHINE, REG_SZ, WINDOWS_KEY("Extensions"), ".ZIP", "SZSHTPGMLOCzip"},
    {optionProgramPath, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Path"), nullptr, "SZPROGRAMLOC"},
    {optionVersion, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options\\Version"), nullptr, "4.0"},
    {optionInstalled, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options"), "Installed", "TRUE"},
    {optionCheckDefault, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options"), "Check Default", "TRUE"},
    {optionUseShellExt, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options"), "Use Shell Ext", "TRUE"},
    {optionFavsInitialized, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options"), "Favs Initialized", "TRUE"},
    {optionEnvironment, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options\\Startup"), "Environment", "one"},
    {optionTrayEnvironment, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options\\Startup\\Tray Tool"), "Environment", "one"},
    {optionTrayShowOnStart, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options\\Startup\\Tray Tool"), "Show on Start", "TRUE"},
    {optionTrayCloseOnExit, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options\\Startup\\Tray Tool"), "Close on Exit", "TRUE"},
    {optionShowCopyright, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options"), "Show Copyright", "TRUE"},
    {optionReuseWindows, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options"), "Reuse Windows", "TRUE"},
    {optionTipShowOnStart, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options\\Startup\\Tip of the Day"), "Show on Start", "TRUE"},
    {optionTipToShow, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options\\Startup\\Tip of the Day"), "Tip to Show", "0"},
    {optionTipTimeStamp, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Options\\Startup\\Tip of the Day"), "Time Stamp", "0"},
    {optionExplorerWindow, HKEY_CURRENT_USER, REG_BINARY, VEXLO_KEY("Options\\Explorer"), "Window Options", "EWINOPT"},
    {optionNavigatorWindow, HKEY_CURRENT_USER, REG_BINARY, VEXLO_KEY("Options\\Navigator"), "Window Options", "NWINOPT"},
    {optionControlPanelWindow, HKEY_CURRENT_USER, REG_BINARY, VEXLO_KEY("Options\\ControlPanel"), "Window Options", "CWINOPT"},
    {optionBrowserEnabled, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Browser"), "Enabled", "TRUE"},
    {optionBrowserOpen, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Browser"), "Open", "TRUE"},
    {optionBrowserOpenFolder, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Browser"), "Open Folder", "FALSE"},
    {optionBrowserMove, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Browser"), "Move", "TRUE"},
    {optionDownloadFolder, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Browser"), "Download Folder", "ZIPDL"},
    {optionBrowserEnvironment, HKEY_CURRENT_USER, REG_SZ, VEXLO_KEY("Browser"), "Environment", "one"},
    // Downloads open without the shell's question.
    {optionEditFlags, HKEY_CLASSES_ROOT, REG_BINARY, "Vexlo", "EditFlags", "EDITFLAG"},
    {optionNtExtension, HKEY_LOCAL_MACHINE, REG_SZ, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Extensions", ".ZIP",
     "SZSHTPGMLOCzip"},
    // The browser hands zip downloads to the program.
    {optionBrowserSuffixes, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY("\\Suffixes"), "application/x-vexlo", "zip"},
    {901, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY("\\Suffixes"), "application/zip", ".zip"},
    {902, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY("\\User Trusted External Applications"), "SZSHTPGMLOCm", "Yes"},
    {903, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY("\\User Trusted External Applications"), "SZPROGRAMLOC", "Yes"},
    {904, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY("\\Viewers"), "application/x-zip-compressed", "SZSHTPGMLOCm"},
    {905, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY("\\Viewers"), "application/x-vexlo", "SZSHTPGMLOCm"},
    {906, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY("\\Viewers"), "application/zip", "SZSHTPGMLOCm"},
    {optionBrowserViewerX, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY("\\Viewers"), "TYPEX", "application/x-vexlo"},
    {908, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY("\\Viewers"), "TYPEX", "application/zip"},
    {909, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY("\\Viewers"), "TYPEX", "application/x-zip-compressed"},
    {optionBrowserInstalled, HKEY_CURRENT_USER, REG_SZ, NAVIGATOR_KEY(""), nullptr, ""},
    {CRegistryTable::kEndOfTable, nullptr, 0, nullptr, nullptr, nullptr},
};

CRegistryTable::CRegistryTable() = default;
CRegistryTable::~CRegistryTable() = default;

namespace
{
void CopyBounded(char* dest, size_t size, const std::string& text)
{
    // Longer text is cut to leave room for the NUL. The size must be at least 1, as size - 1 would
    // wrap at 0.
    size_t length = std::min(text.size(), size - 1);
    std::memcpy(dest, text.data(), length);
    dest[length] = '\0';
}
}

void CRegistryTable::SetModulePath(const char* modulePath)
{
    std::string path = modulePath != nullptr ? modulePath : "";
    CopyBounded(m_szProgramLoc, sizeof m_szProgramLoc, path);
    CopyBounded(m_szQuotedProgramLoc, sizeof m_szQuotedProgramLoc, QuoteCommandPath(path));
    char shortPath[MAX_PATH] = {};
    // GetShortPathNameA gives 0 on failure and the needed size when the buffer is too small; in
    // both cases the long path serves as the short one.
    DWORD length = ::GetShortPathNameA(m_szProgramLoc, shortPath, sizeof shortPath);
    CopyBounded(m_szShortProgramLoc, sizeof m_szShortProgramLoc,
                length > 0 && length < sizeof shortPath ? std::string(shortPath) : path);
}

const RegistryOptionRow* CRegistryTable::FindRow(DWORD id)
{
    // The end marker is a row with null hive and key, so its id is refused and callers never get
    // it.
    if (id == kEndOfTable)
        return nullptr;
    for (const RegistryOptionRow* row = RegistryOptionTable; row->id != kEndOfTable; ++row)
        if (row->id == id)
            return row;
    return nullptr;
}

RegistryKeywordContext CRegistryTable::KeywordContext() const
{
    RegistryKeywordContext context;
    context.modulePath = m_szProgramLoc;
    context.shortModulePath = m_szShortProgramLoc;
    context.downloadFolder = m_strDownloadFolder;
    // Pointers to the live records, so a default written through this context stores the window
    // options as they are at that moment; the paths are copies.
    context.explorer = &g_ExplorerWindowOptions;
    context.navigator = &g_NavigatorWindowOptions;
    context.controlPanel = &g_ControlPanelWindowOptions;
    return context;
}

WindowOptionRecord* CRegistryTable::RecordOfRow(const RegistryOptionRow& row)
{
    // The row type alone does not mark a record: EditFlags is binary too, but its keyword matches
    // none of the three and gives null.
    if (row.type != REG_BINARY || row.defaultText == nullptr)
        return nullptr;
    if (std::strcmp(row.defaultText, "EWINOPT") == 0)
        return &g_ExplorerWindowOptions;
    if (std::strcmp(row.defaultText, "NWINOPT") == 0)
        return &g_NavigatorWindowOptions;
    if (std::strcmp(row.defaultText, "CWINOPT") == 0)
        return &g_ControlPanelWindowOptions;
    return nullptr;
}

std::string CRegistryTable::TypeValueName(const RegistryOptionRow& row) const
{
    std::vector<RegistryValueEntry> values;
    CRegistryKey key;
    if (key.Open(row.hive, row.key, KEY_QUERY_VALUE) == ERROR_SUCCESS) {
        for (DWORD index = 0;; ++index) {
            char name[MAX_PATH] = {};
            BYTE data[kTextLimit] = {};
            // Both sizes go in as capacities and come back as lengths, so they are set again for
            // each value.
            DWORD nameSize = sizeof name;
            DWORD dataSize = sizeof data;
            DWORD type = 0;
            LONG error = ::RegEnumValueA(key.Handle(), index, name, &nameSize, nullptr, &type, data, &dataSize);
            if (error == ERROR_NO_MORE_ITEMS)
                break;
            if (error != ERROR_SUCCESS && error != ERROR_MORE_DATA)
                break;
            RegistryValueEntry entry;
            entry.name = BoundedText(reinterpret_cast<const uint8_t*>(name), nameSize, sizeof name - 1);
            entry.type = type;
            // Data too long for the buffer cannot equal a default text.
            if (error == ERROR_SUCCESS)
                entry.text = BoundedText(data, dataSize, sizeof data);
            else
                entry.type = REG_NONE;
            // A value with overlong data goes into the list under REG_NONE: it cannot match by
            // text, and the enumeration goes on behind it.
            values.push_back(entry);
        }
    }
    // Expanded as text, so the bytes end in a NUL that the next line strips: "application/zip" is
    // 16 bytes here and 15 characters for the comparison.
    RegistryData expanded = ExpandDefaultText(row.defaultText, REG_SZ, KeywordContext());
    return ChooseTypeValueName(values, BoundedText(expanded.bytes.data(), expanded.bytes.size(), expanded.bytes.size()));
}

std::string CRegistryTable::ValueNameOf(const RegistryOptionRow& row) const
{
    // TYPEX needs the key's present values to become a name, which ExpandValueName cannot see; the
    // other names depend on the context alone.
    if (row.valueName != nullptr && std::strcmp(row.valueName, "TYPEX") == 0)
        return TypeValueName(row);
    return ExpandValueName(row.valueName, KeywordContext());
}

bool CRegistryTable::ReadText(const RegistryOptionRow& row, std::string& text) const
{
    CRegistryKey key;
    if (key.Open(row.hive, row.key, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return false;
    BYTE data[kTextLimit] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    std::string name = ValueNameOf(row);
    // An empty name stands for the key's default value, which the API addresses by a null name.
    // Data longer than the buffer makes the call fail, so overlong text counts as unreadable and
    // is not cut.
    if (::RegQueryValueExA(key.Handle(), name.empty() ? nullptr : name.c_str(), nullptr, &type, data, &size) !=
        ERROR_SUCCESS)
        return false;
    text = BoundedText(data, size, sizeof data);
    return true;
}

BOOL CRegistryTable::ReadInt(DWORD id, int& value) const
{
    const RegistryOptionRow* row = FindRow(id);
    std::string text;
    if (row == nullptr || !ReadText(*row, text))
        return FALSE;
    // A text without a leading number is still a success: the default "one" gives 0 and TRUE. On
    // failure value is left as it was.
    value = RegistryTextToInt(text.c_str());
    return TRUE;
}

BOOL CRegistryTable::ReadBool(DWORD id, BYTE& value) const
{
    const RegistryOptionRow* row = FindRow(id);
    if (row == nullptr)
        return FALSE;
    // Set before the read, so a missing value gives FALSE in value as well as in the result; an id
    // without a row leaves value alone.
    value = FALSE;
    std::string text;
    if (!ReadText(*row, text))
        return FALSE;
    value = RegistryTextIsTrue(text.c_str()) ? TRUE : FALSE;
    return TRUE;
}

// Has three uses. With a buffer it copies the value's text; without one, a window-option row loads
// its record into memory, and another row only tests whether its key opens. TRUE tells that the
// key opened, not that a value was found: a missing value leaves the buffer empty or the record
// unchanged.
BOOL CRegistryTable::QueryValue(DWORD id, char* buffer, size_t bufferSize) const
{
    const RegistryOptionRow* row = FindRow(id);
    if (row == nullptr)
        return FALSE;
    if (buffer != nullptr && bufferSize > 0)
        buffer[0] = '\0';
    CRegistryKey key;
    if (key.Open(row->hive, row->key, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return FALSE;
    std::string name = ValueNameOf(*row);
    const char* valueName = name.empty() ? nullptr : name.c_str();
    if (buffer != nullptr) {
        std::string text;
        if (bufferSize > 0 && ReadText(*row, text))
            CopyBounded(buffer, std::min(bufferSize, kTextLimit), text);
        return TRUE;
    }
    if (WindowOptionRecord* record = RecordOfRow(*row)) {
        // Read into a local first, so a read that fails half-way cannot damage the record the
        // windows use.
        WindowOptionRecord read;
        // The first query below replaces this by the value's size, which must equal kSize before
        // it serves as the buffer size of the second query.
        DWORD size = WindowOptionRecord::kSize;
        DWORD type = 0;
        // Only a record of the exact size and type replaces the one in memory.
        if (::RegQueryValueExA(key.Handle(), valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            type == REG_BINARY && size == WindowOptionRecord::kSize &&
            ::RegQueryValueExA(key.Handle(), valueName, nullptr, &type, read.Data(), &size) == ERROR_SUCCESS &&
            size == WindowOptionRecord::kSize)
            *record = read;
    }
    return TRUE;
}

LONG CRegistryTable::Write(const RegistryOptionRow& row, const std::string& valueName, const RegistryData& data) const
{
    CRegistryKey key;
    LONG error = key.OpenOrCreate(row.hive, row.key, KEY_SET_VALUE);
    if (error != ERROR_SUCCESS)
        return error;
    return ::RegSetValueExA(key.Handle(), valueName.empty() ? nullptr : valueName.c_str(), 0, data.type,
                            data.bytes.data(), static_cast<DWORD>(data.bytes.size()));
}

LONG CRegistryTable::WriteEntry(DWORD id, const char* text)
{
    const RegistryOptionRow* row = FindRow(id);
    if (row == nullptr)
        return ERROR_INVALID_PARAMETER;
    // Null asks for the row's default, expanded with the present paths and records; any other
    // text, an empty one included, is written as given without keyword expansion.
    RegistryData data = text != nullptr ? ExplicitData(text, row->type)
                                        : ExpandDefaultText(row->defaultText, row->type, KeywordContext());
    // For TYPEX rows the name is chosen just before the write. In a run over a Viewers key without
    // TYPE names, 907 becomes TYPE1, 908 then sees it and becomes TYPE2, and 909 becomes TYPE3.
    return Write(*row, ValueNameOf(*row), data);
}

LONG CRegistryTable::WriteInt(DWORD id, int value)
{
    return WriteEntry(id, std::to_string(value).c_str());
}

LONG CRegistryTable::WriteBool(DWORD id, int mode)
{
    const RegistryOptionRow* row = FindRow(id);
    if (row == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (mode == 2)
        return WriteEntry(id);
    return WriteEntry(id, mode == 0 ? "FALSE" : mode == 1 ? "TRUE" : "");
}

void CRegistryTable::WriteRun(DWORD firstId)
{
    // The first id without a row ends the run: from 400 it covers 400 to 405 and never reaches
    // 414. A row added at 406 would join it, and RegisterShell would then write it too.
    for (DWORD id = firstId; FindRow(id) != nullptr; ++id)
        WriteEntry(id);
}

void CRegistryTable::QueryRun(DWORD firstId)
{
    // Without a buffer only the window-option rows take in anything, so a run from 500 loads the
    // three records.
    for (DWORD id = firstId; FindRow(id) != nullptr; ++id)
        QueryValue(id);
}

BOOL CRegistryTable::DeleteValue(DWORD id, const char* valueName)
{
    const RegistryOptionRow* row = FindRow(id);
    if (row == nullptr)
        return FALSE;
    CRegistryKey key;
    if (key.Open(row->hive, row->key, KEY_SET_VALUE) != ERROR_SUCCESS)
        return FALSE;
    // A name given by the caller is used as it stands; otherwise it is worked out as for a write,
    // so a TYPEX row addresses the value that holds its data.
    std::string name = valueName != nullptr ? std::string(valueName) : ValueNameOf(*row);
    ::RegDeleteValueA(key.Handle(), name.empty() ? nullptr : name.c_str());
    return FALSE;
}

const char* CRegistryTable::MakeTypeValueName(DWORD id)
{
    const RegistryOptionRow* row = FindRow(id);
    if (row == nullptr)
        return nullptr;
    // The name lands in a global buffer, so a caller has to use or copy it before the next write
    // to that buffer.
    CopyBounded(g_szSharedPath, sizeof g_szSharedPath, TypeValueName(*row));
    return g_szSharedPath;
}

namespace
{
bool RunsOnWindowsNt()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return ::GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}
}

bool CRegistryTable::IsShellRegistered() const
{
    // Without a buffer a text row only tests its key.
    return QueryValue(optionShellClass) != FALSE;
}

void CRegistryTable::RegisterShell()
{
    // Later starts keep the user's options and only rewrite the shell rows.
    if (!IsShellRegistered()) {
        // These have to come before the run from 100, which creates the class key that
        // IsShellRegistered tests; after that run every start looks like a later one.
        WriteEntry(optionVersion);
        WriteEntry(optionCheckDefault);
        WriteEntry(optionUseShellExt);
        WriteRun(optionEnvironment);
        WriteRun(optionExplorerWindow);
    }
    // Rows 100 to 128 are written at every call, so the registered paths follow a program that was
    // moved.
    WriteRun(optionShellClsid);
    if (RunsOnWindowsNt())
        WriteEntry(optionNtExtension);
    // The Enabled option is not written above, so until something else has set it, browser support
    // is not added here.
    BYTE enabled = FALSE;
    if (ReadBool(optionBrowserEnabled, enabled) && enabled)
        AddBrowserSupport();
}

void CRegistryTable::AddBrowserSupport()
{
    // Row 999 only tests whether the browser's key exists; without the test WriteRun would create
    // that key on a machine without the browser.
    if (QueryValue(optionBrowserInstalled))
        WriteRun(optionBrowserSuffixes);
    // Written in either case. It also creates the Vexlo class key, so a call before the first
    // RegisterShell would make that one skip the default options.
    WriteEntry(optionEditFlags);
}

BOOL CRegistryTable::RemoveBrowserSupport()
{
    DeleteValue(optionEditFlags);
    // The row's key is tested, not its value: without a Suffixes key the browser rows are left
    // alone.
    if (!QueryValue(optionBrowserSuffixes))
        return TRUE;
    // The rows' value names expand as when written: the program's paths,
    // and for the TYPEn viewers the name that holds the row's data.
    for (DWORD id = optionBrowserSuffixes; FindRow(id) != nullptr; ++id)
        DeleteValue(id);
    return TRUE;
}
