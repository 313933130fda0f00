/*
 * Builds the zip option sheet from four pages it owns.
 */
#include "operations/guides/ZipSheet.h"

CZipSheet::CZipSheet(CWnd* parent) : COptionSheetBase(parent)
{
    AddPage(&m_ZipOptions);
    AddPage(&m_ZipFolders);
    AddPage(&m_Encryption);
    AddPage(&m_Keenpack);
}
