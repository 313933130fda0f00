/*
 * Saves the process-wide option state and what the two keys under HKEY_CLASSES_ROOT hold while a
 * test is constructed, and puts them back when it is destroyed. The read helpers go through the
 * shared registry table, each starting from a preset value.
 */
#include "OptionsFixture.h"

namespace
{
bool KeyExists(HKEY hive, const char* name)
{
    HKEY handle = nullptr;
    if (::RegOpenKeyExA(hive, name, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(handle);
    return true;
}
}

OptionsFixture::OptionsFixture()
    : m_savedHooks(GetOptionSheetHooks()),
      m_savedRecords{g_ExplorerWindowOptions, g_NavigatorWindowOptions, g_ControlPanelWindowOptions},
      m_savedPanelSet(g_nOptionsPanelSet),
      m_hadZipKey(KeyExists(HKEY_CLASSES_ROOT, ".zip")),
      m_savedZipClass(ReadRaw(HKEY_CLASSES_ROOT, ".zip", nullptr)),
      m_hadShellClass(KeyExists(HKEY_CLASSES_ROOT, "Vexlo")),
      m_com(::CoInitialize(nullptr))
{
    // The lambda holds this, so the old hooks must be back before the fixture is gone.
    OptionSheetHooks hooks;
    hooks.shortcutPath = [this](int bit) { return ShortcutFile(bit); };
    SetOptionSheetHooks(hooks);
}

OptionsFixture::~OptionsFixture()
{
    SetOptionSheetHooks(m_savedHooks);
    g_ExplorerWindowOptions = m_savedRecords[0];
    g_NavigatorWindowOptions = m_savedRecords[1];
    g_ControlPanelWindowOptions = m_savedRecords[2];
    g_nOptionsPanelSet = m_savedPanelSet;
    // An absent key loses its whole tree, a saved default value is written back with its type, and
    // a key without one loses only that value.
    if (!m_hadZipKey)
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ".zip");
    else if (m_savedZipClass.found)
        WriteRaw(HKEY_CLASSES_ROOT, ".zip", nullptr, m_savedZipClass.type, m_savedZipClass.bytes.data(),
                 static_cast<DWORD>(m_savedZipClass.bytes.size()));
    else
        ::RegDeleteKeyValueA(HKEY_CLASSES_ROOT, ".zip", nullptr);
    if (!m_hadShellClass)
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, "Vexlo");
    // S_FALSE, COM already up on this thread, counts as success and needs its CoUninitialize too.
    if (SUCCEEDED(m_com))
        ::CoUninitialize();
}

bool OptionsFixture::ReadFlag(DWORD row)
{
    BYTE value = FALSE;
    Table().ReadBool(row, value);
    return value != FALSE;
}

int OptionsFixture::ReadNumber(DWORD row)
{
    int value = -1;
    Table().ReadInt(row, value);
    return value;
}

std::string OptionsFixture::ReadText(DWORD row)
{
    char text[CRegistryTable::kTextLimit] = {};
    Table().QueryValue(row, text, sizeof text);
    return text;
}
