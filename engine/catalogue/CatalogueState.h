// The catalogue's program-wide state.
#pragma once

#include <windows.h>

// The find data through which every new folder node and file record gets its
// content: the listing fills it from FindFirstFile/FindNextFile, the code
// that makes roots and drive nodes clears it and sets only a name.
extern WIN32_FIND_DATAA g_findData;

// A listing is in progress; a rescan is in progress; the last listing failed
// because its folder cannot be opened.
extern bool g_bListing;
extern bool g_bRescanning;
extern bool g_bListFailed;

class CComputerDoc;
class CListDoc;
class CString;

// The global catalogue of the file system (made by the application, or by a
// test); null while there is none.
extern CComputerDoc* g_pComputerDoc;
// The list document of the Vaz Evedudavi list; cleared by its destructor.
extern CListDoc* g_pListDoc;
// The Finder's current file mask.
extern CString g_strFindMask;
