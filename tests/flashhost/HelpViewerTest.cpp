// The help viewer over fixture movies with the real movies' labels, clip
// names and reports: sliding out and in, the history and its buttons, the
// frame's commands, its shapes and the requests a slide ignores.
#include "FlashHostFixture.h"
#include "app/FlashHelpFrame.h"
#include "app/HelpHistoryEntry.h"
#include "app/HelpShapes.h"
#include "app/base/ProgramGlobals.h"
#include "support/PumpMessages.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The strip's movie: three button clips, each stopped at one of two labels.
std::vector<uint8_t> FrameMovie()
{
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 1600, 1600, {40, 40, 160}));
    auto button = [&](uint16_t id, const char* first, const char* second) {
        // Both frames stop, so a clip rests on its first label until it is sent to the other. The
        // clip's frame number therefore tells its state: 0 for the first label, 1 for the second.
        CSwfFixtureWriter sprite;
        sprite.Place(1, 1);
        sprite.Label(first);
        sprite.Actions(CSwfActionWriter().Stop());
        sprite.ShowFrame();
        sprite.Label(second);
        sprite.Actions(CSwfActionWriter().Stop());
        sprite.ShowFrame();
        sprite.End();
        w.Sprite(id, sprite, 2);
    };
    button(10, "DISABLED", "ENABLED");
    button(11, "DISABLED", "ENABLED");
    button(12, "SlideOut", "SlideIn");
    w.Place(10, 1, {}, "PButton");
    w.Place(11, 2, {}, "NButton");
    w.Place(12, 3, {}, "SlideButton");
    w.Actions(CSwfActionWriter().Stop());
    w.ShowFrame();
    w.End();
    return w.Movie(80, 480, 50 << 8, 1);
}

const char* const kTopics[] = {"Control Panel", "Zip", "Unzip", "Options"};

// The content movie: idle at frame 1, "Slide Out" and "Copyright" play one
// frame on and stop, marking themselves; each topic reports itself.
std::vector<uint8_t> ContentMovie()
{
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 2000, 2000, {200, 200, 200}));
    w.Place(1, 1);
    int frames = 0;
    // Counts the frames as they are written, because the movie's header needs the total: 2 idle, 4
    // for the two parts, 8 for the four topics and 1 for "Contents" make 15.
    auto frame = [&](const char* label, CSwfActionWriter actions) {
        if (label != nullptr)
            w.Label(label);
        w.Actions(actions);
        w.ShowFrame();
        ++frames;
    };
    frame(nullptr, CSwfActionWriter());
    frame(nullptr, CSwfActionWriter().Stop());
    // The report stands on the labelled frame and the stop on the next one, so a part has to be
    // played, not just shown, to come to rest.
    for (const char* part : {"Slide Out", "Copyright"}) {
        frame(part, CSwfActionWriter().FSCommand("Vexlo", std::string("Mark:") + part));
        frame(nullptr, CSwfActionWriter().Stop());
    }
    for (const char* topic : kTopics) {
        frame(topic, CSwfActionWriter().FSCommand("Vexlo", std::string("Topic:") + topic));
        frame(nullptr, CSwfActionWriter().Stop());
    }
    // Reports with "TopicS:" where the other topics use "Topic:", and stops on its own frame. The
    // viewer records such a topic with kind 0, to be shown without playing.
    frame("Contents", CSwfActionWriter().FSCommand("Vexlo", "TopicS:Contents").Stop());
    w.End();
    return w.Movie(400, 480, 50 << 8, static_cast<uint16_t>(frames));
}

// Every WM_FSCOMMAND argument this thread takes from its queue, in order.
std::vector<std::string>* g_pSeen = nullptr;

LRESULT CALLBACK SeeCommands(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // Only removed messages count, since one that is merely peeked at would be listed again when
    // it is taken. The text is copied here, before the window gets the message and frees it.
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_FSCOMMAND && g_pSeen != nullptr &&
        msg->wParam != 0)
        g_pSeen->push_back(reinterpret_cast<const char*>(msg->wParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class HelpViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.WriteFile("help.swf", AsText(FrameMovie()));
        folder.WriteFile("QMXHELP.SWF", AsText(ContentMovie()));
        frameUrl = "file://" + (folder / "help.swf");
        // The frame class keeps a bare pointer into frameUrl, so that string must not change or go
        // while the pointer is set. TearDown points it back at the resource.
        CFlashHelpFrame::s_pszMovieURL = frameUrl.c_str();
        std::memcpy(savedHelpPath, g_szHelpPath, sizeof savedHelpPath);
        lstrcpynA(g_szHelpPath, (folder / "QMXHELP.SWF").c_str(), sizeof g_szHelpPath);
        g_pSeen = &seen;
        // The hook covers this thread alone and is set before the frame exists, so it also sees
        // the start-up reports; they are pumped out and cleared below.
        hook = ::SetWindowsHookExA(WH_GETMESSAGE, SeeCommands, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        ASSERT_TRUE(frame.Create());
        ASSERT_NE(frame.Player(), nullptr);
        ASSERT_TRUE(frame.Player()->HasMovie());
        ASSERT_NE(frame.m_wndContent.Player(), nullptr);
        ASSERT_TRUE(frame.m_wndContent.Player()->HasMovie());
        PumpWaitingMessages();
        seen.clear();
    }
    void TearDown() override
    {
        // The frame goes first, while the hook, the help path and the movie URL it was created
        // with are still in place.
        if (::IsWindow(frame))
            frame.DestroyWindow();
        ::UnhookWindowsHookEx(hook);
        g_pSeen = nullptr;
        std::memcpy(g_szHelpPath, savedHelpPath, sizeof savedHelpPath);
        CFlashHelpFrame::s_pszMovieURL = "RSC://HELPSWF";
    }
    RECT Rect(const CWnd& wnd) const
    {
        RECT r{};
        ::GetWindowRect(wnd, &r);
        return r;
    }
    // The topics of the history, oldest first, and the current one's index.
    std::vector<std::string> History(int* current = nullptr) const
    {
        // Walks back from the current entry to the oldest, then forward to the newest. With no
        // history the list is empty and *current keeps the caller's value.
        std::vector<std::string> topics;
        const CHelpHistoryEntry* entry = frame.m_pCurrent;
        while (entry != nullptr && entry->m_pPrev != nullptr)
            entry = entry->m_pPrev;
        for (; entry != nullptr; entry = entry->m_pNext) {
            if (entry == frame.m_pCurrent && current != nullptr)
                *current = static_cast<int>(topics.size());
            topics.push_back(entry->m_strTopic);
        }
        return topics;
    }
    int ClipFrame(const char* clip) { return frame.Player()->GetClipFrame(clip); }
    void Post(const char* argument)
    {
        // The message carries its own heap copy, which belongs to the receiver once it is posted;
        // the caller's argument need not outlive the call.
        char* copy = new char[std::strlen(argument) + 1];
        std::strcpy(copy, argument);
        ASSERT_TRUE(frame.PostMessage(WM_FSCOMMAND, reinterpret_cast<WPARAM>(copy)));
    }

    // The folder and the URL are declared before the frame, so they are destroyed after it.
    TestFolder folder;
    std::string frameUrl;
    char savedHelpPath[MAX_PATH]{};
    std::vector<std::string> seen;
    HHOOK hook = nullptr;
    CFlashHelpFrame frame;
};

TEST_F(HelpViewer, StartsSlidInAsAStripWithThePanesEdge)
{
    // The width of 90 is the strip's 80 plus a 10 pixel edge of the content pane.
    RECT r = Rect(frame);
    EXPECT_EQ(r.left, 450);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 90);
    EXPECT_EQ(r.bottom - r.top, 480);
    EXPECT_FALSE(frame.m_bOut);
    EXPECT_TRUE(frame.IsWindowVisible());
    EXPECT_TRUE(frame.m_wndContent.IsWindowVisible());
    EXPECT_EQ(frame.m_wndContent.GetParent(), &frame);
    EXPECT_EQ(frame.m_pCurrent, nullptr);
    EXPECT_NE(frame.m_hIcon, nullptr);
}

TEST_F(HelpViewer, FirstTopicSlidesOutPlaysTheNoticeOnceThenTheTopic)
{
    EXPECT_TRUE(frame.ShowTopicAndPlay("Control Panel"));
    PumpWaitingMessages();
    RECT r = Rect(frame);
    // The right edge stays put while the frame slides: 450 + 90 slid in and 60 + 480 slid out are
    // both 540. The 480 is the strip's 80 plus the whole pane of 400.
    EXPECT_EQ(r.left, 450 - 390);
    EXPECT_EQ(r.right - r.left, 480);
    RECT pane = Rect(frame.m_wndContent);
    EXPECT_EQ(pane.right - pane.left, 400);
    EXPECT_TRUE(frame.m_bOut);
    EXPECT_EQ(seen, (std::vector<std::string>{"Mark:Slide Out", "Mark:Copyright", "Topic:Control Panel"}));
    EXPECT_EQ(History(), std::vector<std::string>{"Control Panel"});
    EXPECT_EQ(ClipFrame("SlideButton"), 1);  // it now offers to slide in

    seen.clear();
    // The viewer is out already, so the topic reports itself without a slide or the notice before
    // it.
    EXPECT_TRUE(frame.ShowTopic("Zip"));
    PumpWaitingMessages();
    EXPECT_EQ(seen, std::vector<std::string>{"Topic:Zip"});
    EXPECT_EQ(Rect(frame).left, 450 - 390);
}

TEST_F(HelpViewer, SlideInTakes39StepsBackToTheStrip)
{
    ASSERT_TRUE(frame.ShowTopic("Zip"));
    PumpWaitingMessages();
    ULONGLONG start = ::GetTickCount64();
    Post("SlideIn");
    PumpWaitingMessages();
    ULONGLONG took = ::GetTickCount64() - start;
    RECT r = Rect(frame);
    EXPECT_EQ(r.left, 450);
    EXPECT_EQ(r.right - r.left, 90);
    EXPECT_EQ(Rect(frame.m_wndContent).right - Rect(frame.m_wndContent).left, 10);
    // The pane goes from 400 to 10 pixels in 39 steps of 10, which is the 390 checked here.
    EXPECT_EQ(frame.Player()->m_ptSlide.x, 39 * 10);
    // The 39 steps have 38 pauses of 20 ms between them, so the slide cannot take less than 760
    // ms.
    EXPECT_GE(took, 38u * 20u);
    EXPECT_FALSE(frame.m_bOut);
    EXPECT_EQ(frame.m_bSlidePaint, 0);
    EXPECT_EQ(frame.m_wndContent.m_bSlidePaint, 0);
    EXPECT_EQ(frame.Player()->m_rcFixed.right, 90);
    EXPECT_EQ(ClipFrame("SlideButton"), 0);
    // The next topic opens it again, without the notice.
    seen.clear();
    ASSERT_TRUE(frame.ShowTopic("Unzip"));
    PumpWaitingMessages();
    // "Zip" is still the current topic, so it is played again as the pane opens, before the new
    // one is shown.
    EXPECT_EQ(seen, (std::vector<std::string>{"Mark:Slide Out", "Topic:Zip", "Topic:Unzip"}));
    EXPECT_EQ(Rect(frame).right - Rect(frame).left, 480);
}

TEST_F(HelpViewer, HistoryPrevThenANewTopicDropsTheNewerOnes)
{
    for (const char* topic : {"Control Panel", "Zip", "Unzip"}) {
        ASSERT_TRUE(frame.ShowTopicAndPlay(topic));
        // Topics report through the message queue, so each report has to be handled before the
        // next topic is asked for.
        PumpWaitingMessages();
    }
    int current = -1;
    EXPECT_EQ(History(&current), (std::vector<std::string>{"Control Panel", "Zip", "Unzip"}));
    EXPECT_EQ(current, 2);
    // The last of three entries is current, so there is something older to go back to and nothing
    // newer.
    EXPECT_EQ(ClipFrame("PButton"), 1);
    EXPECT_EQ(ClipFrame("NButton"), 0);

    Post("COM:Prev");
    PumpWaitingMessages();
    // "Zip" plays again on the way back, yet it adds no second entry: only the current index
    // moves, from 2 to 1.
    EXPECT_EQ(History(&current), (std::vector<std::string>{"Control Panel", "Zip", "Unzip"}));
    EXPECT_EQ(current, 1);
    EXPECT_FALSE(frame.m_bNavigating);
    EXPECT_EQ(ClipFrame("NButton"), 1);

    ASSERT_TRUE(frame.ShowTopicAndPlay("Options"));
    PumpWaitingMessages();
    // The new topic came while "Zip" was current, so it takes the place of "Unzip" and the length
    // stays at three.
    EXPECT_EQ(History(&current), (std::vector<std::string>{"Control Panel", "Zip", "Options"}));
    EXPECT_EQ(current, 2);
    EXPECT_EQ(ClipFrame("NButton"), 0);
    EXPECT_EQ(ClipFrame("PButton"), 1);
    // At the newest entry the command must change nothing, neither the list nor the index.
    Post("COM:Next");  // nothing newer
    PumpWaitingMessages();
    EXPECT_EQ(History(&current).size(), 3u);
    EXPECT_EQ(current, 2);
}

TEST_F(HelpViewer, ContentsReportedByLabelOnlyIsShownAgainWithoutPlaying)
{
    Post("Goto:Contents");
    PumpWaitingMessages();
    ASSERT_NE(frame.m_pCurrent, nullptr);
    EXPECT_EQ(frame.m_pCurrent->m_strTopic, "Contents");
    // Kind 0 is what keeps the way back from playing: Prev below goes to the label and leaves the
    // movie stopped.
    EXPECT_EQ(frame.m_pCurrent->m_nKind, 0);
    ASSERT_TRUE(frame.ShowTopicAndPlay("Zip"));
    PumpWaitingMessages();
    Post("COM:Prev");
    PumpWaitingMessages();
    EXPECT_EQ(frame.m_pCurrent->m_strTopic, "Contents");
    EXPECT_FALSE(frame.m_wndContent.Player()->Playing());
    EXPECT_EQ(History().size(), 2u);
}

TEST_F(HelpViewer, CloseHidesAndKeepsTheState)
{
    ASSERT_TRUE(frame.ShowTopic("Zip"));
    PumpWaitingMessages();
    Post("COM:Close");
    PumpWaitingMessages();
    // The window is hidden, not destroyed, so its slide state and history are still there to read.
    EXPECT_FALSE(frame.IsWindowVisible());
    EXPECT_TRUE(frame.m_bOut);
    EXPECT_EQ(History(), std::vector<std::string>{"Zip"});
    Post("COM:Minimize");
    PumpWaitingMessages();
    EXPECT_TRUE(frame.IsIconic());
}

TEST_F(HelpViewer, AMissingTopicClearsTheNavigatingFlag)
{
    ASSERT_TRUE(frame.ShowTopic("Zip"));
    PumpWaitingMessages();
    // Stands for a step through the history that is still under way. If the failed topic left the
    // flag set, the report of "Unzip" would pass for that step's own and never enter the history.
    frame.m_bNavigating = TRUE;
    EXPECT_FALSE(frame.ShowTopic("No Such Topic"));
    EXPECT_FALSE(frame.m_bNavigating);
    PumpWaitingMessages();
    EXPECT_TRUE(frame.ShowTopic("Unzip"));
    PumpWaitingMessages();
    EXPECT_EQ(History(), (std::vector<std::string>{"Zip", "Unzip"}));
}

TEST_F(HelpViewer, ASlideRequestDuringASlideIsIgnored)
{
    ASSERT_TRUE(frame.ShowTopic("Zip"));
    PumpWaitingMessages();
    Post("SlideOut");  // reaches the frame through the slide's own pump
    // The request posted above arrives while this slide is moving. It must be dropped and not kept
    // for later, which is why the state is checked again after another pump.
    frame.Slide(FALSE);
    EXPECT_FALSE(frame.m_bOut);
    EXPECT_EQ(Rect(frame).right - Rect(frame).left, 90);
    PumpWaitingMessages();
    EXPECT_FALSE(frame.m_bOut);
    EXPECT_EQ(Rect(frame).right - Rect(frame).left, 90);
}

TEST_F(HelpViewer, AQuitDuringASlideIsPostedAgain)
{
    ASSERT_TRUE(frame.ShowTopic("Zip"));
    PumpWaitingMessages();
    ::PostQuitMessage(3);
    frame.Slide(FALSE);
    // The quit does not cut the slide short: the frame still reaches its end width of 90, and the
    // exit code waits in the queue afterwards.
    EXPECT_EQ(Rect(frame).right - Rect(frame).left, 90);
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(HelpViewer, OnlyTheStripsLowerPartDrags)
{
    // HTCAPTION makes Windows drag the window as if by a title bar. The strip starts at x = 10
    // here, so the last point, at x = 5, lies on the pane's edge and does not drag however low it
    // is.
    struct Row { POINT at; LRESULT hit; };  // window coordinates, slid in (a = 10)
    const Row rows[] = {{{10 + 40, 470}, HTCAPTION}, {{10 + 5, 300}, HTCAPTION}, {{10 + 20, 100}, HTCLIENT},
                        {{10 + 70, 280}, HTCLIENT},  {{5, 470}, HTCLIENT}};
    RECT r = Rect(frame);
    for (const Row& row : rows) {
        // Packs both coordinates into one number for the failure text: the point 50,470 shows as
        // 50470.
        SCOPED_TRACE(row.at.x * 1000 + row.at.y);
        // The hit test takes screen coordinates, hence the window's corner is added to each point.
        EXPECT_EQ(frame.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left + row.at.x, r.top + row.at.y)), row.hit);
    }
}

TEST(HelpShapes, StripPanelAndDragRegions)
{
    // a is the pane's visible width and so the x where the strip begins: 0 for no pane, 10 slid
    // in, 400 slid out. The point 470,150 at a = 400 is thus the strip's own 70,150, the same spot
    // the third row tests at a = 0.
    struct Row { int a; POINT at; bool frame, pane, drag; };
    const Row rows[] = {
        {0, {5, 5}, true, false, false},        {0, {60, 10}, false, false, false},
        {0, {70, 150}, true, false, false},     {0, {30, 470}, true, false, true},
        {10, {5, 240}, true, true, false},      {10, {15, 240}, true, false, false},
        {400, {200, 240}, true, true, false},   {400, {3, 3}, false, false, false},
        {400, {470, 150}, true, false, false},  {400, {430, 470}, true, false, true},
        {400, {60, 470}, true, true, false},    {400, {410, 10}, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.a) + " at " + std::to_string(row.at.x) + "," + std::to_string(row.at.y));
        // The regions are never handed to a window, which would then own them, so each round
        // deletes its three.
        HRGN frame = CreateHelpFrameRegion(row.a);
        HRGN pane = CreateHelpPaneRegion(row.a);
        HRGN drag = CreateHelpDragRegion(row.a);
        EXPECT_EQ(::PtInRegion(frame, row.at.x, row.at.y) != FALSE, row.frame);
        EXPECT_EQ(::PtInRegion(pane, row.at.x, row.at.y) != FALSE, row.pane);
        EXPECT_EQ(::PtInRegion(drag, row.at.x, row.at.y) != FALSE, row.drag);
        ::DeleteObject(frame);
        ::DeleteObject(pane);
        ::DeleteObject(drag);
    }
}

TEST(HelpHistoryEntry, ANewEntryDropsTheNewerOnesAndAnEntryTakesThemWithIt)
{
    // An entry links itself behind the one it is given, which then owns it. That is why "C" needs
    // no variable, and why deleting the first entry at the end is enough.
    auto* first = new CHelpHistoryEntry(nullptr, "A", 1);
    auto* second = new CHelpHistoryEntry(first, "B", 0);
    new CHelpHistoryEntry(second, "C", 1);
    auto* replaced = new CHelpHistoryEntry(first, "D", 1);  // B and C go
    EXPECT_EQ(first->m_pNext, replaced);
    EXPECT_EQ(replaced->m_pPrev, first);
    EXPECT_EQ(replaced->m_pNext, nullptr);
    EXPECT_TRUE(replaced->Plays());
    // A null topic is stored as an empty string.
    auto* empty = new CHelpHistoryEntry(replaced, nullptr, 0x100);
    EXPECT_EQ(empty->m_strTopic, "");
    EXPECT_FALSE(empty->Plays());  // only the low byte counts
    // Takes the empty entry behind it along and clears the link in the first one, so neither
    // pointer may be used after this.
    delete replaced;
    EXPECT_EQ(first->m_pNext, nullptr);
    delete first;
}

}  // namespace
