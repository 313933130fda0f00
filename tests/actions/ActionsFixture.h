// The fixture of the archive-action tests: a folder of the test's own, a
// catalogue over the disk, both runners as the progress dialog's
// operations, quiet settings, archives built there and read back, and a
// stand-in for the source view's selection.
#pragma once

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/WinApp.h"
#include "operations/ArchiveActionRequest.h"
#include "operations/GuideMode.h"
#include "operations/UnZipRunner.h"
#include "operations/ZipRunner.h"
#include "support/ArchiveChecks.h"
#include "support/GlobalStateTest.h"
#include "support/TestFolder.h"
#include "unzip/ZipBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

// The source view: selects the named members (all when none is named).
class SelectionView : public ArchiveActionView
{
public:
    explicit SelectionView(std::vector<std::string> names = {}) : selected(std::move(names)) {}

    int GetSelectedCount() override { return static_cast<int>(selected.size()); }
    void SelectMembersForAction() override
    {
        CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
        g_ZipObject.m_nameSummary.Empty();
        g_ZipObject.m_summaryLength = 0;
        for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next)
            if (selected.empty() || IsSelected(doc->MemberName(m)))
                doc->m_pMembers[m].mark = MM_SELECTED;
    }
    void SetActionArchive() override { ++actionArchiveCalls; }
    int MarkSelectionForDelete() override
    {
        CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
        int marked = 0;
        for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next) {
            doc->m_pMembers[m].mark = IsSelected(doc->MemberName(m)) ? MM_DELETE : MM_NONE;
            marked += doc->m_pMembers[m].mark == MM_DELETE;
        }
        return marked;
    }
    bool IsSelected(const std::string& name) const
    {
        return std::find(selected.begin(), selected.end(), name) != selected.end();
    }

    std::vector<std::string> selected;
    int actionArchiveCalls = 0;
};

// Points TMP, and so the temporary folder where opens put their copies, at
// a folder of the test's own while it lives.
class TemporaryFolderAt
{
public:
    explicit TemporaryFolderAt(const std::string& folder)
    {
        const DWORD n = GetEnvironmentVariableA("TMP", m_saved, MAX_PATH);
        m_hadOne = n > 0 && n < MAX_PATH;
        CreateDirectoryA(folder.c_str(), nullptr);
        SetEnvironmentVariableA("TMP", folder.c_str());
    }
    ~TemporaryFolderAt() { SetEnvironmentVariableA("TMP", m_hadOne ? m_saved : nullptr); }
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

private:
    char m_saved[MAX_PATH] = {};
    bool m_hadOne = false;
};

class ActionsTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        CZipRunner::Install();
        CUnZipRunner::Install();
        CZipObject& z = g_ZipObject;
        z.m_keenpackOff = TRUE;
        z.m_beepWhenDone = FALSE;
        z.m_unzipBeep = FALSE;
        z.m_openZipWhenDone = FALSE;
        z.m_noReplacePrompt = TRUE;
        z.m_keepTree = TRUE;
        z.m_rebuildTree = TRUE;
        z.m_unzipOperation = 0;
        z.m_password = "";
        ASSERT_TRUE(m_catalogue.OnNewDocument());
        g_pComputerDoc = &m_catalogue;
        GuideMode = -1;
    }

    // An archive of the members in the test's folder; its path.
    std::string MakeArchive(const std::string& name, const std::vector<FixtureMember>& members)
    {
        ZipFixture f;
        f.members = members;
        std::vector<uint8_t> bytes = BuildZip(f);
        m_folder.WriteFile(name, std::string(bytes.begin(), bytes.end()));
        return m_folder / name;
    }
    static std::vector<FixtureMember> ThreeMembers()
    {
        return {Member("one.txt", "first member"), Member("docs/two.txt", "second member", 0),
                Member("three.txt", std::string(5000, 't'))};
    }

    // Bytes of every value, in no order that deflate finds easily.
    static std::string BinaryData(size_t size)
    {
        std::string bytes(size, '\0');
        uint32_t state = 2463534242u;
        for (char& c : bytes) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            c = static_cast<char>(state >> 24);
        }
        return bytes;
    }

    // Five members, stored and deflated, in folders, one of them binary.
    static std::vector<FixtureMember> FiveMembers()
    {
        return {Member("one.txt", "first member"), Member("docs/two.txt", "second member", 0),
                Member("three.txt", std::string(5000, 't')), Member("docs/deep/four.bin", BinaryData(40000)),
                Member("five.txt", "fifth member\r\n")};
    }

    // The members' names as the archive holds them now, sorted.
    static std::vector<std::string> MembersOf(const std::string& path) { return ArchiveMemberNames(path); }
    // The extraction runner's test of every member: 0 when all are good.
    static int TestArchive(const std::string& path) { return TestArchiveMembers(path); }
    static std::string ReadWhole(const std::string& path)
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
    static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    // A copy of a file for the host-side check (tests/interop's
    // actions_interop.py), under the folder that QMX_ACTIONS_KEEP names;
    // the folders of a name with backslashes are made there.
    static void Keep(const std::string& path, const std::string& name)
    {
        char folder[MAX_PATH] = {};
        const DWORD n = GetEnvironmentVariableA("QMX_ACTIONS_KEEP", folder, MAX_PATH);
        if (n == 0 || n >= MAX_PATH)
            return;
        const std::string copy = std::string(folder) + "\\" + name;
        for (size_t slash = copy.find('\\', n + 1); slash != std::string::npos; slash = copy.find('\\', slash + 1))
            CreateDirectoryA(copy.substr(0, slash).c_str(), nullptr);
        EXPECT_TRUE(CopyFileA(path.c_str(), copy.c_str(), FALSE)) << name;
    }

    // A request whose source is the zip file and whose target is the folder.
    ArchiveActionRequest ZipToFolder(const std::string& archive, const std::string& folder)
    {
        ArchiveActionRequest r;
        r.sourcePath = archive;
        r.sourceType = kDragSourceZip;
        r.targetPath = folder;
        r.targetType = kDropTargetFolder;
        return r;
    }

    // A request whose source is the view's selection of the archive's members.
    static ArchiveActionRequest FromView(const std::string& archive, ArchiveActionView& view)
    {
        ArchiveActionRequest r;
        r.sourcePath = archive;
        r.sourceType = kDragSourceMembers;
        r.sourceView = &view;
        return r;
    }

    CWinApp m_app;
    TestFolder m_folder;
    CComputerDoc m_catalogue;
};
