// CNavigationBar: a navigation bar of the Explorer and Navigator windows,
// the tiled tool bar that carries the folder combo on its first place. The
// combo's notifications come to the bar, its parent; the bar hands them to
// its window.
#pragma once

#include "app/controls/TiledToolBar.h"

class CNavigationBar : public CTiledToolBar
{
    DECLARE_DYNAMIC(CNavigationBar)
protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
