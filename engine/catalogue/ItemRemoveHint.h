// Hint object of an update: node or record about to be removed, ItemKind.
// Built on the sender's stack for the duration of the call; no run-time class.
#pragma once

#include "framework/Object.h"

class CItemRemoveHint : public CObject
{
public:
    CItemRemoveHint(int item, int kind) : m_nItem(item), m_nKind(kind) {}

    int m_nItem;
    int m_nKind;
};
