// Resource ids of the archive-operation progress dialog (plain defines: the resource script includes them).
#pragma once

#include "operations/ProgressBaseDlgRes.h"

#define IDD_ARCHIVE_PROGRESS 582
#define IDR_AVI_ADD          597
#define IDR_AVI_DELETE       598
