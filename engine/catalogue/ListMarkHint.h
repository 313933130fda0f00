// Hint object of an update: catalogue folder, list flags set or cleared.
// Built on the sender's stack for the duration of the call; no run-time class.
#pragma once

#include "framework/Object.h"

class CListMarkHint : public CObject
{
public:
    CListMarkHint(int folder, int flags) : m_nFolder(folder), m_nFlags(flags) {}

    int m_nFolder;
    int m_nFlags;
};
