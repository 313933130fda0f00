// A stand-in virus scanner for the scan tests. It writes to the file that
// QMX_STUB_RECORD names, one "key=value" line each: its parameters (the
// command line after the program), its working folder and that folder's
// short form, every file below the folder with its CRC-32, the bytes of a
// "/LOAD" response file in hex, and after a moment whether the folder is
// still there; "end=1" last.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

void ListFiles(const std::string& folder, const std::string& relative, std::string& out)
{
    WIN32_FIND_DATAA find;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &find);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = find.cFileName;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "\\" + name;
        const std::string rel = relative.empty() ? name : relative + "\\" + name;
        if (find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ListFiles(path, rel, out);
        } else {
            char crc[16];
            std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(Crc32(ReadAll(path))));
            out += "file=" + rel + " " + crc + "\n";
        }
    } while (FindNextFileA(h, &find));
    FindClose(h);
}

std::string Parameters()
{
    const char* p = GetCommandLineA();
    if (*p == '"') {
        ++p;
        while (*p && *p != '"')
            ++p;
        if (*p)
            ++p;
    } else {
        while (*p && *p != ' ')
            ++p;
    }
    while (*p == ' ')
        ++p;
    return p;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char record[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("QMX_STUB_RECORD", record, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return 3;
    std::string out;
    const std::string parameters = Parameters();
    out += "parameters=" + parameters + "\n";
    char cwd[MAX_PATH] = {}, shortCwd[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, cwd);
    GetShortPathNameA(cwd, shortCwd, MAX_PATH);
    out += std::string("cwd=") + cwd + "\n";
    out += std::string("shortcwd=") + shortCwd + "\n";
    ListFiles(cwd, "", out);
    if (parameters.rfind("/LOAD ", 0) == 0) {
        std::string path = parameters.substr(6);
        if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
            path = path.substr(1, path.size() - 2);
        out += "response=";
        for (unsigned char c : ReadAll(path)) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", c);
            out += hex;
        }
        out += "\n";
    }
    // Outlives the progress dialog's own wait, so the scan must wait for it.
    Sleep(4000);
    out += std::string("still-there=") + (GetFileAttributesA(cwd) != INVALID_FILE_ATTRIBUTES ? "1" : "0") + "\n";
    out += "end=1\n";
    if (FILE* f = std::fopen(record, "wb")) {
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    }
    return 0;
}
