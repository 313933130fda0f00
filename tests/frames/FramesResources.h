// Resource and command ids of the frames tests.
#pragma once

#define IDR_MAINFRAME 200   // the MDI frame's own menu
#define IDR_TEXTDOC 201     // first template: menu, document string
#define IDR_DRAWDOC 202     // second template
#define IDR_TOOLBAR 210     // tool-bar layout and its bitmap

#define ID_CMD_ENABLED 41001    // handled by the frames
#define ID_CMD_DISABLED 41002   // its update handler disables it
#define ID_CMD_CHECKED 41003    // its update handler checks it while the frame says so
#define ID_CMD_UNHANDLED 41004  // nobody handles it
#define ID_CMD_VIEW 41010       // handled by the views
#define ID_CMD_COMBO 41020      // the combo box a tool-bar separator holds
#define ID_INDICATOR_MODE 41030 // a status-bar pane
