// CExplorerExt: the first form of the "Desktop options" page. The options
// sheet still builds one but never adds it, so it is never shown.
#pragma once

#include "operations/guides/OptionPage.h"

class CExplorerExt : public COptionPage
{
public:
    CExplorerExt();
};
