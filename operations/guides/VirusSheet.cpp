#include "operations/guides/VirusSheet.h"

CVirusSheet::CVirusSheet(CWnd* parent) : COptionSheetBase(parent)
{
    // The "Virus Scanner" page (CVirusPage) is added here.
}
