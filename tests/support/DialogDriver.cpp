#include "support/DialogDriver.h"

#include "framework/Dialog.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Thrown through the script when it fails; the driver reports it.
struct ScriptFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// How often the watcher looks again while it waits.
constexpr DWORD kPollMs = 20;
constexpr DWORD kShowWaitMs = 2000;

bool IsDialogOfThisProcess(HWND hWnd)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(hWnd, &process);
    char className[16] = {};
    ::GetClassNameA(hWnd, className, sizeof className);
    return process == ::GetCurrentProcessId() && ::IsWindowVisible(hWnd) && lstrcmpA(className, "#32770") == 0;
}

std::string WindowText(HWND hWnd)
{
    char text[1024] = {};
    ::SendMessageA(hWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

bool IsRadio(HWND button)
{
    return (::SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}
}

DialogDriver::DialogDriver(Script script, DWORD timeoutMs) : m_script(std::move(script)), m_timeoutMs(timeoutMs)
{
    // Wine sets up a process's window system on its first window call,
    // loading the graphics driver under the loader lock, and the delay-loaded
    // comctl32 registers its classes under that lock too: when the watcher's
    // first lookup and the test's first dialog do these at the same moment,
    // each thread waits for the other for good. So both are done here,
    // before the watcher starts.
    CDialog::RegisterControlClasses();
    ::EnumWindows([](HWND, LPARAM) -> BOOL { return FALSE; }, 0);
    m_done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_thread = std::thread([this] { Run(); });
}

DialogDriver::~DialogDriver()
{
    Finish();
    ::CloseHandle(m_done);
    ::CloseHandle(m_stop);
}

void DialogDriver::Run()
{
    bool failed = true;
    try {
        m_script(*this);
        // The script must leave nothing open that the code under test still waits in.
        for (HWND dialog : m_driven) {
            m_dialog = dialog;
            WaitGone();
        }
        failed = false;
    } catch (const ScriptFailure&) {
    } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failure = std::string("script threw: ") + e.what();
    }
    // A dialog that is still being made when the script fails shows up later,
    // and the test's thread would wait in it for good: ending what is open
    // once is not enough.
    if (failed)
        do
            Rescue();
        while (::WaitForSingleObject(m_stop, kPollMs) == WAIT_TIMEOUT);
    ::SetEvent(m_done);
}

bool DialogDriver::Finish()
{
    if (!m_finished) {
        m_finished = true;
        ::SetEvent(m_stop);
        // The script's own waits are bounded; this one only guards against a script that loops.
        if (::WaitForSingleObject(m_done, 20 * m_timeoutMs + 10000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "dialog script did not end";
            m_thread.detach();
            return false;
        }
        m_thread.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_failure.empty()) {
            // What the script saw, so that a failure in a parallel run can be read afterwards.
            std::string seen;
            for (const std::string& line : m_seen)
                seen += "\n  " + line;
            ADD_FAILURE() << "dialog script: " << m_failure << seen;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure.empty();
}

std::vector<std::string> DialogDriver::Seen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

void DialogDriver::Note(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.push_back(line);
}

void DialogDriver::Fail(const std::string& why)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_failure.empty())
            m_failure = why;
    }
    throw ScriptFailure(why);
}

void DialogDriver::Rescue()
{
    // Ends what is still open: the dialogs the script found, most recent
    // first, then any other dialog of this process (the code under test may
    // wait in one the script never found).
    std::vector<HWND> open(m_driven.rbegin(), m_driven.rend());
    ::EnumWindows(
        [](HWND hWnd, LPARAM param) -> BOOL {
            if (IsDialogOfThisProcess(hWnd))
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&open));
    for (HWND dialog : open) {
        DWORD thread = ::GetWindowThreadProcessId(dialog, nullptr);
        for (UINT step = 0; step < 3 && ::IsWindow(dialog); ++step) {
            if (step == 0)
                ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            else if (step == 1)
                ::PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                ::PostThreadMessageA(thread, WM_QUIT, 0, 0);   // the modal loop ends at least
            for (DWORD waited = 0; waited < 1000 && ::IsWindow(dialog); waited += kPollMs)
                ::Sleep(kPollMs);
        }
    }
}

HWND DialogDriver::WaitFor(const std::function<bool(HWND)>& match, const std::string& what)
{
    for (DWORD waited = 0; waited <= m_timeoutMs; waited += kPollMs) {
        struct Search
        {
            const std::function<bool(HWND)>* match;
            HWND found;
        } search{&match, nullptr};
        ::EnumWindows(
            [](HWND hWnd, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                if (IsDialogOfThisProcess(hWnd) && (*s->match)(hWnd)) {
                    s->found = hWnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            // A dialog exists before its WM_INITDIALOG has filled it; a
            // modal one shows once that is done. One that stays hidden is
            // taken after a while as it is.
            for (DWORD shown = 0; shown < kShowWaitMs && !::IsWindowVisible(search.found); shown += kPollMs)
                ::Sleep(kPollMs);
            m_dialog = search.found;
            m_driven.push_back(search.found);
            Note("dialog \"" + WindowText(search.found) + "\" template " +
                 std::to_string(CDialog::GetTemplateId(search.found)));
            return search.found;
        }
        ::Sleep(kPollMs);
    }
    Fail("no dialog " + what + " within " + std::to_string(m_timeoutMs) + " ms");
}

HWND DialogDriver::WaitForDialog(const std::string& caption)
{
    return WaitFor([&](HWND hWnd) { return WindowText(hWnd) == caption; }, "\"" + caption + "\"");
}

HWND DialogDriver::WaitForTemplate(UINT templateId)
{
    return WaitFor([&](HWND hWnd) { return CDialog::GetTemplateId(hWnd) == templateId; },
                   "of template " + std::to_string(templateId));
}

void DialogDriver::WaitGone()
{
    for (DWORD waited = 0; waited <= m_timeoutMs; waited += kPollMs) {
        if (!::IsWindow(m_dialog))
            return;
        ::Sleep(kPollMs);
    }
    Fail("dialog \"" + WindowText(m_dialog) + "\" still open after " + std::to_string(m_timeoutMs) + " ms");
}

HWND DialogDriver::Control(int id)
{
    if (m_dialog == nullptr)
        Fail("no current dialog");
    auto page = reinterpret_cast<HWND>(::SendMessageA(m_dialog, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND control = page != nullptr ? ::GetDlgItem(page, id) : nullptr;
    if (control == nullptr)
        control = ::GetDlgItem(m_dialog, id);
    if (control == nullptr) {
        // The controls it has instead, with their handles.
        std::string ids;
        for (HWND child = ::GetWindow(m_dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            char handle[32];
            wsprintfA(handle, "=%p", child);
            ids += " " + std::to_string(::GetDlgCtrlID(child)) + handle;
        }
        Fail("no control " + std::to_string(id) + " in dialog of template " +
             std::to_string(CDialog::GetTemplateId(m_dialog)) + (::IsWindow(m_dialog) ? "" : " (gone)") +
             (::IsWindowVisible(m_dialog) ? "" : " (hidden)") + "; controls:" + ids);
    }
    return control;
}

std::string DialogDriver::Text(int id)
{
    std::string text = WindowText(Control(id));
    Note("text " + std::to_string(id) + " \"" + text + "\"");
    return text;
}

void DialogDriver::SetText(int id, const std::string& text)
{
    Note("set text " + std::to_string(id) + " \"" + text + "\"");
    ::SendMessageA(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int DialogDriver::Check(int id)
{
    int state = static_cast<int>(::SendMessageA(Control(id), BM_GETCHECK, 0, 0));
    Note("check " + std::to_string(id) + " " + std::to_string(state));
    return state;
}

void DialogDriver::SetCheck(int id, int state)
{
    Note("set check " + std::to_string(id) + " " + std::to_string(state));
    HWND button = Control(id);
    if (IsRadio(button) && state == BST_CHECKED) {
        HWND parent = ::GetParent(button);
        for (HWND other = ::GetNextDlgGroupItem(parent, button, FALSE); other != nullptr && other != button;
             other = ::GetNextDlgGroupItem(parent, other, FALSE))
            if (IsRadio(other))
                ::SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    ::SendMessageA(button, BM_SETCHECK, static_cast<WPARAM>(state), 0);
    ::SendMessageA(::GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

int DialogDriver::Selection(int id, UINT getMessage, const char* kind)
{
    int index = static_cast<int>(::SendMessageA(Control(id), getMessage, 0, 0));
    Note(std::string(kind) + " " + std::to_string(id) + " selection " + std::to_string(index));
    return index;
}

void DialogDriver::Select(int id, int index, UINT setMessage, WORD notification, const char* kind)
{
    Note(std::string("select ") + kind + " " + std::to_string(id) + " " + std::to_string(index));
    HWND control = Control(id);
    ::SendMessageA(control, setMessage, static_cast<WPARAM>(index), 0);
    ::SendMessageA(::GetParent(control), WM_COMMAND, MAKEWPARAM(id, notification), reinterpret_cast<LPARAM>(control));
}

std::string DialogDriver::ListText(int id, int index)
{
    HWND list = Control(id);
    LRESULT length = ::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR)
        Fail("no item " + std::to_string(index) + " in list " + std::to_string(id));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    Note("list " + std::to_string(id) + " item " + std::to_string(index) + " \"" + text + "\"");
    return text;
}

bool DialogDriver::IsEnabled(int id)
{
    return ::IsWindowEnabled(Control(id)) != FALSE;
}

bool DialogDriver::IsVisible(int id)
{
    return ::IsWindowVisible(Control(id)) != FALSE;
}

void DialogDriver::Press(int id)
{
    Note("press " + std::to_string(id));
    HWND button = Control(id);
    ::SendMessageA(::GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void DialogDriver::PressAsync(int id)
{
    Note("press " + std::to_string(id) + " (posted)");
    HWND button = Control(id);
    ::PostMessageA(::GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void DialogDriver::Key(UINT virtualKey)
{
    Note("key " + std::to_string(virtualKey));
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    DWORD thread = ::GetWindowThreadProcessId(m_dialog, nullptr);
    // The key goes to the dialog's focused control; a focus elsewhere on its
    // thread (a step the dialog hid) or none (another process's window has
    // the desktop's in a parallel run) gives it to the dialog itself.
    HWND target = m_dialog;
    if (::GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr &&
        (info.hwndFocus == m_dialog || ::IsChild(m_dialog, info.hwndFocus)))
        target = info.hwndFocus;
    ::PostMessageA(target, WM_KEYDOWN, virtualKey, 1);
    ::PostMessageA(target, WM_KEYUP, virtualKey, 0xC0000001);
}

void DialogDriver::Close()
{
    Note("close");
    ::PostMessageA(m_dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

int DialogDriver::CurrentPage()
{
    auto tabs = reinterpret_cast<HWND>(::SendMessageA(m_dialog, PSM_GETTABCONTROL, 0, 0));
    if (tabs == nullptr)
        Fail("not a property sheet");
    int index = static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    Note("page " + std::to_string(index));
    return index;
}

void DialogDriver::SelectPage(int index)
{
    Note("select page " + std::to_string(index));
    ::SendMessageA(m_dialog, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
}
