// The archive of the current run, held between dunzip() calls. The program
// opens an archive with function 1 and then calls once per item; opening the
// file and reading its directory again for each item would cost a Wine
// round trip or two per item and make extracting n items cost n * n.
//
// Function 1 always opens the file and reads the directory anew. The other
// functions keep both while the call names the same path and the open file's
// size and last write time are unchanged; otherwise the file is opened and
// read again. Close (function 2, at the end of the caller's run) lets the
// file go, so that it can be deleted or replaced; so does a failed open or
// directory read.
#pragma once

#include "ReadAheadSource.h"
#include "Win32FileSource.h"
#include "ZipDirectory.h"

#include <string>

class HeldArchive
{
public:
    HeldArchive() = default;
    HeldArchive(const HeldArchive&) = delete;
    HeldArchive& operator=(const HeldArchive&) = delete;

    // The archive at path and its directory; fresh opens and reads it in any
    // case. Returns 0 or the UnzipResult of opening or reading it.
    int Get(const char* path, bool fresh, ArchiveSource*& source, const ZipDirectory*& directory);

    void Close();

private:
    Win32FileSource m_file;
    ReadAheadSource m_reader{m_file};
    ZipDirectory m_directory;
    std::string m_path;
};
