// The directory of the last archive read, kept between dunzip() calls: the
// program opens an archive with function 1 and then calls once per item, and
// reading the whole directory again for each item would make extracting n
// items cost n * n. Function 1 always reads anew; the other functions reuse
// the kept directory while the archive's path, size and last write time are
// unchanged.
#pragma once

#include "Win32FileSource.h"
#include "ZipDirectory.h"

#include <string>

class DirectoryCache {
public:
    // The directory of source, opened from path. Returns 0 or the UnzipResult
    // of reading it.
    int Get(const std::string& path, Win32FileSource& source, bool refresh, const ZipDirectory*& directory);

private:
    bool m_valid = false;
    std::string m_path;
    uint64_t m_size = 0;
    FILETIME m_lastWrite = {};
    ZipDirectory m_directory;
};
