/*
 * Ties the menu command, the view command and the archive actions to the functions that start the
 * guide. The main frame's hook table is read, changed in one member and written back, so its other
 * hooks stay as they were. The view's hook is chained instead: it takes one command and passes the
 * others to the hook it replaced.
 */
#include "app/ZipGuideHooks.h"

#include "app/MainFrameHooks.h"
#include "app/VexloApp.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/GuideMode.h"
#include "operations/guides/ZipGuideStart.h"
#include "operations/guides/ZipSheet.h"
#include "operations/guides/ZipStep3Dlg.h"
#include "views/ZipViewHooks.h"

#include <memory>

namespace
{
constexpr UINT kAddCreate = 33040;
}

void InstallZipGuideHooks(CVexloApp&)
{
    MainFrameHooks hooks = GetMainFrameHooks();
    hooks.zipGuide = [] { StartZipGuideFromMenu(AfxGetMainWnd()); };
    SetMainFrameHooks(hooks);

    // The view's 33040 has set the target archive: the guide adds to it.
    auto previous = std::make_shared<ZipViewHooks::GuideHook>();
    *previous = ZipViewHooks::SetGuide([previous](CZipView* view, UINT command) {
        if (command != kAddCreate) {
            // The lambda has to exist before SetGuide can return the earlier hook, so both share a
            // pointer that is filled afterwards. It stays empty when there was no earlier hook.
            if (*previous)
                (*previous)(view, command);
            return;
        }
        // The mode is set before the run, because the call passes only the entry step and the
        // parent window.
        GuideMode = kGuideZipFromArchive;
        RunZipGuide(zipEntryStep1, AfxGetMainWnd());
    });

    using ArchiveActionHooks::GuideCall;
    const struct
    {
        ArchiveActionHooks::Guide guide;
        int entry;
    } kEntries[] = {
        {ArchiveActionHooks::guideZipStep1, zipEntryStep1},
        {ArchiveActionHooks::guideNameZipFile, zipEntryNameFile},
        {ArchiveActionHooks::guideZipStep2, zipEntryStep2},
        {ArchiveActionHooks::guideZipStep3, zipEntryStep3},
        {ArchiveActionHooks::dialogZipProgress, zipEntryProgress},
    };
    for (const auto& row : kEntries) {
        const int entry = row.entry;
        // The entry is captured by value: the table is local to this function, while the hook runs
        // after it has returned.
        ArchiveActionHooks::SetGuide(row.guide, [entry](const GuideCall&) { return RunZipGuide(entry, AfxGetMainWnd()); });
    }
    // "More options...": the zip option sheet over step 3.
    CZipStep3Dlg::SetOptionSheetRun([](CWnd* parent) {
        CZipSheet sheet(parent);
        sheet.DoModalEx();
    });
}
