#include "app/ProgramFileViewServices.h"

#include "app/VexloApp.h"

CZipDoc* CProgramFileViewServices::OpenZipDocument(const char* path)
{
    return m_app.OpenZipDocument(path);
}

void CProgramFileViewServices::ReleaseZipDocument(CZipDoc*)
{
    m_app.ReleaseZipDocument();
}

int CProgramFileViewServices::InitialNode()
{
    return g_nInitialNode;
}
