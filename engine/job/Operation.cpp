/*
 * Defines the program-wide operation code, which starts as operationNone.
 */
#include "engine/job/Operation.h"

std::atomic<int> g_nOperation{operationNone};
