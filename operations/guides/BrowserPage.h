// CBrowserPage "Internet Browser Support": the application's browser
// options and the download folder. They are stored whenever the page is
// left (and on OK), after the folder is found or made; switching support on
// or off adds or removes the browser's registrations.
#pragma once

#include "operations/guides/OptionPage.h"

class CBrowserPage : public COptionPage
{
public:
    static constexpr const char* kInvalidFolderText =
        "Error:  Invalid Download Folder !                     \n\nPlease select another.";

    CBrowserPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnKillActive() override;

    int m_nBrowserSupport = 0;
    int m_nMoveFiles = 0;
    int m_nOpenFiles = 0;
    int m_nOpenFolder = 0;
    CString m_strDownloadFolder;

protected:
    void OnEnable();
    void OnBrowse();
    void EnableItems(BOOL enable);
    DECLARE_MESSAGE_MAP()

private:
    int m_nStoredSupport = 0;
    CString m_strStoredFolder;
};
