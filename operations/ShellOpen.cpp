/*
 * Opens files through the shell and reports a refusal in a message box. ShellOpenFile calls the
 * hook if one is set, otherwise ShellExecuteExA, and gets the text for a failure from
 * ShellOpenFailureText. OpenMemberCopies walks an archive's member list and sends the extracted
 * copies of selected members down that path, zips excepted. The hook is shared between threads and
 * is read and exchanged under g_mutex.
 */
#include "operations/ShellOpen.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/StringHelpers.h"
#include "framework/PromptSeam.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_mutex;
ShellExecuteHook g_execute;

struct FailureText
{
    int value;
    const char* text;
};
// The shell's failure values and their texts.
const FailureText kFailures[] = {
    {0, "Out of memory or file was corrupt"},
    {2, "File not found."},
    {3, "Path not found."},
    {5, "Sharing or network-protection error."},
    {6, "Library load error."},
    {8, "Insufficient memory."},
    {10, "Incorrect Windows version."},
    {11, "Executable file was invalid."},
    {12, "Incorrect OS."},
    {13, "Needs MS-DOS 4.0."},
    {14, "Executable type unknown."},
    {15, "Incorrect Windows version."},
    {16, "Segment load violation."},
    {19, "Executable is compressed."},
    {20, "DLL was invalid."},
    {21, "Requires 32-bit extensions."},
    {31, "Document has no association"},
};

} // namespace

std::string ShellOpenFailureText(int value, DWORD lastError)
{
    for (const FailureText& f : kFailures)
        if (f.value == value)
            return f.text;
    if (lastError != 0) {
        char text[512] = {};
        // Returns 0 when the system has no text for the code; the message is then empty and the
        // plain number below is used.
        const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, lastError,
                                       0, text, sizeof text, nullptr);
        std::string message(text, n);
        // System texts end in a line break, which would show as blank space in the message box.
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
            message.pop_back();
        if (!message.empty())
            return message;
    }
    char text[64];
    std::snprintf(text, sizeof text, "Open failed (error %lu).",
                  static_cast<unsigned long>(lastError != 0 ? lastError : static_cast<DWORD>(value)));
    return text;
}

ShellExecuteHook SetShellExecute(ShellExecuteHook hook)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // After the swap the parameter holds the previous hook, which the caller can put back later.
    std::swap(g_execute, hook);
    return hook;
}

bool ShellOpenFile(const char* file, const char* folder)
{
    if (file == nullptr || *file == 0)
        return false;
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // No SEE_MASK_DOENVSUBST: "%NAME%" in a file's name stays as it is.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = nullptr;
    info.lpVerb = "Open";
    info.lpFile = file;
    info.lpParameters = nullptr;
    // An empty folder becomes null, for which the shell takes the current directory.
    info.lpDirectory = folder != nullptr && *folder != 0 ? folder : nullptr;
    info.nShow = SW_SHOW;
    ShellExecuteHook hook;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The hook is copied under the lock and called outside it, so a hook that itself calls
        // SetShellExecute does not block on g_mutex.
        hook = g_execute;
    }
    // Cleared first, so that a failure which sets no error is not explained by an older one.
    SetLastError(0);
    const BOOL started = hook ? hook(info) : ShellExecuteExA(&info);
    // Taken before CloseHandle and the message box, which may change it.
    const DWORD lastError = GetLastError();
    // SEE_MASK_NOCLOSEPROCESS makes the handle ours to close. It can be null even after success,
    // when no new process was started.
    if (info.hProcess != nullptr)
        CloseHandle(info.hProcess);
    if (started)
        return true;
    // A value the table may name, else what the system says went wrong.
    const INT_PTR value = reinterpret_cast<INT_PTR>(info.hInstApp);
    // A value of 2 finds "File not found." in the table. From 32 up it is no failure value, so -1
    // is passed, which matches no row and leaves the text to lastError.
    CPromptSeam::MessageBox(nullptr, ShellOpenFailureText(value < 32 ? static_cast<int>(value) : -1, lastError).c_str(),
                            "Open Failed", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

int OpenMemberCopies(const CZipDoc& doc, bool copies, const std::function<void(const char* path)>& openZip)
{
    int started = 0;
    // The members are linked by index, and -1 ends the list.
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next) {
        const ArchiveMember& member = doc.m_pMembers[m];
        const char* copy = copies ? member.tempCopy2 : member.tempCopy;
        if (member.mark != MM_SELECTED || copy == nullptr || *copy == 0)
            continue;
        if (GetFileKind(FindFileNamePart(copy)) == IK_ZIP) {
            if (openZip)
                openZip(copy);
            ++started;
            continue;
        }
        char folder[MAX_PATH];
        // StripToFolder edits its buffer, so it gets a copy and the member's own path stays whole.
        // lstrcpynA cuts at 259 characters and still terminates the string.
        lstrcpynA(folder, copy, MAX_PATH);
        StripToFolder(folder);
        if (ShellOpenFile(copy, folder))
            ++started;
    }
    return started;
}
