// CZipStep1Dlg: the Zip Guide's first step: files and folders picked in a
// browse list, or masks typed in the edit ("sub\*.txt, *.ini": folders
// relative to the current folder, the last segment a mask). Next notes the
// choice for step 3's summary and runs step 2 (step 3 when the archive is
// already known). The step stays open under the later ones, and the zip
// runner takes the files from it during the run (the guide's job source).
#pragma once

#include "operations/ZipJobSource.h"
#include "operations/guides/BrowseDlg.h"
#include "operations/guides/ZipGuideRes.h"

class CZipStep1Dlg : public CBrowseDlg, public ZipJobSource
{
    DECLARE_DYNAMIC(CZipStep1Dlg)
public:
    explicit CZipStep1Dlg(CWnd* parent = nullptr);
    ~CZipStep1Dlg() override;

    void UpdateFolderButtons() override;
    void OnListFilled() override;
    void OnNext() override;

    // add 0: resets the job and notes the choice in the name summary;
    // add 1: adds the chosen files to the current archive document.
    // 1 stops (no memory, or the catalogue refused, e.g. the Keenpack
    // capacity was reached), else 0.
    int GatherSelection(int add);
    // The next element of the typed list into the resolved folder and the
    // mask; first 1 starts at the beginning. 0 when the text is exhausted
    // or an element names a folder that does not exist.
    int ParseNextName(int first);

    void AddSelectionToJob() override;

    int m_nParsePosition = 0;
    int m_nResolvedFolder = -1;
    CString m_strMask = "*.*";

protected:
    int BaseNode() const;
    void OnStep1SelChange();
    void OnStep1DoubleClick();
    void OnEditFocus();
    DECLARE_MESSAGE_MAP()
};
