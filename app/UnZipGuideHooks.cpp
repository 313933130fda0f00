/*
 * Connects the UnZip guide to three places that can start it, by putting callbacks into hook
 * tables owned by other modules. The main frame's hook runs the whole guide and may open the
 * extracted folder afterwards, while the archive actions and the archive view enter at step 2. A
 * small adapter lets the archive view serve as the selection source that step 2 reads.
 */
#include "app/UnZipGuideHooks.h"

#include "app/MainFrame.h"
#include "app/MainFrameHooks.h"
#include "app/VexloApp.h"
#include "engine/job/ZipObject.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/ArchiveActionRequest.h"
#include "operations/guides/UnZipGuide.h"
#include "operations/guides/UnZipSheet.h"
#include "operations/guides/UnZipStep4Dlg.h"
#include "views/ZipView.h"
#include "views/ZipViewHooks.h"

#include <memory>
#include <string>

namespace
{
constexpr UINT kExtractGuide = 107;

// The archive view as step 2's source view.
class CZipViewSource : public ArchiveActionView
{
public:
    explicit CZipViewSource(CZipView* view) : m_pView(view) {}
    int GetSelectedCount() override { return m_pView->GetSelectedCount(); }
    void SelectMembersForAction() override { m_pView->SelectMembersForAction(); }
    void SetActionArchive() override { m_pView->SetActionArchive(); }
    int MarkSelectionForDelete() override
    {
        // The count returned is read from the selection after marking, not from the marking call.
        m_pView->MarkSelectionForDelete();
        return m_pView->GetSelectedCount();
    }

private:
    CZipView* m_pView;
};
}

void InstallUnZipGuideHooks(CVexloApp& app)
{
    // The current hooks are read, one is changed and the set is put back, so hooks installed
    // earlier stay. The lambda holds app by reference, so app must outlive it.
    MainFrameHooks hooks = GetMainFrameHooks();
    hooks.extractGuide = [&app] {
        CWnd* owner = app.m_pMainFrame;
        StartUnZipGuide(owner);
        const CZipObject& z = g_ZipObject;
        if (z.m_openTargetFolder && z.m_archiveWritten && !z.m_extractFolder.IsEmpty()) {
            // A copy, so the path stays valid even if opening the folder changes g_ZipObject.
            const std::string folder = z.m_extractFolder.GetString();
            app.OpenFolderByKind(folder.c_str());
        }
    };
    SetMainFrameHooks(hooks);

    ArchiveActionHooks::SetGuide(ArchiveActionHooks::guideUnZipStep2, [](const ArchiveActionHooks::GuideCall& call) {
        return StartUnZipGuideAtStep2(nullptr, call.sourceView, call.fromStep1);
    });

    // The other commands stay with the guides installed before.
    auto previous = std::make_shared<ZipViewHooks::GuideHook>();
    *previous = ZipViewHooks::SetGuide([previous](CZipView* view, UINT command) {
        if (command != kExtractGuide) {
            // With no earlier guide installed, other commands are ignored.
            if (*previous)
                (*previous)(view, command);
            return;
        }
        // The adapter lives on this stack frame and serves only during the call. For a null view
        // it is built but not passed on, so its methods never reach a null pointer.
        CZipViewSource source(view);
        StartUnZipGuideAtStep2(view != nullptr ? view->GetParentFrame() : nullptr, view != nullptr ? &source : nullptr,
                               false);
    });

    // "More options...": the unzip option sheet over step 4.
    CUnZipStep4Dlg::SetOptionsHook([](CWnd* parent) {
        CUnZipSheet sheet(parent);
        sheet.DoModalEx();
    });
}
