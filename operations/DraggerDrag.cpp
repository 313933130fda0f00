// CDragger: the program's own OLE drag, the description of data that
// enters a view from outside, and the Recycle Bin count that tells a drop
// of archive members on the bin.
#include "operations/Dragger.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/IdList.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/catalogue/StringHelpers.h"
#include "operations/DragServices.h"
#include "operations/DropList.h"
#include "operations/DropSource.h"

#include <mmsystem.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The pointer must leave this square around the press before a drag starts.
constexpr int kDragSquare = 3;
// The shell moves dropped files to the bin after DoDragDrop returns.
constexpr DWORD kBinSettleMs = 500;

void CopyPath(char* buffer, const char* path)
{
    std::strncpy(buffer, path, MAX_PATH - 1);
    // strncpy writes no terminator when the path fills the count, so the last byte is set by hand;
    // a path longer than 259 characters is cut to 259.
    buffer[MAX_PATH - 1] = 0;
}

} // namespace

bool LeftDragSquare(POINT press, POINT point)
{
    // Either axis alone is enough: from a press at (100,100), (102,102) is still inside, while
    // (103,100) starts the drag.
    return std::abs(point.x - press.x) >= kDragSquare || std::abs(point.y - press.y) >= kDragSquare;
}

// Runs the whole drag in one call: DoDragDrop returns only after the drop or the cancel, and the
// follow-up for drops outside the program comes after it. Moves inside the drag square return
// before any state changes.
void CDragger::StartDrag(CCommonView* view, int button, int x, int y)
{
    if (!LeftDragSquare(DragServices::PressPoint(view), POINT{x, y}))
        return;
    // Set before DoDragDrop, because the program's own drop targets run during that call: with
    // this flag up, ClassifyDropSource leaves the source description alone when the drag passes
    // over a view.
    m_bDragRunning = 1;
    m_bButtonHeld = 1;
    // CDropTarget::Drop sets this to 1, so a value still 0 after the drag means that another
    // window took the drop.
    m_bDroppedInside = 0;
    DragSourceType = 0;
    DropTargetType = 0;
    m_nDragButton = button;
    m_nAllowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    DragServices::SetAsDragSource(view);
    DragServices::RepaintSelection(view);

    IDropSource* source = nullptr;
    CDropSource* made = new (std::nothrow) CDropSource;
    // A new CDropSource has a count of 0 and belongs to nobody until QueryInterface succeeds, so
    // only a failed query may delete it directly; later it goes through Release.
    if (made != nullptr && FAILED(made->QueryInterface(IID_IDropSource, reinterpret_cast<void**>(&source))))
        delete made;
    IDataObject* data = source ? DragServices::CreateDataObject() : nullptr;
    if (source == nullptr || data == nullptr) {
        if (source != nullptr)
            source->Release();
        m_bDragRunning = 0;
        m_bButtonHeld = 0;
        return;
    }

    // DragSourceType was cleared above, so an 8 here was set while the drag was being prepared.
    // The count taken now is the baseline for the comparison after the drop.
    if (DragSourceType == 8)
        m_nBinCount = CountRecycleBin();
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    const HRESULT result = DragServices::DoDragDrop(data, source, m_nAllowedEffects, &effect);
    if (result == DRAGDROP_S_DROP && !m_bDroppedInside) {
        if (DragSourceType == 8) {
            // A changed count, say 4 before and 5 after, is taken as a drop on the bin, and the
            // view is told to delete the members from the archive.
            if (CountRecycleBin() != m_nBinCount)
                DragServices::SendViewCommand(view, ID_DRAG_DELETE_FROM_ZIP);
        } else if (effect != DROPEFFECT_COPY && effect != DROPEFFECT_NONE) {
            // Needs the data object, so it runs before the releases below.
            RescanMovedFolders(data);
        }
    }

    DragServices::ReleaseDataObject();
    data->Release();
    source->Release();
    DragServices::RepaintSelection(view);
    m_bDragRunning = 0;
}

// Files moved out by the shell leave their folders' listings stale.
void CDragger::RescanMovedFolders(IDataObject* data)
{
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&format, &medium)))
        return;
    std::vector<std::string> paths;
    if (medium.tymed == TYMED_HGLOBAL)
        ReadDropList(medium.hGlobal, paths);
    // The paths are copies by now, so the medium can go before the slower folder work.
    ReleaseStgMedium(&medium);
    CComputerDoc* catalogue = g_pComputerDoc;
    if (catalogue == nullptr)
        return;
    std::string previous;
    for (const std::string& path : paths) {
        char folder[MAX_PATH];
        CopyPath(folder, path.c_str());
        StripToFolder(folder);
        // Only neighbours are compared: paths from folders A, A, B rescan A once and B once, but
        // A, B, A rescans A twice.
        if (!previous.empty() && CompareNames(previous.c_str(), folder) == 0)
            continue;
        previous = folder;
        int node = -1;
        // A result of 0 means the folder was found and node is filled in; folders that the
        // catalogue does not hold are skipped.
        if (catalogue->FindPathNode(folder, node, "*.*", FALSE, nullptr) == 0)
            catalogue->RescanFolder(node);
    }
}

void CDragger::ClassifyDropSource(const char* path)
{
    // During the program's own drag the source is already described, more fully than a path could
    // do it.
    if (m_bDragRunning || path == nullptr)
        return;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DragSourceType = 0;
        m_nSourceDrive = 0xFFFF;
        m_nSourceFolder = -1;
        return;
    }
    CopyPath(m_szSourcePath, path);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        DragSourceType = IK_FOLDER;
    } else {
        // For a file the source path keeps only its folder, so the kind is taken from the
        // untouched argument.
        StripToFolder(m_szSourcePath);
        DragSourceType = static_cast<BYTE>(GetFileKind(path));
    }
    // Reset first, so that a folder the catalogue does not know keeps no node or drive from an
    // earlier drag.
    m_nSourceFolder = -1;
    m_nSourceDrive = 0xFFFF;
    int node = -1;
    if (CComputerDoc* catalogue = g_pComputerDoc;
        catalogue != nullptr && catalogue->FindPathNode(m_szSourcePath, node, "*.*", FALSE, nullptr) == 0) {
        m_nSourceFolder = node;
        m_nSourceDrive = static_cast<WORD>(catalogue->GetNodeDrive(node));
    }
}

int CDragger::CountRecycleBin()
{
    const DWORD start = timeGetTime();
    // The unsigned difference stays right when timeGetTime wraps round to 0. Each count blocks its
    // caller for about half a second.
    while (timeGetTime() - start < kBinSettleMs)
        Sleep(10);
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)))
        return 0;
    int count = 0;
    LPITEMIDLIST bin = nullptr;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &bin)) && bin != nullptr) {
        if (IShellFolder* folder = BindToFolder(bin)) {
            IEnumIDList* items = nullptr;
            // EnumObjects may answer S_FALSE with no enumerator when there is nothing to list; the
            // count then stays 0.
            if (folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &items) ==
                    S_OK &&
                items != nullptr) {
                LPITEMIDLIST item = nullptr;
                while (items->Next(1, &item, nullptr) == S_OK) {
                    ++count;
                    // Each item list returned by Next belongs to the caller and is freed with the
                    // shell's allocator.
                    allocator->Free(item);
                }
                items->Release();
            }
            folder->Release();
        }
        allocator->Free(bin);
    }
    allocator->Release();
    return count;
}
