// CTreeTool: the tool bar above the folder tree of the list frames, with
// a folder combo box that the frame puts on it.
#pragma once

#include "app/controls/CorvTool.h"

class CFolderCombo;

class CTreeTool : public CCorvTool
{
    DECLARE_DYNAMIC(CTreeTool)
public:
    // The frame owns the combo box; it is destroyed with the bar as its child.
    CFolderCombo* m_pFolderCombo = nullptr;
};
