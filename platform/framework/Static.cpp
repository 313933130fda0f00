/*
 * Supplies the run-time class data that the declaration of CStatic requires.
 */
#include "framework/Static.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
