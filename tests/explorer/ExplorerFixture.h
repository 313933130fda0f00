// Explorer and Navigator windows made through the program's templates and
// window registry over a catalogue of the test's own folder:
//   Sub\        a folder
//   one.zip     an archive of one stored member, "a.txt"
// The program's wiring is installed, so every move goes through the
// application as it does in the program.
#pragma once

#include "app/VexloApp.h"
#include "app/base/WindowOptionRecord.h"
#include "engine/catalogue/ComputerDoc.h"
#include "support/GlobalStateTest.h"
#include "support/TestFolder.h"

#include <string>

class CZipExplorer;
class CZipNavigator;

class ExplorerFixture : public GlobalStateTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    CZipExplorer* OpenExplorer(const std::string& path);
    CZipNavigator* OpenNavigator(const std::string& path);
    // The catalogue's folder node of a path, and the file record of a file.
    int Node(const std::string& path);
    int Record(const std::string& path);
    static void Command(CWnd* window, UINT id);

    TestFolder m_folder;
    CComputerDoc m_catalogue;
    std::string m_zip;
    std::string m_sub;

private:
    WindowOptionRecord m_savedExplorer;
    WindowOptionRecord m_savedNavigator;
};

// The screenshot cases run only when QMX_SCREENSHOT names the file
// (screenshot.py runs them under Xvfb); nullptr otherwise.
const char* ScreenshotPath();
// The window's place on the screen, once everything waiting is painted.
bool SaveWindowPicture(CWnd* window, const char* path);

// A stored zip of one member with its content.
std::string StoredZip(const std::string& name, const std::string& content);
