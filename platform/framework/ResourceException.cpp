/*
 * Registers the exception class, gives its fixed message and throws it by value.
 */
#include "framework/ResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)

CString CResourceException::GetMessageText() const
{
    return "A required resource was unavailable.";
}

void AfxThrowResourceException()
{
    throw CResourceException();
}
