// CConfirmationsPage "Confirmations": the settings record's "File Replace"
// and "Modifying System Files" confirmations.
#pragma once

#include "operations/guides/OptionPage.h"

class CConfirmationsPage : public COptionPage
{
public:
    CConfirmationsPage();
    void DoDataExchange(CDataExchange* exchange) override;
};
