/*
 * Builds an option sheet from a single page, which the sheet itself holds as a member.
 */
#include "operations/guides/VirusSheet.h"

CVirusSheet::CVirusSheet(CWnd* parent) : COptionSheetBase(parent)
{
    AddPage(&m_Virus);
}
