#include "app/DockDocTemplate.h"

#include "app/DockingFrame.h"
#include "framework/CreateContext.h"
#include "framework/FrameWnd.h"

namespace
{
// WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE: the frame class makes itself a
// child of the window it is loaded into.
constexpr DWORD kDockedFrameStyle = 0xCF8000;
}

IMPLEMENT_DYNAMIC(CDockDocTemplate, CQxDocTemplate)

CDockDocTemplate::CDockDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                   const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CQxDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

CDockDocTemplate::~CDockDocTemplate() = default;

CFrameWnd* CDockDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other)
{
    // Without the docking frame a docked list would be a stray top-level
    // window: none is made.
    if (g_pDockingFrame == nullptr)
        return nullptr;
    return CreateFrameInParent(doc, other, g_pDockingFrame);
}

CFrameWnd* CDockDocTemplate::CreateFrameInParent(CDocument* doc, CFrameWnd* other, CWnd* parent)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (frame == nullptr) {
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    // A frame that fails to load has deleted itself with its window.
    if (!frame->LoadFrame(m_nIDResource, kDockedFrameStyle, parent, &context))
        return nullptr;
    return frame;
}
