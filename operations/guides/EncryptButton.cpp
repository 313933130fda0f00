/*
 * Draws from a copy of the item data, so the added selected state never reaches the caller's
 * structure.
 */
#include "operations/guides/EncryptButton.h"

#include "engine/job/ZipObject.h"

IMPLEMENT_DYNAMIC(CEncryptButton, CBitmapButtonSysClr)

void CEncryptButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    DRAWITEMSTRUCT shown = *item;
    if (g_ZipObject.m_usePassword)
        shown.itemState |= ODS_SELECTED;
    CBitmapButtonSysClr::DrawItem(&shown);
}
