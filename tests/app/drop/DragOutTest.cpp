// Members dragged out of an archive's member list, through the program's
// own data object: while the button is held the CF_HDROP block lists the
// planned copies and nothing is written; after the release the members are
// extracted once into the drag's own folder, the same file-name part in two
// folders keeps two paths, and TMP is left as it was. A second drag gets a
// folder of its own and leaves the first one's copies alone. The archive
// and every listed file are kept in the folder that QMX_DROP_KEEP names, for
// drop_interop.py to compare with unzip -p. Names with characters Windows
// refuses are listed as the copies that were written.
#include "DropFixture.h"

#include "fixtures/DragOutArchive.h"

#include "engine/archive/ZipDoc.h"
#include "operations/Dragger.h"
#include "operations/TemporaryCopies.h"
#include "views/ZipView.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>

namespace
{
using Names = std::vector<std::string>;

const Names kDragged = {"a/x.txt", "b/x.txt", "deep/er/y.bin", "top.txt"};

std::string Repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// What make_fixture.sh put in the members.
std::string ContentOf(const std::string& member)
{
    if (member == "a/x.txt")
        return Repeated("x in folder a\n", 300);
    if (member == "b/x.txt")
        return "x in folder b, stored\r\n";
    if (member == "deep/er/y.bin")
        return std::string(70000, 'y') + std::string("\x00\x01\x02\xff", 4);
    if (member == "top.txt")
        return Repeated("top\n", 1000);
    return {};
}

std::string Environment(const char* name)
{
    char value[MAX_PATH] = {};
    const DWORD n = ::GetEnvironmentVariableA(name, value, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(value, n) : std::string();
}

void Keep(const std::string& path, const std::string& name)
{
    const std::string folder = Environment("QMX_DROP_KEEP");
    if (folder.empty())
        return;
    std::string target = folder + "\\" + name;
    std::replace(target.begin(), target.end(), '/', '\\');
    for (size_t at = folder.size() + 1; (at = target.find('\\', at)) != std::string::npos; ++at)
        ::CreateDirectoryA(target.substr(0, at).c_str(), nullptr);
    EXPECT_TRUE(::CopyFileA(path.c_str(), target.c_str(), FALSE)) << name;
}

std::string ReadWhole(const std::string& path)
{
    std::string bytes;
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD n = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0)
        bytes.append(buffer, n);
    ::CloseHandle(file);
    return bytes;
}

void WriteWhole(const std::string& path, const std::string& bytes)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FolderOf(const std::string& path)
{
    return path.substr(0, path.find_last_of('\\'));
}

// The paths of the CF_HDROP block the data object renders now.
Names RenderedDrop(IDataObject* data)
{
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) {
        ADD_FAILURE() << "no CF_HDROP";
        return {};
    }
    Names paths;
    HDROP drop = static_cast<HDROP>(medium.hGlobal);
    const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH] = {};
        ::DragQueryFileA(drop, i, path, MAX_PATH);
        paths.emplace_back(path);
    }
    ::ReleaseStgMedium(&medium);
    return paths;
}

std::string Bytes(const unsigned char* data, unsigned int size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

class DragOutTest : public DropTest
{
protected:
    // The archive in the test's folder, in a member list, with these
    // members selected.
    void OpenAndSelect(const std::string& name, const std::string& bytes, const Names& selected)
    {
        m_dragArchive = m_folder / name;
        m_folder.WriteFile(name, bytes);
        m_view = OpenZipView(m_dragArchive, CRect(0, 0, 600, 300));
        ASSERT_NE(m_view, nullptr);
        CZipDoc* doc = m_view->GetDocument();
        CRect client;
        m_view->GetClientRect(&client);
        bool first = true;
        for (const std::string& member : selected) {
            const int m = doc->FindMemberByName(member.c_str());
            ASSERT_NE(m, -1) << member;
            // Right of the row: a plain select (or Ctrl toggle), never a drag.
            const LPARAM at = MAKELPARAM(client.right - 10, MemberPoint(m_view, m).y);
            const WPARAM modifiers = first ? 0 : MK_CONTROL;
            m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, at);
            m_view->SendMessage(WM_LBUTTONUP, modifiers, at);
            first = false;
        }
        ASSERT_EQ(m_view->GetSelectedCount(), static_cast<int>(selected.size()));
        // The block lists them in the archive's order.
        for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next)
            if (std::find(selected.begin(), selected.end(), doc->MemberName(m)) != selected.end())
                m_order.emplace_back(doc->MemberName(m));
    }

    // A new drag of the selection with the button held.
    IDataObject* StartDrag()
    {
        g_Dragger.m_bDragRunning = 1;
        g_Dragger.m_bButtonHeld = 1;
        m_view->m_nTransferState = 0;
        return DataOfSelection(m_view);
    }

    std::string m_dragArchive;
    CZipView* m_view = nullptr;
    Names m_order;   // the selected members as the block lists them
};

TEST_F(DragOutTest, EachDragExtractsOnceAfterTheReleaseIntoAFolderOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndSelect("dragout.zip", Bytes(dragout_zip, dragout_zip_len), kDragged));
    Keep(m_dragArchive, "dragout.zip");
    const std::string tmp = Environment("TMP");
    Names listed[2];
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        IDataObject* data = StartDrag();
        ASSERT_NE(data, nullptr);
        const Names planned = RenderedDrop(data);
        ASSERT_EQ(planned.size(), kDragged.size());
        for (const std::string& path : planned)
            EXPECT_FALSE(Exists(path)) << "written while the button was held: " << path;

        g_Dragger.m_bButtonHeld = 0;   // the drop source saw the release
        listed[n] = RenderedDrop(data);
        EXPECT_EQ(listed[n], planned);
        EXPECT_EQ(m_view->m_nTransferState, 2);
        EXPECT_EQ(Environment("TMP"), tmp);
        const std::string folder = FolderOf(listed[n][0]);
        EXPECT_EQ(FolderOf(folder), m_temp.Path());
        EXPECT_TRUE(TemporaryCopies::Contains(folder));
        for (size_t i = 0; i < listed[n].size() && i < m_order.size(); ++i) {
            const std::string& path = listed[n][i];
            const std::string& member = m_order[i];
            SCOPED_TRACE(member);
            EXPECT_EQ(path.rfind(folder + "\\", 0), 0u);
            EXPECT_EQ(path.substr(path.find_last_of('\\') + 1), member.substr(member.find_last_of('/') + 1));
            EXPECT_EQ(ReadWhole(path), ContentOf(member));
            Keep(path, "drag" + std::to_string(n + 1) + "/" + member);
        }
        EXPECT_FALSE(Exists(folder + "\\c.txt"));

        // A later request of the same drag lists the copies without
        // extracting again: a changed copy stays as it is.
        WriteWhole(listed[n][0], "changed");
        EXPECT_EQ(RenderedDrop(data), listed[n]);
        EXPECT_EQ(ReadWhole(listed[n][0]), "changed");
        data->Release();
    }
    // Two folders, and the second drag left the first one's copies alone.
    EXPECT_NE(FolderOf(listed[0][0]), FolderOf(listed[1][0]));
    EXPECT_EQ(ReadWhole(listed[0][0]), "changed");
    EXPECT_EQ(FilesUnder(m_temp.Path()), 2 * static_cast<int>(kDragged.size()));
    for (const Names& paths : listed)
        TemporaryCopies::Forget(FolderOf(paths[0]));
    EXPECT_EQ(m_folder.ReadFile("dragout.zip"), Bytes(dragout_zip, dragout_zip_len));
}

// Characters Windows refuses in a name are '_' in the copy, and the block
// lists the copy: two names that become one once mapped keep two paths.
TEST_F(DragOutTest, NamesWindowsRefusesAreListedAsTheirCopiesAre)
{
    ASSERT_NO_FATAL_FAILURE(
        OpenAndSelect("oddnames.zip", Bytes(oddnames_zip, oddnames_zip_len), {"odd?name.txt", "sub/odd*name.txt"}));
    IDataObject* data = StartDrag();
    ASSERT_NE(data, nullptr);
    g_Dragger.m_bButtonHeld = 0;
    const Names listed = RenderedDrop(data);
    data->Release();
    ASSERT_EQ(listed.size(), 2u);
    const std::string folder = FolderOf(listed[0]);
    EXPECT_EQ(listed, (Names{folder + "\\odd_name.txt", folder + "\\2\\odd_name.txt"}));
    EXPECT_EQ(ReadWhole(listed[0]), "question mark\n");
    EXPECT_EQ(ReadWhole(listed[1]), "star in a folder\n");
    TemporaryCopies::Forget(folder);
}
}
