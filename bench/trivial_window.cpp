// The floor under the program's start and end: one window and a message
// loop, built with the same toolchain, timed by bench/startup_bench.py.
// The process tests drive it too: with /controls it carries a button, a
// check box, an edit, a two-line text and a disabled button; /event NAME
// names an event it sets once its window is up; /ask only asks "Make it
// so?" in a message box and ends with the answer. It ends with 0 on WM_CLOSE,
// on "Done" with 2, or 3 while "Keep" is checked, and on "Never" with 4.
#include <windows.h>

#include <cstring>

namespace {

const char kClassName[] = "QmxTrivialWindow";
const char kCaption[] = "Trivial Window";
const int kDoneId = 101;
const int kKeepId = 102;
const int kEditId = 103;
const int kTextId = 104;
const int kNeverId = 105;
// WM_APP answers wParam + lParam, so a sent message's round trip shows.
const UINT kSumMessage = WM_APP;

int g_exitCode = 0;

void AddControls(HWND window)
{
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    auto child = [&](const char* cls, const char* text, DWORD style, int y, int id) {
        ::CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, y, 200, 24, window,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    child("BUTTON", "Done", BS_PUSHBUTTON, 10, kDoneId);
    child("BUTTON", "Keep", BS_AUTOCHECKBOX, 40, kKeepId);
    child("EDIT", "say \"hi\"\tto C:\\temp", WS_BORDER | ES_AUTOHSCROLL, 70, kEditId);
    child("STATIC", "two\r\nlines", 0, 100, kTextId);
    child("BUTTON", "Never", BS_PUSHBUTTON | WS_DISABLED, 130, kNeverId);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kDoneId || LOWORD(wParam) == kNeverId) {
            g_exitCode = LOWORD(wParam) == kNeverId ? 4 : ::IsDlgButtonChecked(window, kKeepId) == BST_CHECKED ? 3 : 2;
            ::DestroyWindow(window);
        }
        return 0;
    case kSumMessage:
        return static_cast<LRESULT>(wParam + lParam);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        RECT client;
        ::GetClientRect(window, &client);
        HBRUSH brush = ::CreateSolidBrush(RGB(40, 90, 160));
        ::FillRect(dc, &client, brush);
        ::DeleteObject(brush);
        ::SetTextColor(dc, RGB(255, 220, 0));
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextA(dc, kCaption, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(g_exitCode);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    bool controls = false;
    const char* eventName = nullptr;
    for (int i = 1; i < __argc; ++i) {
        if (std::strcmp(__argv[i], "/ask") == 0)
            return ::MessageBoxA(nullptr, "Make it so?", "Question", MB_YESNO | MB_ICONQUESTION);
        if (std::strcmp(__argv[i], "/controls") == 0)
            controls = true;
        else if (std::strcmp(__argv[i], "/event") == 0 && i + 1 < __argc)
            eventName = __argv[++i];
    }
    HANDLE event = eventName ? ::CreateEventA(nullptr, TRUE, FALSE, eventName) : nullptr;

    WNDCLASSA cls{};
    cls.lpfnWndProc = WindowProc;
    cls.hInstance = instance;
    cls.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    cls.lpszClassName = kClassName;
    ::RegisterClassA(&cls);
    HWND window = ::CreateWindowExA(0, kClassName, kCaption, WS_OVERLAPPEDWINDOW, 60, 60, 360, 240, nullptr, nullptr,
                                    instance, nullptr);
    if (window == nullptr)
        return 1;
    if (controls)
        AddControls(window);
    ::ShowWindow(window, show);
    ::UpdateWindow(window);
    if (event != nullptr)
        ::SetEvent(event);

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    if (event != nullptr)
        ::CloseHandle(event);
    return static_cast<int>(message.wParam);
}
