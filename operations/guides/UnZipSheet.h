// CUnZipSheet: unzip step 4's further options: "UnZip Options", "UnZip
// Folders" and "Encryption".
#pragma once

#include "operations/guides/EncryptionPage.h"
#include "operations/guides/OptionSheetBase.h"
#include "operations/guides/UnZipFoldersPage.h"
#include "operations/guides/UnZipOptionsPage.h"

class CUnZipSheet : public COptionSheetBase
{
public:
    explicit CUnZipSheet(CWnd* parent);

    CUnZipOptionsPage m_UnZipOptions;
    CUnZipFoldersPage m_UnZipFolders;
    CEncryptionPage m_Encryption;
};
