/*
 * Requests a stop by compare-and-swap, so an operation that has just ended is not marked as
 * stopping.
 */
#include "engine/job/OperationStop.h"

#include "engine/job/Operation.h"

bool StopInterruptibleOperation()
{
    int current = g_nOperation.load();
    if (current == operationNone)
        return false;
    if (current == operationExpand || current == operationSearch)
        g_nOperation.compare_exchange_strong(current, operationStop);
    return true;
}
