#include "HeldArchive.h"

#include "dunzip.h"

int HeldArchive::Get(const char* path, bool fresh, ArchiveSource*& source, const ZipDirectory*& directory)
{
    // The path as spelt: another spelling of the same file only costs a new
    // open, while lstrcmpiA costs more under Wine than testing a small item.
    bool keep = !fresh && m_file.IsOpen() && m_path == path && m_file.StillTheSame();
    if (!keep) {
        Close();
        int result = m_file.Open(path);
        if (result == UNZIP_OK)
            result = m_directory.Read(m_reader);
        if (result != UNZIP_OK) {
            Close();
            return result;
        }
        m_path = path;
    }
    source = &m_reader;
    directory = &m_directory;
    return UNZIP_OK;
}

void HeldArchive::Close()
{
    m_file.Close();
    m_reader.Forget();
    m_path.clear();
}
