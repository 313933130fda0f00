/*
 * Supplies the message for memory failures and throws the exception by value.
 */
#include "framework/MemoryException.h"

IMPLEMENT_DYNAMIC(CMemoryException, CException)

CString CMemoryException::GetMessageText() const
{
    return "Out of memory.";
}

void AfxThrowMemoryException()
{
    throw CMemoryException();
}
