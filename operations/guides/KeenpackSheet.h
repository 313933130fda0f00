// CKeenpackSheet: the Keenpack guide's further options: "Keenpack", "Zip
// Options" and "Encryption".
#pragma once

#include "operations/guides/EncryptionPage.h"
#include "operations/guides/KeenpackPage.h"
#include "operations/guides/OptionSheetBase.h"
#include "operations/guides/ZipOptionsPage.h"

class CKeenpackSheet : public COptionSheetBase
{
public:
    explicit CKeenpackSheet(CWnd* parent);

    CKeenpackPage m_Keenpack;
    CZipOptionsPage m_ZipOptions;
    CEncryptionPage m_Encryption;
};
