// CShellExtension's DDE client and the launch of qmx32 (ShellExtension.h).
// Each command opens one conversation with "VexloServer" on "System",
// pokes its items, executes its command and closes the conversation.
#include "shellext/ShellExtension.h"

#include "shellext/ShellExtModule.h"
#include "shellext/ShellExtRules.h"

#include <cstring>

namespace
{
// 20 attempts, 500 ms apart: about 10 s for a started qmx32 to serve.
constexpr int kConnectAttempts = 20;
constexpr DWORD kConnectWaitMs = 500;
// A poke waits long (qmx32 may still be starting); an EXECUTE returns to the
// shell soon, as its command may run for as long as the user likes.
constexpr DWORD kPokeTimeoutMs = 10000;
constexpr DWORD kExecuteTimeoutMs = 1000;
}

// On TRUE the conversation is open in m_hConv and the caller has to end it with DDETerminate. A
// failure after the instance exists goes through DDETerminate here, so the caller just returns. An
// instance or string handle still held is used again.
BOOL CShellExtension::DDESetup(BOOL bMayLaunch)
{
    Trace("In DDESetup \n");
    if (m_dwDdeInst == 0) {
        // DdeInitializeA registers a new instance only when the id it gets is 0. The member takes
        // the id after success, so 0 in m_dwDdeInst keeps meaning that there is none.
        DWORD instance = 0;
        if (::DdeInitializeA(&instance, GroupDDECallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
            return FALSE;
        m_dwDdeInst = instance;
    }
    if (m_hszService == nullptr)
        m_hszService = ::DdeCreateStringHandleA(m_dwDdeInst, "VexloServer", CP_WINANSI);
    if (m_hszTopic == nullptr)
        m_hszTopic = ::DdeCreateStringHandleA(m_dwDdeInst, "System", CP_WINANSI);
    if (m_hszService == nullptr || m_hszTopic == nullptr) {
        DDETerminate();
        return FALSE;
    }
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        CONVCONTEXT context = {};
        context.cb = sizeof context;
        m_hConv = ::DdeConnect(m_dwDdeInst, m_hszService, m_hszTopic, &context);
        if (m_hConv != nullptr)
            return TRUE;
        // One failed connect is final unless a launch is allowed. Then qmx32 is started after
        // attempt 0 alone; attempts 1 to 19 only wait and try again, so a slow start does not
        // launch it twice.
        if (!bMayLaunch || (attempt == 0 && !LaunchVexlo("/n"))) {
            DDETerminate();
            return FALSE;
        }
        ::Sleep(kConnectWaitMs);
    }
    DDETerminate();
    return FALSE;
}

// The conversation goes first, then the strings, then the instance, as the string handles are
// freed through the instance id. Without an instance there is nothing to free, so a repeated call
// does nothing.
void CShellExtension::DDETerminate()
{
    Trace("In DDETerminate \n");
    if (m_dwDdeInst == 0)
        return;
    if (m_hConv != nullptr) {
        ::DdeDisconnect(m_hConv);
        m_hConv = nullptr;
    }
    if (m_hszService != nullptr) {
        ::DdeFreeStringHandle(m_dwDdeInst, m_hszService);
        m_hszService = nullptr;
    }
    if (m_hszTopic != nullptr) {
        ::DdeFreeStringHandle(m_dwDdeInst, m_hszTopic);
        m_hszTopic = nullptr;
    }
    if (::DdeUninitialize(m_dwDdeInst))
        m_dwDdeInst = 0;
}

BOOL CShellExtension::DDESend(const char* item, const char* text)
{
    Trace("In DDESend \n");
    if (m_hConv == nullptr)
        return FALSE;
    HSZ hszItem = ::DdeCreateStringHandleA(m_dwDdeInst, item, CP_WINANSI);
    if (hszItem == nullptr)
        return FALSE;
    // The NUL is sent too, as CF_TEXT ends with it: a text of 10 characters makes 11 bytes.
    const DWORD size = static_cast<DWORD>(std::strlen(text) + 1);
    HDDEDATA data = ::DdeCreateDataHandle(m_dwDdeInst, reinterpret_cast<LPBYTE>(const_cast<char*>(text)), size,
                                          0, hszItem, CF_TEXT, 0);
    BOOL sent = FALSE;
    if (data != nullptr) {
        DWORD result = 0;
        // The data handle belongs to the system once it is passed.
        sent = ::DdeClientTransaction(reinterpret_cast<LPBYTE>(data), static_cast<DWORD>(-1), m_hConv, hszItem,
                                      CF_TEXT, XTYP_POKE, kPokeTimeoutMs, &result) != nullptr;
        // Reading the error resets it, so a failed poke leaves no old code for a later
        // DdeGetLastError.
        if (!sent)
            ::DdeGetLastError(m_dwDdeInst);
    }
    ::DdeFreeStringHandle(m_dwDdeInst, hszItem);
    return sent;
}

BOOL CShellExtension::DDEExec(const char* command)
{
    Trace("In DDEExec \n");
    if (m_hConv == nullptr)
        return FALSE;
    DWORD result = 0;
    const DWORD size = static_cast<DWORD>(std::strlen(command) + 1);
    if (::DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(command)), size, m_hConv, nullptr, 0,
                               XTYP_EXECUTE, kExecuteTimeoutMs, &result) != nullptr)
        return TRUE;
    // Only a late acknowledgement still counts: the command runs in qmx32.
    return ::DdeGetLastError(m_dwDdeInst) == DMLERR_EXECACKTIMEOUT;
}

// One poke for each path, in the order given and under the same item. An empty list would count as
// sent, but SendZip does not get here with one, as ReadDroppedFiles is false then.
BOOL CShellExtension::DDESendFiles(const std::vector<std::string>& files)
{
    Trace("In DDESendFiles \n");
    for (const std::string& file : files)
        if (!DDESend("[FILELIST]", file.c_str()))
            return FALSE;
    return TRUE;
}

// DdeInitializeA needs a callback, but the transactions here are synchronous and hand their result
// back to the caller, so there is nothing to answer.
HDDEDATA CALLBACK CShellExtension::GroupDDECallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    Trace("In GroupDDECallback \n");
    return nullptr;
}

BOOL CShellExtension::LaunchVexlo(const char* parameters)
{
    Trace("In LaunchVexlo \n");
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, "Vexlo\\shell\\open\\command", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    // One byte longer than the size given to the query: a value that fills all 260 bytes still
    // gets its NUL at value[260].
    char value[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH;
    DWORD type = 0;
    const LONG read = ::RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
    ::RegCloseKey(key);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return FALSE;
    // The value need not carry its own NUL.
    value[size < MAX_PATH ? size : MAX_PATH] = '\0';
    std::string program;
    if (!ProgramPathOfCommand(value, MAX_PATH - 1, program))
        return FALSE;

    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    // A REG_EXPAND_SZ value is read with its variables unexpanded, so the shell expands them here.
    // Without UI, a failed start shows no box and just makes DDESetup give up.
    info.fMask = SEE_MASK_FLAG_DDEWAIT | SEE_MASK_DOENVSUBST | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "Open";
    info.lpFile = program.c_str();
    info.lpParameters = parameters;
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOW;
    return ::ShellExecuteExA(&info);
}

BOOL CShellExtension::SendExtract(const char* command)
{
    if (!DDESetup(TRUE))
        return FALSE;
    // The && stops at the first failure, and the command goes last, once both paths are
    // acknowledged. DDETerminate follows either way, so that the conversation does not stay open.
    const BOOL delivered = DDESend("[UZSOURCE]", m_szSourceZip) && DDESend("[UZTARGET]", m_szTarget)
                           && DDEExec(command);
    DDETerminate();
    return delivered;
}

BOOL CShellExtension::SendZip(IDataObject* pDataObj, const char* command)
{
    std::vector<std::string> files;
    if (!ReadDroppedFiles(pDataObj, files) || !DDESetup(TRUE))
        return FALSE;
    const BOOL delivered = DDEExec("[PREPFORZIP()]") && DDESend("[TARGET]", m_szTarget) && DDESendFiles(files)
                           && DDEExec(command);
    DDETerminate();
    return delivered;
}
