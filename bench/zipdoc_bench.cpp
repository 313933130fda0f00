// Opening archives as CZipDoc: the time of OnOpenDocument (open check, end
// record search, directory read into the member table), best of several runs
// in one process, so that the Wine start is not counted.
//
// tools/wine build/bench/zipdoc_bench.exe [--runs N] ARCHIVE...
// prints one line per archive: "<archive> members=<n> best_ms=<t>".
#include "engine/archive/ZipDoc.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    int runs = 5;
    std::vector<std::string> archives;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            archives.push_back(argv[i]);
    }
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (const std::string& archive : archives) {
        double best = 1e30;
        int members = 0;
        for (int run = 0; run < runs; ++run) {
            LARGE_INTEGER start, end;
            QueryPerformanceCounter(&start);
            CZipDoc doc;
            if (!doc.OnOpenDocument(archive.c_str())) {
                std::printf("%s: does not open\n", archive.c_str());
                return 1;
            }
            QueryPerformanceCounter(&end);
            double ms = 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
            if (ms < best)
                best = ms;
            members = 0;
            for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
                ++members;
        }
        std::printf("%s members=%d best_ms=%.2f\n", archive.c_str(), members, best);
    }
    return 0;
}
