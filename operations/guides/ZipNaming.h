// The naming that zip step 2 and "Name your Zip file" share: the typed
// name against the settings record's destination folder goes to its
// archive file name, target path and target display text. An invalid name
// is refused with "Invalid Filename specified !" and the focus goes back to
// the name edit.
#pragma once

#include "framework/framework.h"

// False when the name was refused.
bool TakeZipName(CDialog* dialog, const CString& typed, int destinationNode);
