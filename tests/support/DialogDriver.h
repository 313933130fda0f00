// Drives real dialogs the way a person would, from a watcher thread, so that
// code under test can run its modal dialogs on its own thread (the test's)
// and nothing ever waits for a person.
//
//     DialogDriver driver([](DialogDriver& d) {
//         d.WaitForTemplate(IDD_NAME);          // or d.WaitForDialog("Caption")
//         d.SetText(IDC_NAME, "abc");
//         d.Press(IDOK);
//     });
//     EXPECT_EQ(dialog.DoModal(), IDOK);
//     EXPECT_TRUE(driver.Finish());             // the script's failures become test failures
//
// The script runs on the watcher thread. Every wait is bounded: a dialog
// that does not come, or that the script leaves open, fails the test, and the
// driver then ends what is open (Cancel, then the close box, then a WM_QUIT to
// the dialog's thread) so that the test goes on; it goes on ending every
// dialog of this process until Finish, since on a loaded machine the dialog
// the test waits in may only come after the script has failed.
// Reads and Press are synchronous (they return once the dialog's thread has
// handled them); PressAsync, Key and Close are posted, for actions that
// start another modal run or end this one.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DialogDriver
{
public:
    using Script = std::function<void(DialogDriver&)>;

    explicit DialogDriver(Script script, DWORD timeoutMs = 5000);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Waits for the watcher (bounded); false, with a test failure, when the script failed.
    bool Finish();
    // What the script saw and did, one line each.
    std::vector<std::string> Seen() const;

    // --- for the script --------------------------------------------------------
    // A visible dialog of this process by caption or template id; it becomes the current dialog.
    HWND WaitForDialog(const std::string& caption);
    HWND WaitForTemplate(UINT templateId);
    // The current dialog is destroyed.
    void WaitGone();
    HWND Dialog() const { return m_dialog; }
    // A control of the current dialog (of a sheet's current page first); fails when missing.
    HWND Control(int id);

    std::string Text(int id);
    void SetText(int id, const std::string& text);
    int Check(int id);
    // Sets a check box or radio button (the others of its group cleared) and tells the dialog it was clicked.
    void SetCheck(int id, int state);
    int ListSelection(int id) { return Selection(id, LB_GETCURSEL, "list"); }
    std::string ListText(int id, int index);
    // Selects an item and tells the dialog the selection changed.
    void SelectListItem(int id, int index) { Select(id, index, LB_SETCURSEL, LBN_SELCHANGE, "list"); }
    int ComboSelection(int id) { return Selection(id, CB_GETCURSEL, "combo"); }
    void SelectComboItem(int id, int index) { Select(id, index, CB_SETCURSEL, CBN_SELCHANGE, "combo"); }
    bool IsEnabled(int id);
    bool IsVisible(int id);

    void Press(int id);
    void PressAsync(int id);
    void Key(UINT virtualKey);
    void Close();
    // Property sheets: the current page's index, and a move to another page.
    int CurrentPage();
    void SelectPage(int index);

    void Note(const std::string& line);
    [[noreturn]] void Fail(const std::string& why);

private:
    void Run();
    HWND WaitFor(const std::function<bool(HWND)>& match, const std::string& what);
    void Rescue();
    int Selection(int id, UINT getMessage, const char* kind);
    void Select(int id, int index, UINT setMessage, WORD notification, const char* kind);

    Script m_script;
    DWORD m_timeoutMs;
    HWND m_dialog = nullptr;
    std::vector<HWND> m_driven;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_seen;
    std::string m_failure;
    HANDLE m_done = nullptr;
    HANDLE m_stop = nullptr;   // set by Finish: the test no longer waits in a dialog
    std::thread m_thread;
    bool m_finished = false;
};
