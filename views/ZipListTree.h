// CZipListTree: the Vaz Evedudavi's folder tree, whose list holds the
// folders of the user's favourite archives. Its selection drags as folders,
// it takes the docking frame's key target on a press, and a left press on
// a folder's icon or label toggles the folder's selection (the Ctrl flip).
#pragma once

#include "views/ListTree.h"

class CZipListTree : public CListTree
{
    DECLARE_DYNCREATE(CZipListTree)
public:
    CZipListTree();
    ~CZipListTree() override;

    int GetRootIconOffset() override;
    void GetRootLabel(char* buffer) override;
    void SelectMarkBitmap(HDC memory) override;
    void OnMarkRelease() override;
    void ScanFromRoot() override;

    void SetAsDragSource() override;
    CWnd* GetFocusWindow() override;
    void ReleaseKeyTarget() override;
    BOOL OnLeftPressItem(DisplayNode* node, int x, int y, UINT& flags) override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnHelpContents();
};
