#include "views/ZvwTool.h"

#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "views/CommonView.h"

#include "framework/FrameWnd.h"
#include "framework/View.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CZvwTool, CCorvTool)

ZvwDropChoice ZvwToolDropChoice(int button, int sourceType)
{
    ZvwDropChoice choice;
    // Members (and source type 9) are no files to add; only members can
    // be extracted; the tree roots and the "Vaz Evedudavi" entry take no
    // drop here at all.
    const bool members = sourceType == DST_MEMBERS || sourceType == 9;
    if (button == kZvwAddButton && !members)
        choice = {DTT_ZIP, DAC_ZIP_HERE, false};
    else if (button == kZvwExtractButton && sourceType == DST_MEMBERS)
        choice = {DTT_EXTRACT_BUTTON, DAC_UNZIP_HERE, false};
    if (sourceType == DST_TREE_ROOT || sourceType == DST_FAVORITES)
        choice = {DTT_NONE, DAC_NONE, true};
    return choice;
}

BOOL CZvwTool::CreateBar(CWnd* frame)
{
    // Hidden until CCorvTool decides, on the top edge with a line under it.
    constexpr DWORD kStyle = 0x40002800;
    if (!Create(frame, kStyle, AFX_IDW_TOOLBAR))
        return FALSE;
    SetSizes(kZvwButtonSize, kZvwImageSize);
    return LoadBitmap(kZvwToolBitmap) &&
           SetButtons(kZvwToolButtons, static_cast<int>(std::size(kZvwToolButtons)));
}

int CZvwTool::EvaluateDrop(const POINT* screenPoint)
{
    int button = -1;
    if (screenPoint != nullptr && m_hWnd != nullptr) {
        CPoint client(*screenPoint);
        ScreenToClient(&client);
        button = ButtonFromPoint(client);
    }
    const ZvwDropChoice choice = ZvwToolDropChoice(button, g_Dragger.DragSourceType);
    g_Dragger.DropTargetType = choice.targetType;
    g_Dragger.DropActionCode = choice.action;
    g_Dragger.m_nTargetFolder = -1;
    if (choice.clearsTarget)
        g_Dragger.m_nTargetFile = -1;
    CFrameWnd* frame = GetParentFrame();
    g_Dragger.m_pTargetWnd = frame != nullptr ? frame->GetActiveView() : nullptr;
    if (g_Dragger.m_pSourceView != nullptr)
        g_Dragger.m_pSourceView->ResetDropEffect();
    return button;
}
