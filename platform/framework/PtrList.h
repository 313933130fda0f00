// A list of untyped pointers; the list never owns what they point to.
#pragma once

#include "framework/ListBase.h"

class CPtrList : public ListBase<void*>
{
};
