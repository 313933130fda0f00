// The shell extension's resources. The icons are taken by index: 0 the
// extension's own, 1 the zip files' icon (registered as "qmxshex.dll,1").
#pragma once

#define IDI_SHEX_OWN 101
#define IDI_SHEX_ZIP 102
// The check mark of the menu items: 15 x 15 for menus whose check marks are
// at least 15 pixels high, else 13 x 13.
#define IDB_SHEX_CHECK_LARGE 595
#define IDB_SHEX_CHECK_SMALL 617
