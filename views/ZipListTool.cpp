/*
 * Gives the tool bar class its run-time type information and constructor.
 */
#include "views/ZipListTool.h"

IMPLEMENT_DYNAMIC(CZipListTool, CCorvTool)

CZipListTool::CZipListTool() = default;
