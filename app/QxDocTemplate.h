// The template of archive and Finder windows: its frames are shown with the
// restore's show command, and stay hidden while the hidden-open flag is set.
#pragma once

#include "framework/MultiDocTemplate.h"

class CQxDocTemplate : public CMultiDocTemplate
{
    DECLARE_DYNAMIC(CQxDocTemplate)
public:
    CQxDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                   const CRuntimeClass* viewClass);
    ~CQxDocTemplate() override;
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE) override;
};

// While 1, a frame made by the archive-window template is not shown.
extern int g_nHiddenOpen;
