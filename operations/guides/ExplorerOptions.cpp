/*
 * Binds the shared panels page to the Explorer record, with the placement choices that list
 * "beside" first.
 */
#include "operations/guides/ExplorerOptions.h"

#include "app/base/WindowOptionRecord.h"
#include "operations/guides/OptionPagesRes.h"

CExplorerOptions::CExplorerOptions()
    : CWindowPanelsPage(IDD_OPTIONS_EXPLORER, "Explorer Panels", g_ExplorerWindowOptions,
                        OptionChoices::kPreviewBesideFirst)
{
}
