#include "views/FindFrame.h"

IMPLEMENT_DYNCREATE(CFindFrame, CMDIChildWnd)

CFindFrame::CFindFrame() = default;

CFindFrame::~CFindFrame() = default;
