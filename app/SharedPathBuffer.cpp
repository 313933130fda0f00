/*
 * One zero-filled path buffer shared across the program, holding MAX_PATH characters including the
 * terminator.
 */
#include "app/SharedPathBuffer.h"

char g_szSharedPath[MAX_PATH] = {};
