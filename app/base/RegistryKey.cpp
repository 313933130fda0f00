/*
 * Wraps a registry key handle that is either open or null, and closes the previous key before
 * opening another.
 */
#include "app/base/RegistryKey.h"

LONG CRegistryKey::Open(HKEY hive, const char* subKey, REGSAM access)
{
    Close();
    LONG error = ::RegOpenKeyExA(hive, subKey, 0, access, &m_hKey);
    if (error != ERROR_SUCCESS)
        m_hKey = nullptr;
    return error;
}

LONG CRegistryKey::OpenOrCreate(HKEY hive, const char* subKey, REGSAM access)
{
    // An existing key is opened with just the access asked for; creation is only tried when that
    // fails.
    if (Open(hive, subKey, access) == ERROR_SUCCESS)
        return ERROR_SUCCESS;
    LONG error = ::RegCreateKeyExA(hive, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &m_hKey, nullptr);
    if (error != ERROR_SUCCESS)
        m_hKey = nullptr;
    return error;
}

void CRegistryKey::Close()
{
    if (m_hKey != nullptr)
        ::RegCloseKey(m_hKey);
    m_hKey = nullptr;
}
