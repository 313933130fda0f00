// Shows the wait cursor for the life of the object. Nested wait cursors on
// one thread restore the cursor of the outermost when the last one ends.
#pragma once

#include "framework/Defs.h"

class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Puts the wait cursor back after something (a message box) changed it.
    void Restore();
};
