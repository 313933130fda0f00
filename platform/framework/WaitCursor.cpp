/*
 * A per-thread depth count makes nested objects share one saved cursor, which the outermost stores
 * and the last one destroyed restores.
 */
#include "framework/WaitCursor.h"

namespace
{
thread_local int t_depth = 0;
thread_local HCURSOR t_previous = nullptr;
}

CWaitCursor::CWaitCursor()
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (t_depth++ == 0)
        t_previous = previous;
}

CWaitCursor::~CWaitCursor()
{
    if (--t_depth == 0)
        SetCursor(t_previous);
}

void CWaitCursor::Restore()
{
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
}
