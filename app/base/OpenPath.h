// Asks the main frame to open a path (WM_OPENPATH): the runner's "Open Zip
// file when done" and the DDE server's open requests.
#pragma once

// Posts a copy of the path (at most MAX_PATH - 1 characters) with the
// "Reuse Windows" option; FALSE when there is no main frame or the post
// failed (the copy is then freed here).
bool PostOpenPath(const char* path);
