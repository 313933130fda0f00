// The archive member list over large archives: opening the archive as
// CZipDoc, then the view's initial update (fill, sort, measure and lay out
// every row) and its first paint, best of several runs in one process, so
// that the Wine start is not counted.
//
// tools/wine build/bench/member_view_bench.exe [--runs N] ARCHIVE...
// prints one line per archive:
// "<archive> members=<n> rows=<r> open_ms=<t> view_ms=<t> best_ms=<total>".
#include "engine/archive/ZipDoc.h"
#include "framework/framework.h"
#include "views/ZipView.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class BenchApp : public CWinApp
{
public:
    BenchApp() : CWinApp("Member View Bench") {}
};

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}
}

int main(int argc, char** argv)
{
    BenchApp app;
    // "--runs N" comes first when it is given.
    std::vector<std::string> archives(argv + 1, argv + argc);
    int runs = 5;
    if (archives.size() >= 2 && archives[0] == "--runs") {
        runs = std::max(1, std::atoi(archives[1].c_str()));
        archives.erase(archives.begin(), archives.begin() + 2);
    }
    for (const std::string& archive : archives) {
        double best = 1e30, bestOpen = 0, bestView = 0;
        int members = 0, rows = 0;
        for (int run = 0; run < runs; ++run) {
            LARGE_INTEGER start, opened, shown;
            QueryPerformanceCounter(&start);
            CZipDoc doc;
            doc.m_bAutoDelete = FALSE;
            if (!doc.OnOpenDocument(archive.c_str())) {
                std::printf("%s: does not open\n", archive.c_str());
                return 1;
            }
            QueryPerformanceCounter(&opened);
            auto* frame = new CFrameWnd;
            CCreateContext context;
            context.m_pNewViewClass = RUNTIME_CLASS(CZipView);
            context.m_pCurrentDoc = &doc;
            if (!frame->Create(nullptr, "Bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, nullptr, 0,
                               &context)) {
                std::printf("%s: no frame\n", archive.c_str());
                return 1;
            }
            auto* view = static_cast<CZipView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
            frame->ShowWindow(SW_SHOWNOACTIVATE);
            view->OnInitialUpdate();
            view->Invalidate(TRUE);
            view->UpdateWindow();
            QueryPerformanceCounter(&shown);
            rows = view->m_nItemCount;
            frame->DestroyWindow();
            const double total = Milliseconds(start, shown);
            if (total < best) {
                best = total;
                bestOpen = Milliseconds(start, opened);
                bestView = Milliseconds(opened, shown);
            }
            members = 0;
            for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
                ++members;
        }
        std::printf("%s members=%d rows=%d open_ms=%.2f view_ms=%.2f best_ms=%.2f\n", archive.c_str(), members, rows,
                    bestOpen, bestView, best);
    }
    return 0;
}
