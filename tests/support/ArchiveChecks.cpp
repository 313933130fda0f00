/*
 * Opens the archive in a document local to each function, then either walks the chain of members
 * to gather their names or lends the document to the extraction runner through the shared
 * g_ZipObject.
 */
#include "support/ArchiveChecks.h"

#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "operations/UnZipRunner.h"

#include <algorithm>

std::vector<std::string> ArchiveMemberNames(const std::string& path)
{
    CZipDoc doc;
    // The document lives on the stack, so the framework must not delete it.
    doc.m_bAutoDelete = FALSE;
    std::vector<std::string> names;
    if (doc.OnOpenDocument(path.c_str()))
        for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
            names.emplace_back(doc.MemberName(m));
    std::sort(names.begin(), names.end());
    return names;
}

int TestArchiveMembers(const std::string& path)
{
    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    if (!doc.OnOpenDocument(path.c_str()))
        return -1;
    // The runner tests the current document; the caller's comes back after.
    CZipDoc* saved = g_ZipObject.m_pCurrentDocument;
    g_ZipObject.m_pCurrentDocument = &doc;
    CUnZipRunner runner;
    const int result = runner.TestArchive(nullptr);
    g_ZipObject.m_pCurrentDocument = saved;
    return result;
}
