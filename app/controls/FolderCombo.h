// CFolderCombo: an owner-drawn drop-down list in the style of a location
// box over the global catalogue: the roots, the drives and the other
// children of the roots, with the chain of folders from the current folder
// up to its drive indented under that drive (12 pixels a level in the
// list, none in the edit part), and optionally a file below the current
// folder. Item data: a folder node index as it is, the file entry's record
// index with the top bit set.
#pragma once

#include "framework/ComboBox.h"
#include "framework/String.h"

#include <vector>

class CComputerDoc;

class CFolderCombo : public CComboBox
{
    DECLARE_DYNAMIC(CFolderCombo)
public:
    // The chain holds at most this many folders.
    static constexpr int kMaxChain = 256;

    // Without a parent only stores its arguments (TRUE); otherwise FALSE when
    // the dialog item cannot be subclassed, else shows node.
    BOOL Attach(UINT id, CWnd* parent, int node, int mode, const char* path);
    // Rebuilds the list for node, with file (a record, -1 none) below it.
    void SetFolder(int node, int file);

    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // Fields, in their order.
    CComputerDoc* m_pDoc = nullptr;
    int m_nFolder = -1;
    int m_nFile = -1;
    int m_nMode = 0;
    CString m_strPath;
    int m_nIconTop = 0;
    int m_nDriveRoot = -1;
    int m_nIndent = 0;        // of the item being drawn
    std::vector<int> m_chain; // during a rebuild: nearest first

    static constexpr int kIconLeft = 6;
    static constexpr int kTextGap = 23; // from the icon to the text
    static constexpr int kMarkLeft = 29;

protected:
    void AddItems(int first);
    int AddItem(const char* name, DWORD_PTR data);
    // The drawn item's text, icon and level.
    const char* ItemText(DWORD_PTR data) const;
    int ItemIcon(DWORD_PTR data) const;
    int ItemLevel(DWORD_PTR data) const;
};
