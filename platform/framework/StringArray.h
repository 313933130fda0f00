// An array of strings.
#pragma once

#include "framework/ArrayBase.h"
#include "framework/String.h"

class CStringArray : public ArrayBase<CString>
{
};
