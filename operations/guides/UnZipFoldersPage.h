// CUnZipFoldersPage "UnZip Folders": the settings record's default unzip folder.
#pragma once

#include "operations/guides/FolderOptionsPage.h"

class CUnZipFoldersPage : public CFolderOptionsPage
{
public:
    CUnZipFoldersPage();
};
