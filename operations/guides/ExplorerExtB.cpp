/*
 * Shows the program's hold on the desktop as check boxes and applies the differences on OK.
 * OnInitDialog reads the registry and looks for the shortcut files, then copies the results into
 * the m_nLoaded members. Clicks only mark the page as modified; OnOK fetches the boxes, compares
 * them with the loaded copies and afterwards makes the new values the baseline. The panel set
 * picks the table row that says which two shortcuts are meant and how they start the program.
 */
#include "operations/guides/ExplorerExtB.h"

#include "app/base/AppServices.h"
#include "app/base/DefaultZipTool.h"
#include "app/base/RegistryTable.h"
#include "engine/catalogue/ShellLink.h"
#include "operations/guides/OptionPagesRes.h"
#include "operations/guides/OptionSheetHooks.h"

#include <shlobj.h>

BEGIN_MESSAGE_MAP(CExplorerExtB, COptionPage)
    ON_BN_CLICKED(IDC_DESKTOP_DEFAULT_TOOL, OnClicked)
    ON_BN_CLICKED(IDC_DESKTOP_ICON, OnClicked)
    ON_BN_CLICKED(IDC_DESKTOP_START_MENU, OnClicked)
    ON_BN_CLICKED(IDC_DESKTOP_PROMPT, OnClicked)
    ON_BN_CLICKED(IDC_DESKTOP_SHELL_EXT, OnClicked)
END_MESSAGE_MAP()

namespace
{
// Ordered by panel set, with set 1 first: ShortcutsOfPanelSet indexes by position, so moving a row
// gives a set the wrong shortcuts.
const CExplorerExtB::PanelShortcuts kPanelShortcuts[] = {
    {shortcutDesktopExplorer, shortcutStartExplorer, "Vexlo Explorer", 10, "/e"},
    {shortcutDesktopNavigator, shortcutStartNavigator, "Vexlo Navigator", 11, "/v"},
    {shortcutDesktopControlPanel, shortcutStartControlPanel, "Vexlo", 0, "/c"},
};

// An empty path means there is no place for the shortcut and counts as "not there", without asking
// the shell link.
bool ShortcutExists(int bit)
{
    const std::string path = OptionServices::ShortcutPath(bit);
    return !path.empty() && CShellLink().Exists(path.c_str()) != FALSE;
}

std::string ProgramFile()
{
    char path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
    // On truncation GetModuleFileNameA returns the buffer size, here 260, so only a smaller length
    // is a complete path. Failure and truncation both give an empty string.
    return length > 0 && length < sizeof path ? std::string(path, length) : std::string();
}
}

const CExplorerExtB::PanelShortcuts* CExplorerExtB::ShortcutsOfPanelSet(int panelSet)
{
    // Sets 1 to 3 map to rows 0 to 2; the check keeps 0 or 4 from indexing outside the table.
    if (panelSet < 1 || panelSet > 3)
        return nullptr;
    return &kPanelShortcuts[panelSet - 1];
}

// The panel set is copied once from the global, so a later change there does not switch the
// shortcuts of a page already built.
CExplorerExtB::CExplorerExtB() : COptionPage(IDD_OPTIONS_DESKTOP, "Desktop options"), m_nPanelSet(g_nOptionsPanelSet)
{
}

BOOL CExplorerExtB::OnInitDialog()
{
    CRegistryTable& table = AppServices::RegistryTable();
    BYTE flag = FALSE;
    table.ReadBool(optionCheckDefault, flag);
    m_nPromptIfNotDefault = flag != FALSE;
    // Reset so that the second read cannot inherit the first flag's value if it leaves the
    // variable alone.
    flag = FALSE;
    table.ReadBool(optionUseShellExt, flag);
    m_nUseShellExt = flag != FALSE;
    // Zero-filled, so the class test gets an empty string if the query writes nothing.
    char zipClass[CRegistryTable::kTextLimit] = {};
    table.QueryValue(optionZipClass, zipClass, sizeof zipClass);
    m_nDefaultZipTool = IsOwnZipClass(zipClass);
    const PanelShortcuts* shortcuts = ShortcutsOfPanelSet(m_nPanelSet);
    // The state comes from the shortcut file itself, not from a stored option, so one the user
    // deleted by hand shows as unchecked.
    m_nDesktopIcon = shortcuts != nullptr && ShortcutExists(shortcuts->desktopBit);
    m_nStartMenuIcon = shortcuts != nullptr && ShortcutExists(shortcuts->startMenuBit);
    // Copied before the base call puts the values on screen; OnOK measures the user's changes
    // against these.
    m_nLoadedDefaultZipTool = m_nDefaultZipTool;
    m_nLoadedDesktopIcon = m_nDesktopIcon;
    m_nLoadedStartMenuIcon = m_nStartMenuIcon;
    m_nLoadedPromptIfNotDefault = m_nPromptIfNotDefault;
    m_nLoadedUseShellExt = m_nUseShellExt;
    return COptionPage::OnInitDialog();
}

void CExplorerExtB::DoDataExchange(CDataExchange* exchange)
{
    COptionPage::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_DESKTOP_DEFAULT_TOOL, m_nDefaultZipTool);
    DDX_Check(exchange, IDC_DESKTOP_ICON, m_nDesktopIcon);
    DDX_Check(exchange, IDC_DESKTOP_START_MENU, m_nStartMenuIcon);
    DDX_Check(exchange, IDC_DESKTOP_PROMPT, m_nPromptIfNotDefault);
    DDX_Check(exchange, IDC_DESKTOP_SHELL_EXT, m_nUseShellExt);
}

void CExplorerExtB::ApplyShortcut(int bit, int on) const
{
    const std::string path = OptionServices::ShortcutPath(bit);
    const PanelShortcuts* shortcuts = ShortcutsOfPanelSet(m_nPanelSet);
    // Without a location or a table row there is nothing to create or delete, so the call quietly
    // does nothing.
    if (path.empty() || shortcuts == nullptr)
        return;
    if (!on) {
        OptionServices::DeleteShortcut(path);
        return;
    }
    const std::string program = ProgramFile();
    // The program file is passed twice, as the link's target and as the source of its icon, from
    // which iconIndex selects.
    CShellLink().Create(program.c_str(), path.c_str(), shortcuts->description, program.c_str(),
                        shortcuts->iconIndex, shortcuts->arguments);
}

void CExplorerExtB::OnOK()
{
    // A page that was never opened has no window and no loaded values, so it must not be exchanged
    // or applied. A failed exchange also leaves everything as it was.
    if (!m_bModified || m_hWnd == nullptr || !UpdateData(TRUE))
        return;
    CRegistryTable& table = AppServices::RegistryTable();
    // Loaded 0 and now 1 writes the class, loaded 1 and now 0 may remove it. The shell is told
    // about changed associations only inside this branch, as the notification makes it refresh.
    if (m_nDefaultZipTool != m_nLoadedDefaultZipTool) {
        if (m_nDefaultZipTool) {
            table.WriteEntry(optionZipClass);
        } else {
            // Another program may have taken ".zip" meanwhile: only our own class is removed.
            char zipClass[CRegistryTable::kTextLimit] = {};
            table.QueryValue(optionZipClass, zipClass, sizeof zipClass);
            if (IsOwnZipClass(zipClass))
                table.DeleteValue(optionZipClass);
        }
        ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_FLUSHNOWAIT, nullptr, nullptr);
    }
    // A null row means the panel set has no shortcuts, and both boxes are then ignored.
    if (const PanelShortcuts* shortcuts = ShortcutsOfPanelSet(m_nPanelSet)) {
        if (m_nDesktopIcon != m_nLoadedDesktopIcon)
            ApplyShortcut(shortcuts->desktopBit, m_nDesktopIcon);
        if (m_nStartMenuIcon != m_nLoadedStartMenuIcon)
            ApplyShortcut(shortcuts->startMenuBit, m_nStartMenuIcon);
    }
    // Off is stored by deleting the value rather than writing a zero, which fits the FALSE that
    // OnInitDialog starts from.
    if (m_nPromptIfNotDefault != m_nLoadedPromptIfNotDefault) {
        if (m_nPromptIfNotDefault)
            table.WriteEntry(optionCheckDefault);
        else
            table.DeleteValue(optionCheckDefault);
    }
    // What was applied becomes the new baseline, and clearing the modified mark makes another OK
    // without a click return at once.
    m_nLoadedDefaultZipTool = m_nDefaultZipTool;
    m_nLoadedDesktopIcon = m_nDesktopIcon;
    m_nLoadedStartMenuIcon = m_nStartMenuIcon;
    m_nLoadedPromptIfNotDefault = m_nPromptIfNotDefault;
    m_bModified = FALSE;
}
