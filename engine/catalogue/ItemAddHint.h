// Hint object of an update: parent folder, new node or record, ItemKind.
// Built on the sender's stack for the duration of the call; no run-time class.
#pragma once

#include "framework/Object.h"

class CItemAddHint : public CObject
{
public:
    CItemAddHint(int parent, int item, int kind) : m_nParent(parent), m_nItem(item), m_nKind(kind) {}

    int m_nParent;
    int m_nItem;
    int m_nKind;
};
