/*
 * Carries a rewritten archive from a temporary file to its final name. Create opens the file, the
 * caller writes through the descriptor, and Commit or Abandon ends it; the destructor abandons
 * whatever is left.
 */
#include "engine/TempArchive.h"

#include "engine/CompressorIo.h"

#include <io.h>
#include <windows.h>

CTempArchive::~CTempArchive()
{
    Abandon();
}

bool CTempArchive::Create(const std::string& target)
{
    Abandon();
    std::string folder = target;
    size_t slash = folder.find_last_of("\\/");
    // The separator stays: "C:\a\b.zip" gives "C:\a\", a bare name gives ".".
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1);
    char path[MAX_PATH];
    // A unique number of 0 makes the system create the file, so a failed open below must delete
    // it.
    if (GetTempFileNameA(folder.c_str(), "qmx", 0, path) == 0)
        return false;
    m_descriptor = CCompressorIo::CreateWithRetry(path);
    if (m_descriptor < 0) {
        DeleteFileA(path);
        return false;
    }
    m_target = target;
    m_path = path;
    return true;
}

bool CTempArchive::Commit(unsigned long long length)
{
    if (m_descriptor < 0)
        return false;
    bool ok = _chsize_s(m_descriptor, static_cast<long long>(length)) == 0 && _commit(m_descriptor) == 0;
    // Close stands first so that it runs even after a failed flush; the file must be closed before
    // the move.
    ok = _close(m_descriptor) == 0 && ok;
    m_descriptor = -1;
    if (ok)
        ok = MoveFileExA(m_path.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) {
        DeleteFileA(m_path.c_str());
        m_path.clear();
        return false;
    }
    m_path.clear();
    return true;
}

void CTempArchive::Abandon()
{
    if (m_descriptor >= 0)
        _close(m_descriptor);
    m_descriptor = -1;
    if (!m_path.empty())
        DeleteFileA(m_path.c_str());
    m_path.clear();
}
