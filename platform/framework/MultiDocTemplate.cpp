/*
 * Keeps a list of the open documents of one template and opens each new one in a frame of its own.
 * OpenDocumentFile goes through its steps in a fixed order: document, frame, contents, first
 * update. AddDocument and RemoveDocument keep m_docList in step with the base class. The list
 * holds plain pointers, so the destructor clears each listed document's pointer back to the
 * template.
 */
#include "framework/MultiDocTemplate.h"

#include "framework/Document.h"
#include "framework/FrameWnd.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                     const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open when the template goes forget it.
    while (!m_docList.IsEmpty())
        static_cast<CDocument*>(m_docList.RemoveHead())->m_pDocTemplate = nullptr;
}

void CMultiDocTemplate::AddDocument(CDocument* doc)
{
    CDocTemplate::AddDocument(doc);
    m_docList.AddTail(doc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* doc)
{
    CDocTemplate::RemoveDocument(doc);
    if (POSITION pos = m_docList.Find(doc))
        m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (doc == nullptr)
        return nullptr;
    CFrameWnd* frame = CreateFrameForNewDocument(doc);
    if (frame == nullptr)
        return nullptr;
    // Raised before OpenContents, so that a title SetDefaultTitle makes from here on has the new
    // number: 1 for the first untitled document, not 0.
    if (path == nullptr)
        ++m_nUntitledCount;
    if (!OpenContents(doc, frame, path))
        return nullptr;
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* doc)
{
    CString title;
    title.Format("%s%u", static_cast<const char*>(DefaultDocName()), m_nUntitledCount);
    doc->SetTitle(title);
}
