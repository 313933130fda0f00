// The fixture of the drop suite: the program's own wiring (installed once
// for the process, as the program's start-up does), its main frame and
// archive template, OLE for the thread, a catalogue of the disk, a folder of
// the test's own holding an archive that Debian's zip wrote, a text file and
// a subfolder, a second folder outside it whose files and folders are the
// ones dropped, and a third as the Windows temporary folder. Views are file
// lists and member lists in framework frames; the data object is the
// application's, rendering the source view's selection as in a drag.
#pragma once

#include "support/ArchiveChecks.h"
#include "support/GlobalStateTest.h"
#include "support/TestFolder.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ComputerDoc.h"
#include "framework/framework.h"

#include <ole2.h>

#include <string>
#include <vector>

class CFileView;
class CZipView;

// Debian zip's archive (fixtures/archive.zip, see make_fixture.sh).
std::string FixtureArchive();
extern const std::vector<std::string> kFixtureMembers;

// How many files there are anywhere under a folder.
int FilesUnder(const std::string& folder);

// Handles what waits on this thread, with a short pause between rounds
// (the x11 driver delivers paints and moves a little later).
void Settle(int rounds = 1);

class DropTest : public GlobalStateTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A file list of the folder in a frame of its own at that place.
    CFileView* OpenFileView(const std::string& folder, const CRect& place, const char* title);
    // A member list of the archive in a frame of its own.
    CZipView* OpenZipView(const std::string& archive, const CRect& place);
    // A row's label in a file list, in client and in screen coordinates.
    static CPoint RowPoint(CFileView* view, const std::string& name);
    static POINTL ScreenPoint(CWnd* view, CPoint client);
    static POINTL ScreenCentre(CWnd* view);
    // Clicks the named rows, the first alone and the others with Ctrl.
    static void SelectRows(CFileView* view, const std::vector<std::string>& names);
    // Clicks every member of the list, the first alone and the others with Ctrl.
    static void SelectAllMembers(CZipView* view);
    // A member's name in a member list, in client coordinates.
    static CPoint MemberPoint(CZipView* view, int member);
    static void Repaint(CWnd* view);
    // The view's own drop target, as OLE would call it.
    static IDropTarget* DropTargetOf(CWnd* view);

    // The application's data object over the source view's selection:
    // what a drag out of that view offers. One reference for the caller.
    IDataObject* DataOfSelection(CWnd* sourceView);

    TestFolder m_folder;    // archive.zip, notes.txt, Sub\ .
    TestFolder m_outside;   // dropped.txt, tree\inner.txt, tree\deep\leaf.bin
    TestFolder m_temp;      // the Windows temporary folder while the test runs
    std::string m_archive;
    CComputerDoc m_catalogue;

private:
    HRESULT m_ole = E_FAIL;
    std::vector<HWND> m_frames;
    char m_savedTmp[MAX_PATH] = {};
    bool m_hadTmp = false;
};

// The drag manager's description and flags back to nothing.
void ClearDragDescription();
