// CScanProgressDlg: the modal "Scanning...." dialog in which a search of the
// catalogue runs (the Finder's, the Vaz Evedudavi's, the scanner search's).
// It animates a strip of five 32 x 32 frames (0 1 2 3 4 3 2 1 0 ...) every
// 250 ms while RunScan, posted to itself at initialisation, searches. Cancel
// and a click on the dialog only ask the search to stop (g_nOperation 1);
// the search sees that between folders and RunScan then ends the dialog.
//
// It needs nothing above the dialog base: the caller hands it the search
// (m_scan, over the folder it names), so the lists' trees can run it too.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/guides/ScannerRes.h"

#include <functional>

class CScanProgressDlg : public CAppDialog
{
    DECLARE_DYNAMIC(CScanProgressDlg)
public:
    explicit CScanProgressDlg(CWnd* parent = nullptr);
    ~CScanProgressDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    // The search; the base runs m_scan inside the animation and the
    // operation kind 9, and ends with 0.
    virtual void RunScan();
    void EnableTimer(BOOL on);

    // The next frame and direction after frame in direction (0 forward,
    // 1 backward).
    static void StepFrame(int& frame, int& direction);

    // Set by the caller.
    CWnd* m_pTreeView = nullptr;
    int m_nFolder = -1;
    UINT m_nBitmapId = IDB_SCAN_FINDER;
    std::function<int(int folder)> m_scan;

    int m_nFrame = 0;
    int m_nDirection = 0;
    HDC m_hMemDC = nullptr;
    HBITMAP m_hBitmap = nullptr;

protected:
    void DrawFrame();
    LRESULT OnRunScan(WPARAM, LPARAM);
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
