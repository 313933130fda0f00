// CFilePane: the files pane of the splitter frames and of the Explorer and
// Navigator windows: the file list with size, date and time columns, whose
// selection can be handed to a zip job as the job's source view.
#pragma once

#include "operations/ZipJobSource.h"
#include "views/FilePaneColumns.h"
#include "views/FileView.h"

#include <optional>

class CFilePane : public CFileView, public ZipJobSource
{
    DECLARE_DYNCREATE(CFilePane)
public:
    CFilePane();
    ~CFilePane() override;

    int CollectSelection(int stage) override;
    void DrawDetailColumns(int record) override;
    void FixColumnWidths() override;
    void PublishColumnWidths() override;

    // The zip runner's request for the files: stage 1.
    void AddSelectionToJob() override;
    // The zip options a job from this pane borrowed go back to the user's:
    // the zip runner calls it when the job's run ends; also done when the
    // pane goes.
    void EndZipJob() override;

    // The columns with their minimum widths applied, as measured last.
    PaneColumns Columns() const;

protected:
    DECLARE_MESSAGE_MAP()
    void OnSize(UINT type, int cx, int cy);

    // The folder column's width: kept by the lists of zip files.
    int m_nFolderWidth = 0;
    bool m_bFolderColumn = false;

    // Draws text left- or right-aligned in [left, right) of the current row.
    void DrawColumnText(const char* text, int left, int right, bool rightAligned);

private:
    struct SavedZipOptions
    {
        int subfolders;
        int keepTree;
        int pathMode;
        unsigned short archiveDate;
    };
    std::optional<SavedZipOptions> m_savedOptions;
};
