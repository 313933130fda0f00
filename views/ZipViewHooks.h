// What the archive member list asks of the program above the views: the
// guides, opening an archive copy in the window kind the options name, and
// showing a restored member's source folder. The program's wiring installs
// them; until then (and in tests that install none) each does nothing.
#pragma once

#include <windows.h>

#include <functional>

class CZipView;

namespace ZipViewHooks
{
// The guide behind a command (33040 add, 107 extract, 32816 Keenpack,
// 32977 new archive), after the view has set the job's fields; modal.
using GuideHook = std::function<void(CZipView* view, UINT command)>;
// CVexloApp::OpenZipByKind: an extracted zip file opened as an archive.
using OpenArchiveHook = std::function<void(const char* path)>;
// A folder in a new Navigator window (navigator) or the shell's Explorer.
using ShowFolderHook = std::function<void(const char* folder, bool navigator)>;

GuideHook SetGuide(GuideHook hook);
OpenArchiveHook SetOpenArchive(OpenArchiveHook hook);
ShowFolderHook SetShowFolder(ShowFolderHook hook);

void RunGuide(CZipView* view, UINT command);
void OpenArchive(const char* path);
void ShowFolder(const char* folder, bool navigator);
}
