/*
 * Manages a single document that is reused for each file opened. The first OpenDocumentFile
 * creates document and frame; later calls find both through m_pOnlyDoc and its first view, and
 * load the new contents into them. AddDocument and RemoveDocument keep that pointer in step with
 * the base class.
 */
#include "framework/SingleDocTemplate.h"

#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                       const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc != nullptr) {
        // Cleared first, so the document does not keep a pointer to a template that is going away.
        m_pOnlyDoc->m_pDocTemplate = nullptr;
        // A document that still has views is left alone, since they refer to it.
        if (m_pOnlyDoc->m_bAutoDelete && !m_pOnlyDoc->GetFirstViewPosition())
            delete m_pOnlyDoc;
    }
}

// The one document sits at a position that is its own address.
POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(m_pOnlyDoc) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& pos) const
{
    auto* doc = reinterpret_cast<CDocument*>(pos);
    // One step ends the walk, as there is no second document.
    pos = nullptr;
    return doc;
}

void CSingleDocTemplate::AddDocument(CDocument* doc)
{
    ASSERT(m_pOnlyDoc == nullptr);
    CDocTemplate::AddDocument(doc);
    m_pOnlyDoc = doc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc)
{
    ASSERT(m_pOnlyDoc == doc);
    CDocTemplate::RemoveDocument(doc);
    m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    if (doc != nullptr) {
        // When SaveModified returns false the open is abandoned before the current document is
        // touched.
        if (!doc->SaveModified())
            return nullptr;
        POSITION pos = doc->GetFirstViewPosition();
        if (pos != nullptr)
            frame = doc->GetNextView(pos)->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (doc == nullptr)
            return nullptr;
    }
    // Also reached when an existing document has no view left to lead to a frame.
    if (frame == nullptr) {
        frame = CreateFrameForNewDocument(doc);
        if (frame == nullptr)
            return nullptr;
    }
    if (!OpenContents(doc, frame, path))
        return nullptr;
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* doc)
{
    doc->SetTitle(DefaultDocName());
}
