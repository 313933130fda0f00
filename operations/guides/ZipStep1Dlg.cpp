/*
 * Turns a list selection or typed masks into a zip job, in two passes over the same choice. OnNext
 * calls GatherSelection(0), which resets the job, registers this dialog as its source and notes
 * the names for the summary; the next step then runs on top. AddSelectionToJob calls
 * GatherSelection(1), which reads the text or the list again and adds the files, so the dialog
 * must still exist at that point. m_nTyped tells which input counts: 1 for the text as masks, 0
 * for the selected rows.
 */
#include "operations/guides/ZipStep1Dlg.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ZipObject.h"
#include "operations/GuideMode.h"
#include "operations/guides/BrowseRules.h"
#include "operations/guides/ZipNameRules.h"
#include "operations/guides/ZipStep2Dlg.h"
#include "operations/guides/ZipStep3Dlg.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CZipStep1Dlg, CBrowseDlg)

BEGIN_MESSAGE_MAP(CZipStep1Dlg, CBrowseDlg)
    ON_LBN_SELCHANGE(IDC_BROWSE_LIST, OnStep1SelChange)
    ON_LBN_DBLCLK(IDC_BROWSE_LIST, OnStep1DoubleClick)
    ON_EN_SETFOCUS(IDC_BROWSE_NAME, OnEditFocus)
END_MESSAGE_MAP()

namespace
{
constexpr char kHelpTopic[] = "Zip Step 1";
constexpr char kAllFiles[] = "*.*";
}

CZipStep1Dlg::CZipStep1Dlg(CWnd* parent) : CBrowseDlg(IDD_ZIP_STEP1, parent)
{
    m_strEditText = kAllFiles;
    m_nTyped = 1;
    m_strStartFolder = g_ZipObject.m_rememberedFolders[0];
    m_pszHelpTopic = kHelpTopic;
}

CZipStep1Dlg::~CZipStep1Dlg()
{
    // A run after this step has gone finds no selection.
    if (ZipJobSource::For(kindGuide) == this)
        ZipJobSource::Set(kindGuide, nullptr);
    if (g_ZipObject.m_pJobSource == this)
        g_ZipObject.m_pJobSource = nullptr;
}

void CZipStep1Dlg::UpdateFolderButtons()
{
    if (CWnd* up = GetDlgItem(IDC_BROWSE_UP))
        up->EnableWindow(!IsBrowseRoot(CurrentFolderFlags()));
}

void CZipStep1Dlg::OnListFilled()
{
    m_strEditText = kAllFiles;
    m_nTyped = 1;
    DataToControls();
    UpdateNext(1);
}

// Mirrors the selected rows in the edit as plain names. m_nTyped 0 then keeps GatherSelection from
// parsing that text as masks; it reads the rows instead.
void CZipStep1Dlg::OnStep1SelChange()
{
    CFolderBox* list = CurrentList();
    if (list == nullptr)
        return;
    std::vector<std::string> names;
    char buffer[MAX_PATH];
    for (int i = 0, count = list->GetCount(); i < count; ++i) {
        if (list->GetSel(i) <= 0)
            continue;
        buffer[0] = '\0';
        list->GetItemName(buffer, list->GetItemData(i));
        names.emplace_back(buffer);
    }
    m_strEditText = PickedNamesText(names).c_str();
    m_nTyped = 0;
    DataToControls();
    UpdateNext(0);
}

void CZipStep1Dlg::OnStep1DoubleClick()
{
    OnListDoubleClick();
    // The base's Next may have run the whole guide.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    m_strEditText = kAllFiles;
    m_nTyped = 1;
    DataToControls();
    UpdateNext(1);
}

void CZipStep1Dlg::OnEditFocus()
{
    // Text already typed is kept; only names copied from the list are wiped, since as typed text
    // they would be read as masks.
    if (m_nTyped != 0)
        return;
    m_strEditText.Empty();
    m_nTyped = 1;
    DataToControls();
    UpdateNext(1);
    // Index -1 addresses every row, so no old selection lingers beside the typed text.
    if (CFolderBox* list = CurrentList())
        list->SetSel(-1, FALSE);
}

void CZipStep1Dlg::OnNext()
{
    UpdateData(TRUE);
    if (m_nTyped == 1)
        m_strEditText = TypedName(m_strEditText).c_str();
    if (GatherSelection(0) == 1)
        return;
    if (GuideMode == kGuideZipFromArchive) {
        CZipStep3Dlg next(this);
        RunStep(next);
    } else {
        CZipStep2Dlg next(this);
        RunStep(next);
    }
}

int CZipStep1Dlg::BaseNode() const
{
    // Pass 0 sets m_pathMode to 1, so the base is the current folder unless the mode is changed
    // before pass 1.
    return g_ZipObject.m_pathMode == 1 ? m_nCurrentFolder : -1;
}

int CZipStep1Dlg::GatherSelection(int add)
{
    CZipObject& z = g_ZipObject;
    // Only the first pass resets: pass 1 has to see the subfolder and path settings as they stand
    // after the later steps.
    if (add == 0) {
        z.m_nameSummary.Empty();
        z.m_summaryLength = 0;
        z.m_subfoldersZip = 1;
        z.m_pathMode = 1;
        z.m_keepTree = 1;
        z.m_archiveDate = CZipObject::dateToday;
        z.m_pJobSource = this;
        z.m_jobSourceKind = kindGuide;
        ZipJobSource::Set(kindGuide, this);
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[MAX_PATH]);
    if (!buffer)
        return 1;
    CComputerDoc* catalogue = g_pComputerDoc;
    CZipDoc* archive = z.m_pCurrentDocument;
    if (add != 0 && (catalogue == nullptr || archive == nullptr))
        return 1;
    if (m_nTyped == 1) {
        // The typed text enters the summary as it stands; folders in it are looked up only in pass
        // 1.
        if (add == 0) {
            z.AddToNameSummary(m_strEditText);
            return 0;
        }
        for (int more = ParseNextName(1); more != 0; more = ParseNextName(0))
            if (catalogue->AddFolderToZip(m_nResolvedFolder, z.m_subfoldersZip, BaseNode(), m_strMask, 0) != 0)
                return 1;
        return 0;
    }
    CFolderBox* list = CurrentList();
    if (list == nullptr)
        return 0;
    for (int i = 0, count = list->GetCount(); i < count; ++i) {
        if (list->GetSel(i) <= 0)
            continue;
        const DWORD_PTR item = list->GetItemData(i);
        if (add == 0) {
            buffer[0] = '\0';
            list->GetItemName(buffer.get(), item);
            std::string name = buffer.get();
            // A picked folder docs is noted as docs\*.*, a file by its bare name.
            if (IsFolderItem(item))
                name += "\\*.*";
            z.AddToNameSummary(name.c_str());
        } else if (IsFolderItem(item)) {
            if (catalogue->AddFolderToZip(ItemIndex(item), z.m_subfoldersZip, BaseNode(), nullptr, 0) != 0)
                return 1;
        } else {
            const int record = ItemIndex(item);
            archive->AddFile(IK_FILE, record, catalogue->FileName(record), m_nCurrentFolder, BaseNode(), 0);
        }
    }
    return 0;
}

// Each call resolves one comma-separated element and leaves m_nParsePosition behind its comma.
// With "sub\*.txt, *.ini" the first call finds sub under the current folder, takes *.txt as the
// mask and stops at position 10; the second skips the blank, starts again from the current folder,
// takes *.ini and reaches 16, the end; the third moves nowhere and returns 0.
int CZipStep1Dlg::ParseNextName(int first)
{
    if (first != 0)
        m_nParsePosition = 0;
    const std::string text = m_strEditText.GetString();
    size_t p = static_cast<size_t>(m_nParsePosition);
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\\'))
        ++p;
    m_nResolvedFolder = m_nCurrentFolder;
    const size_t start = p;
    size_t segment = p;
    CComputerDoc* catalogue = g_pComputerDoc;
    for (; p < text.size() && text[p] != ','; ++p) {
        if (text[p] != '\\')
            continue;
        const std::string name = text.substr(segment, p - segment);
        const int child = catalogue != nullptr && m_nResolvedFolder >= 0
                              ? catalogue->FindChildFolder(name.c_str(), m_nResolvedFolder)
                              : -1;
        // Parking the position at the end makes a further call with first 0 return 0 too.
        if (child == -1) {
            m_nParsePosition = static_cast<int>(text.size());
            return 0;
        }
        m_nResolvedFolder = child;
        segment = p + 1;
    }
    const std::string mask = text.substr(segment, p - segment);
    if (!mask.empty())
        m_strMask = mask.c_str();
    if (p < text.size())
        ++p;
    m_nParsePosition = static_cast<int>(p);
    // Measured from behind the leading blanks and backslashes, so a tail of nothing but those ends
    // the caller's loop.
    return p > start ? 1 : 0;
}

void CZipStep1Dlg::AddSelectionToJob()
{
    GatherSelection(1);
}
