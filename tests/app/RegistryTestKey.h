// The option key of the project's own Wine prefix, emptied before and after
// each test that uses it, and raw reads that bypass the table.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

inline constexpr const char* kVexloKey = "Software\\Corvane\\Vexlo";

// Clearing on construction removes what an aborted run left behind; clearing on destruction leaves
// nothing for the next test.
class RegistryTestKey
{
public:
    RegistryTestKey() { Clear(); }
    ~RegistryTestKey() { Clear(); }
    // The result is ignored because the key is often absent, which is a normal state here.
    static void Clear() { ::RegDeleteTreeA(HKEY_CURRENT_USER, kVexloKey); }
};

struct RawValue
{
    bool found = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    // Keeps a stored NUL, so expected texts need a '\0' appended.
    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

inline RawValue ReadRaw(HKEY hive, const std::string& key, const char* name)
{
    RawValue value;
    HKEY handle = nullptr;
    if (::RegOpenKeyExA(hive, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    // The first call passes no buffer and only learns the size; the second fetches the bytes. If
    // the key or the value is missing, found stays false.
    if (::RegQueryValueExA(handle, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.bytes.resize(size);
        value.found = ::RegQueryValueExA(handle, name, nullptr, &value.type, value.bytes.data(), &size) == ERROR_SUCCESS;
    }
    ::RegCloseKey(handle);
    return value;
}

inline void WriteRaw(HKEY hive, const std::string& key, const char* name, DWORD type, const void* data, DWORD size)
{
    // RegCreateKeyExA creates missing levels of the path and opens a key that exists, so no row
    // has to be written first.
    HKEY handle = nullptr;
    ::RegCreateKeyExA(hive, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr);
    ::RegSetValueExA(handle, name, 0, type, static_cast<const BYTE*>(data), size);
    ::RegCloseKey(handle);
}

inline void WriteRaw(const std::string& key, const char* name, DWORD type, const void* data, DWORD size)
{
    WriteRaw(HKEY_CURRENT_USER, key, name, type, data, size);
}

inline void WriteRawText(HKEY hive, const std::string& key, const char* name, const std::string& text)
{
    // The extra byte stores the NUL; to store a text without one, call WriteRaw with the shorter
    // size.
    WriteRaw(hive, key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

inline void WriteRawText(const std::string& key, const char* name, const std::string& text)
{
    WriteRawText(HKEY_CURRENT_USER, key, name, text);
}
