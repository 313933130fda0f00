// A list of CObject pointers; the list never owns the objects.
#pragma once

#include "framework/ListBase.h"
#include "framework/Object.h"

class CObList : public ListBase<CObject*>
{
};
