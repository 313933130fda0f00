// The Zip List bar's list view: the Vaz Evedudavi list inside the bar. An
// item opens in the window kind the user chose, and a floating auto-hide
// bar then gets out of the way; "Show folder" opens the folder of the first
// selected file in an Explorer window.
#pragma once

#include "views/ZLFloatView.h"

class CAppBarZLView : public CZLFloatView
{
    DECLARE_DYNCREATE(CAppBarZLView)
public:
    static constexpr UINT kShowFolder = 32986;
    static constexpr UINT kHideFloating = 33047;

    CAppBarZLView();
    ~CAppBarZLView() override;

    void OpenItem(int key) override;

    // The bar's narrow rows: the icon without the item mark, the name, and
    // no detail columns.
    int GetLeadColumnWidth() override;
    int GetIconWidth() override;
    void DrawItemMark(int record) override;
    void DrawDetailColumns(int record) override;
    void FixColumnWidths() override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnShowFolderInExplorer();
};
