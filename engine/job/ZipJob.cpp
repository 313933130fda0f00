/*
 * Sets up the global settings record and catalogue pointer for one job. The constructor sets
 * target and catalogue, NewArchive or OpenArchive installs a document, and AddFile fails until one
 * has. Overlapping jobs must end in reverse order for the catalogue pointer to come back right.
 */
#include "engine/job/ZipJob.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ZipObject.h"

#include <windows.h>

namespace {

std::string FullPath(const char* path)
{
    char full[MAX_PATH * 2];
    const DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    // The call returns 0 on failure and the size needed when the buffer is too small; both keep
    // the path as given.
    return length > 0 && length < sizeof full ? std::string(full) : std::string(path);
}

} // namespace

ZipJob::ZipJob(const char* path, CComputerDoc* catalogue)
    : m_catalogue(catalogue), m_previousCatalogue(g_pComputerDoc)
{
    if (m_catalogue == nullptr) {
        m_ownCatalogue = std::make_unique<CComputerDoc>();
        m_ownCatalogue->OnNewDocument();
        m_catalogue = m_ownCatalogue.get();
    }
    g_pComputerDoc = m_catalogue;
    CZipObject& z = g_ZipObject;
    const std::string target = FullPath(path);
    z.m_targetPath = target.c_str();
    z.m_archiveFileName = target.substr(target.find_last_of('\\') + 1).c_str();
    z.m_pCurrentDocument = nullptr;
}

ZipJob::~ZipJob()
{
    // Cleared first, so the record does not point at a destroyed document.
    g_ZipObject.m_pCurrentDocument = nullptr;
    m_document.reset();
    g_pComputerDoc = m_previousCatalogue;
}

CZipDoc& ZipJob::NewArchive()
{
    m_document = std::make_unique<CZipDoc>();
    // The unique_ptr owns the document, so MFC must not delete it on closing.
    m_document->m_bAutoDelete = FALSE;
    g_ZipObject.m_pCurrentDocument = m_document.get();
    return *m_document;
}

bool ZipJob::OpenArchive()
{
    return NewArchive().OnOpenDocument(g_ZipObject.m_targetPath) != FALSE;
}

bool ZipJob::AddFile(const std::string& base, const std::string& name)
{
    int baseNode = -1;
    if (m_document == nullptr || m_catalogue->FindPathNode(base.c_str(), baseNode, "*.*", FALSE, nullptr) != 0)
        return false;
    std::string path = base + "\\" + name;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    // Base C:\work with name sub/a.txt splits into folder C:\work\sub and file a.txt.
    const size_t slash = path.find_last_of('\\');
    int folder = -1;
    if (m_catalogue->FindPathNode(path.substr(0, slash).c_str(), folder, "*.*", FALSE, nullptr) != 0)
        return false;
    const int record = m_catalogue->FindFileInFolder(path.substr(slash + 1).c_str(), folder);
    return record != -1 && m_document->AddFile(IK_FILE, record, nullptr, folder, baseNode, 0) == 0;
}
