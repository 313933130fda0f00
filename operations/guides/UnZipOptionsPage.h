// CUnZipOptionsPage "UnZip Options": the settings record's extraction
// settings and the unzip operation (the field unzip step 4 shows too).
#pragma once

#include "operations/guides/OptionPage.h"

class CUnZipOptionsPage : public COptionPage
{
public:
    CUnZipOptionsPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
};
