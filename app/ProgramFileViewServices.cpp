#include "app/ProgramFileViewServices.h"

#include "app/VexloApp.h"
#include "engine/archive/ZipDoc.h"

CZipDoc* CProgramFileViewServices::OpenZipDocument(const char* path)
{
    return m_app.OpenZipDocument(path);
}

void CProgramFileViewServices::ReleaseZipDocument(CZipDoc*)
{
    m_app.ReleaseZipDocument();
}

bool CProgramFileViewServices::HasKeenpackData(CZipDoc* doc)
{
    return doc != nullptr && doc->m_bKeenpackValid;
}

bool CProgramFileViewServices::HasKeenpackSources(CZipDoc* doc)
{
    return doc != nullptr && doc->m_bKeenpackValid && doc->m_bSourceRecordsValid;
}

int CProgramFileViewServices::InitialNode()
{
    return g_nInitialNode;
}
