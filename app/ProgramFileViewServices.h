// The file list view's services in the program: the application's current
// archive document brackets and the node a new Navigator window starts at.
#pragma once

#include "views/FileViewServices.h"

class CVexloApp;

class CProgramFileViewServices : public CFileViewServices
{
public:
    explicit CProgramFileViewServices(CVexloApp& app) : m_app(app) {}

    CZipDoc* OpenZipDocument(const char* path) override;
    void ReleaseZipDocument(CZipDoc* doc) override;
    int InitialNode() override;

private:
    CVexloApp& m_app;
};
