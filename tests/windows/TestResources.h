// Resource and command ids of the windows tests.
#pragma once

#define IDR_TESTDOC 100

#define ID_CMD_VIEW 40001     // handled by the view, document, frame and application
#define ID_CMD_DOC 40002      // by the document, frame and application
#define ID_CMD_FRAME 40003    // by the frame and application
#define ID_CMD_APP 40004      // by the application only
#define ID_CMD_DISABLED 40010 // its update handler disables it
#define ID_CMD_UNHANDLED 40011
#define ID_CMD_CHECKED 40012  // its update handler checks it and renames it
#define ID_RANGE_FIRST 40100
#define ID_RANGE_LAST 40104
