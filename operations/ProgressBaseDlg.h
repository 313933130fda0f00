// CProgressBaseDlg: the base of every progress dialog. A long operation
// runs inside the dialog's modal run: the derived dialog posts WM_USER+14
// to itself when it initialises, the modal loop dispatches it before the
// queue first goes idle, and the operation runs in its handler, pumping
// messages at its poll points. So the dialog stays hidden (its template has
// no WS_VISIBLE) unless the one-second estimate finds the job slow.
//
// Cancel never stops the operation itself: while it runs, Cancel sets
// ResultCode to 1 (again and again, harmlessly) and the dialog ends only
// when the operation has returned. Progress amounts are 64-bit.
#pragma once

#include "app/base/AppDialog.h"
#include "app/base/ProgramMessages.h"
#include "operations/ProgressBaseDlgRes.h"

#include <cstdint>


class CProgressBaseDlg : public CAppDialog
{
    DECLARE_DYNAMIC(CProgressBaseDlg)
public:
    CProgressBaseDlg(UINT templateId, CWnd* parent = nullptr);
    ~CProgressBaseDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Shows "Invalid Base class call" ("Notice").
    virtual void ReportInvalidCall();
    // The dialog's operation; the base has none and ends the dialog with 1.
    virtual LRESULT RunOperation(WPARAM wParam, LPARAM lParam);

    void FocusItem(int id);
    // The text, painted at once (the operation keeps the thread busy).
    void SetItemText(int id, const char* text);
    void UpdateItem(int id);
    // On: the counters restart and the one-second estimate runs for this dialog.
    void EnableTimeEstimate(bool on);
    void UpdateTimeLeft();
    // The bar at amount done of the total amount.
    void ShowProgress();
    // The operations' poll point: handles the thread's waiting messages
    // (the dialog's buttons, the estimate's tick); false at WM_QUIT, which
    // stays in the queue for the loop above.
    static bool PumpWaitingMessages();

    CAnimateCtrl m_animation;
    CProgressCtrl m_progress;
    BYTE m_bShowWhenSlow = 1;
    int m_nShowThreshold = 1;          // seconds
    int m_nTimerId = 0;
    int m_bRunning = 0;
    uint64_t m_nCurrentItemSize = 0;
    uint64_t m_nTotalAmount = 0;
    uint64_t m_nAmountBefore = 0;      // finished before the current item
    uint64_t m_nAmountDone = 0;
    int m_nElapsedSeconds = 0;
    int m_nEstimatedSecondsLeft = 0;
    int m_nShownSecondsLeft = kNothingShown;

    static constexpr int kNothingShown = 2000000000;

protected:
    // Controls attached to items 106 and 104.
    void AttachControls();
    void DetachControls();
    // The estimate's second (the timer procedure of timer 1).
    void Tick();
    static void CALLBACK TickProc(HWND, UINT, UINT_PTR, DWORD);

    LRESULT OnRunOperation(WPARAM wParam, LPARAM lParam) { return RunOperation(wParam, lParam); }
    LRESULT OnCommandHelp(WPARAM, LPARAM) { return TRUE; }
    void OnHelpButton() {}
    DECLARE_MESSAGE_MAP()
};
