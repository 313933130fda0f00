/*
 * Gives the extraction password prompt its kind and caption.
 */
#include "operations/UnZipPasswordDlg.h"

bool CUnZipPasswordDlg::DescribePrompt(PromptRequest& request) const
{
    request.kind = "unzip-password";
    request.caption = "Password";
    return true;
}
