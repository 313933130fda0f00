// COptionPage: what the option sheets' pages share: the activation-skip
// flag set on construction, the page's caption, and F1 showing the page's
// help topic (none for a page without one).
#pragma once

#include "framework/framework.h"

class COptionPage : public CPropertyPage
{
    DECLARE_DYNAMIC(COptionPage)
public:
    COptionPage(UINT templateId, const char* caption, const char* helpTopic = nullptr);

    const char* HelpTopic() const { return m_pszHelpTopic; }

protected:
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    const char* m_pszHelpTopic;
};
