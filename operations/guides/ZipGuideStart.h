// Starting the Zip Guide: its first dialog run modally, without a previous
// step, over owner. The caller has set the job's fields in g_ZipObject and
// GuideMode (StartZipGuideFromMenu sets them for the main frame's command).
#pragma once

#include "framework/framework.h"

enum ZipGuideEntry : int
{
    zipEntryStep1 = 0,
    zipEntryNameFile = 1,   // "Name your Zip file" (a drop's zip mode 1)
    zipEntryStep2 = 2,      // a drop's zip mode 2
    zipEntryStep3 = 3,      // a drop's zip mode 3
    zipEntryProgress = 4,   // "Zip Progress" alone
};

// The end code of the dialog (102 done, 1071 cancelled, 2 Escape ...).
INT_PTR RunZipGuide(int entry, CWnd* owner);
// Step 1 from "C:\" into the default zip folder, a new archive (add).
INT_PTR StartZipGuideFromMenu(CWnd* owner);
// Step 1 over the folder a file or folder view has put into both
// remembered folders, a new archive (add).
INT_PTR StartZipGuideInFolder(CWnd* owner);
