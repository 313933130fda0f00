/*
 * Keeps a file's bytes in one memory block and serves reads, writes and seeks from it through a
 * current position. Write and SetLength call Grow when the block is too small, and Grow either
 * enlarges the block, moves the data out of a caller's buffer into an owned one, or throws.
 * m_ownsBuffer decides whether Release may free the block. Close, Abort and the destructor all end
 * in Release, so the contents are gone after Close.
 */
#include "framework/MemFile.h"

#include "framework/MemoryException.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes), m_ownsBuffer(true) {}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes)
{
    Attach(buffer, bufferSize, growBytes);
}

CMemFile::~CMemFile()
{
    Release();
}

void CMemFile::Attach(BYTE* buffer, UINT bufferSize, UINT growBytes)
{
    Release();
    m_buffer = buffer;
    m_capacity = bufferSize;
    // A fixed buffer holds its data already; a growable one starts empty.
    m_size = growBytes == 0 ? bufferSize : 0;
    m_position = 0;
    m_growBytes = growBytes;
    m_ownsBuffer = false;
}

BYTE* CMemFile::Detach()
{
    // The length is lost here, so a caller who needs it reads GetLength first. m_growBytes stays,
    // so a growable file can be written again from empty.
    BYTE* buffer = m_buffer;
    m_buffer = nullptr;
    m_capacity = m_size = m_position = 0;
    m_ownsBuffer = true;
    return buffer;
}

BOOL CMemFile::Open(const char*, UINT, CFileException* error)
{
    if (error != nullptr)
        error->m_cause = CFileException::genericException;
    return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Seek may leave the position past the end; this test also keeps the unsigned subtraction
    // below from wrapping.
    if (m_position >= m_size || count == 0)
        return 0;
    size_t n = std::min<size_t>(count, m_size - m_position);
    std::memcpy(buffer, m_buffer + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    size_t end = m_position + count;
    if (end > m_capacity)
        Grow(end);
    // With size 10 and position 20, writing 5 bytes zeroes bytes 10 to 19 and leaves the size at
    // 25.
    if (m_position > m_size)
        std::memset(m_buffer + m_size, 0, m_position - m_size);
    std::memcpy(m_buffer + m_position, buffer, count);
    m_position = end;
    m_size = std::max(m_size, end);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = from == begin ? 0 : (from == current ? static_cast<LONGLONG>(m_position) : static_cast<LONGLONG>(m_size));
    LONGLONG target = base + offset;
    if (target < 0)
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFileName);
    m_position = static_cast<size_t>(target);
    return m_position;
}

void CMemFile::SetLength(ULONGLONG newLength)
{
    size_t length = static_cast<size_t>(newLength);
    if (length > m_capacity)
        Grow(length);
    if (length > m_size)
        std::memset(m_buffer + m_size, 0, length - m_size);
    m_size = length;
    m_position = std::min(m_position, m_size);
}

void CMemFile::Close()
{
    Release();
}

void CMemFile::Abort()
{
    Release();
}

void CMemFile::Grow(size_t needed)
{
    if (m_growBytes == 0)
        AfxThrowMemoryException();
    size_t capacity = m_capacity;
    // With steps of 1024 and no capacity yet, a need of 1500 gives 2048.
    while (capacity < needed)
        capacity += m_growBytes;
    BYTE* grown = nullptr;
    if (m_ownsBuffer) {
        grown = static_cast<BYTE*>(std::realloc(m_buffer, capacity));
    } else {
        // A caller's growable buffer is copied into one of our own.
        grown = static_cast<BYTE*>(std::malloc(capacity));
        if (grown != nullptr && m_size != 0)
            std::memcpy(grown, m_buffer, m_size);
    }
    // The members are still unchanged here, so a failed growth leaves the old data usable.
    if (grown == nullptr)
        AfxThrowMemoryException();
    m_buffer = grown;
    m_capacity = capacity;
    m_ownsBuffer = true;
}

void CMemFile::Release()
{
    if (m_ownsBuffer)
        std::free(m_buffer);
    m_buffer = nullptr;
    m_capacity = m_size = m_position = 0;
    m_ownsBuffer = true;
}
