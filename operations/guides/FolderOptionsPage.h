// CFolderOptionsPage: what "Zip Folders" and "UnZip Folders" share: one
// folder of the settings record in an edit, a "Browse..." button that runs
// the folder picker from it, and a page that cannot be left for a folder
// that does not exist until the user has it created.
#pragma once

#include "operations/guides/OptionPage.h"

class CFolderOptionsPage : public COptionPage
{
public:
    // folder: the settings record's field the page edits.
    CFolderOptionsPage(UINT templateId, const char* caption, const char* helpTopic, CString& folder);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnKillActive() override;

    CString m_strFolder;

protected:
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    CString& m_rSetting;
};
