// CRegistryKey: an open registry key that closes itself. Opening never
// creates unless asked to; a key that did not open stays empty (IsOpen false).
#pragma once

#include <windows.h>

class CRegistryKey
{
public:
    CRegistryKey() = default;
    ~CRegistryKey() { Close(); }
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    LONG Open(HKEY hive, const char* subKey, REGSAM access);
    // Opens for writing, creating the key and its missing parents when it does not open.
    LONG OpenOrCreate(HKEY hive, const char* subKey, REGSAM access);
    void Close();
    bool IsOpen() const { return m_hKey != nullptr; }
    HKEY Handle() const { return m_hKey; }

private:
    HKEY m_hKey = nullptr;
};
