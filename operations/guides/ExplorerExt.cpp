/*
 * Supplies only a template and a caption; the rest is inherited.
 */
#include "operations/guides/ExplorerExt.h"

#include "operations/guides/OptionPagesRes.h"

CExplorerExt::CExplorerExt() : COptionPage(IDD_OPTIONS_DESKTOP_UNUSED, "Desktop options")
{
}
