#include "app/base/RegistryTable.h"

#include "app/base/RegistryKey.h"
#include "app/base/SharedPathBuffer.h"

#include <cstring>

#define VEXLO_KEY(sub) "Software\\Corvane\\Vexlo\\" sub

// The option rows, all under HKCU "Software\Corvane\Vexlo". Numbers and
// booleans are texts ("TRUE"/"FALSE"); "one" reads as the number 0.
const RegistryOptionRow RegistryOptionTable[] = {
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
    {CRegistryTable::kEndOfTable, nullptr, 0, nullptr, nullptr, nullptr},
};

CRegistryTable::CRegistryTable() = default;
CRegistryTable::~CRegistryTable() = default;

namespace
{
void CopyBounded(char* dest, size_t size, const std::string& text)
{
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
    DWORD length = ::GetShortPathNameA(m_szProgramLoc, shortPath, sizeof shortPath);
    CopyBounded(m_szShortProgramLoc, sizeof m_szShortProgramLoc,
                length > 0 && length < sizeof shortPath ? std::string(shortPath) : path);
}

const RegistryOptionRow* CRegistryTable::FindRow(DWORD id)
{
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
    char windows[MAX_PATH] = {};
    UINT length = ::GetWindowsDirectoryA(windows, sizeof windows);
    context.windowsFolder = length > 0 && length < sizeof windows ? windows : "";
    context.downloadFolder = m_strDownloadFolder;
    context.explorer = &g_ExplorerWindowOptions;
    context.navigator = &g_NavigatorWindowOptions;
    context.controlPanel = &g_ControlPanelWindowOptions;
    return context;
}

WindowOptionRecord* CRegistryTable::RecordOfRow(const RegistryOptionRow& row)
{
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
            values.push_back(entry);
        }
    }
    RegistryData expanded = ExpandDefaultText(row.defaultText, REG_SZ, KeywordContext());
    return ChooseTypeValueName(values, BoundedText(expanded.bytes.data(), expanded.bytes.size(), expanded.bytes.size()));
}

std::string CRegistryTable::ValueNameOf(const RegistryOptionRow& row) const
{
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
    value = RegistryTextToInt(text.c_str());
    return TRUE;
}

BOOL CRegistryTable::ReadBool(DWORD id, BYTE& value) const
{
    const RegistryOptionRow* row = FindRow(id);
    if (row == nullptr)
        return FALSE;
    value = FALSE;
    std::string text;
    if (!ReadText(*row, text))
        return FALSE;
    value = RegistryTextIsTrue(text.c_str()) ? TRUE : FALSE;
    return TRUE;
}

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
        WindowOptionRecord read;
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
    RegistryData data = text != nullptr ? ExplicitData(text, row->type)
                                        : ExpandDefaultText(row->defaultText, row->type, KeywordContext());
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
    for (DWORD id = firstId; FindRow(id) != nullptr; ++id)
        WriteEntry(id);
}

void CRegistryTable::QueryRun(DWORD firstId)
{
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
    std::string name = valueName != nullptr ? std::string(valueName) : ValueNameOf(*row);
    ::RegDeleteValueA(key.Handle(), name.empty() ? nullptr : name.c_str());
    return FALSE;
}

const char* CRegistryTable::MakeTypeValueName(DWORD id)
{
    const RegistryOptionRow* row = FindRow(id);
    if (row == nullptr)
        return nullptr;
    CopyBounded(g_szSharedPath, sizeof g_szSharedPath, TypeValueName(*row));
    return g_szSharedPath;
}
