// Cataloguing benchmark: lists a generated tree into a CComputerDoc and looks
// paths up in it, against a plain FindFirstFile walk of the same tree in the
// same run. Usage: catalog_bench [folders] [files-per-folder] [lookups]
// (default 5,000 folders of 20 files: 100,000 files, 100,000 lookups).
// The tree is made once under the temporary folder and kept for later runs.
// Each timing is the best of three runs, after a first walk warms the cache.
#include "engine/catalogue/ComputerDoc.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
double Seconds(const std::function<void()>& work)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

double Best(int runs, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, Seconds(work));
    return best;
}

// 50 top folders, the rest spread below them; every folder holds the files.
std::vector<std::string> MakeTree(const std::string& base, int folders, int files)
{
    const int top = std::max(1, folders / 100);
    std::vector<std::string> folderPaths;
    for (int t = 0; t < top; ++t)
        folderPaths.push_back(base + "\\top" + std::to_string(t));
    for (int i = top; i < folders; ++i)
        folderPaths.push_back(folderPaths[static_cast<size_t>(i % top)] + "\\folder" + std::to_string(i));
    std::vector<std::string> filePaths;
    for (const std::string& folder : folderPaths)
        for (int f = 0; f < files; ++f)
            filePaths.push_back(folder + "\\file" + std::to_string(f) + (f % 5 == 0 ? ".zip" : ".txt"));

    const std::string marker = base + "\\ready";
    if (GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES)
        return filePaths;
    std::printf("making %d folders and %zu files under %s\n", folders, filePaths.size(), base.c_str());
    CreateDirectoryA(base.c_str(), nullptr);
    for (const std::string& folder : folderPaths)
        CreateDirectoryA(folder.c_str(), nullptr);
    for (const std::string& file : filePaths) {
        HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            DWORD written;
            WriteFile(h, file.data(), 16, &written, nullptr);
            CloseHandle(h);
        }
    }
    CloseHandle(CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    return filePaths;
}

// The control: what any program must do to read the tree.
long PlainWalk(const std::string& folder)
{
    long entries = 0;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (data.cFileName[0] == '.')
            continue;
        ++entries;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            entries += PlainWalk(folder + "\\" + data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return entries;
}

long CatalogueWalk(CComputerDoc& doc, int folder)
{
    doc.ScanFolder(folder, "*.*", FN_LISTED);
    long entries = 0;
    for (int r = doc.m_pFolders[folder].firstFile; r != -1; r = doc.m_pFiles[r].next)
        ++entries;
    for (int c = doc.m_pFolders[folder].firstChild; c != -1; c = doc.m_pFolders[c].next)
        entries += 1 + CatalogueWalk(doc, c);
    return entries;
}
}

int main(int argc, char** argv)
{
    const int folders = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int files = argc > 2 ? std::atoi(argv[2]) : 20;
    const int lookups = argc > 3 ? std::atoi(argv[3]) : 100000;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string base = std::string(temp) + "qmxbench-catalog-" + std::to_string(folders) + "x" +
                             std::to_string(files);
    const std::vector<std::string> paths = MakeTree(base, folders, files);

    const long plainEntries = PlainWalk(base);  // warms the cache
    const double plain = Best(3, [&] { PlainWalk(base); });

    // Each run lists the tree into a new document; the path down to the tree
    // and the roots are read before the clock starts.
    long catalogued = 0;
    int records = 0;
    double listing = 1e30;
    for (int run = 0; run < 3; ++run) {
        CComputerDoc fresh;
        fresh.OnNewDocument();
        int node = -1;
        fresh.FindPathNode(base.c_str(), node, "*.*", FALSE, nullptr);
        listing = std::min(listing, Seconds([&] { catalogued = CatalogueWalk(fresh, node); }));
        records = fresh.m_nFileNext;
    }
    CComputerDoc doc;
    doc.OnNewDocument();
    int top = -1;
    doc.FindPathNode(base.c_str(), top, "*.*", FALSE, nullptr);
    CatalogueWalk(doc, top);

    int found = 0;
    const int count = lookups;
    const double lookup = Best(3, [&] {
        found = 0;
        for (int i = 0; i < count; ++i) {
            const std::string& path = paths[static_cast<size_t>(i * 7919) % paths.size()];
            int node = -1, record = -1;
            if (doc.FindPathNode(path.c_str(), node, "*.*", FALSE, &record) == 2 && record != -1)
                ++found;
        }
    });

    std::printf("tree: %d folders, %zu files (%ld entries walked, %ld catalogued, %d records)\n", folders,
                paths.size(), plainEntries, catalogued, records);
    std::printf("plain FindFirstFile walk: %.3f s\n", plain);
    std::printf("catalogue listing:        %.3f s\n", listing);
    std::printf("listing / plain walk:     %.2f\n", listing / plain);
    std::printf("lookups: %d of %d found, %.2f us per lookup\n", found, count, lookup / count * 1e6);
    return found == count && catalogued == plainEntries ? 0 : 1;
}
