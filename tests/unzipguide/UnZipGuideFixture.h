// What the UnZip Guide tests share: the fixture archive (Debian's zip -r)
// in the test's own folder as IN\guide.zip, OUT as the default unzip folder
// with a subfolder "target", a catalogue of the disk, quiet settings, and
// readers of what an extraction wrote.
#pragma once

#include "support/DialogDriver.h"
#include "support/GlobalStateTest.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include "app/base/AppServices.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/framework.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/GuideMode.h"
#include "operations/guides/BrowseDlgRes.h"
#include "operations/guides/GuideStepRes.h"

#include "fixtures/GuideArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UnZipGuideFixture : public GlobalStateTest
{
protected:
    using Files = std::map<std::string, std::string>;

    void SetUp() override
    {
        ASSERT_TRUE(m_doc.OnNewDocument());
        g_pComputerDoc = &m_doc;
        for (const char* dir : {"IN", "OUT", "OUT\\target"})
            ASSERT_TRUE(::CreateDirectoryA((m_folder / dir).c_str(), nullptr));
        m_folder.WriteFile("IN\\guide.zip", Bytes(guide_zip, guide_zip_len));
        CZipObject& z = g_ZipObject;
        z.m_defaultUnzipFolder = (m_folder / "OUT").c_str();
        z.m_rememberedFolders[1] = z.m_defaultUnzipFolder;
        z.m_noReplacePrompt = TRUE;
        z.m_unzipBeep = FALSE;
        z.m_rebuildTree = TRUE;
        z.m_subfoldersUnzip = TRUE;
        z.m_unzipOperation = 0;
        z.m_password = "";
        z.m_archiveFileName = "";
        GuideMode = -1;
        AppServices::SetShowHelp([this](const char* topic) { m_topics.emplace_back(topic); });
    }
    void TearDown() override
    {
        ArchiveActionHooks::ReleaseZipDocument();
        AppServices::SetShowHelp(nullptr);
    }

    static std::string Bytes(const unsigned char* data, unsigned int size)
    {
        return std::string(reinterpret_cast<const char*>(data), size);
    }
    // The fixture's files by their paths in the archive.
    static Files ArchivedFiles()
    {
        return {{"readme.txt", Bytes(readme_txt, readme_txt_len)},
                {"docs\\note.log", Bytes(note_log, note_log_len)},
                {"docs\\page.txt", Bytes(page_txt, page_txt_len)},
                {"docs\\deep\\blob.bin", Bytes(blob_bin, blob_bin_len)}};
    }
    static Files Only(const Files& all, const std::vector<std::string>& names)
    {
        Files some;
        for (const std::string& name : names)
            some[name] = all.at(name);
        return some;
    }
    // Every file under folder with its bytes, by its path below folder.
    static Files FilesUnder(const std::string& folder, const std::string& prefix = "")
    {
        Files files;
        WIN32_FIND_DATAA found;
        HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return files;
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                for (auto& entry : FilesUnder(path, prefix + name + "\\"))
                    files.insert(entry);
            } else {
                files[prefix + name] = ReadWhole(path);
            }
        } while (::FindNextFileA(find, &found));
        ::FindClose(find);
        return files;
    }
    static std::string ReadWhole(const std::string& path)
    {
        std::string bytes;
        HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return bytes;
        char buffer[8192];
        DWORD got = 0;
        while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
            bytes.append(buffer, got);
        ::CloseHandle(file);
        return bytes;
    }

    // The archive made current, as step 1 or an archive view does it.
    CZipDoc* OpenArchive(const std::string& relative = "IN\\guide.zip")
    {
        g_ZipObject.m_targetPath = (m_folder / relative).c_str();
        g_ZipObject.m_archiveFileName = relative.substr(relative.rfind('\\') + 1).c_str();
        return ArchiveActionHooks::OpenZipDocument(g_ZipObject.m_targetPath);
    }
    // Selects the browse list's row of the catalogue's file of that name.
    void PickFile(DialogDriver& d, const char* file) const
    {
        HWND list = d.Control(IDC_BROWSE_LIST);
        const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const auto data = static_cast<uint32_t>(::SendMessageA(list, LB_GETITEMDATA, i, 0));
            if (!(data & 0x80000000u) && std::string(m_doc.FileName(static_cast<int>(data))) == file) {
                d.SelectListItem(IDC_BROWSE_LIST, i);
                return;
            }
        }
        d.Fail(std::string("no row for ") + file);
    }
    // The focused window of the thread that owns dialog. In a parallel run
    // another process's window can hold the desktop's focus; the thread then
    // has none, and where the focus went cannot be read.
    static HWND FocusOf(HWND dialog)
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info);
        return info.hwndFocus;
    }
    std::string Out(const std::string& name = "") const { return name.empty() ? m_folder / "OUT" : m_folder / ("OUT\\" + name); }

    CWinApp m_app;
    TestFolder m_folder;
    CComputerDoc m_doc;
    std::vector<std::string> m_topics;
};
