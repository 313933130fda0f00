// CListView: a list of the zip files that lie in the folders marked in the
// list document, with a column naming each file's folder; the base of the
// Finder's and the Vaz Evedudavi' result lists. It also hears the global
// catalogue's hints, so that files appearing and going on disk show.
#pragma once

#include "views/FilePane.h"
#include "views/ListMenus.h"

class CListDoc;

class CListView : public CFilePane
{
    DECLARE_DYNCREATE(CListView)
public:
    CListView();
    ~CListView() override;

    // The protocol this view adds, in slot order.
    virtual void AddFolderFiles(int folder);
    virtual void RemoveFolderFiles(int folder);
    virtual void DropFilesOfFolder(int folder);

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void EvaluateDropAt(DisplayNode* node, int x, int y) override;
    HGLOBAL RenderTransferData(int kind) override;
    void ShowContextMenu(int screenX, int screenY, int reserved) override;
    void AppendOpenItem(CMenu& menu, int sourceType) override;
    void AppendEditItems(CMenu& menu, int sourceType) override;
    const char* GetEmptyText() override;
    void DrawDetailColumns(int record) override;
    void ShowFolderCaption() override;
    void FixColumnWidths() override;
    void FillList(int folder) override;
    void RemoveItem(int key, int kind) override;
    void AddItem(int folder, int key, int kind) override;
    void ShowFolder(int folder) override;

    // The view's list document, nullptr when it shows another document.
    CListDoc* GetListDoc();
    // The list document's filter text ("" without one).
    const char* FilterText();
    // The folder of the first selected file, -1 when none is selected.
    int FirstSelectedFolder();

protected:
    DECLARE_MESSAGE_MAP()
    void OnShowFolderCommand();
    // The context menu of items(the drag source type under the point).
    void TrackContextMenu(int screenX, int screenY, int reserved, ListMenu (*items)(int sourceType));
    // The window colour with a tile of the program's resources over it.
    void EraseWithTiles(CDC* dc, UINT bitmapId, int tileWidth, int tileHeight);

private:
    CComputerDoc* m_pAttachedCatalogue = nullptr;
};
