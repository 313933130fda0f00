/*
 * Binds the shared folder options page to the default unzip folder in the global settings record.
 */
#include "operations/guides/UnZipFoldersPage.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/OptionPagesRes.h"

CUnZipFoldersPage::CUnZipFoldersPage()
    : CFolderOptionsPage(IDD_OPTIONS_UNZIP_FOLDERS, "UnZip Folders", "Options UnZip Folders",
                         g_ZipObject.m_defaultUnzipFolder)
{
}
