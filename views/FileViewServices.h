// What the file list reaches in layers it does not see: the shell's open
// call, the archive documents of the application object, the Keenpack
// runs and dialogs, and the Zip Guide. The program installs its own at
// start-up; until then the defaults open through the shell, open no
// archive, show the Keenpack notice as a prompt and run no guide.
#pragma once

#include <windows.h>
#include <shellapi.h>

class CWnd;
class CZipDoc;

class CFileViewServices
{
public:
    virtual ~CFileViewServices();

    virtual BOOL ShellExecute(SHELLEXECUTEINFOA& info);

    // The archive document of a path, opened or found; nullptr when it
    // cannot be had. Each one had is released once.
    virtual CZipDoc* OpenZipDocument(const char* path);
    virtual void ReleaseZipDocument(CZipDoc* doc);
    // Does the archive carry Keenpack data, and does it record source folders.
    virtual bool HasKeenpackData(CZipDoc* doc);
    virtual bool HasKeenpackSources(CZipDoc* doc);

    // The "Keenpack Notice" with the archive path and a text; the result
    // code it leaves (1: cancelled, which ends a batch).
    virtual int ShowKeenpackNotice(CWnd* owner, const char* path, const char* text);
    // Runs the Keenpack zip of the job kind (1 update, 2 refresh, 3 rebuild)
    // on the archive; the run's result code (1 cancelled).
    virtual int RunKeenpackZip(CWnd* owner, CZipDoc* doc, int jobKind);
    virtual void RunKeenpackGuide(CWnd* owner, CZipDoc* doc);
    virtual void UpdateMainWindow();
    // The folder the program was asked to show at start-up; -1 none.
    virtual int InitialNode();
    // Zipping guide step 1 with folder as the source and target folder.
    virtual void RunZipGuide(CWnd* owner, const char* folder);
};

// Installs the services (nullptr: the defaults); returns the previous ones.
CFileViewServices* SetFileViewServices(CFileViewServices* services);
CFileViewServices& FileViewServices();
