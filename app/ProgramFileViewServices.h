// The file list view's services in the program: the application's current
// archive document brackets, what an archive's Keenpack data holds, and the
// node a new Navigator window starts at.
#pragma once

#include "views/FileViewServices.h"

class CVexloApp;

class CProgramFileViewServices : public CFileViewServices
{
public:
    explicit CProgramFileViewServices(CVexloApp& app) : m_app(app) {}

    CZipDoc* OpenZipDocument(const char* path) override;
    void ReleaseZipDocument(CZipDoc* doc) override;
    bool HasKeenpackData(CZipDoc* doc) override;
    bool HasKeenpackSources(CZipDoc* doc) override;
    int InitialNode() override;

private:
    CVexloApp& m_app;
};
