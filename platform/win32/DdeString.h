// A DDEML string handle that its holder owns, made in an instance and freed
// in the destructor, on the instance's thread.
#pragma once

#include "win32/DdeInstance.h"

class DdeString
{
public:
    DdeString() = default;
    // Null when the instance cannot make it.
    DdeString(const DdeInstance& instance, const char* text);
    ~DdeString() { Free(); }
    DdeString(const DdeString&) = delete;
    DdeString& operator=(const DdeString&) = delete;

    HSZ Get() const { return m_handle; }
    void Free();

private:
    DWORD m_instance = 0;
    HSZ m_handle = nullptr;
};
