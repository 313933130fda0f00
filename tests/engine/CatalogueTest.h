// A fixture base for suites that need the global catalogue: one fresh
// catalogue per suite, installed as the program's own.
#pragma once

#include <gtest/gtest.h>

class CComputerDoc;

class CatalogueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static CComputerDoc* s_catalogue;
};
