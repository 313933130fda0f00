/*
 * Defines the catalogue's globals; the flags start false and the document pointers null.
 */
#include "engine/catalogue/CatalogueState.h"

WIN32_FIND_DATAA g_findData;
bool g_bListing = false;
bool g_bRescanning = false;
bool g_bListFailed = false;

#include "framework/String.h"

CComputerDoc* g_pComputerDoc = nullptr;
CListDoc* g_pListDoc = nullptr;
CString g_strFindMask;
