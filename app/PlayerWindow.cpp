/*
 * Binds the movie engine to a host window. AttachWindow supplies the window and cursors, the
 * timers drive the movie, and RebuildBuffers makes a drawing buffer over a picture of the screen
 * beneath it. Movies arrive from a resource or a file as a stream of data blocks, and commands
 * from a movie go to the host found through the player registry. The helpers at the top do the
 * text comparison and chunked reading that these paths share.
 */
#include "app/PlayerWindow.h"

#include "app/PlayerRegistry.h"
#include "app/base/ProgramMessages.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// Both timers belong to the same window, so their ids must differ.
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT_PTR kCaretTimer = 2;
constexpr size_t kChunk = 256;

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}

bool PlayerPrefixIs(const char* text, const char* prefix)
{
    if (text == nullptr || prefix == nullptr)
        return false;
    // A text shorter than the prefix fails at its terminating zero, before anything beyond it is
    // read. An empty prefix matches any text that is not null.
    for (; *prefix != '\0'; ++text, ++prefix) {
        if (LowerAscii(*text) != LowerAscii(*prefix))
            return false;
    }
    return true;
}

bool PlayerWordIs(const char* text, const char* word)
{
    // The prefix match comes first because it proves that the text is at least as long as the
    // word, which keeps the index in range.
    return PlayerPrefixIs(text, word) && text[std::strlen(word)] == '\0';
}

bool PlayerTruthValue(const char* argument)
{
    if (argument == nullptr)
        return false;
    char* end = nullptr;
    double number = std::strtod(argument, &end);
    // strtod leaves end at the start when it finds no number. So "0" is false and "2" is true,
    // while "yes" goes on to the word comparison.
    if (end != argument)
        return number != 0;
    return PlayerWordIs(argument, "true") || PlayerWordIs(argument, "yes");
}

// Carriage returns stay, so a CR LF pair becomes a single CR. A null text gives an empty string.
std::wstring PlayerWithoutLineFeeds(const wchar_t* text)
{
    std::wstring result;
    for (; text != nullptr && *text != L'\0'; ++text) {
        if (*text != L'\n')
            result += *text;
    }
    return result;
}

void PlayerReadChunks(FILE* file, const std::function<void(const void*, size_t)>& chunk)
{
    char buffer[kChunk];
    for (;;) {
        // A file of 600 bytes arrives as 256, 256 and 88 bytes. A read error ends the loop just as
        // the end of the file does.
        size_t count = std::fread(buffer, 1, sizeof buffer, file);
        if (count == 0)
            return;
        chunk(buffer, count);
    }
}

PlayerWindow::PlayerWindow() = default;

PlayerWindow::~PlayerWindow()
{
    // Unregistering comes first, so no lookup can return a player that is being taken apart.
    UnregisterPlayer(this);
    CloseMovie();
    // A menu detached from its window is not destroyed with that window, so the player must free
    // it.
    if (m_hSavedMenu != nullptr)
        ::DestroyMenu(m_hSavedMenu);
    // The engine's pointer to the background is withdrawn before the image is freed.
    SetBackgroundImage(nullptr);
    m_background.Free();
}

// LoadCursor returns shared cursors, so the destructor does not destroy them.
void PlayerWindow::AttachWindow(HINSTANCE hInstance, HWND hWnd)
{
    m_hWnd = hWnd;
    m_hArrow = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    m_hZoomHand = ::LoadCursorA(hInstance, MAKEINTRESOURCEA(kPlayerZoomHandCursor));
    m_hButtonHand = ::LoadCursorA(hInstance, MAKEINTRESOURCEA(kPlayerButtonHandCursor));
    m_hIBeam = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_IBEAM));
}

void PlayerWindow::CaptureBackground()
{
    if (!m_background.Valid() || m_hWnd == nullptr)
        return;
    POINT origin{0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    // The image's rectangle is in client coordinates. With the client origin at screen (100, 50)
    // and a left edge of 10, the capture starts at x = 110.
    m_background.CaptureScreen(origin.x + m_background.Rect().left, origin.y + m_background.Rect().top);
}

// With no drawing buffer left, the next RebuildBuffers creates both images again and captures the
// screen anew.
void PlayerWindow::DropBuffers()
{
    FreeDrawingBuffer();
    m_background.Free();
    MarkAllDirty();
}

// Returns 0 when a buffer cannot be made, otherwise 1. Existing buffers are kept, whatever the
// present size of the window; DropBuffers must come first to have them remade.
int PlayerWindow::RebuildBuffers(BOOL update)
{
    POINT origin{0, 0};
    if (m_hWnd != nullptr)
        ::ClientToScreen(m_hWnd, &origin);
    SRECT player;
    GetPlayerRect(&player);
    if (DrawingBuffer() == nullptr) {
        RECT area{player.xmin, player.ymin, player.xmax, player.ymax};
        // An empty area needs no buffers, so this counts as success and nothing is drawn.
        if (area.right <= area.left || area.bottom <= area.top)
            return 1;
        if (!CreateDrawingBuffer(area))
            return 0;
        if (!m_background.Create(area)) {
            // Without its image the movie would be drawn over garbage: try again next paint.
            FreeDrawingBuffer();
            return 0;
        }
        // The screen is captured before the movie is drawn, and the copy gives the new drawing
        // buffer its starting content.
        m_background.CaptureScreen(origin.x + area.left, origin.y + area.top);
        m_background.CopyTo(*DrawingBuffer());
        SetBackgroundImage(&m_background);
        LayoutAgain();
        MarkAllDirty();
        InvalidateWindow(nullptr);
    }
    if (update)
        DrawDirty();
    return 1;
}

void PlayerWindow::CopyBackground()
{
    if (m_background.Valid() && DrawingBuffer() != nullptr)
        m_background.CopyTo(*DrawingBuffer());
}

std::unique_ptr<wchar_t[]> PlayerWindow::GetClipboardText()
{
    if (!::OpenClipboard(m_hWnd))
        return nullptr;
    // Declared outside the block so that every path after a successful open also closes the
    // clipboard. The data handle stays the clipboard's property, hence the copy.
    std::unique_ptr<wchar_t[]> copy;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(data))) {
            std::wstring kept = PlayerWithoutLineFeeds(text);
            ::GlobalUnlock(data);
            copy.reset(new (std::nothrow) wchar_t[kept.size() + 1]);
            if (copy)
                std::memcpy(copy.get(), kept.c_str(), (kept.size() + 1) * sizeof(wchar_t));
        }
    }
    ::CloseClipboard();
    return copy;
}

void PlayerWindow::SetClipboardText(const wchar_t* text)
{
    if (text == nullptr || *text == L'\0')
        return;
    // The size includes the terminating zero: "abc" takes 4 characters, or 8 bytes with two-byte
    // wchar_t.
    size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    // SetClipboardData requires a movable block.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
    if (block == nullptr)
        return;
    if (void* to = ::GlobalLock(block)) {
        std::memcpy(to, text, bytes);
        ::GlobalUnlock(block);
    }
    if (::OpenClipboard(m_hWnd)) {
        ::EmptyClipboard();
        // Once accepted, the block belongs to the system. Clearing the pointer keeps the code
        // below from freeing it; after a failure it is still ours to free.
        if (::SetClipboardData(CF_UNICODETEXT, block) != nullptr)
            block = nullptr;
        ::CloseClipboard();
    }
    if (block != nullptr)
        ::GlobalFree(block);
}

int PlayerWindow::StartTimers(int frameInterval, int caretInterval)
{
    if (!HasMovie() || m_hWnd == nullptr)
        return 0;
    // With fixed ids, a repeated start replaces the running timers instead of adding more.
    m_nFrameTimer = ::SetTimer(m_hWnd, kFrameTimer, static_cast<UINT>(frameInterval), nullptr);
    m_nCaretTimer = ::SetTimer(m_hWnd, kCaretTimer, static_cast<UINT>(caretInterval), nullptr);
    return 1;
}

void PlayerWindow::StopTimers()
{
    if (m_hWnd == nullptr)
        return;
    if (m_nFrameTimer != 0)
        ::KillTimer(m_hWnd, m_nFrameTimer);
    if (m_nCaretTimer != 0)
        ::KillTimer(m_hWnd, m_nCaretTimer);
    // Zeroed ids make a second stop harmless.
    m_nFrameTimer = m_nCaretTimer = 0;
}

void PlayerWindow::InvalidateWindow(const RECT* rect)
{
    (void)rect;
    // The whole client area is marked whatever rectangle is given, and FALSE leaves the background
    // unerased.
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void PlayerWindow::GetPlayerRect(SRECT* rect)
{
    if (rect == nullptr)
        return;
    *rect = SRECT{};
    if (m_hWnd == nullptr)
        return;
    // SRECT lists both x values before both y values, unlike RECT. A fixed RECT of left 10, top
    // 20, right 110, bottom 70 becomes 10, 110, 20, 70.
    if (m_bFixedLayout) {
        *rect = SRECT{m_rcFixed.left, m_rcFixed.right, m_rcFixed.top, m_rcFixed.bottom};
        return;
    }
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    *rect = SRECT{0, client.right, 0, client.bottom};
}

void PlayerWindow::ResizeWindow(int width, int height)
{
    if (m_bFixedLayout || m_hWnd == nullptr)
        return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlayerWindow::PostURL(const char*, const char*, int, const char*, void*)
{
    // Requests with a body are dropped: the program's movies never send any.
}

void PlayerWindow::StreamGetURL(const char* url, const char* target, void* notifyData)
{
    (void)target;
    if (url == nullptr)
        return;
    if (PlayerPrefixIs(url, "RSC://"))
        LoadResource(url + 6, notifyData);
    else if (PlayerPrefixIs(url, "file://"))
        LoadFile(url, url + 7, notifyData);
    else
        LoadFile(url, url, notifyData);
}

void PlayerWindow::LoadResource(const char* name, void* notifyData)
{
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(module, name, "SWF");
    // A missing resource returns before a stream is opened, so the engine receives no stream call.
    if (found == nullptr)
        return;
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return;
    SStream stream;
    StreamInNew(&stream, name, notifyData);
    StreamInData(&stream, bytes, ::SizeofResource(module, found));
    StreamInDestroy(&stream);
}

void PlayerWindow::LoadFile(const char* url, const char* path, void* notifyData)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return;
    // The stream lives on the stack, so StreamInDestroy must run before this method returns.
    SStream stream;
    StreamInNew(&stream, url, notifyData);
    PlayerReadChunks(file, [&](const void* data, size_t count) { StreamInData(&stream, data, count); });
    std::fclose(file);
    StreamInDestroy(&stream);
}

void PlayerWindow::StreamClosed(SStream* stream)
{
    if (stream != nullptr)
        stream->movie = nullptr;
}

void PlayerWindow::ProcessFSCommand(const char* command, const char* argument)
{
    // The registry is asked instead of m_hWnd, so a player without an entry ignores its commands.
    HWND host = FindPlayerWindow(this);
    if (host == nullptr || command == nullptr)
        return;
    if (argument == nullptr)
        argument = "";
    if (PlayerWordIs(command, "Vexlo")) {
        // PostMessage returns before the host handles the message, so the argument must outlive
        // this call as a heap copy.
        size_t size = std::strlen(argument) + 1;
        char* copy = new (std::nothrow) char[size];
        if (copy == nullptr)
            return;
        std::memcpy(copy, argument, size);
        // The host frees the copy; when it cannot get it, nobody else will.
        if (!::PostMessageA(host, WM_FSCOMMAND, reinterpret_cast<WPARAM>(copy), 0))
            delete[] copy;
    } else if (PlayerWordIs(command, "fullscreen")) {
        ::ShowWindow(host, PlayerTruthValue(argument) ? SW_MAXIMIZE : SW_RESTORE);
    } else if (PlayerWordIs(command, "allowscale")) {
        SetScaleMode(PlayerTruthValue(argument) ? SwfShowAll : SwfNoScale);
        LayoutAgain();
    } else if (PlayerWordIs(command, "showmenu")) {
        bool show = PlayerTruthValue(argument);
        SetShowMenu(show);
        // Hiding detaches the menu and keeps its handle; showing gives it back and forgets it once
        // SetMenu succeeds. A second hide finds no menu on the window, so the saved handle
        // survives.
        if (show) {
            if (m_hSavedMenu != nullptr && ::SetMenu(host, m_hSavedMenu))
                m_hSavedMenu = nullptr;
        } else if (HMENU menu = ::GetMenu(host)) {
            if (::SetMenu(host, nullptr))
                m_hSavedMenu = menu;
        }
    }
    // "quit" and "exec" are not obeyed: destroying the host here would free
    // the player under the engine's call, and a movie file anyone can
    // replace must not start programs.
}

void PlayerWindow::UpdateMenuState(const SMenuState* state)
{
    (void)state;
}

BOOL PlayerWindow::UpdateCursor()
{
    HCURSOR cursor = nullptr;
    // An unlisted kind returns FALSE with the cursor unchanged. A listed one whose cursor failed
    // to load shows the arrow.
    switch (CursorKind()) {
    case SwfCursorArrow: cursor = m_hArrow; break;
    case SwfCursorZoom: cursor = m_hZoomHand; break;
    case SwfCursorButton: cursor = m_hButtonHand; break;
    case SwfCursorText: cursor = m_hIBeam; break;
    default: return FALSE;
    }
    ::SetCursor(cursor != nullptr ? cursor : m_hArrow);
    return TRUE;
}
