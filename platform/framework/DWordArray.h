// An array of 32-bit values.
#pragma once

#include "framework/ArrayBase.h"

class CDWordArray : public ArrayBase<DWORD>
{
};
