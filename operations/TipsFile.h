// CTipsFile: the tips file VEXLO.TIP, a text file of one tip a line. Lines
// that begin with a tab, a line break, a blank or ';' are skipped; lines are
// read 999 characters at a time. At the end of the file reading goes on
// from the beginning; a file that holds no tip at all gives noTip after one
// pass instead of reading for ever.
#pragma once

#include <cstdio>
#include <string>

class CTipsFile
{
public:
    enum Result
    {
        tipRead,
        noTip,        // the whole file was read without finding a tip
        seekFailed,   // the file could not be positioned
    };

    CTipsFile() = default;
    ~CTipsFile() { Close(); }
    CTipsFile(const CTipsFile&) = delete;
    CTipsFile& operator=(const CTipsFile&) = delete;

    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return m_pFile != nullptr; }
    bool Seek(long position);
    long Position() const;
    Result NextTip(std::string& tip);

    static bool IsSkipped(const char* line);
    // The file's creation time as the runtime's 24-character date text
    // ("Wed Jan 02 02:03:55 1980"); empty when it cannot be read.
    static std::string CreationStamp(const char* path);

private:
    FILE* m_pFile = nullptr;
};
