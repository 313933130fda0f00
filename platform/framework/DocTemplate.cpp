/*
 * Builds documents with their frames from run-time classes and one resource id. CreateNewDocument
 * makes a document and attaches it, CreateFrameForNewDocument gives it a frame or disposes of it,
 * and OpenContents then fills it from a path or as new. AddDocument and RemoveDocument set and
 * clear the document's m_pDocTemplate, which its destructor also uses to leave the template.
 * Derived classes supply the iteration that SaveAllModified and CloseAllDocuments walk.
 */
#include "framework/DocTemplate.h"

#include "framework/CreateContext.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/ResourceHandle.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // Only the menu needs freeing here: Windows itself releases accelerator tables and icons
    // loaded from resources.
    if (m_hMenuShared != nullptr)
        DestroyMenu(m_hMenuShared);
}

void CDocTemplate::LoadTemplate()
{
    HINSTANCE module = AfxGetResourceHandle();
    auto name = MAKEINTRESOURCEA(m_nIDResource);
    // Each resource is loaded only while its member is still empty, so a repeated call keeps the
    // handles already given out.
    if (m_strDocStrings.IsEmpty()) {
        char text[512] = {};
        if (LoadStringA(module, m_nIDResource, text, sizeof text) > 0)
            m_strDocStrings = text;
    }
    if (m_hMenuShared == nullptr && FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_MENU)) != nullptr)
        m_hMenuShared = LoadMenuA(module, name);
    if (m_hAccelTable == nullptr && FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_ACCELERATOR)) != nullptr)
        m_hAccelTable = LoadAcceleratorsA(module, name);
    if (m_hIcon == nullptr && FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_GROUP_ICON)) != nullptr)
        m_hIcon = LoadIconA(module, name);
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    const char* p = m_strDocStrings;
    // Skips one newline per index. With "App\nSheet\n\nText", index 1 gives "Sheet", index 2 is
    // empty and returns FALSE, and index 4 runs out of newlines, so text is emptied.
    for (int i = 0; i < index; ++i) {
        p = std::strchr(p, '\n');
        if (p == nullptr) {
            text.Empty();
            return FALSE;
        }
        ++p;
    }
    const char* end = std::strchr(p, '\n');
    text = CString(p, end != nullptr ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p)));
    return !text.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* doc)
{
    ASSERT(doc->m_pDocTemplate == nullptr);
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    ASSERT(doc->m_pDocTemplate == this);
    doc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (doc != nullptr)
        AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    // LoadFrame gets a pointer to this local, so the context must not be kept beyond that call.
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (frame == nullptr) {
        delete object;
        return nullptr;
    }
    // A frame that fails to load has deleted itself with its window.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    frame->InitialUpdateFrame(doc, makeVisible);
}

CFrameWnd* CDocTemplate::CreateFrameForNewDocument(CDocument* doc)
{
    // A view that fails on the way must not delete the document under us.
    BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        // Detaching first leaves m_pDocTemplate null, so the destructor does not call
        // RemoveDocument again and trip its ASSERT.
        RemoveDocument(doc);
        delete doc;
    }
    return frame;
}

CString CDocTemplate::DefaultDocName() const
{
    CString name;
    if (!GetDocString(name, docName))
        name = "Untitled";
    return name;
}

bool CDocTemplate::OpenContents(CDocument* doc, CFrameWnd* frame, const char* path)
{
    bool opened;
    if (path == nullptr) {
        SetDefaultTitle(doc);
        opened = doc->OnNewDocument() != FALSE;
    } else {
        opened = doc->OnOpenDocument(path) != FALSE;
        // The path is taken over only after a successful load; a failed one leaves the document's
        // path name alone.
        if (opened)
            doc->SetPathName(path);
    }
    if (!opened)
        frame->DestroyWindow();   // takes an auto-delete document with its view
    return opened;
}

BOOL CDocTemplate::SaveAllModified()
{
    // Stops at the first refusal; documents saved before it stay saved.
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;)
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Closing may delete documents: take the next one from the start each time.
    POSITION pos;
    while ((pos = GetFirstDocPosition()) != nullptr) {
        CDocument* doc = GetNextDoc(pos);
        // Read before closing, because OnCloseDocument may delete doc. An auto-delete document
        // leaves the template through its destructor; the loop ends only if every document leaves
        // the iteration.
        BOOL autoDelete = doc->m_bAutoDelete;
        doc->OnCloseDocument();
        if (!autoDelete) {
            RemoveDocument(doc);   // a document that stays must not be met again
        }
    }
}
