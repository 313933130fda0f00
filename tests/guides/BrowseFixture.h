// What the browse dialog tests share: a catalogue of the test's own folder
//   TREE\Alpha\inner.txt, TREE\Beta\, TREE\one.zip, TREE\two.txt,
//   ZIPS\b.zip, ZIPS\a.zip, ZIPS\c.ZIP
// as the global catalogue, the Vaz Evedudavi list as a file view of ZIPS
// registered as the list document's first list view, the settings record's
// start folder at TREE, and readers of a browse list from the script's
// thread.
#pragma once

#include "support/GlobalStateTest.h"
#include "support/TestFolder.h"

#include "app/base/ProgramMessages.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/framework.h"
#include "views/FileView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class BrowseFixture : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_doc.OnNewDocument());
        g_pComputerDoc = &m_doc;
        for (const char* dir : {"TREE", "TREE\\Alpha", "TREE\\Beta", "ZIPS"})
            ASSERT_TRUE(::CreateDirectoryA((m_folder / dir).c_str(), nullptr));
        for (const char* name : {"TREE\\Alpha\\inner.txt", "TREE\\one.zip", "TREE\\two.txt", "ZIPS\\b.zip",
                                 "ZIPS\\a.zip", "ZIPS\\c.ZIP"})
            m_folder.WriteFile(name, name);
        g_ZipObject.m_archiveFileName = "";
        g_ZipObject.m_rememberedFolders[1] = (m_folder / "TREE").c_str();
        m_savedListDoc = g_pListDoc;
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        m_list.m_pFirstListView = nullptr;
        g_pListDoc = m_savedListDoc;
    }

    int Node(const std::string& relative)
    {
        int node = -1;
        EXPECT_EQ(m_doc.FindPathNode((m_folder / relative).c_str(), node, "*.*", FALSE, nullptr), 0) << relative;
        return node;
    }

    // The Vaz Evedudavi list: a file view of ZIPS as the list's first view.
    CFileView* ListZips()
    {
        m_frame = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CFileView);
        context.m_pCurrentDoc = &m_doc;
        EXPECT_TRUE(m_frame->Create(nullptr, "Zip List", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr,
                                    nullptr, 0, &context));
        auto* view = dynamic_cast<CFileView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        view->OnInitialUpdate();
        view->SendMessage(WM_LISTFOLDER, 0, Node("ZIPS"));
        m_list.m_bAutoDelete = FALSE;
        m_list.m_pFirstListView = view;
        g_pListDoc = &m_list;
        m_view = view;
        return view;
    }

    // The names in a browse list, in list order, read from the script's
    // thread: folders and files of the catalogue, or the list view's entries.
    std::vector<std::string> ListNames(HWND dialog, int id = 1054)
    {
        HWND list = ::GetDlgItem(dialog, id);
        std::vector<std::string> names;
        const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const auto data = static_cast<uint32_t>(::SendMessageA(list, LB_GETITEMDATA, i, 0));
            if (data & 0x80000000u)
                names.emplace_back(m_doc.FolderName(static_cast<int>(data & 0x7FFFFFFFu)));
            else if (m_inZipList && m_view != nullptr)
                names.emplace_back(m_view->GetItemNamePtr(static_cast<int>(data)));
            else
                names.emplace_back(m_doc.FileName(static_cast<int>(data)));
        }
        return names;
    }
    // The index of a name in the list; -1 when missing.
    int IndexOf(HWND dialog, const std::string& name)
    {
        const std::vector<std::string> names = ListNames(dialog);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<int>(i);
        return -1;
    }
    static void Notify(HWND dialog, int id, WORD code)
    {
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }
    // A double click on a list entry, as the list reports it.
    void DoubleClick(HWND dialog, const std::string& name)
    {
        // A missing name double-clicks nothing; the test's checks then fail.
        const int index = IndexOf(dialog, name);
        if (index < 0)
            return;
        ::SendMessageA(::GetDlgItem(dialog, 1054), LB_SETCURSEL, index, 0);
        Notify(dialog, 1054, LBN_DBLCLK);
    }
    // A combo entry chosen and the drop-down closed, as the combo reports them.
    static int ComboIndex(HWND dialog, int node)
    {
        HWND combo = ::GetDlgItem(dialog, 1027);
        const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (static_cast<int>(::SendMessageA(combo, CB_GETITEMDATA, i, 0)) == node)
                return i;
        return -1;
    }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

    CWinApp m_app;
    TestFolder m_folder;
    CComputerDoc m_doc;
    CListDoc m_list;
    CFrameWnd* m_frame = nullptr;
    CFileView* m_view = nullptr;
    CListDoc* m_savedListDoc = nullptr;
    bool m_inZipList = false;
};
