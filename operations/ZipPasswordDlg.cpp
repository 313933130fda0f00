/*
 * Describes the password prompt to the framework by kind and caption.
 */
#include "operations/ZipPasswordDlg.h"

bool CZipPasswordDlg::DescribePrompt(PromptRequest& request) const
{
    request.kind = "zip-password";
    request.caption = "Password";
    return true;
}
