/*
 * Builds the blocks and the data object that tests drop, and swaps the process-wide drag hooks
 * around each test. The constructor keeps the hooks it replaces and the destructor hands them
 * back, so a test may install its own without undoing it. File data takes one path: RenderWith
 * puts a function into the view hooks and names the fixture's view as the source, and the code
 * under test asks that function for a block. g_Dragger is shared with that code and also builds
 * the name lists.
 */
#include "DragDropFixture.h"

#include "ArchiveActionsStandIn.h"

#include "operations/Dragger.h"

#include <algorithm>
#include <cstring>

// GlobalAlloc gives a discarded block for a movable size of 0, so an empty vector gets one zero
// byte.
HGLOBAL BlockOf(const std::vector<uint8_t>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() ? bytes.size() : 1);
    if (!bytes.empty()) {
        void* at = GlobalLock(block);
        std::memcpy(at, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// The size must not exceed the block. If the block cannot be locked, the result is that many
// zeros.
std::vector<uint8_t> BytesOf(HGLOBAL block, size_t size)
{
    std::vector<uint8_t> bytes(size);
    if (const void* at = GlobalLock(block)) {
        std::memcpy(bytes.data(), at, size);
        GlobalUnlock(block);
    }
    return bytes;
}

HGLOBAL DropFilesOf(const std::vector<std::string>& names)
{
    // The list grows inside g_Dragger, and each AddDropFile returns the handle to go on with, so
    // only the last one is handed out.
    HGLOBAL block = g_Dragger.NewDropFiles();
    for (const std::string& name : names)
        block = g_Dragger.AddDropFile(name.c_str());
    return block;
}

// The names start at byte 20 whatever offset claims, which lets a test give a false one. The
// offset goes in low byte first: 500 becomes F4 01 00 00. The wide flag is at byte 16.
std::vector<uint8_t> RawDropFiles(uint32_t offset, bool wide, const std::vector<uint8_t>& names)
{
    std::vector<uint8_t> bytes(20 + names.size(), 0);
    std::copy(names.begin(), names.end(), bytes.begin() + 20);
    bytes[0] = static_cast<uint8_t>(offset);
    bytes[1] = static_cast<uint8_t>(offset >> 8);
    bytes[2] = static_cast<uint8_t>(offset >> 16);
    bytes[3] = static_cast<uint8_t>(offset >> 24);
    bytes[16] = wide ? 1 : 0;
    return bytes;
}

// Adding a zero byte widens ASCII only. The name "a" gives 61 00 00 00, and two more zeros end the
// list.
std::vector<uint8_t> WideNames(const std::vector<std::string>& names)
{
    std::vector<uint8_t> bytes;
    for (const std::string& name : names) {
        for (char c : name) {
            bytes.push_back(static_cast<uint8_t>(c));
            bytes.push_back(0);
        }
        bytes.push_back(0);
        bytes.push_back(0);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

CDataObject* NewOfferedDataObject()
{
    auto* data = new CDataObject;
    data->AddRef();
    const CLIPFORMAT formats[] = {CDataObject::ShellIdListFormat(), CF_HDROP};
    for (CLIPFORMAT cf : formats) {
        FORMATETC format = {cf, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium = {};
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
        data->SetData(&format, &medium, TRUE);
    }
    return data;
}

// Pointers and handles are forgotten, not freed. No drive is 0xFFFF, and no folder or file is -1.
void ClearDragger()
{
    CDragger& d = g_Dragger;
    d.m_bInProgram = 0;
    d.m_hCurrentBlock = nullptr;
    d.m_pSourceView = nullptr;
    d.m_szSourcePath[0] = 0;
    d.m_szSourceName[0] = 0;
    d.m_nBinCount = 0;
    d.DragSourceType = 0;
    d.m_nSourceDrive = 0xFFFF;
    d.m_nSourceFolder = -1;
    d.m_nSourceFile = -1;
    d.m_pTargetWnd = nullptr;
    d.m_szTargetPath[0] = 0;
    d.m_szTargetFile[0] = 0;
    d.DropTargetType = 0;
    d.m_nTargetDrive = 0xFFFF;
    d.m_nTargetFolder = -1;
    d.m_nTargetFile = -1;
    d.DropActionCode = 0;
    d.m_nDropEffect = DROPEFFECT_NONE;
    d.m_bLeftDrag = 0;
    d.m_nDragButton = 0;
    d.m_nKeyState = 0;
    d.m_nAllowedEffects = 0;
    d.m_pLastDropTarget = nullptr;
    d.m_hLastDropList = nullptr;
    d.m_nFileListSize = 0;
    d.m_nIdArraySize = 0;
    d.m_nItemCounter = 0;
    d.m_nWriteOffset = 0;
    d.m_bDroppedInside = 0;
    d.m_bDragRunning = 0;
    d.m_bButtonHeld = 0;
}

DragDropTest::DragDropTest()
    : m_ole(OleInitialize(nullptr)),
      m_views(DragServices::SetViewHooks({})),
      m_createDataObject(DragServices::SetCreateDataObject({})),
      m_releaseDataObject(DragServices::SetReleaseDataObject({})),
      m_insertMenuSpecial(DragServices::SetInsertMenuSpecial({})),
      m_doDragDrop(DragServices::SetDoDragDrop({})),
      m_actions(RecordArchiveActions()),
      m_menus(CMenuSeam::SetHandler([](const MenuRequest&) -> UINT {
          ADD_FAILURE() << "a menu nobody expected";
          return 0;
      }))
{
    ClearDragger();
}

DragDropTest::~DragDropTest()
{
    ClearDragger();
    CMenuSeam::SetHandler(m_menus);
    SetDropActionHooks(m_actions);
    ArchiveActionCalls().clear();
    DragServices::SetDoDragDrop(m_doDragDrop);
    DragServices::SetInsertMenuSpecial(m_insertMenuSpecial);
    DragServices::SetReleaseDataObject(m_releaseDataObject);
    DragServices::SetCreateDataObject(m_createDataObject);
    DragServices::SetViewHooks(m_views);
    // S_FALSE, which means OLE was already initialised on this thread, also succeeds and needs its
    // own OleUninitialize.
    if (SUCCEEDED(m_ole))
        OleUninitialize();
}

void DragDropTest::RenderWith(std::function<HGLOBAL(int kind)> render)
{
    // Taking the hooks out and putting them back changed keeps those a derived fixture has set.
    DragViewHooks hooks = DragServices::SetViewHooks({});
    hooks.renderTransferData = [render](CCommonView*, int kind) { return render(kind); };
    DragServices::SetViewHooks(hooks);
    g_Dragger.m_pSourceView = View();
}
