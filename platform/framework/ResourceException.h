// A resource (a dialog template, a bitmap, a menu) could not be loaded.
#pragma once

#include "framework/Exception.h"

class CResourceException : public CException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    CString GetMessageText() const override;
};

[[noreturn]] void AfxThrowResourceException();
