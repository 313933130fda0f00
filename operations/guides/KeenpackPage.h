// CKeenpackPage "Keenpack": which Keenpack statuses the archive views show
// by default, what an update keeps and removes, and the Keenpack guide's
// advanced buttons; all fields of the settings record.
#pragma once

#include "operations/guides/OptionPage.h"

class CKeenpackPage : public COptionPage
{
public:
    CKeenpackPage();
    void DoDataExchange(CDataExchange* exchange) override;
};
