/*
 * Applies the naming rules to the shared job record and reports a refused name to the user. The
 * record is written after the check, so an invalid name leaves its name, path and display text as
 * they were.
 */
#include "operations/guides/ZipNaming.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "operations/guides/ZipGuideRes.h"
#include "operations/guides/ZipNameRules.h"

bool TakeZipName(CDialog* dialog, const CString& typed, int destinationNode)
{
    CZipObject& z = g_ZipObject;
    const ZipName name = BuildZipName(typed.GetString(), z.m_rememberedFolders[1].GetString());
    if (name.kind == kZipNameInvalid) {
        CPromptSeam::MessageBox(dialog->m_hWnd, "Invalid Filename specified !     ", "Error", MB_OK | MB_ICONWARNING);
        if (CWnd* edit = dialog->GetDlgItem(IDC_BROWSE_NAME))
            dialog->GotoDlgCtrl(edit);
        return false;
    }
    z.m_archiveFileName = name.archiveName.c_str();
    z.m_targetPath = name.targetPath.c_str();
    // The full path is the display text unless a shorter one can be had.
    CString display = z.m_targetPath;
    // A plain name lies directly in the destination folder, so that folder's node can describe it;
    // other kinds may point elsewhere.
    if (name.kind == kZipNamePlain && g_pComputerDoc != nullptr && destinationNode >= 0)
        g_pComputerDoc->GetShortPath(destinationNode, display, z.m_archiveFileName);
    z.m_stepStrings[0] = display;
    return true;
}
