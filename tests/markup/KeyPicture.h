#pragma once

// A 200 by 200 picture in the key colour with a black lower-left square of 40.
#define IDB_KEY_PICTURE 60001
