/*
 * Hands out a pointer to the one kept directory, reading it again first unless path, size and
 * write time all match.
 */
#include "DirectoryCache.h"

#include "dunzip.h"

int DirectoryCache::Get(const std::string& path, Win32FileSource& source, bool refresh,
                        const ZipDirectory*& directory)
{
    FILETIME lastWrite = source.LastWriteTime();
    bool same = m_valid && lstrcmpiA(m_path.c_str(), path.c_str()) == 0 && m_size == source.Size() &&
                CompareFileTime(&m_lastWrite, &lastWrite) == 0;
    if (!same || refresh) {
        // Cleared before the read, so that a failed one leaves nothing for the next call to reuse.
        m_valid = false;
        int result = m_directory.Read(source);
        if (result != UNZIP_OK)
            return result;
        m_valid = true;
        m_path = path;
        m_size = source.Size();
        m_lastWrite = lastWrite;
    }
    directory = &m_directory;
    return UNZIP_OK;
}
