// CZipSheet: zip step 3's further options: "Zip Options", "Zip Folders",
// "Encryption" and "Keenpack".
#pragma once

#include "operations/guides/EncryptionPage.h"
#include "operations/guides/KeenpackPage.h"
#include "operations/guides/OptionSheetBase.h"
#include "operations/guides/ZipFoldersPage.h"
#include "operations/guides/ZipOptionsPage.h"

class CZipSheet : public COptionSheetBase
{
public:
    explicit CZipSheet(CWnd* parent);

    CZipOptionsPage m_ZipOptions;
    CZipFoldersPage m_ZipFolders;
    CEncryptionPage m_Encryption;
    CKeenpackPage m_Keenpack;
};
