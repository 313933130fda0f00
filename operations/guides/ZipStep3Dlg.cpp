/*
 * Shows the job before it runs, lets its options change, and starts it. OnInitDialog picks update
 * or add by whether the target opens; the text fields are bound straight to g_ZipObject, so
 * UpdateData moves them between the screen and the job. OnZip first runs PrepareTarget, which
 * settles the folder and, for jobCreate, the warning and write access, and only then opens
 * CZipProgressDlg. The option sheet is a function installed through SetOptionSheetRun and guarded
 * by g_sheetMutex.
 */
#include "operations/guides/ZipStep3Dlg.h"

#include "app/base/AppServices.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/StringHelpers.h"
#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "operations/ZipWarningDlg.h"
#include "operations/guides/ZipEncryption.h"
#include "operations/guides/ZipProgressDlg.h"

#include <mutex>
#include <string>

IMPLEMENT_DYNAMIC(CZipStep3Dlg, CGuideStepDlg)

BEGIN_MESSAGE_MAP(CZipStep3Dlg, CGuideStepDlg)
    ON_BN_CLICKED(IDC_STEP_NEXT, OnZip)
    ON_BN_CLICKED(IDC_ZIP_ENCRYPT_PICTURE, OnEncryptPicture)
    ON_BN_CLICKED(IDC_ZIP_ENCRYPT_TEXT, OnEncryptText)
    ON_BN_CLICKED(IDC_ZIP_MORE_OPTIONS, OnMoreOptions)
    ON_BN_CLICKED(IDC_STEP_HELP, OnHelpButton)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace
{
constexpr char kError[] = "Error";
constexpr char kCreateFolder[] = "Folder does not exist - Create it ?   ";
constexpr char kCannotCreateFolder[] = "Cannot create folder !   ";
constexpr char kHelpTopic[] = "Zip Step 3";
// A folder text this long can never be a folder on disk.
constexpr size_t kPathBuffer = MAX_PATH;

std::mutex g_sheetMutex;
CZipStep3Dlg::OptionSheetRun g_sheetRun;

// The archive can be written in place: opened for reading and writing,
// not shared. A missing archive needs no check (the writer makes it).
bool ArchiveWritable(const char* path)
{
    // Share mode 0 makes the open fail while the file is in use elsewhere, and OPEN_EXISTING keeps
    // the test from creating a file.
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return true;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
}

CZipStep3Dlg::OptionSheetRun CZipStep3Dlg::SetOptionSheetRun(OptionSheetRun run)
{
    std::lock_guard<std::mutex> lock(g_sheetMutex);
    // After the swap run holds the former function, so a caller can put it back later; passing an
    // empty one uninstalls.
    std::swap(g_sheetRun, run);
    return run;
}

CZipStep3Dlg::CZipStep3Dlg(CWnd* parent) : CGuideStepDlg(IDD_ZIP_STEP3, parent)
{
}

void CZipStep3Dlg::DoDataExchange(CDataExchange* exchange)
{
    CGuideStepDlg::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_ZIP_FILES, g_ZipObject.m_nameSummary);
    DDX_Text(exchange, IDC_ZIP_TARGET, g_ZipObject.m_stepStrings[0]);
}

BOOL CZipStep3Dlg::OnInitDialog()
{
    CGuideStepDlg::OnInitDialog();
    if (::GetDlgItem(m_hWnd, IDC_STEP_PICTURE) != nullptr)
        m_picture.Attach(IDC_STEP_PICTURE, this);
    m_helpButton.AutoLoad(IDC_STEP_HELP, this);
    m_encryptPicture.AutoLoad(IDC_ZIP_ENCRYPT_PICTURE, this);
    m_encryptText.AutoLoad(IDC_ZIP_ENCRYPT_TEXT, this);
    CZipObject& z = g_ZipObject;
    // The kind is set anew whenever the dialog opens, so jobCreate has to be chosen after this
    // point to reach PrepareTarget.
    z.m_jobKind = CanOpenFile(z.m_targetPath) ? CZipObject::jobUpdate : CZipObject::jobAdd;
    UpdateData(FALSE);
    ShowKeenpackIcon();
    CenterOverPreviousStep();
    if (CWnd* zip = GetDlgItem(IDC_STEP_NEXT)) {
        GotoDlgCtrl(zip);
        // FALSE keeps the focus just given to the Zip button.
        return FALSE;
    }
    return TRUE;
}

void CZipStep3Dlg::ShowKeenpackIcon()
{
    if (CWnd* icon = GetDlgItem(IDC_ZIP_KEENPACK_ICON))
        icon->ShowWindow(g_ZipObject.m_keenpackOff ? SW_HIDE : SW_SHOW);
}

// Returning false keeps step 3 open for another try; a folder created before a later check fails
// is not removed.
bool CZipStep3Dlg::PrepareTarget()
{
    CZipObject& z = g_ZipObject;
    CComputerDoc* catalogue = g_pComputerDoc;
    // A drive-qualified name ("C:a.zip") lies in that drive's current folder.
    char folder[MAX_PATH] = "";
    // A result of MAX_PATH or more is the size needed: the buffer was too small and holds no
    // usable path.
    if (GetFullPathNameA(z.m_targetPath, MAX_PATH, folder, nullptr) >= MAX_PATH)
        folder[0] = '\0';
    StripToFolder(folder);
    int node = -1;
    // MAX_PATH (260) counts the terminator, so 259 characters still fit.
    const bool fits = z.m_targetPath.GetLength() < static_cast<int>(kPathBuffer);
    // This first lookup passes FALSE and creates nothing; the second, with TRUE, comes only after
    // the user's Yes.
    if (catalogue != nullptr && folder[0] != '\0' &&
        (!fits || catalogue->FindPathNode(folder, node, "*.*", FALSE, nullptr) != 0 || node == -1)) {
        if (CPromptSeam::MessageBox(m_hWnd, kCreateFolder, folder, MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
        node = -1;
        if (!fits || catalogue->FindPathNode(folder, node, "*.*", TRUE, nullptr) != 0 || node == -1) {
            CPromptSeam::MessageBox(m_hWnd, kCannotCreateFolder, kError, MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    if (z.m_jobKind == CZipObject::jobCreate) {
        CZipWarningDlg warning(this);
        warning.m_pOwnerWnd = this;
        if (warning.DoModalEx() == IDCANCEL)
            return false;
        // The archive is not emptied here: the run writes a new one beside
        // it that takes its place only when complete, so a failed or
        // cancelled run leaves the old one whole.
        if (!ArchiveWritable(z.m_targetPath)) {
            const CString text = CString("Access denied to ") + z.m_targetPath + " !";
            CPromptSeam::MessageBox(m_hWnd, text, kError, MB_OK | MB_ICONWARNING);
            return false;
        }
        // Marked only after the warning and the access test have passed, so stopping at either
        // leaves the document and the job as they were.
        if (z.m_pCurrentDocument != nullptr)
            z.m_pCurrentDocument->m_bNewArchive = TRUE;
        z.m_updateExisting = FALSE;
    }
    return true;
}

void CZipStep3Dlg::OnZip()
{
    UpdateData(TRUE);
    if (!PrepareTarget())
        return;
    CZipProgressDlg progress(this);
    RunStep(progress);
}

void CZipStep3Dlg::OnEncryptPicture()
{
    AskZipPassword(this);
}

void CZipStep3Dlg::OnEncryptText()
{
    ToggleZipEncryption(this);
}

void CZipStep3Dlg::OnMoreOptions()
{
    UpdateData(TRUE);
    OptionSheetRun run;
    {
        // Copied under the lock but called after its release: the sheet may stay open for long,
        // and a SetOptionSheetRun call made from it would otherwise deadlock.
        std::lock_guard<std::mutex> lock(g_sheetMutex);
        run = g_sheetRun;
    }
    if (run)
        run(this);
    // The sheet may have changed the job, so the bound texts and the Keenpack icon are brought up
    // to date.
    UpdateData(FALSE);
    ShowKeenpackIcon();
}

void CZipStep3Dlg::OnHelpButton()
{
    AppServices::ShowHelp(kHelpTopic);
}

LRESULT CZipStep3Dlg::OnCommandHelp(WPARAM, LPARAM)
{
    AppServices::ShowHelp(kHelpTopic);
    return TRUE;
}
