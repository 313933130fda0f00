// The Explorer slots: one window per archive, gaps left by closed windows,
// the limit of 30, reuse of the current window, the control panel's options,
// documents that leave, and the top windows disabled together.
#include "RegistryFixture.h"

#include "app/FlashFrame.h"
#include "app/QxDocTemplate.h"
#include "engine/archive/ZipDoc.h"
#include "support/ScriptedPrompts.h"
#include "views/ZipExplorer.h"
#include "views/ZipView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace
{
// Gives the same path in another spelling. The parameter is an unsigned char because toupper is
// undefined for negative values.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

using WindowRegistryTest = RegistryFixture;

TEST_F(WindowRegistryTest, AnArchiveOpenedTwiceKeepsOneWindow)
{
    const std::string path = Archive("one.zip");
    CZipExplorer* first = OpenExplorer(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ShownArchive(first), path);
    EXPECT_TRUE(first->IsWindowVisible());

    // Paths are compared without regard to case. Asking for reuse, as the next line does, changes
    // nothing when the archive already has a window.
    EXPECT_EQ(OpenExplorer(Upper(path)), first);
    EXPECT_EQ(OpenExplorer(path, TRUE), first);
    EXPECT_EQ(UsedExplorerSlots(), 1);
    EXPECT_EQ(ArchiveDocuments(), 1);
}

TEST_F(WindowRegistryTest, AGapIsFilledAndAWindowPastItIsStillFound)
{
    CZipExplorer* a = OpenExplorer(Archive("a.zip"));
    CZipExplorer* b = OpenExplorer(Archive("b.zip"));
    CZipExplorer* c = OpenExplorer(Archive("c.zip"));
    ASSERT_TRUE(a && b && c);
    // Slots are filled from the front, so a, b and c hold 0, 1 and 2.
    ASSERT_EQ(theApp.m_pExplorers[1], b);

    b->DestroyWindow();
    ASSERT_EQ(theApp.m_pExplorers[1], nullptr);
    // Closing a window empties its slot without moving the later ones, so a search has to look
    // past empty slots.
    EXPECT_EQ(theApp.m_pExplorers[2], c);

    // The window of c.zip lies past the gap: it is brought forward, not doubled.
    EXPECT_EQ(OpenExplorer(m_folder / "c.zip"), c);
    EXPECT_EQ(UsedExplorerSlots(), 2);

    CZipExplorer* d = OpenExplorer(Archive("d.zip"));
    ASSERT_NE(d, nullptr);
    // The new window takes the first free slot, 1, rather than slot 3 after the last one used.
    EXPECT_EQ(theApp.m_pExplorers[1], d);
    // The documents are those of a, c and d; the one of b went with its window.
    EXPECT_EQ(ArchiveDocuments(), 3);
}

TEST_F(WindowRegistryTest, TheThirtyFirstWindowIsRefused)
{
    // Window i lands in slot i, which is why full29.zip is looked for in slot 29 at the end.
    for (int i = 0; i < CVexloApp::kSlots; ++i)
        ASSERT_NE(OpenExplorer(Archive("full" + std::to_string(i) + ".zip")), nullptr) << i;
    ASSERT_EQ(UsedExplorerSlots(), CVexloApp::kSlots);

    // The scripted answer stands in for the user, so the notice cannot block the test, and its
    // text is kept for checking.
    ScriptedPrompts prompts(IDOK);
    EXPECT_EQ(OpenExplorer(Archive("more.zip")), nullptr);
    const auto seen = prompts.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Too many open views");
    EXPECT_EQ(seen[0].caption, "Notice");
    EXPECT_EQ(UsedExplorerSlots(), CVexloApp::kSlots);
    // The refusal leaves no document behind without a window.
    EXPECT_EQ(ArchiveDocuments(), CVexloApp::kSlots);

    // An archive that is shown already is found even with every slot used.
    EXPECT_EQ(OpenExplorer(m_folder / "full29.zip"), theApp.m_pExplorers[29]);
    // Still one notice: the search for a shown archive comes before the limit is applied.
    EXPECT_EQ(prompts.Seen().size(), 1u);
}

TEST_F(WindowRegistryTest, ReuseSwitchesTheCurrentWindowToTheNewArchive)
{
    CZipExplorer* window = OpenExplorer(Archive("old.zip"));
    ASSERT_NE(window, nullptr);
    // Reuse works on the active Explorer, so the activation is reported by hand instead of relying
    // on the system to activate the window.
    AppServices::WindowActivated(1, window);
    ASSERT_EQ(theApp.m_pActiveExplorer, window);

    const std::string next = Archive("next.zip");
    EXPECT_EQ(OpenExplorer(next, TRUE), window);
    EXPECT_EQ(ShownArchive(window), next);
    EXPECT_EQ(window->LocationPath(), next);
    EXPECT_EQ(UsedExplorerSlots(), 1);
    // The old document closed with its last view.
    EXPECT_EQ(theApp.FindZipDocument((m_folder / "old.zip").c_str()), nullptr);
    EXPECT_EQ(ArchiveDocuments(), 1);
}

TEST_F(WindowRegistryTest, AnArchiveThatCannotBeOpenedAddsNoWindowAndKeepsTheReusedOne)
{
    // The name looks like an archive but the contents do not, so the failure comes while the file
    // is being read.
    m_folder.WriteFile("bad.zip", "this is not an archive");
    const std::string bad = m_folder / "bad.zip";
    {
        ScriptedPrompts prompts(IDOK);
        EXPECT_EQ(OpenExplorer(bad), nullptr);
        EXPECT_FALSE(prompts.Seen().empty());
    }
    EXPECT_EQ(UsedExplorerSlots(), 0);
    EXPECT_EQ(ArchiveDocuments(), 0);

    const std::string good = Archive("good.zip");
    CZipExplorer* window = OpenExplorer(good);
    ASSERT_NE(window, nullptr);
    AppServices::WindowActivated(1, window);
    {
        ScriptedPrompts prompts(IDOK);
        // The reused window is returned even though the open failed, so a caller cannot take a
        // non-null result as success. Without reuse the same file gave nullptr above.
        EXPECT_EQ(OpenExplorer(bad, TRUE), window);
    }
    EXPECT_EQ(ShownArchive(window), good);
    EXPECT_EQ(ArchiveDocuments(), 1);
}

TEST_F(WindowRegistryTest, TheControlPanelsOptionsShowThePanelForAFolderAndLayOutAnArchiveWindow)
{
    theApp.m_pControlPanel = new CFlashFrame;
    ASSERT_TRUE(theApp.m_pControlPanel->Create());
    ASSERT_FALSE(theApp.m_pControlPanel->IsWindowVisible());

    // A folder brings up the control panel and takes no slot, so here nullptr is the normal result
    // and not a failure.
    EXPECT_EQ(theApp.OpenExplorerView(m_folder.Path().c_str(), nullptr, &g_ControlPanelWindowOptions, FALSE, nullptr),
              nullptr);
    EXPECT_TRUE(theApp.m_pControlPanel->IsWindowVisible());
    EXPECT_EQ(UsedExplorerSlots(), 0);

    const std::string path = Archive("panel.zip");
    CZipExplorer* window = theApp.OpenExplorerView(path.c_str(), nullptr, &g_ControlPanelWindowOptions, FALSE, nullptr);
    ASSERT_NE(window, nullptr);
    WindowOptionRecord state;
    window->SaveWindowState(1, state);
    // The layout value comes from the options passed in, while the path saved with it is that of
    // the archive opened.
    EXPECT_EQ(state.Int(16), g_ControlPanelWindowOptions.Int(16));
    EXPECT_EQ(state.Path(), path);
}

TEST_F(WindowRegistryTest, ExplorersLeavingTheirArchiveGetAnEmptyDocument)
{
    const std::string path = Archive("leaving.zip");
    CZipExplorer* window = OpenExplorer(path);
    ASSERT_NE(window, nullptr);
    CZipDoc* doc = theApp.FindZipDocument(path.c_str());
    ASSERT_NE(doc, nullptr);

    theApp.DetachExplorerDocuments(doc);
    EXPECT_EQ(theApp.FindZipDocument(path.c_str()), nullptr);
    // The view is given another document instead of none, so code that asks it for its document
    // still gets one.
    ASSERT_NE(window->GetZipView()->GetDocument(), nullptr);
    EXPECT_EQ(ShownArchive(window), "");
    // The window goes up to the folder that held the archive.
    EXPECT_EQ(window->LocationPath(), m_folder.Path());
    // Only the document changes; the window keeps its slot.
    EXPECT_EQ(theApp.m_pExplorers[0], window);
}

TEST_F(WindowRegistryTest, TopWindowsAreDisabledOnlyWhileTheControlPanelIsEnabled)
{
    theApp.m_pControlPanel = new CFlashFrame;
    ASSERT_TRUE(theApp.m_pControlPanel->Create());
    CZipExplorer* window = OpenExplorer(Archive("modal.zip"));
    ASSERT_NE(window, nullptr);

    // A modal run inside another finds the panel disabled: nothing changes.
    theApp.m_pControlPanel->EnableWindow(FALSE);
    // The result tells whether this call did the disabling. An inner modal run gets FALSE here and
    // so can leave the enabling to the outer one.
    EXPECT_FALSE(AppServices::EnableTopWindows(FALSE));
    EXPECT_TRUE(window->IsWindowEnabled());
    EXPECT_TRUE(theApp.m_bTopWindowsEnabled);

    // Enabling always reports FALSE, and it enables the panel even though the top windows were
    // never marked as disabled.
    EXPECT_FALSE(AppServices::EnableTopWindows(TRUE));
    EXPECT_TRUE(theApp.m_pControlPanel->IsWindowEnabled());
    EXPECT_TRUE(window->IsWindowEnabled());

    // The panel is enabled now, so this call takes effect: it disables the panel and the Explorer
    // together and clears the flag.
    EXPECT_TRUE(AppServices::EnableTopWindows(FALSE));
    EXPECT_FALSE(theApp.m_pControlPanel->IsWindowEnabled());
    EXPECT_FALSE(window->IsWindowEnabled());
    EXPECT_FALSE(theApp.m_bTopWindowsEnabled);

    EXPECT_FALSE(AppServices::EnableTopWindows(TRUE));
    EXPECT_TRUE(theApp.m_pControlPanel->IsWindowEnabled());
    EXPECT_TRUE(window->IsWindowEnabled());
    EXPECT_TRUE(theApp.m_bTopWindowsEnabled);
}

TEST_F(WindowRegistryTest, WindowKindStatesAndTheExplorerKind)
{
    // The start value of -1 shows that the bits are written even when the answer is FALSE.
    int bits = -1;
    EXPECT_FALSE(theApp.GetWindowKindState(kWindowExplorers, &bits));
    EXPECT_EQ(bits, 0);
    theApp.m_pControlPanel = new CFlashFrame;
    ASSERT_TRUE(theApp.m_pControlPanel->Create());
    // A panel that exists but is hidden does not count as shown.
    EXPECT_FALSE(theApp.GetWindowKindState(kWindowControlPanel, &bits));

    theApp.ShowWindowKind(kWindowControlPanel, 1);
    EXPECT_TRUE(theApp.GetWindowKindState(kWindowControlPanel, &bits));
    EXPECT_EQ(bits & 1, 1);
    theApp.ShowWindowKind(kWindowControlPanel, 0);
    EXPECT_FALSE(theApp.m_pControlPanel->IsWindowVisible());

    // Showing the Explorer kind with none open opens one at the default location.
    theApp.ShowWindowKind(kWindowExplorers, 1);
    // ASSERT, because the lines below use slot 0.
    ASSERT_EQ(UsedExplorerSlots(), 1);
    EXPECT_TRUE(theApp.GetWindowKindState(kWindowExplorers, &bits));
    // The catalogue spells the drive its own way.
    EXPECT_EQ(_stricmp(theApp.m_pExplorers[0]->LocationPath().c_str(), g_ExplorerWindowOptions.Path().c_str()), 0);
}
}
