// CZipRunner: one archive job from start to end, inside a progress dialog
// or without one: a zip, add, update, refresh or create job (RunZip), or the
// deletion of the members marked 3 (RunDelete). It resets the job state,
// opens or creates the target (OpenTarget), has the Keenpack classification
// and the file collection done, drives the writer, reports to the dialog
// through Step and Stage (the engines' progress and poll points), and
// afterwards tells the shell, the catalogue and every open document of the
// archive.
//
// Built on the caller's stack for one run. Synchronous: Step and Stage pump
// the thread's messages so that the dialog's Cancel reaches ResultCode.
#pragma once

#include "engine/job/RunnerProgress.h"
#include "framework/framework.h"

#include <cstdint>
#include <functional>

class CProgressBaseDlg;
class CZipDoc;

class CZipRunner : public RunnerProgress
{
public:
    CZipRunner();
    ~CZipRunner() override;

    // ResultCode at the end: 0, 1 cancelled, or the code of the failure.
    int RunZip(CProgressBaseDlg* dialog);
    // As RunZip; a failed write leaves the archive as it was and gives the
    // failure's code (never 1, which only a cancel gives).
    int RunDelete(CProgressBaseDlg* dialog);

    int Step(uint64_t amount) override;
    int Stage(int kind, const char* text, uint64_t amount, uint64_t size) override;
    void SaveCounters() override;
    void RestoreCounters() override;
    HWND DialogWindow() const override;

    // Makes the runner the archive progress dialog's operation for the add
    // and delete modes (the result goes to ResultCode for the dialog's
    // creator); other modes go to the operation installed before.
    static void Install();

    // Called at every Step and Stage before ResultCode is polled (a script
    // sets the cancel request here).
    std::function<void()> m_onProgressStep;
    // The run's last status text ("Zip Complete!", "Operation cancelled" ...).
    CString m_strEndText;

private:

    // The first steps of both runs: flags, result, operation kind, dialog.
    void Begin(CProgressBaseDlg* dialog, int operation);
    void SetLine(int id, const char* text);
    void PlayAnimation();
    int Poll();
    // Both runs after their first steps: target, files, writer, closing
    // steps, notifications and end texts.
    void RunJob(bool zip);
    // The files of the job by its source kind, after the Keenpack work.
    void CollectFiles(CZipDoc& doc);
    // Closing steps of a run over the document: files closed, the archive's
    // time; the document the run created is closed.
    void CloseRun(CZipDoc* doc);
    // The shell, the catalogue's views, the list and the open documents.
    static void NotifyArchiveChanged(const char* path);
    void EndTexts(bool zip);
    void WarnAccessDenied();
    void OpenWhenDone(const CString& path);

    CProgressBaseDlg* m_pDialog = nullptr;
    uint64_t m_nSavedTotal = 0;
    uint64_t m_nSavedFinished = 0;
    bool m_bAccessDenied = false;
};
