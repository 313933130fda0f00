/*
 * Defines the buffer once for the program, empty at start.
 */
#include "app/base/SharedPathBuffer.h"

char g_szSharedPath[MAX_PATH] = {};
