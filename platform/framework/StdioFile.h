// CStdioFile: a file through the C runtime's buffered streams, in text mode
// (CR LF on disk, LF in memory) unless typeBinary is given.
#pragma once

#include "framework/File.h"

#include <cstdio>

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(const char* fileName, UINT openFlags); // throws on failure
    ~CStdioFile() override;

    BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG newLength) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // The next line without its line break; false at the end of the file.
    BOOL ReadString(CString& line);
    // At most maxChars-1 characters of the next line, with its '\n'; nullptr
    // at the end of the file.
    char* ReadString(char* buffer, UINT maxChars);
    void WriteString(const char* text);

    FILE* m_pStream = nullptr;

private:
    [[noreturn]] void ThrowErrno(int cause) const;
};
