/*
 * Defines CDragTool's run-time class information, with CCorvTool as its base.
 */
#include "app/controls/DragTool.h"

IMPLEMENT_DYNAMIC(CDragTool, CCorvTool)
