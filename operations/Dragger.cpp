/*
 * Builds the global memory blocks that describe dragged items: a DROPFILES list of paths or a
 * shell ID list array (CIDA). NewDropFiles or NewIdList starts a block in m_hCurrentBlock, and
 * AddDropFile or AddIdListItem grows it one entry at a time. A non-zero m_nFileListSize or
 * m_nIdArraySize tells which kind the block is, so an add of the other kind leaves it alone.
 * Growing may move the block, so a caller must use the handle from the latest call.
 */
#include "operations/Dragger.h"

#include "engine/catalogue/IdList.h"
#include "framework/PromptSeam.h"
#include "operations/TransferBlocks.h"

#include <atomic>
#include <cstring>

IMPLEMENT_DYNCREATE(CDragger, CCmdTarget)

CDragger g_Dragger;

namespace {

// The movable flag lets GlobalReAlloc find room elsewhere, and the zero flag clears the bytes it
// adds.
constexpr UINT kBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE;

// The sizes are ints (the description's own fields), so 31 bits.
std::atomic<DWORD> g_blockLimit{0x7FFFFFFF};

const char kListTooLarge[] = "There is not enough memory for the list of the dragged items.\n"
                             "Nothing was done.";

// Locks a block for a moment and unlocks it when it goes.
class BlockBytes
{
public:
    // Keep this in a narrow scope: the lock must be gone before the block is grown or freed. Get
    // returns null when the lock fails.
    explicit BlockBytes(HGLOBAL block) : m_block(block), m_bytes(static_cast<uint8_t*>(GlobalLock(block))) {}
    ~BlockBytes()
    {
        if (m_bytes != nullptr)
            GlobalUnlock(m_block);
    }
    BlockBytes(const BlockBytes&) = delete;
    BlockBytes& operator=(const BlockBytes&) = delete;
    uint8_t* Get() const { return m_bytes; }

private:
    HGLOBAL m_block;
    uint8_t* m_bytes;
};

// A size that stays within the limit, or 0.
DWORD GrownSize(DWORD size, size_t more)
{
    const DWORD limit = g_blockLimit.load();
    // Subtracting first keeps the sum from wrapping. With a limit of 100 and a size of 90, 10 more
    // gives 100 and 11 more gives 0, which GrowCurrentBlock treats as a failure.
    return more > limit || size > limit - more ? 0 : static_cast<DWORD>(size + more);
}

} // namespace

CDragger::CDragger() = default;

CDragger::~CDragger() = default;

DWORD CDragger::SetBlockLimit(DWORD bytes)
{
    // Returns the former limit so that a caller can restore it.
    return g_blockLimit.exchange(bytes);
}

bool CDragger::GrowCurrentBlock(DWORD bytes)
{
    HGLOBAL grown = bytes != 0 ? GlobalReAlloc(m_hCurrentBlock, bytes, kBlockFlags) : nullptr;
    if (grown != nullptr) {
        m_hCurrentBlock = grown;
        return true;
    }
    // A failed GlobalReAlloc leaves the old block allocated, so it is freed here. With the handle
    // null, later adds return at their first test and the message is not repeated for each
    // remaining item.
    GlobalFree(m_hCurrentBlock);
    m_hCurrentBlock = nullptr;
    m_nFileListSize = 0;
    m_nIdArraySize = 0;
    MessageBeep(MB_ICONASTERISK);
    CPromptSeam::MessageBox(nullptr, kListTooLarge, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

HGLOBAL CDragger::NewDropFiles()
{
    m_hCurrentBlock = GlobalAlloc(kBlockFlags, kEmptyDropFilesSize);
    m_nIdArraySize = 0;
    m_nFileListSize = 0;
    if (m_hCurrentBlock == nullptr)
        return nullptr;
    {
        BlockBytes bytes(m_hCurrentBlock);
        if (bytes.Get() == nullptr) {
            GlobalFree(m_hCurrentBlock);
            m_hCurrentBlock = nullptr;
            return nullptr;
        }
        WriteEmptyDropFiles(bytes.Get());
    }
    // Set only once the header is written, since a non-zero size is what lets AddDropFile accept
    // the block.
    m_nFileListSize = kEmptyDropFilesSize;
    return m_hCurrentBlock;
}

HGLOBAL CDragger::AddDropFile(const char* path)
{
    if (path == nullptr || *path == 0 || m_hCurrentBlock == nullptr || m_nFileListSize == 0)
        return m_hCurrentBlock;
    const size_t length = std::strlen(path);
    const DWORD size = static_cast<DWORD>(m_nFileListSize);
    // The extra byte is the name's ending zero: a path of 4 characters adds 5 bytes.
    const DWORD grown = GrownSize(size, length + 1);
    if (!GrowCurrentBlock(grown))
        return nullptr;
    BlockBytes bytes(m_hCurrentBlock);
    if (bytes.Get() == nullptr)
        return nullptr;
    AppendDropFileName(bytes.Get(), size, path, static_cast<uint32_t>(length));
    m_nFileListSize = static_cast<int>(grown);
    return m_hCurrentBlock;
}

HGLOBAL CDragger::NewIdList(UINT count, const char* folder)
{
    m_hCurrentBlock = nullptr;
    m_nFileListSize = 0;
    m_nIdArraySize = 0;
    // An ID list holding only its two-byte end mark stands for the desktop, the root of the
    // shell's namespace.
    static const uint8_t kEmptyList[2] = {0, 0};
    LPITEMIDLIST parent = nullptr;
    if (folder != nullptr && *folder != 0) {
        parent = PathToIdList(folder);
        if (parent == nullptr)
            return nullptr;
    }
    const uint8_t* parentBytes = parent ? reinterpret_cast<const uint8_t*>(parent) : kEmptyList;
    const UINT parentSize = parent ? GetIdListSize(parent) : sizeof kEmptyList;
    const DWORD limit = g_blockLimit.load();
    // The count is bounded before the header size is worked out, because an offset table of 4
    // bytes per item could wrap 32 bits.
    const bool fits = count <= (limit - 10) / 4 && GrownSize(CidaHeaderSize(count), size_t(parentSize) + 2) != 0;
    const DWORD size = fits ? CidaHeaderSize(count) + parentSize + 2 : 0;
    HGLOBAL block = fits ? GlobalAlloc(kBlockFlags, size) : nullptr;
    if (block != nullptr) {
        BlockBytes bytes(block);
        if (bytes.Get() != nullptr) {
            WriteCidaStart(bytes.Get(), count, parentBytes, parentSize);
            m_hCurrentBlock = block;
        }
    }
    if (parent != nullptr)
        CoTaskMemFree(parent);
    // Without a current block the size was over the limit, the allocation failed or the lock
    // failed; only the last leaves a block to free.
    if (m_hCurrentBlock == nullptr) {
        if (block != nullptr)
            GlobalFree(block);
        return nullptr;
    }
    // Entry 0 of a CIDA's offset table is the parent folder, so items start at 1.
    m_nItemCounter = 1;
    // The first item goes right after the parent, 2 bytes short of the block's end. AddIdListItem
    // adds the same amount to offset and size, so that gap stays.
    m_nWriteOffset = CidaHeaderSize(count) + parentSize;
    m_nIdArraySize = static_cast<int>(size);
    return m_hCurrentBlock;
}

HGLOBAL CDragger::AddIdListItem(const char* folder, const char* name)
{
    if (name == nullptr || *name == 0 || m_hCurrentBlock == nullptr || m_nIdArraySize == 0)
        return m_hCurrentBlock;
    LPITEMIDLIST item = nullptr;
    if (folder != nullptr && *folder != 0) {
        if (LPITEMIDLIST folderList = PathToIdList(folder)) {
            if (IShellFolder* shellFolder = BindToFolder(folderList)) {
                // Parsed relative to its folder, because a CIDA's items are read relative to the
                // parent list.
                item = ParseNameInFolder(shellFolder, name);
                shellFolder->Release();
            }
            CoTaskMemFree(folderList);
        }
    } else {
        // Without a folder this is a full list from the desktop, which fits the empty parent
        // NewIdList writes.
        item = PathToIdList(name);
    }
    const UINT size = GetIdListSize(item);
    uint32_t count = 0;
    {
        BlockBytes bytes(m_hCurrentBlock);
        // Read back from the block because a missing item lowers it. With 3 items and the second
        // gone, the count drops to 2 while the counter stays at 2, so the third item takes entry
        // 2.
        count = bytes.Get() ? GetLe32(bytes.Get()) : 0;
    }
    // An item that is gone leaves the array one shorter, never an offset
    // table entry that points at nothing; an item past the count has no
    // entry at all.
    if (size == 0 || m_nItemCounter > count) {
        if (size == 0 && m_nItemCounter <= count) {
            BlockBytes bytes(m_hCurrentBlock);
            if (bytes.Get())
                SetCidaCount(bytes.Get(), count - 1);
        }
        if (item != nullptr)
            CoTaskMemFree(item);
        return m_hCurrentBlock;
    }
    const DWORD grown = GrownSize(static_cast<DWORD>(m_nIdArraySize), size);
    if (!GrowCurrentBlock(grown)) {
        // GrowCurrentBlock has already freed the block, so only the item is left to release.
        CoTaskMemFree(item);
        return nullptr;
    }
    {
        BlockBytes bytes(m_hCurrentBlock);
        if (bytes.Get() != nullptr)
            WriteCidaItem(bytes.Get(), m_nItemCounter, m_nWriteOffset, reinterpret_cast<const uint8_t*>(item), size);
    }
    CoTaskMemFree(item);
    ++m_nItemCounter;
    m_nWriteOffset += size;
    m_nIdArraySize = static_cast<int>(grown);
    return m_hCurrentBlock;
}
