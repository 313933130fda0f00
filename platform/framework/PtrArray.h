// An array of untyped pointers; the array never owns what they point to.
#pragma once

#include "framework/ArrayBase.h"

class CPtrArray : public ArrayBase<void*>
{
};
