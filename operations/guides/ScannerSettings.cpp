/*
 * Keeps the outside scanner's settings in the registry and runs a scan of one archive from start
 * to finish. ScanArchive opens the archive, makes a fresh folder, points the global job record at
 * it, marks the members and runs the progress dialog. It then releases the archive, waits for the
 * scanner's process and deletes the folder. The job record is shared with the rest of the program,
 * so a guard object restores the fields the scan changes.
 */
#include "operations/guides/ScannerSettings.h"

#include "app/base/RegistryKey.h"
#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/ProgressBaseDlg.h"
#include "operations/guides/ScannerServices.h"
#include "operations/guides/VirusScanProgressDlg.h"
#include "views/CommonView.h"

#include <cctype>
#include <cstring>
#include <string>

CScannerSettings g_ScannerSettings;
BOOL g_bScannerSet = FALSE;

const char CScannerSettings::kRegistryKey[] = "Software\\Corvane\\Vexlo\\Scanner";

namespace {

// Reads a text value into a buffer of MAX_PATH, always terminated; the
// buffer stays empty when the value is missing, too long or not text.
void ReadText(HKEY key, const char* name, char* buffer)
{
    DWORD type = 0;
    // One byte is kept back because registry text may be stored without a terminator: at most 259
    // bytes are read, so buffer[size] is still inside the buffer.
    DWORD size = MAX_PATH - 1;
    buffer[0] = '\0';
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ || size > MAX_PATH - 1) {
        // A query that fails or finds another type may already have written to the buffer, so it
        // is emptied again.
        buffer[0] = '\0';
        return;
    }
    buffer[size] = '\0';
}

void WriteText(HKEY key, const char* name, const char* text)
{
    // The size of a REG_SZ value includes the terminating zero, hence the + 1.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>(std::strlen(text) + 1));
}

void CopyBounded(char* target, const char* source)
{
    // strncpy adds no zero when the source fills the count, so the last byte is set by hand;
    // longer text is cut to 259 characters.
    std::strncpy(target, source != nullptr ? source : "", MAX_PATH - 1);
    target[MAX_PATH - 1] = '\0';
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string TemporaryFolder()
{
    char path[MAX_PATH] = {};
    const DWORD n = GetTempPathA(MAX_PATH, path);
    // When the buffer is too small the call returns the size it needs, so a large n is a failure
    // too. Past this test the folder is not empty and back() is valid.
    if (n == 0 || n >= MAX_PATH)
        return {};
    std::string folder(path, n);
    if (folder.back() != '\\')
        folder += '\\';
    return folder;
}

// What a scan changes in the settings record, put back when it ends.
class ExtractionSettings
{
public:
    // The constructor copies the four fields and the destructor writes them back, so each way out
    // of the scan restores them. It must be created before the first of them is changed.
    ExtractionSettings()
        : m_folder(g_ZipObject.m_extractFolder), m_display(g_ZipObject.m_stepStrings[1]),
          m_subfolders(g_ZipObject.m_subfoldersUnzip), m_rebuild(g_ZipObject.m_rebuildTree)
    {
    }
    ~ExtractionSettings()
    {
        g_ZipObject.m_extractFolder = m_folder;
        g_ZipObject.m_stepStrings[1] = m_display;
        g_ZipObject.m_subfoldersUnzip = m_subfolders;
        g_ZipObject.m_rebuildTree = m_rebuild;
    }
    ExtractionSettings(const ExtractionSettings&) = delete;
    ExtractionSettings& operator=(const ExtractionSettings&) = delete;

private:
    CString m_folder;
    CString m_display;
    BOOL m_subfolders;
    BOOL m_rebuild;
};

// Waits for the scanner to end while the thread's messages go on. False
// when the program is quitting first: the scanner may still read the
// files, so they are left where they are.
bool WaitForScanner(HANDLE process)
{
    if (process == nullptr)
        return true;
    bool ended = false;
    for (;;) {
        // With one handle, WAIT_OBJECT_0 means the process ended and WAIT_OBJECT_0 + 1 that
        // messages are waiting. Another result, such as a failed wait, leaves the loop with ended
        // still false, so the files are kept.
        const DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        if (woke != WAIT_OBJECT_0 + 1 || !CProgressBaseDlg::PumpWaitingMessages())
            break;
    }
    // The wait owns the handle and closes it whether or not the process has ended.
    CloseHandle(process);
    return ended;
}

} // namespace

std::string MakeScanFolder(const char* archivePath)
{
    const std::string temp = TemporaryFolder();
    if (temp.empty())
        return {};
    std::string name = archivePath != nullptr ? archivePath : "";
    const size_t slash = name.find_last_of("\\/:");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    // Searched only after the path is cut off, so a dot in a parent folder's name is not taken for
    // the extension.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    // A name of dots or blanks alone would name the temporary folder itself.
    if (name.find_first_not_of(". ") == std::string::npos)
        name = "scan";
    // For "C:\in\games.zip" the names tried are "games", "games~2", "games~3" and so on up to
    // "games~999".
    for (int n = 1; n < 1000; ++n) {
        const std::string folder = temp + name + (n == 1 ? std::string() : "~" + std::to_string(n));
        // Folders of 244 characters or more are refused, which leaves some room under MAX_PATH for
        // the names inside.
        if (folder.size() >= MAX_PATH - 16)
            return {};
        // Creating the folder is also the test for a free name. A folder is returned only if this
        // call made it, which matters because the scan later deletes it with its contents.
        if (CreateDirectoryA(folder.c_str(), nullptr))
            return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}

void CScannerSettings::Load()
{
    // Cleared before the key is opened, so a missing key gives empty settings and not the previous
    // ones.
    m_szCommand[0] = '\0';
    m_szParameters[0] = '\0';
    m_szMinimize[0] = '\0';
    m_bMinimize = 0;
    CRegistryKey key;
    if (key.Open(HKEY_CURRENT_USER, kRegistryKey, KEY_READ) != ERROR_SUCCESS)
        return;
    ReadText(key.Handle(), "Command", m_szCommand);
    ReadText(key.Handle(), "Parms", m_szParameters);
    ReadText(key.Handle(), "Minimize", m_szMinimize);
    m_bMinimize = lstrcmpiA(m_szMinimize, "TRUE") == 0 ? 1 : 0;
}

void CScannerSettings::Save() const
{
    CRegistryKey key;
    if (key.OpenOrCreate(HKEY_CURRENT_USER, kRegistryKey, KEY_WRITE) != ERROR_SUCCESS)
        return;
    WriteText(key.Handle(), "Command", m_szCommand);
    WriteText(key.Handle(), "Parms", m_szParameters);
    // Written from the flag, not from m_szMinimize, which SetCommand leaves unchanged.
    WriteText(key.Handle(), "Minimize", m_bMinimize ? "TRUE" : "FALSE");
}

void CScannerSettings::SetCommand(const char* command, const char* parameters, BOOL minimize)
{
    CopyBounded(m_szCommand, command);
    CopyBounded(m_szParameters, parameters);
    m_bMinimize = minimize ? 1 : 0;
}

// Success means that the cursor moved, not that a mask was found. For "*.EXE,*.COM" the cursor
// goes from 0 to 6, then to 11, and the third call returns FALSE. An empty entry, as in ",,",
// returns TRUE with an empty mask, so the caller has to test for that.
BOOL CScannerSettings::NextMask()
{
    const int length = m_strMaskList.GetLength();
    const int start = m_nMaskCursor;
    int i = start;
    while (i < length && (m_strMaskList[i] == ' ' || m_strMaskList[i] == '\\'))
        ++i;
    int end = i;
    while (end < length && m_strMaskList[end] != ',')
        ++end;
    m_strCurrentMask = m_strMaskList.Mid(i, end - i);
    m_nMaskCursor = end < length ? end + 1 : end;
    return m_nMaskCursor != start ? TRUE : FALSE;
}

bool CScannerSettings::ScanArchive(CWnd* parent, const char* archivePath, INT_PTR* result, const char* masks)
{
    CZipObject& z = g_ZipObject;
    CZipDoc* doc = ArchiveActionHooks::OpenZipDocument(archivePath);
    if (doc == nullptr)
        return false;
    // Declared before the fields are overwritten and destroyed on return, so the record keeps the
    // scan's values until the wait and the deletion are over.
    ExtractionSettings saved;
    const std::string folder = MakeScanFolder(archivePath);
    if (folder.empty()) {
        ArchiveActionHooks::ReleaseZipDocument();
        return false;
    }
    z.m_extractFolder = folder.c_str();
    z.m_stepStrings[1] = Lower(folder).c_str();

    doc->ClearSelection();
    z.m_subfoldersUnzip = TRUE;
    z.m_rebuildTree = TRUE;
    if (masks != nullptr) {
        m_strMaskList = masks;
        m_nMaskCursor = 0;
        // The masks add up: each one marks its matches on top of those already marked.
        while (NextMask())
            if (!m_strCurrentMask.IsEmpty())
                doc->SelectByMask(m_strCurrentMask);
    } else if (auto* view = dynamic_cast<CCommonView*>(z.m_pSourceView)) {
        view->CollectSelection(1);
    }

    CVirusScanProgressDlg progress(parent);
    progress.m_pPreviousStep = parent;
    progress.m_pOwnerWnd = parent;
    const INT_PTR code = progress.DoModalEx();
    if (result != nullptr)
        *result = code;
    // Released before the wait, so the document is not held while the scanner runs; doc must not
    // be used from here on.
    ArchiveActionHooks::ReleaseZipDocument();
    if (WaitForScanner(progress.TakeScannerProcess()))
        ScannerServices::DeletePath(folder.c_str());
    return true;
}
