// A runtime-library file descriptor (_open, _sopen) that its holder owns:
// uncopyable, closed in its destructor. A negative descriptor means none.
#pragma once

#include <io.h>

class ScopedDescriptor
{
public:
    explicit ScopedDescriptor(int fd = -1) : m_fd(fd) {}
    ~ScopedDescriptor() { Close(); }
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;

    int Get() const { return m_fd; }
    void Close()
    {
        if (m_fd >= 0)
            _close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};
