// The fixture of the suites that change the engine's or the program's global
// state (GlobalState.h): whatever a test leaves, the next one starts from
// what was there before it.
#pragma once

#include "support/GlobalState.h"

#include <gtest/gtest.h>

class GlobalStateTest : public ::testing::Test
{
private:
    GlobalState m_savedState;
};
