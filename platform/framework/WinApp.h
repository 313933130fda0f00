// CWinApp: the application object, the program's one user-interface thread,
// and the document manager: the templates it owns, the documents they hold.
// The program's one instance is a global object; AfxWinMain runs it.
#pragma once

#include "framework/PtrList.h"
#include "framework/ResourceHandle.h"
#include "framework/String.h"
#include "framework/WinThread.h"

class CDocTemplate;
class CDocument;

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;
    // Modal runs turn modeless operation off for their time; the calls nest
    // and may come from any thread.
    virtual void EnableModeless(BOOL enable);
    BOOL IsModelessEnabled() const { return m_nModelessDisabled == 0; }

    // Document manager. The application owns the templates it is given.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const
    {
        return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    }
    // An open document of that path is activated; otherwise the first
    // template opens it. nullptr when it cannot be opened.
    virtual CDocument* OpenDocumentFile(const char* path);
    // Asks every document to save its changes; false when one refuses.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);
    int GetOpenDocumentCount() const;
    // A new document of the first template.
    void OnFileNew();

    HICON LoadIcon(UINT id) const { return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }
    HICON LoadStandardIcon(const char* name) const { return ::LoadIconA(nullptr, name); }
    HCURSOR LoadCursor(UINT id) const { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }
    HCURSOR LoadStandardCursor(const char* name) const { return ::LoadCursorA(nullptr, name); }

    HINSTANCE m_hInstance = nullptr;
    const char* m_lpCmdLine = "";
    int m_nCmdShow = SW_SHOWNORMAL;
    CString m_strAppName;
    const char* m_pszAppName = nullptr;   // m_strAppName's text

protected:
    CPtrList m_templateList;
    volatile LONG m_nModelessDisabled = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();

// The name of a window class with these attributes, registered on first use
// (the framework's window procedure takes over at creation).
const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                HICON icon = nullptr);

// The program's WinMain: InitInstance, then Run or ExitInstance.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);
