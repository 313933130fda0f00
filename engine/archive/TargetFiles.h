// The two files of a run in place on a removable target, both on the disk
// in the drive: the settings record's output descriptor (read/write) and
// input descriptor (read-only), opened where the file really lies
// (CVolumes::MapPath).
#pragma once

enum class TargetOpen
{
    existing,      // the file must be there
    orCreate,      // opened, or created when that fails
    create,        // created anew (an old file of the name is emptied)
};

// False (both closed) when either cannot be had.
bool OpenTargetFiles(TargetOpen how);
void CloseTargetFiles();
