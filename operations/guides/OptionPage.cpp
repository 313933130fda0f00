/*
 * Base of the option pages, which answers the help command with the page's topic. Only the pointer
 * to the topic is kept, so the text must outlive the page; a literal does.
 */
#include "operations/guides/OptionPage.h"

#include "app/base/AppDialog.h"
#include "app/base/AppServices.h"

IMPLEMENT_DYNAMIC(COptionPage, CPropertyPage)

BEGIN_MESSAGE_MAP(COptionPage, CPropertyPage)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

COptionPage::COptionPage(UINT templateId, const char* caption, const char* helpTopic)
    : CPropertyPage(templateId, caption), m_pszHelpTopic(helpTopic)
{
    g_bSkipActivation = 1;
}

LRESULT COptionPage::OnCommandHelp(WPARAM, LPARAM)
{
    // Zero reports the help command as not handled.
    if (m_pszHelpTopic == nullptr)
        return FALSE;
    AppServices::ShowHelp(m_pszHelpTopic);
    return TRUE;
}
