// Memory could not be had.
#pragma once

#include "framework/Exception.h"

class CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CString GetMessageText() const override;
};

[[noreturn]] void AfxThrowMemoryException();
