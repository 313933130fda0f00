// CKeenpackGuideDlg: "Keenpack Guide" (template 528). Shows how the current
// archive's members compare with their source files, in six count lines,
// and starts an update, a refresh or a rebuild (KeenpackRun.h). It is a
// guide step on the browse base but uses none of the browse controls.
//
// While it exists the settings record carries the archive's own recorded
// option word and archive date; its destructor puts back the options that
// were in force before it initialised.
#pragma once

#include "operations/guides/BrowseDlg.h"
#include "operations/guides/KeenpackGuideRules.h"
#include "operations/guides/KeenpackRes.h"

#include <cstdint>
#include <functional>

class CZipDoc;

class CKeenpackGuideDlg : public CBrowseDlg
{
    DECLARE_DYNAMIC(CKeenpackGuideDlg)
public:
    explicit CKeenpackGuideDlg(CWnd* parent = nullptr);
    ~CKeenpackGuideDlg() override;

    BOOL OnInitDialog() override;

    // "More options...": runs the Keenpack option sheet over the guide.
    using OptionsHook = std::function<void(CWnd* parent)>;
    static OptionsHook SetOptionsHook(OptionsHook hook);

    // The job options in force before the dialog; job kind -1 until saved.
    uint16_t m_nSavedOptionWord = 0;
    int16_t m_nSavedJobKind = -1;
    uint16_t m_nSavedArchiveDate = 0;
    KeenpackTallies m_tallies{};

protected:
    void TakeCounts(const CZipDoc* doc);
    void ApplyState(const KeenpackGuideState& state);
    void ShowAdvancedButtons();
    void Run(int jobKind);

    void OnRefresh();
    void OnUpdate();
    void OnRebuild();
    void OnMoreOptions();
    DECLARE_MESSAGE_MAP()
};
