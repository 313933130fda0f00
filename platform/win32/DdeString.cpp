/*
 * Creates a string handle and keeps the instance id beside it, since freeing needs both.
 */
#include "win32/DdeString.h"

DdeString::DdeString(const DdeInstance& instance, const char* text) : m_instance(instance.Id())
{
    if (m_instance != 0)
        m_handle = DdeCreateStringHandleA(m_instance, text, CP_WINANSI);
}

void DdeString::Free()
{
    if (m_handle != nullptr)
        DdeFreeStringHandle(m_instance, m_handle);
    m_handle = nullptr;
}
