// Resource ids of the dialog base (plain defines: the resource script includes it).
#pragma once

#define IDR_APPICON 464
