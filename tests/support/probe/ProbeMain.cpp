// qmxprobe: drives a Windows program from outside, for the host-side process
// tests, the start-up benchmark and tools/run. One subcommand per run; each
// fact goes out as one line of key=value words (texts quoted, handles in
// hex), and the exit code is 0 when it held, 1 when what was asked for was
// absent or did not come in time, 2 for a bad command line.
//
// Nothing here may block on the program: messages that need an answer go
// through SendMessageTimeout, every wait has a bound, and presses are posted.
#include "ProbeFormat.h"

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each subcommand returns one of these three, and main hands it on as the exit code. kUsage also
// makes main print the subcommand's usage line on stderr, so a subcommand returns it without
// printing the usage itself.
const int kOk = 0;
const int kAbsent = 1;
const int kUsage = 2;

// What a wait without a given bound allows.
const DWORD kDefaultTimeoutMs = 10000;
// A message sent to read a control's text or state.
const UINT kReadTimeoutMs = 2000;
// How often the waits for windows and events look again.
const DWORD kPollMs = 20;

// The words after the program's name, with the subcommand at index 0, so that At(1) is its first
// operand. Options are taken out of the list as they are read. A subcommand therefore takes its
// options first and reads its operands by position afterwards, wherever the options stood on the
// line.
class Arguments
{
public:
    // argv + 1 skips the program's name. main has already turned away a line with no subcommand,
    // so the list holds at least one word.
    Arguments(int argc, char** argv) : m_words(argv + 1, argv + argc) {}

    // The word after the subcommand at index i, or nullptr past the end.
    const char* At(std::size_t i) const { return i < m_words.size() ? m_words[i].c_str() : nullptr; }
    // Counts the subcommand too, so that it is the end bound for the same indexes At uses.
    std::size_t Count() const { return m_words.size(); }

    // Removes "--name" (and, with a value, the word after it) from the words;
    // returns whether it was there.
    bool TakeFlag(const char* name) { return Take(name, nullptr); }
    bool TakeOption(const char* name, std::string& value) { return Take(name, &value); }

private:
    // The shared search behind TakeFlag and TakeOption: a null value means a bare flag. It takes
    // the first match and leaves any repeat among the words. From "wait-window 42 --class Button
    // 500" it takes two words and leaves 42 at index 1 and 500 at index 2.
    bool Take(const char* name, std::string* value)
    {
        // Starts at 1 so that the subcommand itself is never taken for an option.
        for (std::size_t i = 1; i < m_words.size(); ++i) {
            // A bare "--" ends the search: words after it are left alone even if they look like
            // options.
            if (m_words[i] == "--")
                return false;
            if (m_words[i] != name)
                continue;
            if (value != nullptr) {
                // An option that lacks its value stays in the list and counts as not given. In
                // "wait-window 42 --caption" the word is then read as the timeout, is no number,
                // and ends in the usage line.
                if (i + 1 >= m_words.size())
                    return false;
                *value = m_words[i + 1];
                // The word after the option is taken whatever it looks like, so a caption may
                // itself begin with dashes. The value is copied out before the erase moves the
                // words.
                m_words.erase(m_words.begin() + i, m_words.begin() + i + 2);
            } else {
                m_words.erase(m_words.begin() + i);
            }
            return true;
        }
        return false;
    }

    std::vector<std::string> m_words;
};

// Reads one operand. A null text, which is what At gives past the end, is refused silently and
// leaves value as it was; a text that does not parse is named on stderr and sets value to 0.
// Callers may use value only after a true return.
bool Number(const char* text, long long& value)
{
    if (text == nullptr)
        return false;
    auto parsed = ParseNumber(text);
    if (!parsed)
        std::fprintf(stderr, "qmxprobe: not a number: %s\n", text);
    value = parsed.value_or(0);
    return parsed.has_value();
}

// An optional bound in milliseconds at index i, kDefaultTimeoutMs when not given.
bool Timeout(const Arguments& args, std::size_t i, DWORD& timeout)
{
    timeout = kDefaultTimeoutMs;
    if (args.At(i) == nullptr)
        return true;
    long long value;
    // The upper limit keeps the bound below INFINITE, which is 0xffffffff as a DWORD. A -1 let
    // through would turn into exactly that and the wait would never end. Zero is allowed and means
    // a single look.
    if (!Number(args.At(i), value) || value < 0 || value > 0x7fffffff)
        return false;
    timeout = static_cast<DWORD>(value);
    return true;
}

// Turns a number from the command line into a window handle without checking that such a window
// exists. The cast through INT_PTR fits the value to the pointer's size, so the hex text that
// HandleText prints can be given back as an operand.
HWND Window(long long value)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(value));
}

std::string Hex(unsigned long long value)
{
    // Room for "0x", sixteen digits and the closing zero, 19 characters at the longest.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

// The handle is widened as an unsigned number, so its top bit does not spread into extra leading f
// digits. A null handle, such as that of a window without an owner, comes out as 0x0.
std::string HandleText(HWND hwnd)
{
    return Hex(reinterpret_cast<UINT_PTR>(hwnd));
}

// The time between two readings of Now. The product is formed in floating point before the
// division, so fractions of a millisecond survive: at 10,000,000 ticks a second, 25,000 ticks give
// 2.5.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now;
}

// Owns one kernel handle and closes it at the end of the scope, so that the early returns of the
// subcommands need no cleanup. It holds null for "could not be opened", which is what OpenProcess
// and OpenEvent return on failure, and callers test Get() for that. Copying is ruled out because
// two owners would close the same handle twice.
class ScopedHandle
{
public:
    explicit ScopedHandle(HANDLE handle) : m_handle(handle) {}
    ~ScopedHandle()
    {
        if (m_handle != nullptr)
            ::CloseHandle(m_handle);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// Waits for the process's end; prints exit=N, or exit=timeout.
int ReportExit(HANDLE process, DWORD timeout, LARGE_INTEGER since, bool timed)
{
    if (::WaitForSingleObject(process, timeout) != WAIT_OBJECT_0) {
        std::printf("exit=timeout\n");
        return kAbsent;
    }
    // Read before the exit code is fetched and printed, so that this work is not counted in
    // end_ms.
    LARGE_INTEGER ended = Now();
    // Asked only after the wait has succeeded, so the code is final and cannot be the "still
    // active" value of a running process. The handle needs query rights besides SYNCHRONIZE for
    // this.
    DWORD code = 0;
    ::GetExitCodeProcess(process, &code);
    if (timed)
        std::printf("exit=%lu end_ms=%.2f\n", code, Milliseconds(since, ended));
    else
        std::printf("exit=%lu\n", code);
    return kOk;
}

// --- start -----------------------------------------------------------------

int Start(Arguments& args)
{
    // The probe's options come before the program: every word from EXE on is the program's.
    bool waitIdle = false;
    bool timed = false;
    bool hold = false;
    long long idleBound = 0;
    std::size_t at = 1;
    // Walks the words by hand rather than with TakeFlag, which would also take a --time meant for
    // the program. For "start --wait-idle 500 --time a.exe --time" it reads 500 with its option,
    // then the first --time, and stops at a.exe; the second --time is passed on.
    for (; args.At(at) != nullptr && std::strncmp(args.At(at), "--", 2) == 0; ++at) {
        std::string option = args.At(at);
        // A wait without a valid number, or with a negative one, fails this test and falls through
        // to the usage error.
        if (option == "--wait-idle" && Number(args.At(at + 1), idleBound) && idleBound >= 0) {
            waitIdle = true;
            ++at;
        } else if (option == "--time") {
            timed = true;
        } else if (option == "--hold") {
            hold = true;
        } else {
            return kUsage;
        }
    }
    if (args.At(at) == nullptr)
        return kUsage;
    std::vector<std::string> words;
    for (; at < args.Count(); ++at)
        words.push_back(args.At(at));
    // The program is the first word of the line as well, because the child expects its own name as
    // argument zero. The same word is given to CreateProcessA as the application, so the blanks in
    // a path cannot make it guess where the name ends. The call takes a writable buffer for the
    // line, hence line.data().
    std::string line = CommandLine(words);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Both create_ms and idle_ms count from here, so the idle time includes the creation of the
    // process.
    LARGE_INTEGER before = Now();
    // No inherited handles: the program must not hold the probe's output
    // open, and it lives on after the probe has ended.
    if (!::CreateProcessA(words[0].c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info)) {
        std::printf("start=failed error=%lu\n", ::GetLastError());
        return kAbsent;
    }
    LARGE_INTEGER created = Now();
    // Closing these handles at the end does not end the program; it only gives up the probe's hold
    // on it.
    ScopedHandle process(info.hProcess);
    ScopedHandle thread(info.hThread);
    std::printf("pid=%lu tid=%lu\n", info.dwProcessId, info.dwThreadId);
    if (timed)
        std::printf("create_ms=%.2f\n", Milliseconds(before, created));
    int result = kOk;
    if (waitIdle) {
        // Waits until the program's first input queue is empty and it is waiting for input. Zero
        // is success, and WAIT_TIMEOUT is told apart from a failure, which is what a program
        // without a message queue gives.
        DWORD waited = ::WaitForInputIdle(info.hProcess, static_cast<DWORD>(idleBound));
        LARGE_INTEGER idle = Now();
        if (waited == 0) {
            std::printf("idle_ms=%.2f\n", Milliseconds(before, idle));
        } else {
            std::printf("idle=%s\n", waited == WAIT_TIMEOUT ? "timeout" : "failed");
            // Remembered rather than returned, so that with --hold the probe still stays until the
            // program ends.
            result = kAbsent;
        }
    }
    // Sends out the pid before a possibly endless wait: into a pipe, stdout is buffered and the
    // caller would otherwise see nothing until the program had ended.
    std::fflush(stdout);
    // The one wait of the probe without a bound, asked for with --hold. The program's own exit
    // code is only printed; the probe's result tells whether its waits succeeded.
    if (hold)
        return ReportExit(info.hProcess, INFINITE, before, false) == kOk ? result : kAbsent;
    return result;
}

// Waits for a process that the probe need not have started. A process that has ended can still be
// opened while someone holds a handle to it, and its exit code is then reported at once.
int WaitExit(Arguments& args)
{
    long long pid;
    DWORD timeout;
    if (!Number(args.At(1), pid) || !Timeout(args, 2, timeout))
        return kUsage;
    // SYNCHRONIZE is for the wait and the query right for the exit code; ReportExit needs both.
    ScopedHandle process(
        ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid)));
    if (process.Get() == nullptr) {
        std::printf("exit=absent\n");
        return kAbsent;
    }
    return ReportExit(process.Get(), timeout, Now(), false);
}

// Ends a process with the given exit code, 1 when none is given. TerminateProcess returns before
// the process is gone, so the probe waits on the handle before it prints, and this is why the
// handle is opened with SYNCHRONIZE as well.
int Kill(Arguments& args)
{
    long long pid;
    long long code = 1;
    if (!Number(args.At(1), pid) || (args.At(2) != nullptr && !Number(args.At(2), code)))
        return kUsage;
    ScopedHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid)));
    if (process.Get() == nullptr || !::TerminateProcess(process.Get(), static_cast<UINT>(code))) {
        std::printf("killed=absent\n");
        return kAbsent;
    }
    ::WaitForSingleObject(process.Get(), kDefaultTimeoutMs);
    std::printf("killed=%lld\n", pid);
    return kOk;
}

// The system's own record of a process (Wine answers the per-process
// calls about another process with zeros, but keeps this one); false when
// the process is not in it.
bool SystemRecord(DWORD pid, ULONG& handles, SIZE_T& privateBytes, SIZE_T& workingSet)
{
    // Starts at 64 KB and at least doubles for as long as the system says the buffer is too small.
    // The size it reports may be stale by the next call, since processes come and go, so the call
    // is repeated until it fits. If 300,000 bytes are needed, the first retry uses 300,000 rather
    // than 131,072.
    std::vector<std::uint8_t> buffer(1 << 16);
    ULONG needed = 0;
    NTSTATUS status;
    while ((status = ::NtQuerySystemInformation(SystemProcessInformation, buffer.data(),
                                                static_cast<ULONG>(buffer.size()), &needed)) ==
           static_cast<NTSTATUS>(0xC0000004L)) {   // too small
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
    }
    if (status < 0)
        return false;
    // The records have varying lengths and are chained: NextEntryOffset counts from the start of
    // the current record, not of the buffer, and is 0 in the last. The three results are written
    // only when the pid is found, so on false the caller's values stand.
    for (std::size_t at = 0;;) {
        const auto* record = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + at);
        if (reinterpret_cast<ULONG_PTR>(record->UniqueProcessId) == pid) {
            handles = record->HandleCount;
            // The page file usage stands in where the record leaves the private count at zero.
            privateBytes = record->PrivatePageCount != 0 ? record->PrivatePageCount : record->VirtualMemoryCounters.PagefileUsage;
            workingSet = record->VirtualMemoryCounters.WorkingSetSize;
            return true;
        }
        if (record->NextEntryOffset == 0)
            return false;
        at += record->NextEntryOffset;
    }
}

// A kernel object's kind or name as text ("" when it has none).
std::string ObjectText(HANDLE handle, OBJECT_INFORMATION_CLASS kind)
{
    // Both kinds of answer begin with a UNICODE_STRING whose characters lie in this same buffer,
    // so one reading serves for the two. The alignment is for the pointer inside that structure.
    alignas(8) std::uint8_t buffer[2048];
    ULONG length = 0;
    if (::NtQueryObject(handle, kind, buffer, sizeof buffer - 2, &length) < 0)
        return std::string();
    const auto* text = reinterpret_cast<const UNICODE_STRING*>(buffer);
    if (text->Buffer == nullptr || text->Length == 0)
        return std::string();
    std::string narrow;
    // Length counts bytes, not characters: 10 bytes are five UTF-16 units. A unit outside ASCII
    // becomes a question mark, so the result is plain text for Quoted.
    for (USHORT i = 0; i < text->Length / 2; ++i)
        narrow += text->Buffer[i] < 0x80 ? static_cast<char>(text->Buffer[i]) : '?';
    return narrow;
}

// The handles open in a process, each found by a duplicate of it: the
// system's record gives only the size of the process's handle table, and
// handle values are multiples of 4 below four times that size.
// With list, each one goes out as a line: its value, its kind and its
// name, where it has one.
long CountHandles(HANDLE process, ULONG tableSize, bool list)
{
    long open = 0;
    // A table size of 3 tries the values 4, 8 and 12. The size is widened before it is multiplied,
    // so the product is formed at pointer width.
    for (ULONG_PTR value = 4; value <= 4 * static_cast<ULONG_PTR>(tableSize); value += 4) {
        HANDLE copy = nullptr;
        if (::DuplicateHandle(process, reinterpret_cast<HANDLE>(value), ::GetCurrentProcess(), &copy, 0, FALSE,
                              DUPLICATE_SAME_ACCESS)) {
            // A value that can be duplicated counts as open. The copy belongs to the probe, which
            // can query it as it could not the foreign value, and it is closed at once so that the
            // count does not fill the probe's own table. The value printed is the one in the other
            // process.
            ++open;
            if (list)
                std::printf("handle=0x%llx kind=%s name=%s\n", static_cast<unsigned long long>(value),
                            Quoted(ObjectText(copy, ObjectTypeInformation)).c_str(),
                            Quoted(ObjectText(copy, ObjectNameInformation)).c_str());
            ::CloseHandle(copy);
        }
    }
    return open;
}

// A process's use of the system: its open handles and its private and
// resident memory, for the soak run's before and after.
int ProcessUsage(Arguments& args)
{
    const bool list = args.TakeFlag("--handles");
    long long pid;
    // A word left over after the pid, a mistyped option included, is a usage error rather than
    // ignored.
    if (!Number(args.At(1), pid) || args.At(2) != nullptr)
        return kUsage;
    ULONG handles = 0;
    SIZE_T privateBytes = 0;
    SIZE_T workingSet = 0;
    // The system's record is read first as a base; the process's own answers below replace single
    // figures where they are not zero. Only when neither the record nor the process can be had is
    // the process reported as absent.
    const bool listed = SystemRecord(static_cast<DWORD>(pid), handles, privateBytes, workingSet);
    ScopedHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_DUP_HANDLE, FALSE,
                                       static_cast<DWORD>(pid)));
    if (!listed && process.Get() == nullptr) {
        std::printf("usage=absent\n");
        return kAbsent;
    }
    // The process's own answers where it gives them.
    DWORD ownHandles = 0;
    PROCESS_MEMORY_COUNTERS_EX memory = {};
    memory.cb = sizeof memory;
    // The process's own count wins. When it fails or is zero, handles still holds the size from
    // the system's record, which CountHandles takes as its limit and replaces with a real count.
    if (process.Get() != nullptr && ::GetProcessHandleCount(process.Get(), &ownHandles) && ownHandles != 0)
        handles = ownHandles;
    else if (process.Get() != nullptr && listed)
        handles = static_cast<ULONG>(CountHandles(process.Get(), handles, list));
    // The larger structure goes in under the type of the smaller one, and the size passed tells
    // the call to fill PrivateUsage as well.
    if (process.Get() != nullptr &&
        ::GetProcessMemoryInfo(process.Get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        if (memory.PrivateUsage != 0)
            privateBytes = memory.PrivateUsage;
        if (memory.WorkingSetSize != 0)
            workingSet = memory.WorkingSetSize;
    }
    std::printf("handles=%lu private=%llu working_set=%llu\n", handles, static_cast<unsigned long long>(privateBytes),
                static_cast<unsigned long long>(workingSet));
    return kOk;
}

// --- windows ---------------------------------------------------------------

std::string WindowText(HWND hwnd)
{
    // WM_GETTEXT reads what a control holds now (an edit's text is its
    // own); where the owner does not answer in time the stored text serves.
    DWORD_PTR length = 0;
    // Length and text are two messages, each with its own bound, so a window that stops answering
    // can cost up to two of them before the stored text is read.
    if (::SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kReadTimeoutMs, &length)) {
        // One more than the length, because WM_GETTEXT counts the closing zero in the buffer's
        // size. "Vexlo" gives length 5, a buffer of 6 and 5 characters copied.
        std::string text(length + 1, '\0');
        DWORD_PTR copied = 0;
        if (::SendMessageTimeoutA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                                  SMTO_ABORTIFHUNG, kReadTimeoutMs, &copied)) {
            // The text may change between the two messages. A shorter one is cut to what was
            // copied, and the length caps an answer that claims more than fits.
            text.resize(copied < length ? copied : length);
            return text;
        }
    }
    // For a window of another process this reads the stored caption without sending it a message,
    // so it returns even if the program hangs. The buffer starts empty, which is the result if the
    // window is gone.
    char text[1024] = "";
    ::GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

std::string ClassText(HWND hwnd)
{
    char name[256] = "";
    ::GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// One line about a top-level window.
std::string WindowLine(HWND hwnd)
{
    // The window can vanish between the search and this line. The values start at zero so that the
    // line keeps its shape even then.
    DWORD pid = 0;
    DWORD tid = ::GetWindowThreadProcessId(hwnd, &pid);
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    char place[96];
    // The right and bottom edges are printed, not width and height.
    std::snprintf(place, sizeof place, "%ld,%ld,%ld,%ld", rect.left, rect.top, rect.right, rect.bottom);
    char styles[48];
    std::snprintf(styles, sizeof styles, " style=0x%08lx exstyle=0x%08lx",
                  static_cast<unsigned long>(::GetWindowLongA(hwnd, GWL_STYLE)),
                  static_cast<unsigned long>(::GetWindowLongA(hwnd, GWL_EXSTYLE)));
    return "hwnd=" + HandleText(hwnd) + " pid=" + std::to_string(pid) + " tid=" + std::to_string(tid) +
           " class=" + Quoted(ClassText(hwnd)) + " caption=" + Quoted(WindowText(hwnd)) +
           " visible=" + (::IsWindowVisible(hwnd) ? "1" : "0") + " enabled=" + (::IsWindowEnabled(hwnd) ? "1" : "0") +
           " rect=" + place + " owner=" + HandleText(::GetWindow(hwnd, GW_OWNER)) + styles;
}

// What a top-level window must satisfy; every condition that is set has to hold. byCaption is kept
// apart from caption so that an empty caption can be asked for: --caption "" finds only windows
// with no caption text.
struct WindowFilter
{
    DWORD pid = 0; // 0: any process
    DWORD tid = 0; // 0: any thread
    bool byCaption = false;
    bool captionPart = false;
    std::string caption;
    std::string className;
    bool visible = false;

    bool Matches(HWND hwnd) const
    {
        DWORD owner = 0;
        DWORD thread = ::GetWindowThreadProcessId(hwnd, &owner);
        if ((pid != 0 && owner != pid) || (tid != 0 && thread != tid))
            return false;
        if (visible && !::IsWindowVisible(hwnd))
            return false;
        if (!className.empty() && ClassText(hwnd) != className)
            return false;
        if (!byCaption)
            return true;
        // Reads the stored caption rather than calling WindowText, which sends messages: this runs
        // for many windows on each poll, and a hung one would hold up the search. The comparison
        // is case-sensitive, in whole or in part.
        char text[1024] = "";
        ::GetWindowTextA(hwnd, text, sizeof text);
        return captionPart ? std::strstr(text, caption.c_str()) != nullptr : caption == text;
    }
};

// The handles of the top-level windows that match at this moment. EnumWindows takes a plain
// callback, so the lambda captures nothing and gets the search through its LPARAM. The local
// object may be passed that way because the enumeration is over before the call returns.
std::vector<HWND> TopWindows(const WindowFilter& filter)
{
    struct Search
    {
        const WindowFilter* filter;
        std::vector<HWND> found;
    } search{&filter, {}};
    ::EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (s->filter->Matches(hwnd))
                s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int Windows(Arguments& args)
{
    WindowFilter filter;
    std::string tid;
    long long value;
    // With --tid no pid is read and the filter keeps 0, any process.
    if (args.TakeOption("--tid", tid)) {
        if (!Number(tid.c_str(), value))
            return kUsage;
        filter.tid = static_cast<DWORD>(value);
    } else {
        if (!Number(args.At(1), value))
            return kUsage;
        filter.pid = static_cast<DWORD>(value);
    }
    std::vector<HWND> found = TopWindows(filter);
    for (HWND hwnd : found)
        std::printf("%s\n", WindowLine(hwnd).c_str());
    // Printed even when it is 0, and the exit code is 0 too: an empty list is an answer here,
    // whereas WaitWindow treats it as absence.
    std::printf("windows=%zu\n", found.size());
    return kOk;
}

// Polls until a window fits the filter, the process ends or the bound runs out, and prints the
// first match. The caption options are taken before the flags, so a caption text of "--visible" is
// not mistaken for the flag.
int WaitWindow(Arguments& args)
{
    WindowFilter filter;
    std::string tid;
    if (args.TakeOption("--caption", filter.caption))
        filter.byCaption = true;
    else if (args.TakeOption("--caption-has", filter.caption))
        filter.byCaption = filter.captionPart = true;
    args.TakeOption("--class", filter.className);
    filter.visible = args.TakeFlag("--visible");
    // Says when it is looking, so that a caller can start what brings a
    // short-lived window only once the wait cannot miss it.
    bool announce = args.TakeFlag("--announce");
    long long value;
    if (args.TakeOption("--tid", tid)) {
        if (!Number(tid.c_str(), value))
            return kUsage;
        filter.tid = static_cast<DWORD>(value);
    }
    DWORD timeout;
    if (!Number(args.At(1), value) || !Timeout(args, 2, timeout))
        return kUsage;
    // A pid of 0 leaves the process open to any; there is then no process to watch, and only a
    // match or the bound ends the wait.
    filter.pid = static_cast<DWORD>(value);
    // A process that has ended shows no more windows: no use waiting out the bound.
    ScopedHandle process(filter.pid != 0 ? ::OpenProcess(SYNCHRONIZE, FALSE, filter.pid) : nullptr);
    DWORD start = ::GetTickCount();
    for (;;) {
        // Asked before the search, so that when the wait gives up because the process has ended,
        // the search before it was made after that end. The zero timeout only looks.
        bool ended = process.Get() != nullptr && ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0;
        std::vector<HWND> found = TopWindows(filter);
        if (!found.empty()) {
            std::printf("%s\n", WindowLine(found.front()).c_str());
            return kOk;
        }
        // Said once, after the first search has found nothing, and flushed because the caller is
        // waiting for it. If the window is already there, its line is the only output.
        if (announce) {
            std::printf("waiting=1\n");
            std::fflush(stdout);
            announce = false;
        }
        // A process that could not be opened is treated like one that has ended, but only after
        // one search.
        if (ended || (filter.pid != 0 && process.Get() == nullptr)) {
            std::printf("hwnd=ended\n");
            return kAbsent;
        }
        // The unsigned difference stays right when the tick count wraps: from 0xfffffff0 to 0x10
        // is 32 ms. The test follows the search, so a timeout of 0 still looks once.
        if (::GetTickCount() - start >= timeout) {
            std::printf("hwnd=timeout\n");
            return kAbsent;
        }
        ::Sleep(kPollMs);
    }
}

// --- events ----------------------------------------------------------------

int WaitEvent(Arguments& args)
{
    // With --exists the loop polls until the event can be opened, and that alone is success.
    // Without it the event must be there already: it is opened once and then waited on.
    bool untilPresent = args.TakeFlag("--exists");
    DWORD timeout;
    if (args.At(1) == nullptr || !Timeout(args, 2, timeout))
        return kUsage;
    DWORD start = ::GetTickCount();
    HANDLE event = nullptr;
    for (;;) {
        event = ::OpenEventA(SYNCHRONIZE, FALSE, args.At(1));
        if (event != nullptr || !untilPresent || ::GetTickCount() - start >= timeout)
            break;
        ::Sleep(kPollMs);
    }
    if (event == nullptr) {
        std::printf("event=absent\n");
        return kAbsent;
    }
    // Takes ownership only now, after the loop has settled on one handle or none.
    ScopedHandle held(event);
    if (untilPresent) {
        std::printf("event=present\n");
        return kOk;
    }
    // The time already spent comes off the bound. If more has passed than was allowed, the
    // unsigned result wraps to a huge number: 100 less 130 gives 4294967266. Being larger than the
    // timeout shows this, and the wait becomes a single look.
    DWORD left = timeout - (::GetTickCount() - start);
    // On an auto-reset event a successful wait uses up the signal, so another waiter will not see
    // it.
    if (::WaitForSingleObject(event, left > timeout ? 0 : left) != WAIT_OBJECT_0) {
        std::printf("event=timeout\n");
        return kAbsent;
    }
    std::printf("event=signalled\n");
    return kOk;
}

// --- dialogs ---------------------------------------------------------------

std::string CheckText(HWND control)
{
    // The checked= value: the button's state as a number, 0 clear, 1 set, 2 undetermined, or "-"
    // for what cannot be checked or does not answer in time.
    if (ClassText(control) != "Button")
        return "-";
    // Push buttons and group boxes are of class Button too, so the type decides. It is a number in
    // the low bits, not a set of flags, and has to be masked out before it is compared.
    LONG type = ::GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    bool checkable = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
                     type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    DWORD_PTR state = 0;
    if (!checkable || !::SendMessageTimeoutA(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kReadTimeoutMs, &state))
        return "-";
    return std::to_string(state);
}

int Dialog(Arguments& args)
{
    long long value;
    if (!Number(args.At(1), value))
        return kUsage;
    HWND dialog = Window(value);
    if (!::IsWindow(dialog)) {
        std::printf("controls=absent\n");
        return kAbsent;
    }
    // The handles are gathered first and questioned afterwards, because reading a text can wait on
    // the program. EnumChildWindows also goes into children of children, which is why each line
    // names its parent.
    std::vector<HWND> children;
    ::EnumChildWindows(
        dialog,
        [](HWND hwnd, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        // The style goes through DWORD before Hex widens it. As a signed LONG, a style with the
        // top bit set such as 0x80000000 would come out as 0xffffffff80000000.
        std::printf("hwnd=%s id=%d class=%s text=%s checked=%s visible=%d enabled=%d style=%s parent=%s "
                    "rect=%ld,%ld,%ld,%ld\n",
                    HandleText(child).c_str(), ::GetDlgCtrlID(child), Quoted(ClassText(child)).c_str(),
                    Quoted(WindowText(child)).c_str(), CheckText(child).c_str(), ::IsWindowVisible(child) ? 1 : 0,
                    ::IsWindowEnabled(child) ? 1 : 0,
                    Hex(static_cast<DWORD>(::GetWindowLongA(child, GWL_STYLE))).c_str(),
                    HandleText(::GetParent(child)).c_str(), rect.left, rect.top, rect.right, rect.bottom);
    }
    std::printf("controls=%zu\n", children.size());
    return kOk;
}

// The control id of a dialog, or nullptr after saying it is absent.
HWND Control(const char* dialogText, const char* idText, long long& id)
{
    long long dialog;
    if (!Number(dialogText, dialog) || !Number(idText, id))
        return nullptr;
    // GetDlgItem looks only at direct children. For a control nested deeper, the handle to give is
    // that of the parent shown in the dialog listing.
    HWND control = ::GetDlgItem(Window(dialog), static_cast<int>(id));
    if (control == nullptr)
        std::printf("control=absent\n");
    return control;
}

int Press(Arguments& args)
{
    bool asCommand = args.TakeFlag("--command");
    if (args.At(2) == nullptr)
        return kUsage;
    // Control also stores the id, which the WM_COMMAND form below needs.
    long long id;
    HWND control = Control(args.At(1), args.At(2), id);
    if (control == nullptr)
        return kAbsent;
    // Nobody can press a disabled control: a test that does has lost its way.
    if (!::IsWindowEnabled(control)) {
        std::printf("pressed=disabled\n");
        return kAbsent;
    }
    // A posted click: the button toggles itself (check boxes, radio
    // buttons) and tells its parent, while the probe never waits on it.
    BOOL posted = asCommand ? ::PostMessageA(::GetParent(control), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                             reinterpret_cast<LPARAM>(control))
                            : ::PostMessageA(control, BM_CLICK, 0, 0);
    // Tells that the message was queued, not that the program has acted on it. With --command only
    // the parent is notified, with the id in the low word and BN_CLICKED in the high one; the
    // button does not change its own state.
    std::printf("pressed=%s\n", posted ? "1" : "failed");
    return posted ? kOk : kAbsent;
}

int SetText(Arguments& args)
{
    // Only a word that is not there is refused: an empty text is valid and clears the control.
    if (args.At(3) == nullptr)
        return kUsage;
    long long id;
    HWND control = Control(args.At(1), args.At(2), id);
    if (control == nullptr)
        return kAbsent;
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args.At(3)), SMTO_ABORTIFHUNG,
                               kReadTimeoutMs, &result)) {
        std::printf("set=timeout\n");
        return kAbsent;
    }
    // Prints the control's own answer to WM_SETTEXT. The exit code says only that it answered
    // within the bound.
    std::printf("set=%llu\n", static_cast<unsigned long long>(result));
    return kOk;
}

// --- messages --------------------------------------------------------------

// Posts msg to hwnd; with --wait-exit MS it then waits for the window's
// process to end, timing the end from just before the post (the process is
// opened first, so that a quick end is still seen).
int PostAndMaybeWait(Arguments& args, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    std::string waitText;
    bool wait = args.TakeOption("--wait-exit", waitText);
    long long bound = 0;
    // Checked before the post, so that a bad bound sends nothing to the program.
    if (wait && !Number(waitText.c_str(), bound))
        return kUsage;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    ScopedHandle process(wait ? ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid) : nullptr);
    LARGE_INTEGER before = Now();
    if (!::PostMessageA(hwnd, msg, wParam, lParam)) {
        std::printf("posted=failed error=%lu\n", ::GetLastError());
        return kAbsent;
    }
    std::printf("posted=1\n");
    if (!wait)
        return kOk;
    // Reported after the post: the message has gone out, but there is no process handle to wait
    // on.
    if (process.Get() == nullptr) {
        std::printf("exit=absent\n");
        return kAbsent;
    }
    return ReportExit(process.Get(), static_cast<DWORD>(bound), before, true);
}

// The four operands of a message in order: window, message, wParam, lParam. Stops at the first
// that is absent or no number. The reference to an array of four lets the compiler refuse one of
// any other size.
bool MessageWords(const Arguments& args, long long (&values)[4])
{
    for (std::size_t i = 0; i < 4; ++i)
        if (!Number(args.At(i + 1), values[i]))
            return false;
    return true;
}

int Post(Arguments& args)
{
    long long v[4];
    std::string waitText;
    // The operands are read from a copy with the option removed, so --wait-exit may stand anywhere
    // among them. args itself keeps it, because PostAndMaybeWait takes it from there; removed here
    // from args, it would be lost and nothing would be waited for.
    Arguments words = args;
    words.TakeOption("--wait-exit", waitText);
    if (!MessageWords(words, v))
        return kUsage;
    return PostAndMaybeWait(args, Window(v[0]), static_cast<UINT>(v[1]), static_cast<WPARAM>(v[2]),
                            static_cast<LPARAM>(v[3]));
}

// Posts WM_COMMAND as a menu item does, with the id in wParam and no control handle in lParam. As
// in Post, a copy gives up the option so that args still has it for the wait.
int Command(Arguments& args)
{
    long long hwnd;
    long long id;
    std::string waitText;
    Arguments words = args;
    words.TakeOption("--wait-exit", waitText);
    if (!Number(words.At(1), hwnd) || !Number(words.At(2), id))
        return kUsage;
    return PostAndMaybeWait(args, Window(hwnd), WM_COMMAND, static_cast<WPARAM>(id), 0);
}

int Send(Arguments& args)
{
    long long v[4];
    DWORD timeout;
    // The optional bound comes after the four message words, at index 5.
    if (!MessageWords(args, v) || !Timeout(args, 5, timeout))
        return kUsage;
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(Window(v[0]), static_cast<UINT>(v[1]), static_cast<WPARAM>(v[2]),
                               static_cast<LPARAM>(v[3]), SMTO_ABORTIFHUNG, timeout, &result)) {
        std::printf("result=timeout\n");
        return kAbsent;
    }
    // Printed signed, so an answer of -1 reads as such. An answer of 0 is still exit code 0, since
    // the message was handled.
    std::printf("result=%lld\n", static_cast<long long>(result));
    return kOk;
}

// Moves and sizes a top-level window. Asynchronous: the window's own thread
// does it when it next reads its messages, so a busy program cannot hold
// the probe; the caller looks at the window's rect afterwards.
int Move(Arguments& args)
{
    long long v[5];
    for (std::size_t i = 0; i < 5; ++i)
        if (!Number(args.At(i + 1), v[i]))
            return kUsage;
    // The position may be negative, as on a monitor left of the main one; only width and height
    // must be positive.
    if (v[3] <= 0 || v[4] <= 0)
        return kUsage;
    // SWP_NOZORDER makes the null second argument ignored, and SWP_NOACTIVATE leaves the focus
    // where it was.
    if (!::SetWindowPos(Window(v[0]), nullptr, static_cast<int>(v[1]), static_cast<int>(v[2]),
                        static_cast<int>(v[3]), static_cast<int>(v[4]),
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS)) {
        std::printf("moved=failed error=%lu\n", ::GetLastError());
        return kAbsent;
    }
    std::printf("moved=1\n");
    return kOk;
}

// --- screenshot ------------------------------------------------------------

int Screenshot(Arguments& args)
{
    if (args.At(1) == nullptr)
        return kUsage;
    // The whole virtual screen, built as a size and then moved to its origin, which can be
    // negative. With two 1920 by 1080 monitors, the second to the left of the main one, it goes
    // from 0..3840 to -1920..1920 across.
    RECT rect{0, 0, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    ::OffsetRect(&rect, ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN));
    if (args.At(2) != nullptr) {
        long long hwnd;
        if (!Number(args.At(2), hwnd))
            return kUsage;
        // A window only narrows the area. The pixels still come from the screen, so whatever
        // covers the window is in the picture.
        if (!::GetWindowRect(Window(hwnd), &rect)) {
            std::printf("screenshot=absent\n");
            return kAbsent;
        }
    }
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        std::printf("screenshot=empty\n");
        return kAbsent;
    }
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height stores the rows bottom-up, as BitmapFile expects them. The fields left at
    // zero mean uncompressed and without a palette.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    // The pixels behind bits belong to the bitmap and go with it, so they are copied into rows
    // before it is deleted.
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint8_t> rows;
    if (bitmap != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
        // GDI may queue drawing calls; the flush above makes sure the copy has reached the memory
        // before it is read directly.
        const auto* first = static_cast<const std::uint8_t*>(bits);
        // The stride includes the padding of each row to 4 bytes: 3 pixels take 12 bytes, so two
        // rows take 24. It is widened before it is multiplied by the height.
        rows.assign(first, first + static_cast<std::size_t>(BitmapStride(width)) * height);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // Rows stay empty when the bitmap could not be created; the size was checked above, so a made
    // bitmap has at least one row.
    if (rows.empty()) {
        std::printf("screenshot=failed\n");
        return kAbsent;
    }
    std::vector<std::uint8_t> file = BitmapFile(width, height, rows);
    FILE* out = std::fopen(args.At(1), "wb");
    bool written = out != nullptr && std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // The close comes first in the condition so that it happens even after a failed write. Its
    // result counts, because buffered bytes may reach the disk only then.
    if (out != nullptr)
        written = std::fclose(out) == 0 && written;
    if (!written) {
        std::printf("screenshot=unwritable\n");
        return kAbsent;
    }
    std::printf("width=%d height=%d\n", width, height);
    return kOk;
}

// One row of the table: the word on the command line, the function that serves it and the text
// shown when it returns kUsage.
struct Subcommand
{
    const char* name;
    int (*run)(Arguments& args);
    const char* usage;
};

// Both main and PrintUsage work from this table, so a new subcommand needs only its function and a
// row here.
const Subcommand kSubcommands[] = {
    {"start", Start, "start [--wait-idle MS] [--time] [--hold] EXE [ARG...]"},
    {"wait-exit", WaitExit, "wait-exit PID [TIMEOUT_MS]"},
    {"kill", Kill, "kill PID [EXIT_CODE]"},
    {"windows", Windows, "windows PID | windows --tid TID"},
    {"wait-window", WaitWindow,
     "wait-window PID [--caption TEXT | --caption-has TEXT] [--class NAME] [--visible] [--tid TID] [--announce] "
     "[TIMEOUT_MS]"},
    {"wait-event", WaitEvent, "wait-event NAME [--exists] [TIMEOUT_MS]"},
    {"dialog", Dialog, "dialog HWND"},
    {"press", Press, "press HWND ID [--command]"},
    {"set-text", SetText, "set-text HWND ID TEXT"},
    {"post", Post, "post HWND MSG WPARAM LPARAM [--wait-exit MS]"},
    {"send", Send, "send HWND MSG WPARAM LPARAM [TIMEOUT_MS]"},
    {"command", Command, "command HWND ID [--wait-exit MS]"},
    {"move", Move, "move HWND X Y WIDTH HEIGHT"},
    {"screenshot", Screenshot, "screenshot FILE.bmp [HWND]"},
    {"usage", ProcessUsage, "usage PID [--handles]"},
};

int PrintUsage()
{
    std::fprintf(stderr, "usage: qmxprobe COMMAND ...\n");
    for (const Subcommand& command : kSubcommands)
        std::fprintf(stderr, "  qmxprobe %s\n", command.usage);
    return kUsage;
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps the system from opening error boxes, which would wait for a user. A child started with
    // default flags inherits this mode, so a crash in the program under test ends it without a box
    // as well.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc < 2)
        return PrintUsage();
    Arguments args(argc, argv);
    for (const Subcommand& command : kSubcommands) {
        if (std::strcmp(argv[1], command.name) != 0)
            continue;
        // The handler gets all the words and may remove options from them; the name was compared
        // with argv directly.
        int result = command.run(args);
        // Brings out the facts before the usage text on stderr, so that they stay in order when
        // both go to the same place.
        std::fflush(stdout);
        if (result == kUsage)
            std::fprintf(stderr, "usage: qmxprobe %s\n", command.usage);
        return result;
    }
    return PrintUsage();
}
