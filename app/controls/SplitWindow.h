// CSplitWindow: the outer splitter (tree | files) of the splitter frames.
// The bar drags as usual, but tracking neither takes the keyboard focus nor
// gives it back afterwards: the pane that had the focus keeps it.
#pragma once

#include "framework/SplitterWnd.h"

class CSplitWindow : public CSplitterWnd
{
    DECLARE_DYNAMIC(CSplitWindow)
public:
    CSplitWindow();

    void StartTracking(int hitTest) override;
    void StopTracking(BOOL accept) override;
};
