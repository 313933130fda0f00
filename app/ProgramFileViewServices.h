// The file list view's services in the program: the application's current
// archive document brackets, what an archive's Keenpack data holds, and the
// node a new Navigator window starts at; and the Vaz Evedudavi list's hooks
// (the docking frame's key target, "Show home folder").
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
    int ShowKeenpackNotice(CWnd* owner, const char* path, const char* text) override;
    int RunKeenpackZip(CWnd* owner, CZipDoc* doc, int jobKind) override;
    void RunKeenpackGuide(CWnd* owner, CZipDoc* doc) override;
    void RunZipGuide(CWnd* owner, const char* folder) override;

private:
    CVexloApp& m_app;
};

// The Vaz Evedudavi list's hooks: a press makes the view the docking
// frame's key target, "Show home folder" opens a new Navigator window on
// the folder.
void InstallZipListHooks(CVexloApp& app);
