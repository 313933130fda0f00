// The app bar's template: its frame is never shown by the framework (the
// window registry shows the app bar).
#pragma once

#include "framework/SingleDocTemplate.h"

class CQMXSingleDocTemplate : public CSingleDocTemplate
{
    DECLARE_DYNAMIC(CQMXSingleDocTemplate)
public:
    CQMXSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                          const CRuntimeClass* viewClass);
    ~CQMXSingleDocTemplate() override;
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE) override;
};
