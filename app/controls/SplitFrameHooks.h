// What the splitter frames need from the layers above them (the files
// views, the "Create Folder" dialog), installed by the program's wiring.
// Until then a frame's files view is only sent its messages: the sorts do
// nothing, Create Folder asks nothing, and the files view's folder is the
// one the frame showed last.
#pragma once

#include <windows.h>

#include <functional>

class CComputerDoc;
class CString;
class CView;
class CWnd;

struct SplitFrameHooks
{
    // CFileView::SortBy on the files view with a sort key.
    std::function<void(CView* filesView, int key)> sortBy;
    // The files view re-sorts (a folder was created in it).
    std::function<void(CView* filesView)> resort;
    // The catalogue folder the files view lists, or -1.
    std::function<int(CView* filesView)> filesViewFolder;
    // "Create Folder" (template 303) on folder of doc: TRUE and the name on OK.
    std::function<BOOL(CWnd* parent, CComputerDoc* doc, int folder, CString& name)> askFolderName;
};

// Installs hooks for every splitter frame; returns the ones they replace.
SplitFrameHooks SetSplitFrameHooks(SplitFrameHooks hooks);
const SplitFrameHooks& GetSplitFrameHooks();
