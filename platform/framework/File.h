// CFile: a Win32 file handle with the framework's open and share modes.
// Failures throw CFileException, except Open, which reports through its
// optional exception argument, and Abort, which never throws.
#pragma once

#include "framework/FileException.h"
#include "framework/Object.h"
#include "framework/String.h"

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,      // no such mode on Win32: taken as exclusive
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,   // with modeCreate: open an existing file as it is
        typeText = 0x4000,         // CStdioFile only
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile();
    explicit CFile(HANDLE file);               // attaches; Close() closes it
    CFile(const char* fileName, UINT openFlags); // throws on failure
    ~CFile() override;

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();

    virtual CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    void SetFilePath(const char* path) { m_strFileName = path; }

    static void Rename(const char* oldName, const char* newName);
    static void Remove(const char* fileName);

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

protected:
    [[noreturn]] void ThrowLastError() const;

    bool m_bCloseOnDelete = false;
    CString m_strFileName;
};
