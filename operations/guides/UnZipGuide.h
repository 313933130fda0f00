// The ways into the UnZip Guide. Each sets the job's fields and GuideMode
// and runs the first step modally; the end code is 102 (done), 1071
// (cancelled), 2 (Escape) or -1 (the step could not be made).
#pragma once

#include <windows.h>

class ArchiveActionView;
class CWnd;

// The extract command of the main frame or the control panel: step 1, at
// the Vaz Evedudavi list, owned by owner.
INT_PTR StartUnZipGuide(CWnd* owner);

// An archive view's extract command, or the shell's: step 2 on the current
// archive document, without a previous step. With a source view its
// selection can be extracted; fromStep1 (or no view) hides that choice.
INT_PTR StartUnZipGuideAtStep2(CWnd* owner, ArchiveActionView* sourceView, bool fromStep1);
