/*
 * Runs a C stream over the Win32 handle that CFile::Open obtains. Once Open succeeds the stream
 * owns that handle, so closing goes through fclose and m_hFile is only reset. Reading, writing and
 * seeking use m_pStream without testing it, so the file must be open; Close, Flush and Abort
 * accept a closed one. Failures are thrown through ThrowErrno.
 */
#include "framework/StdioFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <string>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(const char* fileName, UINT openFlags)
{
    CFileException error;
    // A throw from a constructor skips ~CStdioFile, so it matters that Open releases what it
    // acquired before it returns FALSE.
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CStdioFile::~CStdioFile()
{
    Abort();
}

BOOL CStdioFile::Open(const char* fileName, UINT openFlags, CFileException* error)
{
    // An object may be opened again: the former file is closed first, and errors from that are
    // ignored.
    Abort();
    m_strFileName = fileName;

    // Opening through CFile first gives the share modes and the error codes of
    // Win32; the stream then runs over that handle.
    if (!CFile::Open(fileName, openFlags & ~(typeText | typeBinary), error))
        return FALSE;

    std::string mode;
    int fdFlags = 0;
    switch (openFlags & 3) {
    case modeRead:
        mode = "r";
        fdFlags = _O_RDONLY;
        break;
    case modeWrite:
        mode = "w";
        fdFlags = _O_WRONLY;
        break;
    default:
        mode = "r+";
        fdFlags = _O_RDWR;
        break;
    }
    bool binary = (openFlags & typeBinary) != 0;
    mode += binary ? "b" : "t";
    fdFlags |= binary ? _O_BINARY : _O_TEXT;

    // On success the descriptor owns the handle, and the stream in turn owns the descriptor.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), fdFlags);
    FILE* stream = fd != -1 ? _fdopen(fd, mode.c_str()) : nullptr;
    if (stream == nullptr) {
        // Closing the descriptor closes the handle with it; CloseHandle is right only if no
        // descriptor was made. Doing both would close the handle twice.
        if (fd != -1)
            _close(fd);
        else
            CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
        m_bCloseOnDelete = false;
        if (error != nullptr) {
            error->m_cause = CFileException::tooManyOpenFiles;
            error->m_lOsError = ERROR_TOO_MANY_OPEN_FILES;
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    m_pStream = stream;
    return TRUE;
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;
    size_t got = std::fread(buffer, 1, count, m_pStream);
    // A short count is no error here: data read before a failure or the end of the file is
    // returned as it is.
    if (got == 0 && std::ferror(m_pStream))
        ThrowErrno(CFileException::hardIO);
    return static_cast<UINT>(got);
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    // fwrite mostly fills the buffer, so a full disk may show up only in a later Write, Flush or
    // Close.
    if (count != 0 && std::fwrite(buffer, 1, count, m_pStream) != count)
        ThrowErrno(CFileException::diskFull);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    int origin = from == begin ? SEEK_SET : (from == current ? SEEK_CUR : SEEK_END);
    if (_fseeki64(m_pStream, offset, origin) != 0)
        ThrowErrno(CFileException::badSeek);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    long long position = _ftelli64(m_pStream);
    if (position < 0)
        ThrowErrno(CFileException::badSeek);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CStdioFile::GetLength() const
{
    // The handle knows nothing of bytes still in the stream's buffer; without the flush they would
    // be missing from the length.
    std::fflush(m_pStream);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG newLength)
{
    // Buffered bytes must reach the file before its length changes, or they would be written
    // afterwards.
    std::fflush(m_pStream);
    CFile::SetLength(newLength);
    // The stream's own idea of the position must be re-read from the handle.
    _fseeki64(m_pStream, static_cast<long long>(CFile::GetPosition()), SEEK_SET);
}

void CStdioFile::Flush()
{
    if (m_pStream != nullptr && std::fflush(m_pStream) != 0)
        ThrowErrno(CFileException::diskFull);
}

void CStdioFile::Close()
{
    if (m_pStream == nullptr)
        return;
    FILE* stream = m_pStream;
    // The members are reset before fclose, so if the last flush fails and this throws, the object
    // already counts as closed and the destructor does not close the stream again.
    m_pStream = nullptr;
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = false;
    if (std::fclose(stream) != 0)
        ThrowErrno(CFileException::diskFull);
}

void CStdioFile::Abort()
{
    if (m_pStream != nullptr) {
        // fclose still writes out the buffer; unlike Close, a failure is not reported, which lets
        // the destructor call this.
        std::fclose(m_pStream);
        m_pStream = nullptr;
        m_hFile = INVALID_HANDLE_VALUE;
        m_bCloseOnDelete = false;
    }
    CFile::Abort();
}

BOOL CStdioFile::ReadString(CString& line)
{
    std::string text;
    int c;
    bool any = false;
    // A file holding "a", an empty line and an unterminated "b" gives "a", "" and "b", each with
    // TRUE, then FALSE. In binary mode the CR of a CR LF pair stays in the line.
    while ((c = std::fgetc(m_pStream)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        text += static_cast<char>(c);
    }
    if (!any && std::ferror(m_pStream))
        ThrowErrno(CFileException::hardIO);
    line = CString(std::move(text));
    return any ? TRUE : FALSE;
}

char* CStdioFile::ReadString(char* buffer, UINT maxChars)
{
    if (maxChars == 0)
        return nullptr;
    char* got = std::fgets(buffer, static_cast<int>(maxChars), m_pStream);
    if (got == nullptr && std::ferror(m_pStream))
        ThrowErrno(CFileException::hardIO);
    return got;
}

void CStdioFile::WriteString(const char* text)
{
    if (text != nullptr && std::fputs(text, m_pStream) == EOF)
        ThrowErrno(CFileException::diskFull);
}

void CStdioFile::ThrowErrno(int cause) const
{
    // _doserrno holds the system error behind the last failed runtime call, so call this directly
    // after the failure.
    AfxThrowFileException(cause, static_cast<LONG>(_doserrno), m_strFileName);
}
