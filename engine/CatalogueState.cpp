/*
 * Defines the process-wide catalogue state, which starts with every flag cleared.
 */
#include "CatalogueState.h"

WIN32_FIND_DATAA g_findData;
bool g_bListing = false;
bool g_bRescanning = false;
bool g_bListFailed = false;
volatile int g_nOperation = 0;
