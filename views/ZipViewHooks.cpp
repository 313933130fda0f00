/*
 * Holds one callback slot per request, shared by the whole program. A setter swaps its slot and
 * hands back the previous hook; the matching runner forwards its arguments, or returns quietly
 * while the slot is empty.
 */
#include "views/ZipViewHooks.h"

#include <utility>

namespace
{
ZipViewHooks::GuideHook g_guide;
ZipViewHooks::OpenArchiveHook g_openArchive;
ZipViewHooks::ShowFolderHook g_showFolder;
}

ZipViewHooks::GuideHook ZipViewHooks::SetGuide(GuideHook hook)
{
    // Keeping the returned hook lets a caller restore it later.
    return std::exchange(g_guide, std::move(hook));
}

ZipViewHooks::OpenArchiveHook ZipViewHooks::SetOpenArchive(OpenArchiveHook hook)
{
    return std::exchange(g_openArchive, std::move(hook));
}

ZipViewHooks::ShowFolderHook ZipViewHooks::SetShowFolder(ShowFolderHook hook)
{
    return std::exchange(g_showFolder, std::move(hook));
}

void ZipViewHooks::RunGuide(CZipView* view, UINT command)
{
    if (g_guide)
        g_guide(view, command);
}

void ZipViewHooks::OpenArchive(const char* path)
{
    if (g_openArchive)
        g_openArchive(path);
}

void ZipViewHooks::ShowFolder(const char* folder, bool navigator)
{
    if (g_showFolder)
        g_showFolder(folder, navigator);
}
