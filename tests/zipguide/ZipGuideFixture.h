// What the Zip Guide walks share: a catalogue of the test's own folder
//   TREE\a.txt, TREE\b.ini, TREE\Folder\e.txt, TREE\sub\c.txt, TREE\sub\d.ini,
//   the folders OUT (the destination), OTHER and CWD
// as the global catalogue, step 1 starting in TREE, quiet runs (no Keenpack,
// no beep, nothing opened afterwards), and a copy of every archive made
// kept in archives beside the suite for the host's unzip and 7z.
#pragma once

#include "support/GlobalStateTest.h"
#include "support/TestFolder.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/framework.h"
#include "operations/GuideMode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class ZipGuideFixture : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_doc.OnNewDocument());
        g_pComputerDoc = &m_doc;
        for (const char* dir : {"TREE", "TREE\\Folder", "TREE\\sub", "OUT", "OTHER", "CWD"})
            ASSERT_TRUE(::CreateDirectoryA((m_folder / dir).c_str(), nullptr));
        for (const char* name : {"TREE\\a.txt", "TREE\\b.ini", "TREE\\Folder\\e.txt", "TREE\\sub\\c.txt",
                                 "TREE\\sub\\d.ini"})
            m_folder.WriteFile(name, std::string("the file ") + name + "\r\n" + std::string(300, 'q'));
        CZipObject& z = g_ZipObject;
        z.m_rememberedFolders[0] = (m_folder / "TREE").c_str();
        z.m_rememberedFolders[1] = (m_folder / "OUT").c_str();
        z.m_archiveFileName.Empty();
        z.m_targetPath.Empty();
        z.m_pCurrentDocument = nullptr;
        z.m_jobKind = CZipObject::jobAdd;
        z.m_keenpackOff = TRUE;
        z.m_beepWhenDone = FALSE;
        z.m_openZipWhenDone = FALSE;
        z.m_usePassword = 0;
        m_savedGuideMode = GuideMode;
        GuideMode = kGuideZip;
    }
    void TearDown() override { GuideMode = m_savedGuideMode; }

    // Keeps a copy of an archive the guide made for the host's checks.
    // The folder is the suite's own (beside the executable): a test may
    // change the current folder.
    void Keep(const std::string& path, const std::string& label)
    {
        char module[MAX_PATH] = "";
        ::GetModuleFileNameA(nullptr, module, MAX_PATH);
        std::string folder = module;
        folder = folder.substr(0, folder.find_last_of('\\') + 1) + "archives";
        ::CreateDirectoryA(folder.c_str(), nullptr);
        EXPECT_TRUE(::CopyFileA(path.c_str(), (folder + "\\" + label + ".zip").c_str(), FALSE)) << path;
    }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Selects the named entries of step 1's list, as a person's clicks would,
    // from the script's thread.
    void Pick(HWND dialog, const std::vector<std::string>& names)
    {
        HWND list = ::GetDlgItem(dialog, 1054);
        const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const auto data = static_cast<uint32_t>(::SendMessageA(list, LB_GETITEMDATA, i, 0));
            const std::string name = (data & 0x80000000u) ? m_doc.FolderName(static_cast<int>(data & 0x7FFFFFFFu))
                                                          : m_doc.FileName(static_cast<int>(data));
            for (const std::string& wanted : names)
                if (name == wanted)
                    ::SendMessageA(list, LB_SETSEL, TRUE, i);
        }
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1054, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }

    CWinApp m_app;
    TestFolder m_folder;
    CComputerDoc m_doc;
    int m_savedGuideMode = 0;
};
