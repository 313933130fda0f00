/*
 * Walks the catalogue's folders and turns a picked item or a typed name into a target path. The
 * combo, the Up button and double clicks change m_nCurrentFolder, and the list, the buttons and
 * Next follow from it. m_nTyped tells OnNext where to take the name from: 0 for the list
 * selection, 1 for the edit. Once a path is formed, RunNextStep passes it on through g_ZipObject.
 * Folders are indices into the catalogue, with -1 for none.
 */
#include "operations/guides/BrowseDlg.h"

#include "app/base/AppServices.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "framework/WaitCursor.h"
#include "operations/CreateFolderDlg.h"
#include "operations/guides/BrowseRules.h"
#include "operations/guides/ZipStep3Dlg.h"

IMPLEMENT_DYNAMIC(CBrowseDlg, CGuideStepDlg)

BEGIN_MESSAGE_MAP(CBrowseDlg, CGuideStepDlg)
    ON_BN_CLICKED(IDC_STEP_NEXT, OnNextClicked)
    ON_LBN_SELCHANGE(IDC_BROWSE_LIST, OnListSelChange)
    ON_LBN_DBLCLK(IDC_BROWSE_LIST, OnListDoubleClick)
    ON_BN_CLICKED(IDC_BROWSE_UP, OnUpFolder)
    ON_BN_DOUBLECLICKED(IDC_BROWSE_UP, OnUpFolder)
    ON_BN_CLICKED(IDC_BROWSE_NEW_FOLDER, OnNewFolder)
    ON_CBN_SELENDOK(IDC_BROWSE_COMBO, OnComboSelEndOk)
    ON_CBN_CLOSEUP(IDC_BROWSE_COMBO, OnComboCloseUp)
    ON_EN_UPDATE(IDC_BROWSE_NAME, OnNameUpdate)
    ON_BN_CLICKED(IDC_STEP_HELP, OnHelpButton)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace
{
constexpr char kCannotCreateFolder[] = "Cannot create folder !   ";
constexpr char kInvalidName[] = "Invalid Filename specified !     ";
constexpr char kError[] = "Error";
}

CBrowseDlg::CBrowseDlg(UINT templateId, CWnd* parent) : CGuideStepDlg(templateId, parent)
{
    m_strEditText = g_ZipObject.m_archiveFileName;
    m_strName = m_strEditText;
    m_nTyped = m_strEditText.IsEmpty() ? 0 : 1;
    // Only the path is kept here; OnInitDialog looks up its node and, if found, replaces the root
    // chosen below.
    m_strStartFolder = g_ZipObject.m_rememberedFolders[1];
    // The catalogue keeps no current folder of its own: its root stands in.
    m_nCurrentFolder = g_pComputerDoc != nullptr ? g_pComputerDoc->m_nRoot : -1;
    // The first steps of a chain carry a hidden Back of their own.
    m_bHideBackWithoutPrevious = FALSE;
}

void CBrowseDlg::DoDataExchange(CDataExchange* exchange)
{
    CGuideStepDlg::DoDataExchange(exchange);
    // MFC's data exchange fails on a control that the template lacks, hence the check.
    if (HasItem(IDC_BROWSE_NAME))
        DDX_Text(exchange, IDC_BROWSE_NAME, m_strEditText);
}

void CBrowseDlg::DataToControls()
{
    // Setting the edit's text raises its update notification inside UpdateData. Without the flag,
    // OnNameUpdate would count a name just picked in the list as typed.
    m_bQuietEdit = true;
    UpdateData(FALSE);
    m_bQuietEdit = false;
}

BOOL CBrowseDlg::OnInitDialog()
{
    // The base class's first data exchange fills the edit too, and that is no typing either.
    m_bQuietEdit = true;
    CGuideStepDlg::OnInitDialog();
    m_bQuietEdit = false;
    CComputerDoc* doc = g_pComputerDoc;
    if (doc != nullptr && !m_strStartFolder.IsEmpty()) {
        int node = -1;
        if (doc->FindPathNode(m_strStartFolder, node, "*.*", FALSE, nullptr) == 0 && node != -1)
            m_nCurrentFolder = node;
    }
    // The start folder must be settled by now, since the list, the combo and the buttons all take
    // m_nCurrentFolder.
    RefillList();
    if (HasItem(IDC_BROWSE_COMBO))
        m_folderCombo.Attach(IDC_BROWSE_COMBO, this, m_nCurrentFolder, CFolderBox::kListFolders, nullptr);
    if (HasItem(IDC_STEP_PICTURE))
        m_picture.Attach(IDC_STEP_PICTURE, this);
    if (HasItem(IDC_STEP_HELP))
        m_helpButton.AutoLoad(IDC_STEP_HELP, this);
    if (HasItem(IDC_BROWSE_NEW_FOLDER))
        m_newFolderButton.AutoLoad(IDC_BROWSE_NEW_FOLDER, this);
    if (HasItem(IDC_BROWSE_UP))
        m_upButton.AutoLoad(IDC_BROWSE_UP, this);
    UpdateFolderButtons();
    DataToControls();
    CenterOverPreviousStep();
    CWnd* edit = GetDlgItem(IDC_BROWSE_NAME);
    if (edit != nullptr && (edit->GetStyle() & WS_VISIBLE)) {
        GotoDlgCtrl(edit);
        // FALSE tells Windows that the focus has been set here; TRUE would let it move to the
        // default control.
        return FALSE;
    }
    return TRUE;
}

uint16_t CBrowseDlg::CurrentFolderFlags() const
{
    const CComputerDoc* doc = g_pComputerDoc;
    // Keeps -1 from being used as an index into m_pFolders.
    if (doc == nullptr || m_nCurrentFolder < 0)
        return kNoFolderFlags;
    return doc->m_pFolders[m_nCurrentFolder].flags;
}

CFolderBox* CBrowseDlg::CurrentList() const
{
    // The window may belong to no object or to a foreign one, so the pointer is compared with both
    // members before the cast.
    CWnd* list = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_BROWSE_LIST));
    if (list == &m_folderList || list == &m_zipList)
        return static_cast<CFolderBox*>(list);
    return nullptr;
}

void CBrowseDlg::RefillList()
{
    CComputerDoc* doc = g_pComputerDoc;
    HWND item = ::GetDlgItem(m_hWnd, IDC_BROWSE_LIST);
    if (doc != nullptr && item != nullptr && m_nCurrentFolder >= 0) {
        // The exact class decides: the Vaz Evedudavi list is a folder box too.
        CWnd* attached = CWnd::FromHandlePermanent(item);
        const bool zipListAttached = attached != nullptr && attached->GetRuntimeClass() == RUNTIME_CLASS(CZipListBox);
        const bool folderListAttached = attached != nullptr && attached->GetRuntimeClass() == RUNTIME_CLASS(CFolderBox);
        // A window should be subclassed by one list object at a time, so the old one lets go
        // before the other attaches.
        auto detach = [&] {
            if (attached != nullptr && attached->IsKindOf(RUNTIME_CLASS(CFolderBox)))
                static_cast<CFolderBox*>(attached)->Unsubclass();
        };
        if (IsZipListNode(CurrentFolderFlags())) {
            if (!zipListAttached) {
                detach();
                m_zipList.Attach(IDC_BROWSE_LIST, this, -1, 0, nullptr);
            }
        } else {
            // Only a folder not yet listed is read from disk; one visited before is shown from the
            // catalogue as it stands.
            if (!(CurrentFolderFlags() & FN_LISTED)) {
                CWaitCursor wait;
                doc->ScanFolder(m_nCurrentFolder, "*.*", FN_LISTED);
            }
            if (folderListAttached) {
                m_folderList.Fill(m_nCurrentFolder);
            } else {
                detach();
                m_folderList.Attach(IDC_BROWSE_LIST, this, m_nCurrentFolder, CFolderBox::kListFolders, "*.*");
            }
        }
    }
    // Nothing is picked in a refilled list.
    if (m_nTyped == 0)
        m_nTyped = 1;
    // Also reached when there was no catalogue, list or folder, so an override must not assume a
    // filled list.
    OnListFilled();
}

void CBrowseDlg::UpdateFolderButtons()
{
    const BrowseFolderButtons states = BrowseFolderButtonStates(CurrentFolderFlags());
    if (CWnd* up = GetDlgItem(IDC_BROWSE_UP))
        up->EnableWindow(states.up);
    if (CWnd* newFolder = GetDlgItem(IDC_BROWSE_NEW_FOLDER))
        newFolder->EnableWindow(states.newFolder);
    // Next depends on the folder as well, so it is worked out again with the flag unchanged.
    UpdateNext(m_nTyped);
}

void CBrowseDlg::UpdateNext(int typed)
{
    m_nTyped = typed;
    CWnd* edit = GetDlgItem(IDC_BROWSE_NAME);
    // A missing edit is not reported as empty; its absence is passed on separately, so the rule
    // can tell the two cases apart.
    const bool editEmpty = edit != nullptr && edit->GetWindowTextLength() == 0;
    if (CWnd* next = GetDlgItem(IDC_STEP_NEXT))
        next->EnableWindow(BrowseNextEnabled(edit != nullptr, editEmpty, CurrentFolderFlags(), typed != 0));
}

void CBrowseDlg::RunNextStep()
{
    g_ZipObject.m_archiveFileName = m_strName;
    g_ZipObject.m_targetPath = m_strFullPath;
    g_ZipObject.m_stepStrings[0] = m_strDisplayPath;
    // The extension goes onto the record's copies only, so the dialog's own strings stay as picked
    // or typed if the user comes back.
    CZipObject::AddZipExtension(g_ZipObject.m_archiveFileName);
    CZipObject::AddZipExtension(g_ZipObject.m_targetPath);
    CZipObject::AddZipExtension(g_ZipObject.m_stepStrings[0]);
    CZipStep3Dlg next(this);
    const INT_PTR code = RunStep(next);
    if (code == IDCANCEL || code == STEP_BACK)
        if (CWnd* edit = GetDlgItem(IDC_BROWSE_NAME))
            GotoDlgCtrl(edit);
}

void CBrowseDlg::OnItemActivated()
{
    OnNext();
}

void CBrowseDlg::OnListFilled() {}

bool CBrowseDlg::SelectedItem(DWORD_PTR& item) const
{
    CFolderBox* list = CurrentList();
    if (list == nullptr)
        return false;
    int index = list->GetCurSel();
    // GetCurSel does not give the selection of a multiple-selection list, so the first selected
    // index is fetched instead. With three items selected, GetSelItems still returns 1 here, as
    // only one was asked for.
    if (list->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        if (list->GetSelItems(1, &index) != 1)
            return false;
    }
    // Also catches LB_ERR, which is -1, when nothing is selected.
    if (index < 0 || index >= list->GetCount())
        return false;
    item = list->GetItemData(index);
    return true;
}

void CBrowseDlg::OnNext()
{
    UpdateData(TRUE);
    CComputerDoc* doc = g_pComputerDoc;
    CFolderBox* list = CurrentList();
    DWORD_PTR item = 0;
    // A flag of 0 without a usable selection falls through to the typed name. In this branch
    // m_strName is already set by OnListSelChange.
    if (m_nTyped == 0 && list != nullptr && SelectedItem(item)) {
        char buffer[MAX_PATH];
        if (list->GetItemPath(buffer, item, nullptr, -1, 0) == 0) {
            RefuseName();
            return;
        }
        m_strFullPath = buffer;
        list->GetItemDisplayPath(buffer, item);
        m_strDisplayPath = buffer;
    } else {
        // Typed, or picked in a list that has been refilled since.
        m_nTyped = 1;
        const std::string name = TypedName(m_strEditText);
        char path[MAX_PATH];
        // Tested left to right, so BuildNodePath is called only with a catalogue, a folder and a
        // name; its 0 is refused like the rest.
        if (doc == nullptr || m_nCurrentFolder < 0 || name.empty() ||
            doc->BuildNodePath(m_nCurrentFolder, path, name.c_str(), -1, FALSE, FALSE) == 0) {
            RefuseName();
            return;
        }
        m_strName = name.c_str();
        m_strFullPath = path;
        doc->GetShortPath(m_nCurrentFolder, m_strDisplayPath, name.c_str());
    }
    RunNextStep();
}

void CBrowseDlg::RefuseName()
{
    CPromptSeam::MessageBox(m_hWnd, kInvalidName, kError, MB_OK | MB_ICONWARNING);
    if (CWnd* edit = GetDlgItem(IDC_BROWSE_NAME))
        GotoDlgCtrl(edit);
}

void CBrowseDlg::EnterFolder(int folder)
{
    // Set first, because the refill and the buttons read it. The buttons come last, because the
    // refill may turn the typed flag to 1.
    m_nCurrentFolder = folder;
    RefillList();
    if (m_folderCombo.m_hWnd != nullptr)
        m_folderCombo.SetFolder(m_nCurrentFolder, -1);
    UpdateFolderButtons();
}

void CBrowseDlg::OnNextClicked()
{
    OnNext();
}

void CBrowseDlg::OnListSelChange()
{
    CFolderBox* list = CurrentList();
    DWORD_PTR item = 0;
    // Selecting a folder leaves the edit and the typed flag as they were, so a name already
    // entered survives.
    if (list == nullptr || !SelectedItem(item) || IsFolderItem(item))
        return;
    char buffer[MAX_PATH];
    m_nTyped = 0;
    list->GetItemEditText(buffer, item);
    m_strEditText = buffer;
    list->GetItemName(buffer, item);
    m_strName = buffer;
    // The edit is filled before UpdateNext, which reads the text length from the window; in the
    // other order Next could stay disabled.
    DataToControls();
    UpdateNext(0);
}

void CBrowseDlg::OnListDoubleClick()
{
    CFolderBox* list = CurrentList();
    if (list == nullptr)
        return;
    // The item under a double click is the caret's, which in a
    // single-selection list is the selection.
    const bool multiple = (list->GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    const int index = multiple ? list->GetCaretIndex() : list->GetCurSel();
    if (index < 0 || index >= list->GetCount())
        return;
    const DWORD_PTR item = list->GetItemData(index);
    if (IsFolderItem(item))
        EnterFolder(ItemIndex(item));
    else
        OnItemActivated();
}

void CBrowseDlg::OnUpFolder()
{
    // The focus leaves the Up button first, because reaching a root disables it and a disabled
    // button should not hold the focus.
    if (CWnd* list = GetDlgItem(IDC_BROWSE_LIST))
        GotoDlgCtrl(list);
    CComputerDoc* doc = g_pComputerDoc;
    if (doc == nullptr || m_nCurrentFolder < 0)
        return;
    const int parent = doc->m_pFolders[m_nCurrentFolder].parent;
    if (parent != -1)
        EnterFolder(parent);
}

void CBrowseDlg::OnNewFolder()
{
    CComputerDoc* doc = g_pComputerDoc;
    if (doc == nullptr || m_nCurrentFolder < 0)
        return;
    CCreateFolderDlg prompt(this);
    prompt.m_pCatalogue = doc;
    prompt.m_nParentNode = m_nCurrentFolder;
    prompt.m_pOwnerWnd = this;
    if (prompt.DoModalEx() != IDOK)
        return;
    const std::string name = prompt.m_strFolderName.GetString();
    // A copy is passed, so the dialog stays in the parent folder whatever CreateSubfolder does
    // with its argument.
    int folder = m_nCurrentFolder;
    if (!NewFolderNameFits(name) || doc->CreateSubfolder(prompt.m_strFolderName, folder) != 0)
        CPromptSeam::MessageBox(m_hWnd, kCannotCreateFolder, kError, MB_OK | MB_ICONWARNING);
    // The list is refilled after a failure too, which also drops any selection.
    RefillList();
}

void CBrowseDlg::OnComboSelEndOk()
{
    const int index = m_folderCombo.GetCurSel();
    if (index < 0)
        return;
    const DWORD_PTR data = m_folderCombo.GetItemData(index);
    // The combo's one file entry is no folder to go to.
    if (IsFlaggedItem(data))
        return;
    // Only the buttons follow at once; the list waits for OnComboCloseUp.
    m_nCurrentFolder = static_cast<int>(data);
    UpdateFolderButtons();
}

void CBrowseDlg::OnComboCloseUp()
{
    // Runs even if the combo closes without a new choice; a name picked earlier then counts as
    // typed.
    RefillList();
}

void CBrowseDlg::OnNameUpdate()
{
    // Editing a picked name sets the flag to 1, so OnNext joins the text to the current folder
    // instead of using the selection.
    if (!m_bQuietEdit)
        UpdateNext(1);
}

void CBrowseDlg::OnHelpButton()
{
    AppServices::ShowHelp(m_pszHelpTopic);
}

LRESULT CBrowseDlg::OnCommandHelp(WPARAM, LPARAM)
{
    AppServices::ShowHelp(m_pszHelpTopic);
    // TRUE marks the request as handled, so MFC does not look further for help.
    return TRUE;
}
