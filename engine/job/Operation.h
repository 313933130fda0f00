// The long operation in progress, program-wide. A view, tool bar or Stop
// button sets operationStop to ask the running operation to stop; the
// operation's loops poll it between steps. The DDE thread reads it to
// refuse a request while an operation runs, hence atomic.
#pragma once

#include <atomic>

enum OperationCode : int
{
    operationNone = 0,
    operationStop = 1,
    operationExpand = 2,   // a folder tree expands a branch
    operationZip = 3,
    operationExtract = 4,
    operationDelete = 7,   // delete from an archive
    operationSearch = 9,   // a search of the Finder or for a scanner program
    operationTest = 10,
};

extern std::atomic<int> g_nOperation;
