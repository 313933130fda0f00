// What the Keenpack dialog tests share: a catalogue of the test's own
// folder as the global catalogue, and a crafted Keenpack archive keen.zip
// of the folder SRC, whose files the test then changes: a.txt stays,
// b.txt changes, c.txt is deleted and d.txt is new.
#pragma once

#include "KeenpackArchiveBuilder.h"
#include "support/GlobalStateTest.h"
#include "support/TestFolder.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/framework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class KeenpackFixture : public GlobalStateTest
{
protected:
    static constexpr uint16_t kDate = 0x2ca5;
    static constexpr uint16_t kLaterDate = 0x2ca6;
    static constexpr uint16_t kTime = 0x6000;
    // Deflate at level 2, Keenpack on: what the archive recorded.
    static constexpr uint16_t kArchiveOptions = 0x8002;

    void SetUp() override
    {
        ASSERT_TRUE(m_doc.OnNewDocument());
        g_pComputerDoc = &m_doc;
        ASSERT_TRUE(::CreateDirectoryA(Src().c_str(), nullptr));
        g_ZipObject.m_keenpackOff = FALSE;
        g_ZipObject.m_keepOldEditions = FALSE;
        g_ZipObject.m_rememberedFolders[0] = m_folder.Path().c_str();
        g_ZipObject.m_showAdvancedButtons = TRUE;
    }

    std::string Src() const { return m_folder / "SRC"; }
    std::string Archive() const { return m_folder / "keen.zip"; }

    void WriteSource(const std::string& name, const std::string& bytes, uint16_t date = kDate) const
    {
        const std::string path = Src() + "\\" + name;
        m_folder.WriteFile("SRC\\" + name, bytes);
        FILETIME local, utc;
        ASSERT_TRUE(::DosDateTimeToFileTime(date, kTime, &local));
        ASSERT_TRUE(::LocalFileTimeToFileTime(&local, &utc));
        HANDLE h = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
        EXPECT_TRUE(::SetFileTime(h, nullptr, nullptr, &utc));
        ::CloseHandle(h);
    }

    // keen.zip made from a.txt, b.txt, c.txt as they are; keenpack false:
    // a plain archive of the same members.
    void MakeArchive(bool keenpack = true, uint16_t memberOptions = kArchiveOptions)
    {
        const int serial = static_cast<int>(FolderListOfPath(Src()).size()) - 1;
        KeenpackArchiveBuilder b;
        b.keenpack = keenpack;
        b.folders = FolderListOfPath(Src());
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            CraftedMember m{name, Data(name), keenpack ? serial : -1, 0, memberOptions};
            m.date = kDate;
            m.time = kTime;
            b.members.push_back(m);
        }
        KeenpackSourceEntry record;
        record.body.optionWord = kArchiveOptions;
        record.body.folderSerial = serial;
        record.body.baseSerial = serial;
        record.name = "*.*";
        b.records.push_back(record);
        b.editTrailer = [](KeenpackTrailer& t) { t.optionWord = kArchiveOptions; };
        m_folder.WriteFile("keen.zip", b.Build());
    }
    static std::string Data(const std::string& name) { return "data of " + name; }

    // The three files, the archive of them, then the changes on disk.
    void MakeChangedArchive(uint16_t memberOptions = kArchiveOptions)
    {
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            WriteSource(name, Data(name));
        MakeArchive(true, memberOptions);
        WriteSource("b.txt", "the changed data of b.txt", kLaterDate);
        ASSERT_TRUE(::DeleteFileA((Src() + "\\c.txt").c_str()));
        WriteSource("d.txt", "a new file d.txt");
        int node = -1;
        ASSERT_EQ(m_doc.FindPathNode(Src().c_str(), node, "*.*", FALSE, nullptr), 0);
        m_doc.RescanFolder(node);
    }

    // The archive made current and classified, as the update step does.
    CZipDoc* OpenCurrent()
    {
        auto* doc = new CZipDoc;
        m_open.push_back(doc);
        if (!doc->OnOpenDocument(Archive().c_str()))
            return nullptr;
        g_ZipObject.m_pCurrentDocument = doc;
        g_ZipObject.m_targetPath = Archive().c_str();
        g_ZipObject.m_archiveFileName = "keen.zip";
        doc->ResetKeenpackState();
        if (doc->m_bKeenpackValid && doc->ClassifyKeenpackMembers() && doc->m_bSourceRecordsValid)
            doc->RescanKeenpackSources();
        return doc;
    }
    void TearDown() override
    {
        g_ZipObject.m_pCurrentDocument = nullptr;
        for (CZipDoc* doc : m_open)
            delete doc;
        m_open.clear();
    }

    CWinApp m_app;
    TestFolder m_folder;
    CComputerDoc m_doc;
    std::vector<CZipDoc*> m_open;
};
