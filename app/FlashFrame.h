// CFlashFrame: the control panel, a borderless round window of 550 x 342
// whose movie starts the program's main tasks, and the base of the splash.
// The movie talks to the window through WM_FSCOMMAND: "GOTO:" and a help
// topic, or "COM:" and one of the commands of kPanelCommands
// (FlashFrame.cpp). The window is dragged by a strip along its top (the
// caption region), less the two circles where the movie draws its minimise
// and close buttons.
#pragma once

#include "app/FlashWnd.h"

#include <functional>

class CAppDialog;

class CFlashFrame : public CFlashWnd
{
    DECLARE_DYNCREATE(CFlashFrame)
public:
    static constexpr int kWidth = 550;
    static constexpr int kHeight = 342;
    static constexpr UINT kIconId = 464;
    // The address "AboutFlash" opens: the player engine's page.
    static constexpr UINT kEnginePageString = 465;

    CFlashFrame();
    ~CFlashFrame() override;

    // Creates the window hidden, playing its movie, placed at the settings
    // record's stored offset or centred when both its coordinates are 0.
    using CFlashWnd::Create;
    BOOL Create() override;
    // Moves the window to the settings record's stored offset (centred when
    // both are 0).
    void PlaceWindow();

    // The window's offset from its reference rectangle: the parent's client
    // area for a child, else a visible, not minimised owner's window, else
    // the work area. Size, Z order and activation stay as they are.
    void GetSavedOffset(int& x, int& y) const;
    void MoveToSavedOffset(int x, int y);

    // WM_FSCOMMAND: wParam the player's copy of the argument (new char[]),
    // freed here; a null copy does nothing. Returns 1.
    LRESULT OnFSCommand(WPARAM wParam, LPARAM lParam);
    // One argument of the movie, carried out.
    void RunFSCommand(const char* argument);

    // How "AboutFlash" opens its page; empty gives back the application's
    // shell-open. Returns the one it replaces.
    using OpenPageHook = std::function<BOOL(const char* address)>;
    static OpenPageHook SetOpenPageHook(OpenPageHook hook);
    // How help topics are asked for; empty gives back the application's
    // ShowHelp. Returns the one it replaces.
    using ShowHelpHook = std::function<void(const char* topic, BOOL play)>;
    static ShowHelpHook SetShowHelpHook(ShowHelpHook hook);

    BYTE m_bActive = FALSE;   // set while the window is the active window

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnNcHitTest(CPoint point);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    // The grave accent tells the movie to close what it has open.
    void SendMovieGrave();
    LRESULT OnHelpRequest(WPARAM wParam, LPARAM lParam);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnDestroy();
    void PostNcDestroy() override;

    // The movie's commands (kPanelCommands).
    void RunZipGuide();
    void RunKeenpackGuide();
    void RunUnZipGuide();
    void ClosePanel();
    void ExitFromPanel();
    void ShowFavorites();
    void RunOptions();
    void RunVirusScan();
    void RunOpen();
    void ClearFavorites();
    void BuildFavorites();
    void ShowTips();
    void OpenEnginePage();
    void ShowAbout();
    void MinimizePanel();

    // A guide's first step over the panel, which it hides while it shows;
    // the end code.
    INT_PTR RunGuideStep(CAppDialog& step);
    // After the first step: shown again unless the guide went on.
    void ShowAgainAfter(INT_PTR code);
    void StorePosition();

    HRGN m_hCaptionRgn = nullptr;   // ours; the window region is the system's
    HICON m_hIcon = nullptr;        // shared, never destroyed
    BOOL m_bPlacerInstalled = FALSE;
};
