/*
 * Keeps the one application object and runs the program around it. The constructor records the
 * object in g_app, through which AfxWinMain and the free functions find it, so it must exist
 * before AfxWinMain is called. Document calls walk the template list and hand the work to the
 * templates. Window classes are registered on demand under names built from their attributes, in a
 * table guarded by a mutex.
 */
#include "framework/WinApp.h"

#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/ResourceHandle.h"
#include "framework/View.h"
#include "framework/Wnd.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace
{
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp(const char* appName)
{
    ASSERT(g_app == nullptr);
    g_app = this;
    // ThreadEntry deletes thread objects that leave this flag set; the application is a global
    // object and must not be deleted that way.
    m_bAutoDelete = FALSE;
    m_hInstance = GetModuleHandleA(nullptr);
    m_nThreadID = GetCurrentThreadId();
    if (appName != nullptr)
        m_strAppName = appName;
    // This points into m_strAppName, so it must be set again whenever that string changes.
    m_pszAppName = m_strAppName;
}

CWinApp::~CWinApp()
{
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr ? thread->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    // The fallback lets this work before the application object has been constructed.
    return g_app != nullptr ? g_app->m_hInstance : GetModuleHandleA(nullptr);
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    return CWinThread::Run();
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

BOOL CWinApp::OnIdle(LONG count)
{
    return CWinThread::OnIdle(count);
}

void CWinApp::EnableModeless(BOOL enable)
{
    // Two nested disables bring the count to 2, and only the second enable brings it back to 0,
    // where IsModelessEnabled is true. An enable without a matching disable trips the assertion.
    LONG count = enable ? InterlockedDecrement(&m_nModelessDisabled) : InterlockedIncrement(&m_nModelessDisabled);
    ASSERT(count >= 0);
    (void)count;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    docTemplate->LoadTemplate();
    m_templateList.AddTail(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        for (POSITION docPos = docTemplate->GetFirstDocPosition(); docPos != nullptr;) {
            CDocument* doc = docTemplate->GetNextDoc(docPos);
            // The comparison ignores case but takes the paths as spelled, so a relative and a full
            // path to one file do not match. A null path matches no document and leads to a new
            // one below.
            if (path != nullptr && lstrcmpiA(doc->GetPathName(), path) == 0) {
                POSITION viewPos = doc->GetFirstViewPosition();
                // A document without views, or whose view has no parent frame, is still returned,
                // just without activating anything.
                if (viewPos != nullptr)
                    if (CFrameWnd* frame = doc->GetNextView(viewPos)->GetParentFrame())
                        frame->ActivateFrame();
                return doc;
            }
        }
    }
    if (m_templateList.IsEmpty())
        return nullptr;
    return static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(path);
}

void CWinApp::OnFileNew()
{
    if (!m_templateList.IsEmpty())
        static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

BOOL CWinApp::SaveAllModified()
{
    // Stops at the first template that refuses; what earlier templates saved stays saved.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
        GetNextDocTemplate(pos)->CloseAllDocuments(endSession);
}

int CWinApp::GetOpenDocumentCount() const
{
    int count = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        // GetNextDoc is called here only to advance docPos.
        for (POSITION docPos = docTemplate->GetFirstDocPosition(); docPos != nullptr; docTemplate->GetNextDoc(docPos))
            ++count;
    }
    return count;
}

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static std::mutex mutex;
    static std::set<std::string> names;   // the pointers handed out stay valid
    HINSTANCE instance = AfxGetInstanceHandle();
    char name[96];
    // The name holds each attribute, so equal arguments give the same name and share one class,
    // while a different cursor or brush gives another.
    std::snprintf(name, sizeof name, "Qmx:%p:%x:%p:%p:%p", static_cast<void*>(instance), classStyle,
                  static_cast<void*>(cursor), static_cast<void*>(background), static_cast<void*>(icon));
    std::lock_guard<std::mutex> lock(mutex);
    // Inserting first gives the name a lasting address; a repeated call finds the same entry and
    // returns the same pointer.
    auto [it, added] = names.insert(name);
    WNDCLASSA existing;
    if (!GetClassInfoA(instance, name, &existing)) {
        WNDCLASSA wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = it->c_str();
        if (!RegisterClassA(&wc)) {
            // A name whose class could not be registered is taken out again, so the table holds no
            // name without a class.
            names.erase(it);
            return "";
        }
    }
    return it->c_str();
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int showCommand)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return -1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = commandLine != nullptr ? commandLine : "";
    app->m_nCmdShow = showCommand;
    if (!app->InitApplication() || !app->InitInstance()) {
        if (CWnd* main = app->GetMainWnd(); main != nullptr && main->m_hWnd != nullptr)
            main->DestroyWindow();
        // Run ends by calling ExitInstance itself; this path skips Run and so has to make the
        // call.
        int code = app->ExitInstance();
        AfxDestroyThreadWindows();
        return code;
    }
    int code = app->Run();
    AfxDestroyThreadWindows();
    return code;
}
