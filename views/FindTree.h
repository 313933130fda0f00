// CFindTree: the Finder's folder tree. Releasing a check box searches the
// folder for the criteria; while there are none (the list's filter text is
// empty), a press on a folder, opening one and taking the focus ask the
// Finder frame for them instead (WM_FOCUSCRITERIA).
#pragma once

#include "views/ListTree.h"

class CFindTree : public CListTree
{
    DECLARE_DYNCREATE(CFindTree)
public:
    CFindTree();
    ~CFindTree() override;

    int GetRootIconOffset() override;
    void GetRootLabel(char* buffer) override;
    void SelectMarkBitmap(HDC memory) override;
    void OnMarkRelease() override;
    void ScanFromRoot() override;

    void OnItemPress(UINT flags, int x, int y, int button) override;
    void OpenItem(int key) override;

    // No criteria yet: the list's filter text is empty.
    bool HasNoCriteria();

protected:
    DECLARE_MESSAGE_MAP()
    void OnSetFocus(CWnd* old);

private:
    void AskForCriteria();
};
