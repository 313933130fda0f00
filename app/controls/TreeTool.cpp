/*
 * Defines the run-time class information of CTreeTool, with CCorvTool as base.
 */
#include "app/controls/TreeTool.h"

IMPLEMENT_DYNAMIC(CTreeTool, CCorvTool)
