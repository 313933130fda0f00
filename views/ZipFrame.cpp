#include "views/ZipFrame.h"

IMPLEMENT_DYNCREATE(CZipFrame, CMDIChildWnd)

CZipFrame::CZipFrame() = default;

CZipFrame::~CZipFrame() = default;
