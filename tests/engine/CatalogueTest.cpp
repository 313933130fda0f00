/*
 * Creates one catalogue through OnNewDocument before a suite's first test, and clears the global
 * pointer before deleting the object it names.
 */
#include "CatalogueTest.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"

CComputerDoc* CatalogueTest::s_catalogue = nullptr;

void CatalogueTest::SetUpTestSuite()
{
    s_catalogue = new CComputerDoc;
    s_catalogue->OnNewDocument();
    g_pComputerDoc = s_catalogue;
}

void CatalogueTest::TearDownTestSuite()
{
    g_pComputerDoc = nullptr;
    delete s_catalogue;
    s_catalogue = nullptr;
}
