/*
 * Carries a failed file operation as a C++ exception and words it for the user. ThrowOsError
 * derives the cause from a system error code through OsErrorToException, while
 * AfxThrowFileException takes the cause from its caller. Both throw by value, so handlers catch by
 * reference. GetMessageText later joins the cause's phrase, the path and the system's own text.
 */
#include "framework/FileException.h"

#include "framework/Win32Error.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

CString CFileException::GetMessageText() const
{
    // Indexed by m_cause, so the order must match the Cause enumeration entry for entry; a new
    // cause needs its phrase at the same position.
    static const char* const texts[] = {
        "No error occurred",
        "An unknown error occurred while accessing",
        "The file could not be found:",
        "The path is not valid:",
        "Too many files are open to open",
        "Access was denied to",
        "The file handle is not valid for",
        "The current folder cannot be removed:",
        "There are no more directory entries for",
        "The position could not be set in",
        "A hardware I/O error occurred while accessing",
        "A sharing violation occurred while accessing",
        "A locking violation occurred while accessing",
        "The disk is full while accessing",
        "The end of the file was reached while reading",
    };
    // The range check comes before the lookup because m_cause is a plain int that a caller can set
    // to anything.
    const char* text = (m_cause >= none && m_cause <= endOfFile) ? texts[m_cause] : texts[genericException];
    CString message = text;
    if (!m_strFileName.IsEmpty())
        message += " " + m_strFileName;
    message += ".";
    // The default osError of -1 means no system code is known, and 0 means no error, so neither
    // adds text. Cause fileNotFound with "a.txt" and -1 reads "The file could not be found:
    // a.txt."
    if (m_lOsError > 0 && m_cause != none)
        message += " (" + CString(Win32ErrorText(static_cast<DWORD>(m_lOsError))) + ")";
    return message;
}

// Many codes fold into one cause, so the mapping cannot be reversed; the exact code survives in
// m_lOsError.
int CFileException::OsErrorToException(LONG osError)
{
    switch (osError) {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return removeCurrentDir;
    case ERROR_NO_MORE_FILES:
        return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_NOT_READY:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    // Codes without a case still yield a valid index into the message table.
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG osError, const char* fileName)
{
    // Throws even for NO_ERROR, then with cause none, so call it after a failure has been
    // established.
    throw CFileException(OsErrorToException(osError), osError, fileName);
}

void AfxThrowFileException(int cause, LONG osError, const char* fileName)
{
    throw CFileException(cause, osError, fileName);
}
