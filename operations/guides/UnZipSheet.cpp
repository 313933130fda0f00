/*
 * Adds the three pages, held as members, in tab order.
 */
#include "operations/guides/UnZipSheet.h"

CUnZipSheet::CUnZipSheet(CWnd* parent) : COptionSheetBase(parent)
{
    AddPage(&m_UnZipOptions);
    AddPage(&m_UnZipFolders);
    AddPage(&m_Encryption);
}
