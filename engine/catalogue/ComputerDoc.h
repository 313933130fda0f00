// CComputerDoc: the in-memory catalogue of the file system. A tree of folder
// nodes, a list of file records under each folder and one pool of names, in
// three movable global memory blocks that the document keeps locked; records
// refer to each other by index, -1 meaning none, so the system may move a
// block without breaking a link. Whenever a block may have moved the
// document sends hint 2 and views re-read m_pFolders, m_pFiles and m_pNames.
//
// The class is split by role:
//   ComputerDoc.cpp         storage: blocks, growth, free lists, linking, removal
//   ComputerDocListing.cpp  roots, listing from disk, rescan, creating folders
//   ComputerDocPaths.cpp    paths of nodes, lookups by path and name, masks
//   ComputerDocServices.cpp volumes, file descriptions, the scanner search,
//                           Keenpack source trees and adding folders to a zip job
#pragma once

#include "engine/catalogue/FileRecord.h"
#include "engine/catalogue/FolderNode.h"

#include "framework/Document.h"
#include "framework/String.h"

#include "engine/catalogue/ScannerHit.h"
#include "engine/media/VolumeId.h"

#include <functional>

class CView;

class CComputerDoc : public CDocument
{
    DECLARE_DYNCREATE(CComputerDoc)
public:
    CComputerDoc();
    ~CComputerDoc() override;
    CComputerDoc(const CComputerDoc&) = delete;
    CComputerDoc& operator=(const CComputerDoc&) = delete;

    // Added virtual operations, in slot order; CListDoc overrides them.
    virtual void ResetArrays();
    virtual void SetFilterText(const CString& text);
    virtual void ClearFilterText();
    virtual const char* GetFilterText();
    virtual BOOL IsFilterTextEmpty();
    // Gives a newly allocated node its content from g_findData; false when
    // its name cannot be stored.
    virtual bool FillFolderFromFind(int node);
    virtual void OnRemoveFolder(int node);
    virtual BOOL CanRemoveFolder(int node);

    // Document operations. A catalogue is global or embedded, never deleted
    // through its views: it starts without auto-delete.
    void SetTitle(const char* title) override;
    void OnChangedViewList() override;
    BOOL OnNewDocument() override;

    // Storage (ComputerDoc.cpp).
    int AddName(const char* name);
    int StoreNameAt(int offset, const char* name);
    int NewFolderNode(int parent, int last);
    int NewFileRecord(int folder, int last);
    void RemoveFileRecord(int record);
    int RemoveFolderNode(int node);
    void RemoveFolderContents(int node);
    void UnlinkFolderNode(int node);
    int LastChild(int node);
    int LastFile(int node);
    int ClearMatchMarks(int node);
    bool HasFiles(int node) const;
    int IsDriveNode(int node) const;
    int GetNodeDrive(int node) const;
    int GetFolderName(CString& name, int node) const;
    int GetFileName(CString& name, int record) const;
    void AttachView(CView* view);
    void DetachView(CView* view);

    // The name at a pool offset.
    const char* NameAt(int offset) const { return m_pNames + offset; }
    const char* FolderName(int node) const { return NameAt(m_pFolders[node].nameOffset); }
    const char* FileName(int record) const { return NameAt(m_pFiles[record].nameOffset); }

    // Removing a zip file's record first closes every open archive document
    // of its path; the application installs the closer (the engine does not
    // see templates or windows). Returns the previous one.
    using ArchiveCloser = std::function<void(const char* path)>;
    static ArchiveCloser SetArchiveCloser(ArchiveCloser closer);

    // Roots and listing (ComputerDocListing.cpp).
    int BuildRoots();
    int AddFavoritesNode(int last);
    int ScanFolder(int folder, const char* pattern, UINT listedMask);
    void RescanFolder(int folder);
    int PumpAndListFolder(int folder);
    int IsFolderListed(int folder, UINT mask) const;
    int CreateSubfolder(const CString& name, int& folder);
    static int KindFromExtension(const char* extension);

    // Paths and lookups (ComputerDocPaths.cpp). Path buffers hold MAX_PATH;
    // a path that would not fit gives 0 and an empty buffer.
    int FindDriveChild(int drive, int node) const;
    int FindSiblingByName(const char* name, int first) const;
    int FindChildFolder(const char* name, int folder);
    int FindFileInFolder(const char* name, int folder);
    int FindChildOrList(const char* name, int folder, BOOL list);
    int WalkPath(const char* path, int& node, int& count);
    int FindPathNode(const char* path, int& node, const char* pattern, BOOL create, int* record);
    int BuildNodePath(int node, char* buffer, const char* name, int stop, BOOL noDrive, BOOL slash) const;
    int GetNodePath(int node, CString& path, const char* name, int stop, BOOL noDrive, BOOL slash) const;
    int BuildFilePath(int node, char* buffer, int record, int stop, BOOL noDrive, BOOL slash) const;
    int BuildShortPath(int node, char* buffer, const char* name) const;
    int GetShortPath(int node, CString& path, const char* name) const;
    int GetShortFilePath(int node, CString& path, int record) const;
    int FindFileByMask(const char* mask, int folder, int after) const;
    BOOL FileMatchesMask(const char* mask, int record) const;

    // Services (ComputerDocServices.cpp).
    static BOOL GetVolumeId(const char* path, VolumeId& id, BOOL readInformation);
    static BOOL IsSameVolume(const VolumeId& a, const VolumeId& b, BOOL compareInformation);
    static int DescribeFile(CString& text, const char* path);
    // The search gives TRUE for a program found and for a stop request; a
    // stopped search leaves the hit as it was.
    BOOL FindScannerProgram(int folder, ScannerHit& hit, int& skip, BOOL subfolders,
                            std::span<const ScannerTableRow> table = KnownScanners());
    int BuildKeenpackRoots();
    int MirrorPath(const char* path, int& node, BOOL startAtNode, BOOL create);
    int AddFolderToZip(int folder, BOOL subfolders, int baseFolder, const char* mask, uint16_t optionWord);
    int AddSubfoldersToZip(int folder, int baseFolder, const char* mask);
    // On an archive's source tree: the delete rule on the node and, with
    // subfolders, on every node below it.
    void ApplyDeleteRuleToTree(int node, BOOL subfolders, const char* mask);

    // Fields, in their record order.
    HGLOBAL m_hNames = nullptr;
    int m_nNamesUsed = 1;        // offset 0 is never handed out
    int m_nNamesSize = 0;
    int m_nReserved1 = -1;
    int m_nReserved2 = -1;
    HGLOBAL m_hFolders = nullptr;
    int m_nFolderNext = 1;       // next index never handed out before
    int m_nFolderCapacity = 0;
    int m_nFolderFree = -1;      // free list head; -1 before the first growth
    int m_nFolderFreeTail = -1;
    HGLOBAL m_hFiles = nullptr;
    int m_nFileNext = 1;
    int m_nFileCapacity = 0;
    int m_nFileFree = -1;
    int m_nFileFreeTail = -1;
    FileRecord* m_pFiles = nullptr;
    FolderNode* m_pFolders = nullptr;
    char* m_pNames = nullptr;
    int m_nRoot = -1;
    int m_nAttachedViews = 0;
    char m_szPath[MAX_PATH] = {};
    CString m_strFilter;

protected:
    void SendHint(LPARAM hint, CObject* hintObject = nullptr);

private:
    // One of the two record blocks: where its handle, pointer and free list are.
    struct BlockRefs;
    BlockRefs FolderBlock();
    BlockRefs FileBlock();
    int TakeFreeEntry(BlockRefs block, int step, size_t recordSize);
    int FindUnseenChild(const char* name, int first, int last, int& cursor) const;
    int FindUnseenFile(const char* name, int first, int last, int& cursor) const;
    void RemoveUnseen(int folder);
    int PathRoot(const char*& p, int& node) const;
    int FindKnownFile(const char* name, int folder) const;

    bool m_bRemovingFolder = false;
};

// True when the file opens for binary reading.
BOOL CanOpenFile(const char* path);
