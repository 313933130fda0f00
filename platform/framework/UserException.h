// An operation stopped after the user was told why (a value that failed its
// check in a dialog). Whoever catches it shows nothing more.
#pragma once

#include "framework/Exception.h"

class CUserException : public CException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CString GetMessageText() const override;
};

[[noreturn]] void AfxThrowUserException();
