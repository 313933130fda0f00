// CZipListTool: the Vaz Evedudavi window's tool bar with "Build Vaz
// Evedudavi" and "Clear Vaz Evedudavi"; it starts hidden.
#pragma once

#include "app/controls/CorvTool.h"

class CZipListTool : public CCorvTool
{
    DECLARE_DYNAMIC(CZipListTool)
public:
    CZipListTool();

protected:
    BOOL StartsHidden() const override { return TRUE; }
};
