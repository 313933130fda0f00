// CBitmapButtonSysClr: an owner-drawn push button that shows one of four
// bitmaps by its state (up, down, focus, disabled; any may be absent). The
// bitmaps are loaded with their fixed greys, black, white and teal turned
// into the system colours of the moment, so a button made after a colour
// change shows the new scheme; one loaded before keeps its colours until
// its bitmaps are loaded again. Sizing and drawing are the framework's
// bitmap button's; only the loading differs.
#pragma once

#include "framework/BitmapButton.h"

class CBitmapButtonSysClr : public CBitmapButton
{
    DECLARE_DYNAMIC(CBitmapButtonSysClr)
public:
    // Drops the four old bitmaps and loads the named ones (nullptr: none
    // asked). FALSE, loading nothing further, without the up bitmap; FALSE,
    // after loading the others that exist, when one of them is missing;
    // TRUE when all load.
    BOOL LoadBitmaps(const char* up, const char* down, const char* focus, const char* disabled);
    // Subclasses the dialog's button and loads the bitmaps named after its
    // text with "U", "D", "F" and "X" appended, then takes the up bitmap's
    // size (SizeToContent). FALSE without the up bitmap: the button stays an
    // ordinary one.
    BOOL AutoLoad(UINT id, CWnd* parent);
};
