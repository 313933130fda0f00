// CEXPropertySheet: the base of the option sheets, with the program's
// modal run DoModalEx: like CAppDialog::DoModalEx it disables the program's
// top windows and the owner the caller names while the sheet runs.
#pragma once

#include "framework/framework.h"

class CEXPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CEXPropertySheet)
public:
    CEXPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    CEXPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CEXPropertySheet() override;

    // IDOK or IDCANCEL; -1 when the sheet could not be made.
    INT_PTR DoModalEx();

    CWnd* m_pOwnerWnd = nullptr;   // owner of the modal run, set by the caller
};
