/*
 * Draws the detail columns of a file pane, keeps their widths, and supplies the pane's selected
 * rows to a zip job. The widths live in members and travel as a PaneColumns value to be adjusted,
 * published to the parent or turned into drawing positions. The job runs through the shared
 * g_ZipObject: CollectSelection(0) saves its options and sets the pane's own, a later stage adds
 * the items, and EndZipJob restores the options.
 */
#include "views/FilePane.h"

#include "app/base/ProgramMessages.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ZipObject.h"
#include "framework/DC.h"
#include "views/FileListFormat.h"


IMPLEMENT_DYNCREATE(CFilePane, CFileView)

BEGIN_MESSAGE_MAP(CFilePane, CFileView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CFilePane::CFilePane() = default;

CFilePane::~CFilePane()
{
    // The options go back first, then the pointers; each pointer is cleared only while it still
    // names this pane, since another source may have registered in the meantime.
    EndZipJob();
    for (int kind : {ZipJobSource::kindView, ZipJobSource::kindViewSelection})
        if (ZipJobSource::For(kind) == this)
            ZipJobSource::Set(kind, nullptr);
    if (g_ZipObject.m_pJobSource == this)
        g_ZipObject.m_pJobSource = nullptr;
}

PaneColumns CFilePane::Columns() const
{
    PaneColumns c;
    c.lead = m_nLeadWidth;
    c.name = m_nNameWidth;
    c.size = m_nSizeWidth;
    c.date = m_nDateWidth;
    c.time = m_nTimeWidth;
    c.folder = m_nFolderWidth;
    return c;
}

void CFilePane::FixColumnWidths()
{
    PaneColumns c = Columns();
    m_nTotalWidth = FixPaneColumns(c, m_nHorzUnit, m_bFolderColumn);
    m_nLeadWidth = c.lead;
    m_nNameWidth = c.name;
    m_nSizeWidth = c.size;
    m_nDateWidth = c.date;
    m_nTimeWidth = c.time;
    m_nFolderWidth = c.folder;
}

void CFilePane::PublishColumnWidths()
{
    CWnd* parent = m_hWnd != nullptr ? GetParent() : nullptr;
    if (parent == nullptr)
        return;
    const std::vector<int> widths = PublishedPaneWidths(Columns(), m_nHorzUnit, m_bFolderColumn);
    // The parent gets a pointer into this local vector, with the count in wParam. It is valid only
    // during the call, so the message must be sent, not posted, and a receiver has to copy what it
    // keeps.
    parent->SendMessage(WM_COLUMNWIDTHS, widths.size(), reinterpret_cast<LPARAM>(widths.data()));
}

void CFilePane::DrawColumnText(const char* text, int left, int right, bool rightAligned)
{
    if (m_pDrawDC == nullptr)
        return;
    HDC dc = m_pDrawDC->GetSafeHdc();
    RECT box = {left, m_nDrawY, right, m_nDrawY + m_nLineHeight};
    DrawTextA(dc, text, -1, &box, DT_SINGLELINE | DT_NOPREFIX | DT_TOP | (rightAligned ? DT_RIGHT : DT_LEFT));
}

void CFilePane::DrawDetailColumns(int record)
{
    // A row's key indexes m_pFiles only for rows that are not folders; a folder row, a negative
    // record or a pane without file records draws nothing and leaves m_nDrawX where it was.
    const FileRecord* file = record >= 0 && m_pFiles != nullptr && m_records[record].kind != IK_FOLDER
                                 ? &m_pFiles[m_records[record].key]
                                 : nullptr;
    if (file == nullptr)
        return;
    const DetailPositions p = PlaceDetailColumns(m_nDrawX, Columns(), m_nHorzUnit);
    DrawColumnText(FormatFileSize(file->size).c_str(), p.sizeLeft, p.sizeRight, true);
    DrawColumnText(FormatListDate(file->dosDate).c_str(), p.dateLeft, p.timeLeft, false);
    DrawColumnText(FormatDosTime(file->dosTime).c_str(), p.timeLeft, p.timeRight, true);
    m_nDrawX = p.folderLeft;
}

void CFilePane::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    m_nHorzPos = 0;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_HEADERRESET);
    UpdateScrollRanges();
}

// The zip job.

int CFilePane::CollectSelection(int stage)
{
    CComputerDoc* doc = GetCatalogue();
    CZipObject& z = g_ZipObject;
    // Repeating stage 0 before EndZipJob keeps the options saved first; saving again would record
    // the pane's own settings as the user's.
    if (stage == 0) {
        // A drag from the pane zips relative to its folder without touching
        // the user's saved options; they come back when the job ends.
        if (!m_savedOptions)
            m_savedOptions = SavedZipOptions{z.m_subfoldersZip, z.m_keepTree, z.m_pathMode, z.m_archiveDate};
        z.m_nameSummary.Empty();
        z.m_summaryLength = 0;
        z.m_summaryEntries = 0;
        z.m_subfoldersZip = TRUE;
        z.m_keepTree = TRUE;
        z.m_pathMode = 1;
        z.m_archiveDate = CZipObject::dateToday;
        z.m_pJobSource = this;
        z.m_jobSourceKind = ZipJobSource::kindViewSelection;
        ZipJobSource::Set(ZipJobSource::kindViewSelection, this);
        // Without a catalogue the summary stays empty, yet the options and the job source are
        // already set, so EndZipJob is still needed.
        if (doc == nullptr)
            return 0;
        for (int i = m_records.Head(); i != -1; i = m_records[i].next) {
            if (!IsRecordSelected(m_records[i]))
                continue;
            if (m_records[i].kind == IK_FOLDER)
                z.AddFolderToSummary(*doc, m_records[i].key);
            else
                z.AddToNameSummary(GetItemNamePtr(i));
        }
        return 0;
    }
    CZipDoc* archive = z.m_pCurrentDocument;
    if (doc == nullptr || archive == nullptr)
        return 1;
    // Path mode 1 passes the current folder as the base, any other mode -1. The first item that
    // answers 1 stops the loop; items added before it stay in the job.
    const bool relative = z.m_pathMode == 1;
    for (int i = m_records.Head(); i != -1; i = m_records[i].next) {
        const DisplayRecord& r = m_records[i];
        if (!IsRecordSelected(r))
            continue;
        if (r.kind == IK_FOLDER) {
            if (doc->AddFolderToZip(r.key, z.m_subfoldersZip, relative ? m_nCurrentFolder : -1, nullptr, 0) == 1)
                return 1;
        } else if (archive->AddFile(IK_FILE, r.key, GetItemNamePtr(i), m_pFiles[r.key].folder,
                                    relative ? m_nCurrentFolder : -1, 0) == 1) {
            return 1;
        }
    }
    return 0;
}

void CFilePane::AddSelectionToJob()
{
    CollectSelection(1);
}

void CFilePane::EndZipJob()
{
    // Having no saved options means there is nothing to restore, so a second call, or the
    // destructor's after a finished job, leaves the shared options alone.
    if (!m_savedOptions)
        return;
    CZipObject& z = g_ZipObject;
    z.m_subfoldersZip = m_savedOptions->subfolders;
    z.m_keepTree = m_savedOptions->keepTree;
    z.m_pathMode = m_savedOptions->pathMode;
    z.m_archiveDate = m_savedOptions->archiveDate;
    m_savedOptions.reset();
}
