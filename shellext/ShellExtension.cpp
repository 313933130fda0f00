/*
 * Takes in what the shell hands to the extension and manages the object's lifetime. Initialize
 * holds on to the data object, reads its file names and derives the first file, the zip flag and
 * the parent segment from them. Load instead receives a single file name, and both write
 * m_szTarget, so the later call decides the target. The saving side of IPersistFile is refused.
 */
#include "shellext/ShellExtension.h"

#include "shellext/ShellExtModule.h"
#include "shellext/ShellExtRules.h"
#include "shellext/res/ShellExtRes.h"


namespace
{
FORMATETC DropFilesFormat()
{
    return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}
}

// All or nothing: one name that is empty or too long rejects the whole selection, so the caller
// does not act on part of it. On false the list is empty.
bool ReadDroppedFiles(IDataObject* pDataObj, std::vector<std::string>& files)
{
    files.clear();
    if (pDataObj == nullptr)
        return false;
    FORMATETC format = DropFilesFormat();
    STGMEDIUM medium = {};
    if (FAILED(pDataObj->GetData(&format, &medium)))
        return false;
    // From here the medium must be released, so problems only clear whole and control still
    // reaches ReleaseStgMedium.
    bool whole = medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr;
    if (whole) {
        HDROP drop = static_cast<HDROP>(medium.hGlobal);
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count && whole; ++i) {
            char name[MAX_PATH] = {};
            // A null buffer asks for the length without the terminator, so at most MAX_PATH - 1
            // characters fit. The second call must then copy exactly that many.
            const UINT length = ::DragQueryFileA(drop, i, nullptr, 0);
            whole = length > 0 && length < MAX_PATH && ::DragQueryFileA(drop, i, name, MAX_PATH) == length;
            if (whole)
                files.emplace_back(name, length);
        }
    }
    ::ReleaseStgMedium(&medium);
    if (!whole || files.empty()) {
        files.clear();
        return false;
    }
    return true;
}

CShellExtension::CShellExtension()
{
    ModuleObjectCreated();
    // Picks the bitmap that suits the system's menu check mark height: 15 pixels or more takes the
    // large one. The object owns it until its destructor.
    const UINT id = ::GetSystemMetrics(SM_CYMENUCHECK) >= 15 ? IDB_SHEX_CHECK_LARGE : IDB_SHEX_CHECK_SMALL;
    m_hCheckBitmap = ::LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(id));
}

// The module count is lowered last, so the library still counts as in use during the clean-up
// above it.
CShellExtension::~CShellExtension()
{
    if (m_pDataObject != nullptr)
        m_pDataObject->Release();
    if (m_dwDdeInst != 0)
        DDETerminate();
    if (m_hCheckBitmap != nullptr)
        ::DeleteObject(m_hCheckBitmap);
    ModuleObjectDestroyed();
}

STDMETHODIMP CShellExtension::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    // IUnknown is always answered through IContextMenu: COM compares IUnknown pointers for
    // identity, and each base has its own address. The casts matter for the same reason.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IContextMenu))
        *ppv = static_cast<IContextMenu*>(this);
    else if (IsEqualIID(riid, IID_IDropTarget))
        *ppv = static_cast<IDropTarget*>(this);
    else if (IsEqualIID(riid, IID_IShellExtInit))
        *ppv = static_cast<IShellExtInit*>(this);
    else if (IsEqualIID(riid, IID_IPersistFile) || IsEqualIID(riid, IID_IPersist))
        *ppv = static_cast<IPersistFile*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CShellExtension::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_cRef));
}

STDMETHODIMP_(ULONG) CShellExtension::Release()
{
    const LONG left = ::InterlockedDecrement(&m_cRef);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

// Keeps the zip flag and m_szSourceZip in step: the source zip is the first file when that is a
// zip, otherwise empty.
void CShellExtension::RememberFirstFile(const char* path)
{
    CopyBounded(m_szFirstFile, sizeof m_szFirstFile, path);
    m_bFirstIsZip = IsZipName(m_szFirstFile);
    if (m_bFirstIsZip)
        CopyBounded(m_szSourceZip, sizeof m_szSourceZip, m_szFirstFile);
    else
        m_szSourceZip[0] = '\0';
}

STDMETHODIMP CShellExtension::Initialize(PCIDLIST_ABSOLUTE pidlFolder, IDataObject* pDataObj, HKEY)
{
    Trace("In Initialize \n");
    // The earlier selection is dropped before anything can fail, so a failed call leaves a file
    // count of 0 and no zip flag. This also lets the same object be initialized again.
    m_nFileCount = 0;
    m_bFirstIsZip = FALSE;
    if (m_pDataObject != nullptr) {
        m_pDataObject->Release();
        m_pDataObject = nullptr;
    }
    if (pDataObj == nullptr)
        return E_FAIL;
    m_pDataObject = pDataObj;
    // This reference lasts until the next Initialize or the destructor, even when reading the
    // files fails below.
    m_pDataObject->AddRef();

    char folder[MAX_PATH] = {};
    // The folder may be missing or have no file system path; both cases clear the flag and put
    // "~undefined" in the target.
    m_bFolderGiven = pidlFolder != nullptr && ::SHGetPathFromIDListA(pidlFolder, folder);
    CopyBounded(m_szTarget, sizeof m_szTarget, m_bFolderGiven ? folder : "~undefined");

    std::vector<std::string> files;
    if (!ReadDroppedFiles(pDataObj, files))
        return E_FAIL;
    m_nFileCount = static_cast<int>(files.size());
    // front() is valid because ReadDroppedFiles returns true only with at least one name.
    RememberFirstFile(files.front().c_str());
    CopyBounded(m_szParentSegment, sizeof m_szParentSegment, ParentSegment(m_szFirstFile));
    Trace("Target Folder =");
    Trace(m_szParentSegment);
    Trace("\n");
    return S_OK;
}

STDMETHODIMP CShellExtension::GetClassID(CLSID*)
{
    Trace("CShellExtension::GetClassID()\r\n");
    return S_FALSE;
}

STDMETHODIMP CShellExtension::IsDirty()
{
    Trace("CShellExtension::IsDirty()\r\n");
    return S_FALSE;
}

STDMETHODIMP CShellExtension::Load(LPCOLESTR pszFileName, DWORD)
{
    Trace("In Load \n");
    Trace("CShellExtension::Load()\r\n");
    // Cleared first, so a refused name leaves an empty target and not the one from an earlier
    // call.
    m_szTarget[0] = '\0';
    if (pszFileName == nullptr)
        return E_INVALIDARG;
    // A name that does not fit is refused whole: a cut path would name another file.
    char name[MAX_PATH] = {};
    // The length -1 converts the terminator too, and the call returns 0 when the result does not
    // fit.
    if (::WideCharToMultiByte(CP_ACP, 0, pszFileName, -1, name, sizeof name, nullptr, nullptr) == 0)
        return E_FAIL;
    CopyBounded(m_szTarget, sizeof m_szTarget, name);
    return S_OK;
}

STDMETHODIMP CShellExtension::Save(LPCOLESTR, BOOL)
{
    Trace("CShellExtension::Save()\r\n");
    return E_FAIL;
}

STDMETHODIMP CShellExtension::SaveCompleted(LPCOLESTR)
{
    Trace("CShellExtension::SaveCompleted()\r\n");
    return E_FAIL;
}

STDMETHODIMP CShellExtension::GetCurFile(LPOLESTR* ppszFileName)
{
    Trace("CShellExtension::GetCurFile()\r\n");
    // The pointer is cleared even though the call fails, so the caller is not left with an unset
    // string to free.
    if (ppszFileName != nullptr)
        *ppszFileName = nullptr;
    return E_FAIL;
}
