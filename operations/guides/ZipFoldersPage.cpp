/*
 * Passes g_ZipObject's default zip folder to the folder options base class, which supplies the
 * page's behaviour.
 */
#include "operations/guides/ZipFoldersPage.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/OptionPagesRes.h"

CZipFoldersPage::CZipFoldersPage()
    : CFolderOptionsPage(IDD_OPTIONS_ZIP_FOLDERS, "Zip Folders", "Options Zip Folders", g_ZipObject.m_defaultZipFolder)
{
}
