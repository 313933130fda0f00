/*
 * Gives a test its own temporary directory, with helpers to write, read and list files in it. The
 * constructor picks a name, clears any leftover under it and creates the directory; the destructor
 * deletes the tree. Listing and deletion share ForEachEntry. Failure to create the folder or write
 * a file throws, while failed deletions are ignored.
 */
#include "support/TestFolder.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{
// Each entry of the folder but "." and "..", with its attributes.
template <typename Visit>
void ForEachEntry(const std::string& path, Visit visit)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = data.cFileName;
        if (name != "." && name != "..")
            visit(name, data.dwFileAttributes);
    } while (FindNextFileA(find, &data));
    FindClose(find);
}

void RemoveTree(const std::string& path)
{
    // Children go before their parent because RemoveDirectoryA removes only an empty directory.
    ForEachEntry(path, [&](const std::string& name, DWORD attributes) {
        std::string child = path + "\\" + name;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveTree(child);
        } else {
            // DeleteFileA refuses a read-only file, so its attributes are reset first.
            SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(child.c_str());
        }
    });
    RemoveDirectoryA(path.c_str());
}
}

TestFolder::TestFolder()
{
    static std::atomic<int> counter{0};
    char temp[MAX_PATH];
    DWORD n = GetTempPathA(sizeof temp, temp);
    // When the buffer is too small, GetTempPathA returns the size it needs, hence the upper check.
    if (n == 0 || n >= sizeof temp)
        throw std::runtime_error("no temporary folder");
    std::string base(temp, n);
    if (!base.empty() && base.back() == '\\')
        base.pop_back();
    // The process id keeps test programs running side by side apart, and the counter separates
    // folders within one process: process 1234 gets qmxtest-1234-0, then qmxtest-1234-1.
    m_path = base + "\\qmxtest-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
    // Windows reuses process ids, so a run that died earlier may have left a folder of this very
    // name.
    RemoveTree(m_path);
    if (!CreateDirectoryA(m_path.c_str(), nullptr))
        throw std::runtime_error("cannot create " + m_path);
}

TestFolder::~TestFolder()
{
    RemoveTree(m_path);
}

void TestFolder::WriteFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + name);
}

std::string TestFolder::ReadFile(const std::string& name) const
{
    std::ifstream in(*this / name, std::ios::binary);
    std::ostringstream all;
    // A file that cannot be opened yields an empty string, just as an empty file does.
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> TestFolder::Names() const
{
    std::vector<std::string> names;
    ForEachEntry(m_path, [&](const std::string& name, DWORD) { names.push_back(name); });
    return names;
}
