// The preview of the selected items in an Explorer over the test's folder:
// the size limits on disk and in an archive, an encrypted member previewed
// with the password asked for, a member whose stated size lies, a broken
// picture, the slide steps over a selection with and without Loop Slides,
// and a zoom or font change shown again from the buffer the item was
// loaded into.
#include "ExplorerFixture.h"

#include "../preview/BmpFixture.h"
#include "app/MainFrame.h"
#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "support/PumpMessages.h"
#include "support/ScriptedPrompts.h"
#include "unzip/ZipBuilder.h"
#include "views/DIBview.h"
#include "views/FilePane.h"
#include "views/PrevFrame.h"
#include "views/Preview.h"
#include "views/PreviewKind.h"
#include "views/ZipExplorer.h"
#include "views/ZipNavigator.h"
#include "views/ZipView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace
{
// The preview frame takes kForward, kLoopSlides and kBigger as WM_COMMAND; the other four go to
// the window that holds the files. Sent to the wrong one of the two, a command would not exercise
// the path the case is about.
constexpr UINT kInitiate = 33071;
constexpr UINT kNext = 33087;
constexpr UINT kUpdate = 33095;
constexpr UINT kClear = 33100;
constexpr UINT kForward = 33089;
constexpr UINT kLoopSlides = 33077;
constexpr UINT kBigger = 33078;

// Each case marks rows and sends kInitiate through Select, then reads the outcome straight from
// the window's members. The cases expect kind 0 together with view 0 and a markup text, while a
// loaded item has a kind above 0, a view of 1 or 2 and a slot in m_pPreviewBuffers.
class PreviewPipelineTest : public ExplorerFixture
{
protected:
    // An Explorer over the test's folder, its preview beside the files.
    CZipExplorer* Open()
    {
        CZipExplorer* explorer = OpenExplorer(m_folder.Path());
        // EXPECT rather than ASSERT, because a fatal gtest assertion needs a void function. The
        // null pointer still goes back, and the caller's own ASSERT_NE stops the case.
        EXPECT_NE(explorer, nullptr);
        if (explorer != nullptr) {
            EXPECT_NE(explorer->m_pPreviewFrame, nullptr);
        }
        return explorer;
    }
    static CPrevFrame* Frame(CZipExplorer* explorer)
    {
        return dynamic_cast<CPrevFrame*>(explorer->m_pPreviewFrame);
    }
    // The key of the named row of the files view shown (-1 none).
    static int Key(CZipExplorer* explorer, const std::string& name)
    {
        // Read at each call and not kept, as opening a zip file can change which files view is
        // shown.
        auto* files = dynamic_cast<CCommonView*>(explorer->m_pFilesView);
        // StepItem(1, -1, 0) starts the walk and StepItem(2, key, 0) moves on from the last key;
        // -1 ends it, at once when the view is empty.
        for (int key = files->StepItem(1, -1, 0); key != -1; key = files->StepItem(2, key, 0)) {
            char text[MAX_PATH] = {};
            files->GetItemName(text, key);
            // The comparison is exact, case included, so a case must spell a name as the view
            // gives it.
            if (name == text)
                return key;
        }
        return -1;
    }
    // Selects the named rows alone and tells the window, as a click does.
    static void Select(CZipExplorer* explorer, std::initializer_list<const char*> names)
    {
        auto* files = dynamic_cast<CCommonView*>(explorer->m_pFilesView);
        // Without this the rows of an earlier Select would stay marked, and one name would preview
        // as a selection of several.
        files->ClearMarks(-1, 0);
        for (const char* name : names) {
            const int key = Key(explorer, name);
            // A missing name returns from Select alone, before the command is sent. The case
            // itself runs on and fails at its next expectation.
            ASSERT_NE(key, -1) << name;
            files->MarkRange(key, key, 1);
        }
        // Sent once after the last mark, so the window sees the whole selection and can tell one
        // item from several.
        Command(explorer, kInitiate);
    }
    static std::string Shown(CZipExplorer* explorer)
    {
        return explorer->m_nPreviewKind == 0 ? explorer->ShownMarkup() : explorer->m_strPreviewName;
    }
    static std::string SizeError(CZipExplorer* explorer)
    {
        // The header is the window's current one, so this has to be called after the selection
        // whose message is compared.
        return explorer->m_location.m_strHeader + kPreviewSizeError;
    }
    static std::string Picture()
    {
        BmpShape shape;
        shape.width = 40;
        shape.height = 30;
        return MakeBmp(shape).bytes;
    }
};

// The two sizes sit on either side of the limit: 1999999 bytes load, 2000000 bytes are refused
// with the size message. Both are written before Open so that the first listing has them.
TEST_F(PreviewPipelineTest, AFileOnDiskIsPreviewedBelowTwoMillionBytes)
{
    m_folder.WriteFile("under.bin", std::string(1999999, '\0'));
    m_folder.WriteFile("limit.bin", std::string(2000000, '\0'));
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);

    Select(explorer, {"under.bin"});
    // "bin" has no row in the extension table, so the kind is the fallback one, yet the item still
    // loads and shows in view 1.
    EXPECT_EQ(explorer->m_nPreviewKind, PK_OTHER);
    EXPECT_EQ(explorer->m_nPreviewView, 1);
    EXPECT_EQ(explorer->m_nPreviewSize, 1999999u);
    EXPECT_EQ(explorer->m_strPreviewName, "under.bin");

    Command(explorer, kClear);
    Select(explorer, {"limit.bin"});
    EXPECT_EQ(explorer->m_nPreviewKind, 0);
    EXPECT_EQ(explorer->m_nPreviewView, 0);
    EXPECT_EQ(explorer->ShownMarkup(), SizeError(explorer));
    // A refused file holds no slot; the size is judged without keeping a buffer for it.
    EXPECT_EQ(explorer->m_nPreviewSlot, -1);
}

TEST_F(PreviewPipelineTest, APreviewShowsTheBytesReadNeverMoreThanItsBuffer)
{
    struct Case
    {
        const char* what;
        size_t now;       // the file's size when it is previewed (100 when listed)
        size_t shown;
    };
    // The expected length is the smaller of the listed size and the bytes there now: min(100, 10)
    // = 10 for the shrunk file, min(100, 200) = 100 for the grown one.
    const Case cases[] = {{"shrunk.txt", 10, 10}, {"grown.txt", 200, 100}};
    for (const Case& c : cases)
        m_folder.WriteFile(c.what, std::string(100, 'a'));
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewritten after Open, so the row still carries the 100 bytes of the listing when the
        // preview sizes its buffer.
        m_folder.WriteFile(c.what, std::string(c.now, 'b'));
        Select(explorer, {c.what});
        EXPECT_EQ(explorer->m_nPreviewKind, PK_TEXT);
        EXPECT_EQ(explorer->m_nPreviewSize, c.shown);
    }
}

TEST_F(PreviewPipelineTest, FoldersAndZipFilesShowTheirStatistics)
{
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    Select(explorer, {"one.zip"});
    EXPECT_EQ(explorer->m_nPreviewKind, 0);
    EXPECT_NE(explorer->ShownMarkup().find("Zip Archive:"), std::string::npos);
    // rfind with position 0 can match only at the very start, so this checks that the markup
    // begins with the header.
    EXPECT_EQ(explorer->ShownMarkup().rfind(explorer->m_location.m_strHeader, 0), 0u);
    Command(explorer, kClear);
    Select(explorer, {"Sub"});
    EXPECT_NE(explorer->ShownMarkup().find("Folder:"), std::string::npos);
}

TEST_F(PreviewPipelineTest, StatisticsOnlyShowsAFilesStatistics)
{
    m_folder.WriteFile("notes.txt", "some notes");
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    // The switch has to be on before the selection, since it decides whether notes.txt is loaded
    // as text or only described.
    Command(explorer, 33191);   // Statistics Only
    ASSERT_TRUE(explorer->m_bStatisticsOnly);
    Select(explorer, {"notes.txt"});
    EXPECT_EQ(explorer->m_nPreviewKind, 0);
    EXPECT_NE(explorer->ShownMarkup().find("<b>notes.txt</b><p>File:"), std::string::npos);
}

TEST_F(PreviewPipelineTest, AnEncryptedMemberIsPreviewedWithThePasswordAskedFor)
{
    ZipFixture f;
    FixtureMember secret = Member("secret.txt", "hidden words", 0);
    secret.password = "pw";
    FixtureMember large = Member("large.txt", "small really", 0);
    // The data has 12 bytes but the entry claims 3000000, so a size message for this member shows
    // that the stated size is what the limit is held against.
    large.uncompressedSize = 3000000;
    FixtureMember liar = Member("liar.txt", "twelve bytes", 0);
    // 50 is below the limit, so this member passes the size check and fails only later, when
    // extraction yields 12 bytes instead of 50.
    liar.uncompressedSize = 50;
    f.members = {secret, large, liar};
    const std::vector<uint8_t> zip = BuildZip(f);
    m_folder.WriteFile("locked.zip", std::string(zip.begin(), zip.end()));
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    explorer->SendMessage(WM_OPENITEM, 1, Record(m_folder / "locked.zip"));
    // The members must be listed before the first Select, or Key would look for secret.txt among
    // the files on disk.
    ASSERT_EQ(explorer->m_nFilesMode, 0);

    ScriptedPrompts prompts(IDCANCEL);
    prompts.Answer(IDOK, "pw");
    Select(explorer, {"secret.txt"});
    EXPECT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(explorer->m_nPreviewKind, PK_TEXT);
    ASSERT_GE(explorer->m_nPreviewSlot, 0);
    // Built from pointer and length, as the buffer need not end in a zero byte. The 12 bytes are
    // the decrypted text, so the password did reach the extraction.
    EXPECT_EQ(std::string(static_cast<const char*>(explorer->m_pPreviewBuffers[explorer->m_nPreviewSlot]),
                          explorer->m_nPreviewSize),
              "hidden words");
    // The extraction must not leave the global zip object pointing at the archive's document once
    // the preview is done.
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);

    Command(explorer, kClear);
    Select(explorer, {"large.txt"});
    EXPECT_EQ(explorer->m_nPreviewKind, 0);
    EXPECT_EQ(explorer->ShownMarkup(), SizeError(explorer));

    // A member whose stated size lies does not extract: the panes stay, no slot is held.
    Select(explorer, {"liar.txt"});
    // No Clear comes between the two selections, so this is the text large.txt left behind; the
    // failed extraction replaced nothing.
    EXPECT_EQ(explorer->ShownMarkup(), SizeError(explorer));
    EXPECT_EQ(explorer->m_nPreviewSlot, -1);
    for (void* buffer : explorer->m_pPreviewBuffers)
        EXPECT_EQ(buffer, nullptr);
}

TEST_F(PreviewPipelineTest, ABrokenPictureShowsItsErrorText)
{
    struct Case
    {
        const char* name;
        const char* text;
    };
    // The extension alone picks the decoder, and the decoder then rejects the bytes. The kind
    // therefore falls back to 0 and the error text takes the place of the picture.
    const Case cases[] = {{"broken.bmp", "Unsupported Bitmap format"},
                          {"broken.jpg", "Invalid JPEG format"},
                          {"broken.gif", "Invalid GIF format"}};
    for (const Case& c : cases)
        m_folder.WriteFile(c.name, "not a picture at all");
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    for (const Case& c : cases) {
        // Clearing first keeps the previous picture's error from being taken for the result of
        // this one.
        Command(explorer, kClear);
        Select(explorer, {c.name});
        EXPECT_EQ(explorer->m_nPreviewKind, 0) << c.name;
        EXPECT_EQ(explorer->m_nPreviewView, 0) << c.name;
        EXPECT_EQ(explorer->ShownMarkup(), c.text);
    }
}

TEST_F(PreviewPipelineTest, OneSelectedItemHidesTheSlideBarTwoShowIt)
{
    m_folder.WriteFile("a.txt", "first");
    m_folder.WriteFile("b.txt", "second");
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    CToolBar& bar = Frame(explorer)->GetBar(CPrevFrame::slideBar);
    Select(explorer, {"a.txt"});
    // The style bit tells whether the bar itself is shown; IsWindowVisible would also depend on
    // its parent windows.
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    Select(explorer, {"a.txt", "b.txt"});
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(explorer->m_strPreviewName, "a.txt");
    // m_nNextItem holds a row key, not a position in the selection, and is already known while the
    // first item is shown.
    EXPECT_EQ(explorer->m_nNextItem, Key(explorer, "b.txt"));
}

TEST_F(PreviewPipelineTest, WithoutLoopSlidesTheShowStopsAtTheEnd)
{
    m_folder.WriteFile("a.txt", "first");
    m_folder.WriteFile("b.txt", "second");
    m_folder.WriteFile("c.txt", "not selected");
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    CPrevFrame* frame = Frame(explorer);
    // c.txt stays unmarked though it is in the same folder, so a show that walked past the
    // selection would end on the wrong name.
    Select(explorer, {"a.txt", "b.txt"});
    frame->SendMessage(WM_COMMAND, kForward);
    ASSERT_TRUE(frame->Slides().m_bRunning);
    // The show advances by messages, so they have to be pumped here. The five-second bound turns a
    // show that never stops into a failure at the next check instead of a hang.
    const DWORD until = ::GetTickCount() + 5000;
    while (frame->Slides().m_bRunning && ::GetTickCount() < until) {
        PumpWaitingMessages();
        ::Sleep(20);
    }
    EXPECT_FALSE(frame->Slides().m_bRunning);
    EXPECT_TRUE(frame->Slides().m_bEndReached);
    EXPECT_FALSE(frame->Slides().ForwardEnabled());
    EXPECT_TRUE(frame->Slides().BackwardsEnabled());
    EXPECT_EQ(explorer->m_strPreviewName, "b.txt");
    // 2 is the forward direction; after Previous the member reads 3. Reaching the end does not
    // reset it.
    EXPECT_EQ(explorer->m_nSlideDirection, 2);
}

TEST_F(PreviewPipelineTest, WithLoopSlidesNextWrapsToTheFirstSelected)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        m_folder.WriteFile(name, name);
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    CPrevFrame* frame = Frame(explorer);
    frame->SendMessage(WM_COMMAND, kLoopSlides);
    // With b.txt left out between them, Next has to go from a.txt to c.txt directly and then wrap
    // back to a.txt.
    Select(explorer, {"a.txt", "c.txt"});
    EXPECT_EQ(explorer->m_strPreviewName, "a.txt");
    Command(explorer, kNext);
    EXPECT_EQ(explorer->m_strPreviewName, "c.txt");
    EXPECT_TRUE(frame->Slides().ForwardEnabled());   // the end changes nothing with Loop Slides
    Command(explorer, kNext);
    EXPECT_EQ(explorer->m_strPreviewName, "a.txt");
    Command(explorer, 33088);   // Previous from the first wraps to the last
    EXPECT_EQ(explorer->m_strPreviewName, "c.txt");
}

TEST_F(PreviewPipelineTest, BiggerShowsThePictureAgainFromItsBuffer)
{
    m_folder.WriteFile("picture.bmp", Picture());
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    CPrevFrame* frame = Frame(explorer);
    auto* picture = dynamic_cast<CDIBview*>(explorer->m_pPreviewViews[2]);
    ASSERT_NE(picture, nullptr);
    Select(explorer, {"picture.bmp"});
    ASSERT_EQ(explorer->m_nPreviewKind, PK_BITMAP);
    ASSERT_EQ(explorer->m_nPreviewView, 2);
    for (int i = 0; i < 5; ++i)
        frame->SendMessage(WM_COMMAND, kBigger);
    // The tolerance allows for rounding in a float that is reached in five steps.
    EXPECT_NEAR(picture->GetZoom().zoom, 1.5f, 0.001f);
    EXPECT_NE(picture->GetPicture(), nullptr);
    EXPECT_EQ(explorer->m_nPreviewKind, PK_BITMAP);

    // Decoded again from the kept bytes, not read again from the disk.
    ::DeleteFileA((m_folder / "picture.bmp").c_str());
    // A bitmap file starts with the letters BM, so changing the first byte in the buffer makes it
    // undecodable. If the next zoom step used the picture decoded earlier, it would still succeed
    // and the error text would not appear.
    auto* kept = static_cast<char*>(explorer->m_pPreviewBuffers[explorer->m_nPreviewSlot]);
    kept[0] = 'X';
    frame->SendMessage(WM_COMMAND, kBigger);
    EXPECT_EQ(explorer->m_nPreviewKind, 0);
    EXPECT_EQ(explorer->ShownMarkup(), "Unsupported Bitmap format");
}

TEST_F(PreviewPipelineTest, UpdateAfterClearDoesNothing)
{
    m_folder.WriteFile("notes.txt", "some notes");
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    Select(explorer, {"notes.txt"});
    ASSERT_EQ(explorer->m_nPreviewKind, PK_TEXT);
    Command(explorer, kClear);
    EXPECT_EQ(explorer->m_nPreviewSlot, -1);
    EXPECT_EQ(explorer->m_strPreviewName, "");
    for (void* buffer : explorer->m_pPreviewBuffers)
        EXPECT_EQ(buffer, nullptr);
    // Taken after Clear, so the comparison below shows that Update rewrote nothing, whatever the
    // text is.
    const std::string statistics = explorer->ShownMarkup();
    Command(explorer, kUpdate);
    EXPECT_EQ(explorer->m_nPreviewKind, 0);
    EXPECT_EQ(explorer->m_nPreviewView, 0);
    EXPECT_EQ(explorer->ShownMarkup(), statistics);
}

TEST_F(PreviewPipelineTest, ACommandWhileAnotherRunsDoesNothing)
{
    m_folder.WriteFile("notes.txt", "some notes");
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    // Set by hand to stand for a command still running; the one Select sends must then return
    // without loading anything.
    explorer->m_bPreviewBusy = true;
    Select(explorer, {"notes.txt"});
    EXPECT_EQ(explorer->m_nPreviewKind, 0);
    explorer->m_bPreviewBusy = false;
    // The marks made by Select survived the refused command, so sending it again is enough to
    // preview notes.txt.
    Command(explorer, kInitiate);
    EXPECT_EQ(explorer->m_nPreviewKind, PK_TEXT);
}

TEST_F(PreviewPipelineTest, ThirtySlotsThenNone)
{
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    // Slots are handed out in order from 0 to 29, so the loop index is also the expected slot. The
    // thirty-first request gets -1.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(explorer->AllocPreviewBuffer(16), i);
    EXPECT_EQ(explorer->AllocPreviewBuffer(16), -1);
    explorer->FreePreviewBuffers();
    // Slot 0 is a valid result and -1 the failure, so an item of no bytes is told apart from a
    // full table. Numbering starts again after the buffers are freed.
    EXPECT_EQ(explorer->AllocPreviewBuffer(0), 0);   // an empty item still has a slot
}
}

namespace
{
TEST_F(PreviewPipelineTest, ANavigatorPreviewsBelowItsFiles)
{
    m_folder.WriteFile("notes.txt", "some notes");
    theApp.m_pMainFrame->ShowWindow(SW_SHOW);
    CZipNavigator* navigator = OpenNavigator(m_folder.Path());
    ASSERT_NE(navigator, nullptr);
    ASSERT_EQ(navigator->m_pPreviewFrame, navigator->m_pBelowPreview);
    CFilePane* pane = navigator->m_pFilePane;
    int key = pane->StepItem(1, -1, 0);
    // The end of the walk is tested first, because -1 names no row to read a name from.
    while (key != -1 && std::string(pane->GetItemNamePtr(key)) != "notes.txt")
        key = pane->StepItem(2, key, 0);
    ASSERT_NE(key, -1);
    pane->MarkRange(key, key, 1);
    Command(navigator, kInitiate);
    EXPECT_EQ(navigator->m_nPreviewKind, PK_TEXT);
    EXPECT_EQ(navigator->m_strPreviewName, "notes.txt");
    // View 1 is the text view, and it carries the item's name as its title.
    EXPECT_EQ(dynamic_cast<CPreview*>(navigator->m_pPreviewViews[1])->GetTitle(), "notes.txt");
}
}

namespace
{
TEST_F(PreviewPipelineTest, AFontChangeShowsTheTextAgainFromItsBuffer)
{
    m_folder.WriteFile("notes.txt", "some notes");
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    Select(explorer, {"notes.txt"});
    auto* text = dynamic_cast<CPreview*>(explorer->m_pPreviewViews[1]);
    ASSERT_NE(text, nullptr);
    char shown[64] = {};
    ::GetWindowTextA(text->m_hWnd, shown, sizeof shown);
    EXPECT_STREQ(shown, "some notes");
    // Four letters over four, with no terminator copied, so the rest of the text stays. Only a
    // view filled again from this buffer can read "SOME notes".
    std::memcpy(explorer->m_pPreviewBuffers[explorer->m_nPreviewSlot], "SOME", 4);
    Frame(explorer)->SendMessage(WM_COMMAND, 33072);   // Increase Font
    EXPECT_EQ(text->GetFontSize(), -13);
    ::GetWindowTextA(text->m_hWnd, shown, sizeof shown);
    EXPECT_STREQ(shown, "SOME notes");
}
}

namespace
{
TEST_F(PreviewPipelineTest, PreviousAtTheFirstSelectedEndsTheBackwardWalk)
{
    for (const char* name : {"a.txt", "b.txt"})
        m_folder.WriteFile(name, name);
    CZipExplorer* explorer = Open();
    ASSERT_NE(explorer, nullptr);
    CPrevFrame* frame = Frame(explorer);
    Select(explorer, {"a.txt", "b.txt"});
    Command(explorer, kNext);
    EXPECT_EQ(explorer->m_strPreviewName, "b.txt");
    // After one step forward the item just left becomes the previous one, again held by its key.
    EXPECT_EQ(explorer->m_nPreviousItem, Key(explorer, "a.txt"));
    Command(explorer, 33088);
    EXPECT_EQ(explorer->m_strPreviewName, "a.txt");
    EXPECT_EQ(explorer->m_nSlideDirection, 3);
    // -1 means nothing is selected before a.txt. Without Loop Slides the walk ends here and only
    // the forward direction stays enabled.
    EXPECT_EQ(explorer->m_nPreviousItem, -1);
    EXPECT_EQ(explorer->m_nNextItem, Key(explorer, "b.txt"));
    EXPECT_TRUE(frame->Slides().ForwardEnabled());
    EXPECT_FALSE(frame->Slides().BackwardsEnabled());
}
}
