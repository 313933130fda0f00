// The red drop frame on a real display: a file list of the test's folder
// while a drag from a second list hovers over its subfolder's row, saved as
// a bitmap before anything repaints. Runs only when QMX_SCREENSHOT names
// the file (dropframe_screenshot.py runs it under Xvfb).
#include "DropFixture.h"

#include "app/VexloApp.h"
#include "app/base/ProgramGlobals.h"
#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "support/ScreenCapture.h"
#include "views/FileView.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class DropFrameScreenshot : public DropTest
{
};
}

TEST_F(DropFrameScreenshot, AFolderRowUnderADragIsFramedInRed)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    // The program's own icon strip, as its start-up loads it.
    HBITMAP saved = g_hSharedBitmaps[2];
    g_hSharedBitmaps[2] = nullptr;
    theApp.LoadSysColorBitmap(g_hSharedBitmaps[2], 125, FALSE);
    CFileView* source = OpenFileView(m_outside.Path(), CRect(20, 20, 320, 300), "Outside");
    CFileView* target = OpenFileView(m_folder.Path(), CRect(330, 20, 630, 300), "Folder");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    Settle(20);
    SelectRows(source, {"dropped.txt"});
    IDataObject* data = DataOfSelection(source);
    ASSERT_NE(data, nullptr);
    target->GetParentFrame()->SetForegroundWindow();
    Settle(20);

    IDropTarget* drop = DropTargetOf(target);
    ASSERT_NE(drop, nullptr);
    const POINTL at = ScreenPoint(target, RowPoint(target, "Sub"));
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(drop->DragEnter(data, MK_LBUTTON, at, &effect), S_OK);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(drop->DragOver(MK_LBUTTON, at, &effect), S_OK);
    EXPECT_EQ(g_Dragger.DropTargetType, DTT_FOLDER);
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_COPY);
    EXPECT_NE(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    // The x11 driver puts what was drawn on the screen while the thread
    // waits for messages; nothing here invalidates the list, so no paint
    // covers the frame.
    ::GdiFlush();
    Settle(6);
    EXPECT_TRUE(SaveScreen(CRect(20, 20, 630, 300), path));
    EXPECT_EQ(drop->DragLeave(), S_OK);
    data->Release();
    if (g_hSharedBitmaps[2] != nullptr)
        ::DeleteObject(g_hSharedBitmaps[2]);
    g_hSharedBitmaps[2] = saved;
}
