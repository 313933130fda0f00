// What a template hands to a new frame, and the frame to its new view.
#pragma once

#include "framework/RuntimeClass.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

struct CCreateContext
{
    const CRuntimeClass* m_pNewViewClass = nullptr; // the view the frame creates, or none
    CDocument* m_pCurrentDoc = nullptr;             // the document the view joins
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;           // the frame a new one is made like, or none
};
