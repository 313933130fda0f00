// CZipOptionsPage "Zip Options": the settings record's zip settings, and
// the Keenpack button, which switches Keenpack off and on: drawn pressed
// while Keenpack is on, its label saying which.
#pragma once

#include "app/controls/BitmapButtonSysClr.h"
#include "operations/guides/OptionPage.h"

class CZipOptionsPage : public COptionPage
{
public:
    CZipOptionsPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    // "Do not use Keenpack" while Keenpack is off, else "Use Keenpack".
    static const char* KeenpackLabel(BOOL keenpackOff);

    CBitmapButtonSysClr m_keenpackButton;

protected:
    void OnKeenpack();
    void ShowKeenpackState();
    DECLARE_MESSAGE_MAP()
};
