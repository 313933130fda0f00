// DropSite: a window that takes drops through a CDropTarget without being a
// view (the archive window's tool bar). The drop target hands it the drag's
// screen point; the site describes the drop in the drag manager (target,
// type, action and effect), as a view's drop evaluation does.
#pragma once

#include <windows.h>

class DropSite
{
public:
    virtual ~DropSite() = default;

    // The drag entered or moved to the screen point.
    virtual void OnDropSiteOver(POINT screenPoint) = 0;
    // The drag left, or the drop is done: feedback off.
    virtual void OnDropSiteLeave() {}
};
