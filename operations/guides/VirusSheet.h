// CVirusSheet: the virus scanner's options, its one page "Virus Scanner".
#pragma once

#include "operations/guides/OptionSheetBase.h"
#include "operations/guides/VirusPage.h"

class CVirusSheet : public COptionSheetBase
{
public:
    explicit CVirusSheet(CWnd* parent);

    CVirusPage m_Virus;
};
