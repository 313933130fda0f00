/*
 * Puts the archive's recorded options into g_ZipObject, tallies the document's members into six
 * lines and lets KeenpackGuideStateFor decide what the dialog shows. The job buttons pass a job
 * kind to Run, which closes the guide only when the job comes back as done or cancelled.
 * OnInitDialog saves the earlier options and the destructor restores them, so the exchange lasts
 * until the dialog object is destroyed, not just until its window closes.
 */
#include "operations/guides/KeenpackGuideDlg.h"

#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "operations/GuideMode.h"
#include "operations/guides/KeenpackRun.h"

#include <array>
#include <utility>

IMPLEMENT_DYNAMIC(CKeenpackGuideDlg, CBrowseDlg)

BEGIN_MESSAGE_MAP(CKeenpackGuideDlg, CBrowseDlg)
    ON_BN_CLICKED(IDC_KEENPACK_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_KEENPACK_UPDATE, OnUpdate)
    ON_BN_CLICKED(IDC_KEENPACK_REBUILD, OnRebuild)
    ON_BN_CLICKED(IDC_KEENPACK_MORE_OPTIONS, OnMoreOptions)
END_MESSAGE_MAP()

namespace
{
// The line's edit, label and icon (0 where there is none), in line order.
struct LineItems
{
    int edit;
    int label;
    int icon;
};
// Indexed by KeenpackGuideLine, so the rows must keep the order of that enum and of
// kKeenpackLineStatus.
constexpr std::array<LineItems, kLineCount> kLineItems = {{
    {IDC_KEENPACK_CHANGED, 0, IDC_KEENPACK_CHANGED_ICON},
    {IDC_KEENPACK_NEW, 0, IDC_KEENPACK_NEW_ICON},
    {IDC_KEENPACK_UNCHANGED, 0, IDC_KEENPACK_UNCHANGED_ICON},
    {IDC_KEENPACK_ORPHANED, IDC_KEENPACK_ORPHANED_LABEL, IDC_KEENPACK_ORPHANED_ICON},
    {IDC_KEENPACK_NO_DATA, IDC_KEENPACK_NO_DATA_LABEL, 0},
    {IDC_KEENPACK_OLD, IDC_KEENPACK_OLD_LABEL, IDC_KEENPACK_OLD_ICON},
}};

// Shared by all instances of the guide. While it is empty, OnMoreOptions opens nothing and only
// exchanges data and refreshes the buttons.
CKeenpackGuideDlg::OptionsHook g_optionsHook;
}

CKeenpackGuideDlg::CKeenpackGuideDlg(CWnd* parent) : CBrowseDlg(IDD_KEENPACK_GUIDE, parent)
{
    m_pszHelpTopic = "Options Keenpack";
}

CKeenpackGuideDlg::~CKeenpackGuideDlg()
{
    // A dialog that never initialised changed nothing to put back.
    if (m_nSavedJobKind != -1)
        g_ZipObject.RestoreJobOptions(m_nSavedOptionWord, m_nSavedJobKind, m_nSavedArchiveDate);
}

CKeenpackGuideDlg::OptionsHook CKeenpackGuideDlg::SetOptionsHook(OptionsHook hook)
{
    return std::exchange(g_optionsHook, std::move(hook));
}

// Without a document every tally becomes zero, which the rules turn into the up-to-date text with
// Update, Refresh and Rebuild disabled.
void CKeenpackGuideDlg::TakeCounts(const CZipDoc* doc)
{
    for (int line = 0; line < kLineCount; ++line) {
        int count = 0;
        uint64_t bytes = 0;
        if (doc != nullptr)
            doc->CountByStatus(kKeenpackLineStatus[line], count, bytes);
        m_tallies[line] = {count, bytes};
    }
}

BOOL CKeenpackGuideDlg::OnInitDialog()
{
    // None of the browse base's list work: the plain dialog base only.
    CAppDialog::OnInitDialog();
    CString caption;
    GetWindowText(caption);
    SetWindowText(caption + " - " + g_ZipObject.m_archiveFileName);
    if (HasItem(IDC_STEP_PICTURE))
        m_picture.Attach(IDC_STEP_PICTURE, this);
    if (HasItem(IDC_STEP_HELP))
        m_helpButton.AutoLoad(IDC_STEP_HELP, this);

    CZipObject& z = g_ZipObject;
    const CZipDoc* doc = z.m_pCurrentDocument;
    int kind = CZipObject::jobNone;
    // The options in force must be saved before the archive's own replace them below. The job kind
    // read here is handed back unchanged in that second call.
    z.SaveJobOptions(m_nSavedOptionWord, kind, m_nSavedArchiveDate);
    // Moving this away from -1 is what makes the destructor restore the options.
    m_nSavedJobKind = static_cast<int16_t>(kind);
    if (doc != nullptr)
        z.RestoreJobOptions(doc->m_trailer.optionWord, kind, doc->m_trailer.archiveDate);

    TakeCounts(doc);
    for (int line = 0; line < kLineCount; ++line)
        SetDlgItemText(kLineItems[line].edit, KeenpackCountLine(m_tallies[line], line == kLineNoData).c_str());

    const bool hasSources = doc != nullptr && doc->m_bKeenpackValid && doc->m_bSourceRecordsValid;
    // A guide run from the update step finds GuideMode set to kGuideKeenpackFromUpdate, so it
    // keeps its Back button; kGuideKeenpack hides it.
    ApplyState(KeenpackGuideStateFor(m_tallies, hasSources, z.m_showAdvancedButtons != FALSE,
                                     GuideMode == kGuideKeenpack));
    CenterOverPreviousStep();
    // ApplyState has already placed the focus; returning TRUE would let the dialog manager move it
    // to the first control.
    return FALSE;
}

// Carries the computed state over to the controls. Both helpers skip items that the template
// lacks, and the focus comes last because its choice depends on what was enabled and shown before
// it.
void CKeenpackGuideDlg::ApplyState(const KeenpackGuideState& state)
{
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on ? TRUE : FALSE);
    };
    auto show = [this](int id, bool on) {
        if (CWnd* item = id != 0 ? GetDlgItem(id) : nullptr)
            item->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    enable(IDC_KEENPACK_REFRESH, state.refreshEnabled);
    enable(IDC_KEENPACK_UPDATE, state.updateEnabled);
    enable(IDC_KEENPACK_REBUILD, state.rebuildEnabled);
    show(IDC_KEENPACK_HINT, state.hintShown);
    show(IDC_KEENPACK_UP_TO_DATE, state.upToDateShown);
    show(IDC_KEENPACK_NOT_OURS, state.notOursShown);
    // Lines are only ever hidden here; a line that stays shown keeps the template's visibility. An
    // id of 0 in the table is ignored by the helper.
    for (int line = 0; line < kLineCount; ++line)
        if (!state.lineShown[line])
            for (int id : {kLineItems[line].edit, kLineItems[line].label, kLineItems[line].icon})
                show(id, false);
    show(IDC_KEENPACK_REFRESH, state.refreshShown);
    show(IDC_KEENPACK_REBUILD, state.rebuildShown);
    show(IDC_STEP_BACK, state.backShown);

    int focus = IDC_KEENPACK_UPDATE;
    if (state.focus == GuideFocus::refresh)
        focus = IDC_KEENPACK_REFRESH;
    else if (state.focus == GuideFocus::back)
        focus = IDC_STEP_BACK;
    // A hidden or disabled button cannot take the focus: Cancel takes it.
    CWnd* target = GetDlgItem(focus);
    // The item's own WS_VISIBLE style is tested because IsWindowVisible also requires a visible
    // parent, and the dialog is not yet on screen during OnInitDialog. Example: started from a
    // view with nothing to update, the rules ask for Back, which is hidden, so Cancel gets the
    // focus.
    if (target == nullptr || !target->IsWindowEnabled() || (target->GetStyle() & WS_VISIBLE) == 0)
        target = GetDlgItem(IDC_STEP_CANCEL);
    if (target != nullptr)
        GotoDlgCtrl(target);
}

// Applies only the visibility part of the state again; enabled states, counts and focus stay as
// OnInitDialog left them.
void CKeenpackGuideDlg::ShowAdvancedButtons()
{
    const int show = g_ZipObject.m_showAdvancedButtons ? SW_SHOW : SW_HIDE;
    for (int id : {IDC_KEENPACK_REFRESH, IDC_KEENPACK_REBUILD})
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(show);
}

void CKeenpackGuideDlg::Run(int jobKind)
{
    const INT_PTR code = RunKeenpackJob(this, jobKind);
    // Other codes, such as the -1 for a refused password or a declined warning, leave the guide
    // open so that another button can be chosen.
    if (code == STEP_DONE || code == STEP_CANCELLED)
        EndDialog(static_cast<int>(code));
}

void CKeenpackGuideDlg::OnRefresh()
{
    Run(CZipObject::jobRefresh);
}

void CKeenpackGuideDlg::OnUpdate()
{
    Run(CZipObject::jobUpdate);
}

void CKeenpackGuideDlg::OnRebuild()
{
    // For this kind RunKeenpackJob also asks for confirmation and checks that the archive can be
    // written.
    Run(CZipObject::jobCreate);
}

void CKeenpackGuideDlg::OnMoreOptions()
{
    UpdateData(TRUE);
    if (g_optionsHook)
        g_optionsHook(this);
    UpdateData(FALSE);
    // The hook may have changed m_showAdvancedButtons, so the buttons are set only after it
    // returns.
    ShowAdvancedButtons();
}
