// The floor under extracting many files: what Windows (here Wine) costs to
// create, write, stamp and close them, with nothing decoded. Given the list
// of an archive's files, it makes each one in the same folder and with the
// same size and time that an extraction gives it, so that bench/unzip_bench.py
// can put an extraction's time beside the least that those files can cost.
//
// Usage: file_floor LIST TARGET. LIST holds one file a line, as
// "size<TAB>dosdate<TAB>dostime<TAB>relative\path" (hex date and time);
// TARGET is made when missing, and every folder of a path the first time it
// is met. Prints "files=<n> seconds=<s>", the time of the loop alone.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{
struct Entry
{
    std::string path;
    size_t size = 0;
    WORD dosDate = 0;
    WORD dosTime = 0;
};

std::vector<Entry> ReadList(const char* path)
{
    std::vector<Entry> entries;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return entries;
    char line[1024];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        Entry e;
        char* at = line;
        e.size = std::strtoul(at, &at, 10);
        e.dosDate = static_cast<WORD>(std::strtoul(at, &at, 16));
        e.dosTime = static_cast<WORD>(std::strtoul(at, &at, 16));
        if (*at == '\t')
            ++at;
        e.path = at;
        while (!e.path.empty() && (e.path.back() == '\n' || e.path.back() == '\r'))
            e.path.pop_back();
        if (!e.path.empty())
            entries.push_back(e);
    }
    std::fclose(f);
    return entries;
}

// Makes folder and its parents that are not yet in made.
void MakeFolders(const std::string& folder, std::set<std::string>& made)
{
    if (folder.empty() || made.count(folder) != 0)
        return;
    size_t cut = folder.find_last_of('\\');
    if (cut != std::string::npos && cut > 0 && folder[cut - 1] != ':')
        MakeFolders(folder.substr(0, cut), made);
    CreateDirectoryA(folder.c_str(), nullptr);
    made.insert(folder);
}

bool MakeFile(const std::string& path, const Entry& e, const std::vector<char>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = e.size == 0 || (WriteFile(file, bytes.data(), static_cast<DWORD>(e.size), &written, nullptr) &&
                              written == e.size);
    FILETIME local, utc;
    if (DosDateTimeToFileTime(e.dosDate, e.dosTime, &local) && LocalFileTimeToFileTime(&local, &utc))
        SetFileTime(file, nullptr, nullptr, &utc);
    return CloseHandle(file) && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: file_floor LIST TARGET\n");
        return 2;
    }
    std::vector<Entry> entries = ReadList(argv[1]);
    size_t largest = 0;
    for (const Entry& e : entries)
        largest = e.size > largest ? e.size : largest;
    std::vector<char> bytes(largest + 1, 'x');
    std::string target = argv[2];

    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    std::set<std::string> made;
    MakeFolders(target, made);
    size_t failed = 0;
    for (const Entry& e : entries) {
        std::string path = target + "\\" + e.path;
        MakeFolders(path.substr(0, path.find_last_of('\\')), made);
        if (!MakeFile(path, e, bytes))
            ++failed;
    }
    QueryPerformanceCounter(&end);
    std::printf("files=%zu failed=%zu seconds=%.3f\n", entries.size(), failed,
                double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    return failed == 0 ? 0 : 1;
}
