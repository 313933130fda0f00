#pragma once

// A strip of four 16 x 15 images.
#define IDB_TEST_STRIP 300
// A bitmap resource that is cut short: its header promises more rows.
#define IDB_TEST_TRUNCATED 301
