// COptionSheetBase: what the option sheets share: the application's title
// as caption, the caller as parent and owner of the modal run, no Apply
// button, and the sheet centred when its window is made.
#pragma once

#include "app/base/EXPropertySheet.h"

class COptionSheetBase : public CEXPropertySheet
{
public:
    explicit COptionSheetBase(CWnd* parent);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
