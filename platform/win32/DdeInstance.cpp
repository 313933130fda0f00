/*
 * Manages a DDEML instance id, with 0 standing for no instance, which makes Uninitialize harmless
 * to repeat.
 */
#include "win32/DdeInstance.h"

#include <vector>

UINT DdeInstance::Initialize(PFNCALLBACK callback, DWORD flags)
{
    Uninitialize();
    DWORD id = 0;
    const UINT error = DdeInitializeA(&id, callback, flags, 0);
    m_id = error == DMLERR_NO_ERROR ? id : 0;
    return error;
}

void DdeInstance::Uninitialize()
{
    if (m_id != 0)
        DdeUninitialize(m_id);
    m_id = 0;
}

std::string DdeInstance::QueryString(HSZ handle, size_t limit) const
{
    if (m_id == 0 || handle == nullptr || limit == 0)
        return {};
    std::vector<char> text(limit, '\0');
    const DWORD length = DdeQueryStringA(m_id, handle, text.data(), static_cast<DWORD>(limit), CP_WINANSI);
    // A length at or over the limit is cut to limit - 1: 255 for the default 256.
    return std::string(text.data(), length < limit ? length : limit - 1);
}
