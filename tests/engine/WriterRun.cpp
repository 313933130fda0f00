/*
 * Drives the archive writer for tests and makes its input. RunWriter opens or creates the archive
 * through a ZipJob, adds or marks members, lets the caller edit the document, then runs the writer
 * and hands back its result. The job kind and ResultCode are globals, so it sets both before the
 * run. The other functions build repeatable text, date a file ahead and list what a folder holds.
 */
#include "WriterRun.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipJob.h"
#include "engine/job/ZipObject.h"
#include "support/QuietRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

int RunWriter(const TestFolder& folder, const std::string& archive, const std::vector<std::string>& names,
              bool remove, const std::function<void(CZipDoc&)>& edit, const std::function<void()>& inspect)
{
    ZipJob job(archive.c_str());
    g_ZipObject.m_jobKind = CZipObject::jobUpdate;
    if (CZipObject::TargetExists(archive.c_str())) {
        EXPECT_TRUE(job.OpenArchive());
    } else {
        job.NewArchive();
    }
    CZipDoc& doc = *job.Document();
    for (const std::string& name : names) {
        if (remove) {
            int member = doc.FindMemberByName(name.c_str());
            EXPECT_NE(member, -1) << name;
            // EXPECT_NE doesn't stop the function, so this test keeps -1 from being used as an
            // index.
            if (member != -1)
                doc.m_pMembers[member].mark = MM_DELETE;
            continue;
        }
        EXPECT_TRUE(job.AddFile(folder.Path(), name)) << name;
    }
    if (edit)
        edit(doc);
    QuietRunner runner;
    ResultCode = 0;
    int result = remove ? doc.DeleteRun(&runner) : doc.WriteRun(&runner);
    // Runs while job is still in scope, so inspect can look at a document that edit kept a pointer
    // to.
    if (inspect)
        inspect();
    return result;
}

std::vector<std::string> FilesIn(const TestFolder& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder / "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // FindNextFileA promises no order, so the names are sorted for comparing against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Text(size_t size, unsigned seed)
{
    std::string s;
    s.reserve(size);
    while (s.size() < size) {
        // Unsigned arithmetic wraps at 32 bits by definition, which keeps the sequence the same
        // for a seed.
        seed = seed * 1103515245u + 12345u;
        s += "word" + std::to_string((seed >> 16) % 500) + ((seed >> 8) % 9 == 0 ? "\n" : " ");
    }
    // The last word may run past the end: for size 5, "word123 " is cut to "word1".
    s.resize(size);
    return s;
}

void WriteChanged(const TestFolder& folder, const std::string& name, const std::string& bytes)
{
    folder.WriteFile(name, bytes);
    HANDLE h = CreateFileA((folder / name).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME t;
    GetSystemTimeAsFileTime(&t);
    ULARGE_INTEGER later{{t.dwLowDateTime, t.dwHighDateTime}};
    // FILETIME counts units of 100 ns, so an hour is 36,000,000,000. The 64-bit add carries from
    // the low half into the high one.
    later.QuadPart += 3600ull * 10000000ull;
    t.dwLowDateTime = later.LowPart;
    t.dwHighDateTime = later.HighPart;
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
}
