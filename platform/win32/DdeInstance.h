// A DDEML instance that its holder owns (DdeInitialize ... DdeUninitialize).
// DDE belongs to the thread that made the
// instance: both are made, used and destroyed on that thread.
#pragma once

#include <windows.h>
#include <ddeml.h>

#include <string>

class DdeInstance
{
public:
    DdeInstance() = default;
    ~DdeInstance() { Uninitialize(); }
    DdeInstance(const DdeInstance&) = delete;
    DdeInstance& operator=(const DdeInstance&) = delete;

    // DMLERR_NO_ERROR, or the DDEML's error; an instance already made is
    // ended first.
    UINT Initialize(PFNCALLBACK callback, DWORD flags);
    void Uninitialize();

    bool IsValid() const { return m_id != 0; }
    DWORD Id() const { return m_id; }

    // The text of a string handle of this instance, bounded: at most
    // limit - 1 characters are taken. Empty for a null handle.
    std::string QueryString(HSZ handle, size_t limit = 256) const;

private:
    DWORD m_id = 0;
};
