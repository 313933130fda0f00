#include "app/KeenpackHooks.h"

#include "app/MainFrameHooks.h"
#include "app/VexloApp.h"
#include "operations/GuideMode.h"
#include "operations/guides/KeenpackGuideDlg.h"
#include "operations/guides/KeenpackRun.h"
#include "operations/guides/KeenpackSheet.h"
#include "operations/guides/ZipProgressDlg.h"
#include "operations/guides/KeenpackUpdateDlg.h"
#include "views/ZipView.h"
#include "views/ZipViewHooks.h"

#include <memory>
#include <utility>

namespace
{
constexpr UINT kKeenpackCommand = 32816;
}

void InstallKeenpackHooks(CVexloApp& app)
{
    MainFrameHooks hooks = GetMainFrameHooks();
    hooks.updateDialog = [&app] { RunKeenpackUpdateDialog(app.m_pMainWnd); };
    SetMainFrameHooks(std::move(hooks));

    // The other commands stay with the hook installed before this one.
    auto previous = std::make_shared<ZipViewHooks::GuideHook>();
    *previous = ZipViewHooks::SetGuide([previous](CZipView* view, UINT command) {
        if (command != kKeenpackCommand) {
            if (*previous)
                (*previous)(view, command);
            return;
        }
        GuideMode = kGuideKeenpack;
        CKeenpackGuideDlg guide(view);
        guide.m_pOwnerWnd = view;
        guide.DoModalEx();
    });

    // The guide's runs show "Zip Progress"; an update without the guide (a
    // shell request, the command line) keeps the archive progress dialog.
    SetKeenpackProgressHook([](CWnd* previous) -> INT_PTR {
        if (previous == nullptr)
            return RunKeenpackArchiveProgress(nullptr);
        CZipProgressDlg progress(previous);
        // Only a guide step is hidden while the run shows, not a files view.
        progress.m_pPreviousStep = dynamic_cast<CAppDialog*>(previous);
        progress.m_pOwnerWnd = previous;
        return progress.DoModalEx();
    });
    // "More options...": the Keenpack option sheet over the guide.
    CKeenpackGuideDlg::SetOptionsHook([](CWnd* parent) {
        CKeenpackSheet sheet(parent);
        sheet.DoModalEx();
    });
}
