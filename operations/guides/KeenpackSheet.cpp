/*
 * Adds its three member pages, whose tabs follow the call order.
 */
#include "operations/guides/KeenpackSheet.h"

CKeenpackSheet::CKeenpackSheet(CWnd* parent) : COptionSheetBase(parent)
{
    AddPage(&m_Keenpack);
    AddPage(&m_ZipOptions);
    AddPage(&m_Encryption);
}
