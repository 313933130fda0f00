/*
 * Throws CUserException by value; its message text is always empty.
 */
#include "framework/UserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

CString CUserException::GetMessageText() const
{
    return "";
}

void AfxThrowUserException()
{
    throw CUserException();
}
