// The folder tree expanding every branch of a large folder tree, against
// the catalogue's own listing of the same tree, in one process so that the
// Wine start is not counted:
//   - list: a fresh catalogue lists every folder of the tree, depth first;
//   - cold: a fresh catalogue and a tree view; every branch is expanded,
//     depth first, so that the folders are listed during the expansion;
//   - warm: a new tree view over the catalogue that is listed already;
//     every branch expanded, then a layout and a full paint.
// Each is the best of several runs.
//
// tools/wine build/bench/tree_bench.exe [--runs N] FOLDER
// prints "folders=<n> files=<n> rows=<r> list_ms=<t> cold_ms=<t> warm_ms=<t>".
// With TREE_BENCH_PARTS set it first prints what one layout of the whole
// tree (the node walk alone, and with the scroll bars) and one full paint
// take; TREE_BENCH_HEIGHT sets the window's height (800 pixels).
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "framework/framework.h"
#include "views/TreeLayout.h"
#include "views/TreeView.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
int g_benchHeight = 800;

class BenchApp : public CWinApp
{
public:
    BenchApp() : CWinApp("Tree Bench") {}
};

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Counts
{
    int folders = 0;
    int files = 0;
};

// Lists the folder and everything below it; counts what it holds.
void ListAll(CComputerDoc& doc, int folder, Counts& counts)
{
    std::vector<int> pending{folder};
    while (!pending.empty()) {
        const int f = pending.back();
        pending.pop_back();
        if (!doc.IsFolderListed(f, 0))
            doc.ScanFolder(f, "*.*", FN_LISTED);
        ++counts.folders;
        for (int r = doc.m_pFolders[f].firstFile; r != -1; r = doc.m_pFiles[r].next)
            ++counts.files;
        for (int c = doc.m_pFolders[f].firstChild; c != -1; c = doc.m_pFolders[c].next)
            pending.push_back(c);
    }
}

struct TreeWindow
{
    CFrameWnd* frame = nullptr;
    CTreeView* view = nullptr;
    ~TreeWindow()
    {
        if (frame != nullptr)
            frame->DestroyWindow();
    }
};

bool OpenTree(CComputerDoc& doc, TreeWindow& window)
{
    window.frame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTreeView);
    context.m_pCurrentDoc = &doc;
    if (!window.frame->Create(nullptr, "Bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, g_benchHeight), nullptr, nullptr, 0,
                              &context)) {
        window.frame = nullptr;
        return false;
    }
    window.view = static_cast<CTreeView*>(window.frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    window.frame->ShowWindow(SW_SHOWNOACTIVATE);
    window.view->OnInitialUpdate();
    return true;
}

// Expands every branch below the folder's node, depth first, as clicks on
// the boxes would; the number of rows shown afterwards.
int ExpandEverything(CTreeView& view, int folder)
{
    view.SendMessage(WM_USER + 12, 0, folder);
    const int top = view.NodeOfFolder(folder);
    for (int n = top; n != -1; n = NextBuiltNode(view.m_nodeBlock, n, top)) {
        if ((view.m_nodeBlock[n].flags & TN_EXPANDED) == 0)
            view.ToggleExpand(n, FALSE, -1);
    }
    return view.m_nRows;
}
}

int main(int argc, char** argv)
{
    BenchApp app;
    std::vector<std::string> args(argv + 1, argv + argc);
    int runs = 3;
    if (args.size() >= 2 && args[0] == "--runs") {
        runs = std::max(1, std::atoi(args[1].c_str()));
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 1) {
        std::printf("usage: tree_bench [--runs N] FOLDER\n");
        return 2;
    }
    if (const char* height = std::getenv("TREE_BENCH_HEIGHT"))
        g_benchHeight = std::atoi(height);
    const char* path = args[0].c_str();
    double list = 1e30, cold = 1e30, warm = 1e30;
    Counts counts;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        {
            auto doc = std::make_unique<CComputerDoc>();
            doc->OnNewDocument();
            g_pComputerDoc = doc.get();
            const double start = Now();
            int folder = -1;
            if (doc->FindPathNode(path, folder, "*.*", FALSE, nullptr) != 0) {
                std::printf("%s: not found\n", path);
                return 1;
            }
            counts = Counts{};
            ListAll(*doc, folder, counts);
            list = std::min(list, Now() - start);
            g_pComputerDoc = nullptr;
        }
        auto doc = std::make_unique<CComputerDoc>();
        doc->OnNewDocument();
        g_pComputerDoc = doc.get();
        {
            TreeWindow window;
            if (!OpenTree(*doc, window))
                return 1;
            const double start = Now();
            int folder = -1;
            doc->FindPathNode(path, folder, "*.*", FALSE, nullptr);
            rows = ExpandEverything(*window.view, folder);
            cold = std::min(cold, Now() - start);
        }
        {
            int folder = -1;
            doc->FindPathNode(path, folder, "*.*", FALSE, nullptr);
            TreeWindow window;
            if (!OpenTree(*doc, window))
                return 1;
            const double start = Now();
            ExpandEverything(*window.view, folder);
            window.view->Layout();
            window.view->Invalidate(TRUE);
            window.view->UpdateWindow();
            warm = std::min(warm, Now() - start);
            if (std::getenv("TREE_BENCH_PARTS") != nullptr) {
                double t = Now();
                for (int i = 0; i < 100; ++i)
                    window.view->Layout();
                const double layout = (Now() - t) / 100;
                t = Now();
                for (int i = 0; i < 100; ++i)
                    LayoutTree(window.view->m_nodeBlock, window.view->m_nRoot);
                std::printf("tree_layout_ms=%.3f\n", (Now() - t) / 100);
                t = Now();
                for (int i = 0; i < 100; ++i) {
                    window.view->Invalidate(TRUE);
                    window.view->UpdateWindow();
                }
                std::printf("layout_ms=%.3f paint_ms=%.3f\n", layout, (Now() - t) / 100);
            }
        }
        g_pComputerDoc = nullptr;
    }
    std::printf("folders=%d files=%d rows=%d list_ms=%.2f cold_ms=%.2f warm_ms=%.2f\n", counts.folders, counts.files,
                rows, list, cold, warm);
    return 0;
}
