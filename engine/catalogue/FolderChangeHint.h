// Hint object of an update: folder, kind (always 4).
// Built on the sender's stack for the duration of the call; no run-time class.
#pragma once

#include "framework/Object.h"

class CFolderChangeHint : public CObject
{
public:
    CFolderChangeHint(int folder, int kind = 4) : m_nFolder(folder), m_nKind(kind) {}

    int m_nFolder;
    int m_nKind;
};
