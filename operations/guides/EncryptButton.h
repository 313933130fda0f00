// CEncryptButton: a bitmap button of the zip naming steps' encryption pair,
// drawn pressed while the settings record's use password field is set.
#pragma once

#include "app/controls/BitmapButtonSysClr.h"

class CEncryptButton : public CBitmapButtonSysClr
{
    DECLARE_DYNAMIC(CEncryptButton)
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override;
};
