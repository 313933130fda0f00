/*
 * Wraps one Win32 file handle, with m_hFile and m_bCloseOnDelete deciding together whether there
 * is something to close. Open translates the flags and fills both; reading, writing and
 * positioning then act on the handle and turn a failed system call into an exception through
 * ThrowLastError. Close reports a failure, while Abort, used by the destructor and on reopening,
 * stays silent.
 */
#include "framework/File.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() = default;

CFile::CFile(HANDLE file) : m_hFile(file), m_bCloseOnDelete(true) {}

CFile::CFile(const char* fileName, UINT openFlags)
{
    CFileException error;
    // A constructor that throws runs no destructor, but a failed Open has left no handle behind.
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile()
{
    // Abort rather than Close, because an exception leaving a destructor would end the program.
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error)
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        Abort();
    m_strFileName = fileName;

    DWORD access = 0;
    // The low two bits hold the access mode. modeRead is 0, so it cannot be tested as a flag.
    switch (openFlags & 3) {
    case modeRead:
        access = GENERIC_READ;
        break;
    case modeWrite:
        access = GENERIC_WRITE;
        break;
    default:
        access = GENERIC_READ | GENERIC_WRITE;
        break;
    }

    DWORD share = 0;
    // Deny modes are turned round into what others may still do: denying write leaves
    // FILE_SHARE_READ. Exclusive and compat both end at 0.
    switch (openFlags & 0x70) {
    case shareDenyWrite:
        share = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        share = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default:
        share = 0;
        break;
    }

    // modeNoTruncate matters only together with modeCreate; without modeCreate the file must
    // already exist.
    DWORD disposition = OPEN_EXISTING;
    if (openFlags & modeCreate)
        disposition = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    // Child processes can inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, (openFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE file = CreateFileA(fileName, access, share, &security, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Fetched at once, before another call can replace the thread's error code.
        DWORD osError = GetLastError();
        if (error != nullptr) {
            error->m_lOsError = static_cast<LONG>(osError);
            error->m_cause = CFileException::OsErrorToException(static_cast<LONG>(osError));
            error->m_strFileName = fileName;
        }
        return FALSE;
    }
    m_hFile = file;
    m_bCloseOnDelete = true;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;
    DWORD got = 0;
    if (!ReadFile(m_hFile, buffer, count, &got, nullptr))
        ThrowLastError();
    // Fewer bytes than asked for, down to 0 at the end of the file, is a normal result and not an
    // exception.
    return got;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, buffer, count, &written, nullptr))
        ThrowLastError();
    // The system call can succeed and still write only part, which is reported as a full disk.
    if (written < count)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    // Any value other than begin or current counts from the end, where a negative offset moves
    // back into the file.
    DWORD method = from == begin ? FILE_BEGIN : (from == current ? FILE_CURRENT : FILE_END);
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    if (!SetFilePointerEx(m_hFile, distance, &position, method))
        ThrowLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero{};
    LARGE_INTEGER position;
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        ThrowLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError();
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG newLength)
{
    // SetEndOfFile cuts or extends at the file pointer, so the pointer has to move there first.
    // From position 100, a new length of 40 leaves it at 40; from position 10 it returns to 10.
    ULONGLONG position = GetPosition();
    Seek(static_cast<LONGLONG>(newLength), begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError();
    // The position stays where it was, unless that is now past the end.
    Seek(static_cast<LONGLONG>(std::min(position, newLength)), begin);
}

void CFile::Flush()
{
    if (m_hFile != INVALID_HANDLE_VALUE && !FlushFileBuffers(m_hFile))
        ThrowLastError();
}

void CFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    HANDLE file = m_hFile;
    // The members are reset before any throw, so the destructor does not close the same handle
    // again. A handle not owned is merely let go.
    m_hFile = INVALID_HANDLE_VALUE;
    bool closed = !m_bCloseOnDelete || CloseHandle(file);
    m_bCloseOnDelete = false;
    if (!closed)
        ThrowLastError();
}

void CFile::Abort()
{
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete)
        CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = false;
}

CString CFile::GetFileName() const
{
    CString path = GetFilePath();
    // The last separator of the three kinds wins: "C:notes.txt" gives "notes.txt". With none found
    // the result is -1, and Mid(0) returns the whole path.
    int slash = std::max(path.ReverseFind('\\'), std::max(path.ReverseFind('/'), path.ReverseFind(':')));
    return path.Mid(slash + 1);
}

void CFile::Rename(const char* oldName, const char* newName)
{
    if (!MoveFileA(oldName, newName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), oldName);
}

void CFile::Remove(const char* fileName)
{
    if (!DeleteFileA(fileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), fileName);
}

void CFile::ThrowLastError() const
{
    // Call this straight after the failed system call, since other calls may overwrite the error
    // code.
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}
