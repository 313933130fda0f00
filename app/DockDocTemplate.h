// The docked Vaz Evedudavi template: its frames are children of the docking
// frame, whatever frame the framework passes.
#pragma once

#include "app/QxDocTemplate.h"

class CWnd;

class CDockDocTemplate : public CQxDocTemplate
{
    DECLARE_DYNAMIC(CDockDocTemplate)
public:
    CDockDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                     const CRuntimeClass* viewClass);
    ~CDockDocTemplate() override;
    CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other) override;
    CFrameWnd* CreateFrameInParent(CDocument* doc, CFrameWnd* other, CWnd* parent);
};
