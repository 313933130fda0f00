// CZipFoldersPage "Zip Folders": the settings record's default zip folder.
#pragma once

#include "operations/guides/FolderOptionsPage.h"

class CZipFoldersPage : public CFolderOptionsPage
{
public:
    CZipFoldersPage();
};
