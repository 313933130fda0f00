// CZipListTitleBar: the Vaz Evedudavi window's three-button title bar.
// Whenever it is resized it tells its frame (WM_USER+23) the widths of its
// panes: two 31-pixel buttons with the middle one stretched between them.
#pragma once

#include "app/controls/HeaderBar.h"

class CZipListTitleBar : public CHeaderBar
{
    DECLARE_DYNAMIC(CZipListTitleBar)
public:
    CZipListTitleBar();

protected:
    DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy);
};
