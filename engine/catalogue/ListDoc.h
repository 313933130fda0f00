// CListDoc: a list of folders of the global catalogue (the Vaz Evedudavi
// list, a Finder's results). Its own tree mirrors catalogue folders: a node's
// firstFile is the catalogue folder it mirrors, and a folder is in the list
// when its mirror carries LN_MARKED; the mirrors of its ancestors exist so
// that the list shows as a tree and saves as paths.
//
// The list file, little-endian: u16 version 2, the filter text as an archive
// string, then the tree as nested node lists. An entry is u16 size (name
// length + 1), u16 flag word, the name with its NUL (a drive root as "C:"),
// then its children's list; every list ends with a u16 0. Only nodes with
// FN_SEEN (marked, or above a marked one) are written.
#pragma once

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"

class CArchive;
class CFile;
class CView;

class CListDoc : public CComputerDoc
{
    DECLARE_DYNCREATE(CListDoc)
public:
    static constexpr WORD kVersion = 2;

    CListDoc();
    ~CListDoc() override;

    void Serialize(CArchive& ar) override;
    void SetTitle(const char* title) override;
    void SetPathName(const char* path, BOOL addToMRU = TRUE) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    void OnChangedViewList() override;

    void SetFilterText(const CString& text) override;
    void ClearFilterText() override;
    bool FillFolderFromFind(int node) override;
    void OnRemoveFolder(int node) override;
    BOOL CanRemoveFolder(int node) override;
    BOOL FolderHasMatchingFile(int folder);
    CComputerDoc* GetCatalogue() const { return g_pComputerDoc; }

    int MarkFolder(int folder, int mask);
    int UnmarkFolder(int folder, int mask);
    int IsMarkedFolder(int folder);
    int HasListMark(int folder) { return IsMarkedFolder(folder); }
    int HasSecondMark(int folder);
    int AddFolderChain(int folder, int& node);
    BOOL FindMirrorNode(int folder, int& node);
    int FindMirrorChild(int node, int folder) const;
    void SetNodeFlags(int node, WORD mask) { m_pFolders[node].flags |= mask; }
    void ClearNodeFlags(int node, WORD mask) { m_pFolders[node].flags &= static_cast<WORD>(~mask); }
    WORD GetNodeFlags(int node) const { return m_pFolders[node].flags; }
    // Every node at or below node, and its later siblings, that carries
    // LN_MARKED or LN_HOT, in tree order.
    void EnumMarkedFolders(const std::function<void(int folder)>& addFolder, int node);
    // FN_SEEN for the node and its later siblings; the result for their parent.
    WORD UpdateSeenMarks(int node);

    // The list view that showed the document first; cleared when it goes.
    CView* m_pFirstListView = nullptr;

    // While the environment file is restored, the archive that "*DE-SERIALIZE*"
    // reads from; the list file's path otherwise.
    static CArchive* s_pRestoreArchive;
    static CString ListFilePath();

private:
    void WriteNodeList(CFile& file, int node);
    // A folder the list file names: marked when its entry is.
    void MarkListedFolder(const char* path, uint16_t flags);
};
