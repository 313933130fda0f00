// CEncryptionPage "Encryption": "Use Password" and the settings record's
// password, exchanged with the masked edit while the hide flag is set and
// with the plain one otherwise. "Hide" is a plain check box that only
// reports its click: the page owns the flag, inverts it and shows the
// check, so the typed password moves to the other edit unchanged however
// the box's state was touched before the click arrived.
#pragma once

#include "operations/guides/OptionPage.h"

class CEncryptionPage : public COptionPage
{
public:
    CEncryptionPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    int m_nHide = 1;

protected:
    void OnHide();
    void ShowEditInUse(bool focus);
    DECLARE_MESSAGE_MAP()
};
