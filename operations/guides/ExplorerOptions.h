// CExplorerOptions "Explorer Panels": the Explorer window-option record's
// action bar style and preferred preview placement; the navigation bar
// combo and the check boxes store nothing.
#pragma once

#include "operations/guides/WindowPanelsPage.h"

class CExplorerOptions : public CWindowPanelsPage
{
public:
    CExplorerOptions();
};
