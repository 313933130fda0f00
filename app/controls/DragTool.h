// CDragTool: the main frame's action tool bars (captioned, large and small
// buttons). A CCorvTool with nothing of its own; the class tells the bars
// apart from the other windows' bars.
#pragma once

#include "app/controls/CorvTool.h"

class CDragTool : public CCorvTool
{
    DECLARE_DYNAMIC(CDragTool)
};
