// shellext_host.exe: drives qmxshex.dll as the shell would, from outside,
// and prints what it saw as lines of key=value words (values with blanks
// in double quotes, with \" and \\ escapes). It takes the class id from a
// handler key that qmx32's registration writes under HKCR and makes the
// object with CoCreateInstance, so the registration is exercised as well.
//
//   shellext_host [options] menu FILE...        Initialize, QueryContextMenu, GetCommandString
//   shellext_host [options] invoke VERB FILE... Initialize, QueryContextMenu, InvokeCommand
//   shellext_host [options] drop ZIP left|right FILE...  Load, DragEnter, DragOver, Drop
//   shellext_host [options] unload FILE         DllCanUnloadNow with an object alive and after
// options:
//   --handler KEY   the handler key under HKCR (default *\shellex\ContextMenuHandlers\Vexlo);
//                   its default value is the class id
//   --folder PATH   the folder item-ID list given to Initialize (default none)
//   --default-only  QueryContextMenu with CMF_DEFAULTONLY
//   --help-size N   the GetCommandString buffer in characters (default 260)
//   --no-hdrop      the data object offers no CF_HDROP
// Exit code 0 when the steps ran (whatever they returned), 2 on a bad
// command line, 3 when the object could not be made.
#include "operations/TransferBlocks.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Makes one quoted word: quotes and backslashes get a backslash in front, so a"b becomes "a\"b".
// Control characters become \xNN, which keeps a line feed inside a value from splitting the
// printed line.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        // Without the unsigned cast a byte of 0x80 or above would be negative where char is
        // signed, count as less than 0x20 and be printed as a control character.
        if (static_cast<unsigned char>(c) < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += hex;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Eight digits whatever the value, so S_OK prints as 0x00000000 and E_FAIL as 0x80004005.
std::string Hex(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

// The flush hands over each line at once, so the lines before a crash or hang in the extension
// still reach a reader on a pipe.
void Line(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// A CF_HDROP block of the names, written field by field (TransferBlocks.h).
HGLOBAL DropFilesBlock(const std::vector<std::string>& files)
{
    std::vector<uint8_t> block(kEmptyDropFilesSize);
    WriteEmptyDropFiles(block.data());
    for (const std::string& file : files) {
        // The old length is taken before the resize, because it is the size passed on with the
        // name. "C:\a.txt" has 8 characters, so the block grows by 9 bytes. block.data() has to be
        // read again for each name, as the resize may move the bytes.
        const uint32_t size = static_cast<uint32_t>(block.size());
        block.resize(size + file.size() + 1);
        AppendDropFileName(block.data(), size, file.c_str(), static_cast<uint32_t>(file.size()));
    }
    // The handle belongs to the caller. A movable block has no address until it is locked, hence
    // the lock around the copy.
    HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, block.size());
    if (global == nullptr)
        return nullptr;
    std::memcpy(::GlobalLock(global), block.data(), block.size());
    ::GlobalUnlock(global);
    return global;
}

// The shell's data object of a selection or a drag, reduced to CF_HDROP.
class CHostDataObject final : public IDataObject
{
public:
    CHostDataObject(std::vector<std::string> files, bool offerDrop) : m_files(std::move(files)), m_offer(offerDrop) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
            *ppv = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The count is a plain integer, not an interlocked one, so it is right only while a single
    // thread uses the object.
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_cRef; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The new count is copied out first, since m_cRef is gone once the object has deleted
        // itself.
        const ULONG left = --m_cRef;
        if (left == 0)
            delete this;
        return left;
    }
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        // Counted before the format check, so refused requests show up in Gets() as well.
        ++m_gets;
        const HRESULT hr = QueryGetData(format);
        if (hr != S_OK)
            return hr;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = DropFilesBlock(m_files);
        // A null pUnkForRelease makes the receiver free the block through ReleaseStgMedium. That
        // works because each call builds a new block and this object keeps no handle to it.
        medium->pUnkForRelease = nullptr;
        return medium->hGlobal != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        // With --no-hdrop every request ends here, as if the selection had no files. The medium is
        // tested after the format, and as a bit mask: a caller that accepts TYMED_HGLOBAL among
        // other media is served.
        if (!m_offer || format == nullptr || format->cfFormat != CF_HDROP)
            return DV_E_FORMATETC;
        return (format->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_TYMED;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        // Callers may look at ptd even after a failure, so it is cleared before the refusal.
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    // Lets the host see from outside whether the extension still holds the object: 1 means only
    // the host's own reference is left.
    ULONG References() const { return m_cRef; }
    int Gets() const { return m_gets; }

private:
    // Private, so that Release alone can end the object; one on the stack or a delete from outside
    // does not compile.
    ~CHostDataObject() = default;

    // The object is born with one reference, which belongs to whoever called new and has to be
    // given back with Release.
    ULONG m_cRef = 1;
    int m_gets = 0;
    std::vector<std::string> m_files;
    bool m_offer;
};

// The initial values are what a run without options uses. main fills in command and args from the
// words after the options.
struct Options
{
    std::string handler = "*\\shellex\\ContextMenuHandlers\\Vexlo";
    std::string folder;
    bool defaultOnly = false;
    UINT helpSize = 260;
    bool offerDrop = true;
    std::string command;
    std::vector<std::string> args;
};

// Reads the default value of the handler key and parses it as a class id. It fails when the key
// cannot be read or the text is no class id; the handler line is printed in both cases, with an
// empty clsid if the read failed.
bool ReadClassId(const std::string& handler, CLSID& clsid)
{
    char value[128] = {};
    // One byte less than the zeroed buffer, so the text ends in a zero even if the registry value
    // was stored without one.
    LONG size = sizeof value - 1;
    const LONG read = ::RegQueryValueA(HKEY_CLASSES_ROOT, handler.c_str(), value, &size);
    Line("handler key=" + Quoted(handler) + " clsid=" + Quoted(read == ERROR_SUCCESS ? value : ""));
    if (read != ERROR_SUCCESS)
        return false;
    wchar_t wide[128] = {};
    ::MultiByteToWideChar(CP_ACP, 0, value, -1, wide, 128);
    return SUCCEEDED(::CLSIDFromString(wide, &clsid));
}

// Returns an object with one reference that the caller must release, or null when there is no
// class id or creation failed. T has to be the interface that riid names, because the pointer
// comes back as void* and the cast cannot check it.
template <class T>
T* Make(const Options& options, REFIID riid)
{
    CLSID clsid;
    if (!ReadClassId(options.handler, clsid))
        return nullptr;
    void* object = nullptr;
    const HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, riid, &object);
    Line("create hr=" + Hex(hr));
    return SUCCEEDED(hr) ? static_cast<T*>(object) : nullptr;
}

// Initialize with the options' folder and a data object of files.
HRESULT Initialize(IContextMenu* menu, const Options& options, const std::vector<std::string>& files)
{
    IShellExtInit* init = nullptr;
    HRESULT hr = menu->QueryInterface(IID_IShellExtInit, reinterpret_cast<void**>(&init));
    // An object without IShellExtInit is reported but does not end the run: the callers ignore
    // this result and go on to their next step.
    if (FAILED(hr)) {
        Line("initialize hr=" + Hex(hr) + " what=no-IShellExtInit");
        return hr;
    }
    // Stays null without --folder and also when the path cannot be parsed; the extension is then
    // initialized with no folder.
    PIDLIST_ABSOLUTE folder = nullptr;
    if (!options.folder.empty()) {
        wchar_t wide[MAX_PATH] = {};
        ::MultiByteToWideChar(CP_ACP, 0, options.folder.c_str(), -1, wide, MAX_PATH);
        const HRESULT parsed = ::SHParseDisplayName(wide, nullptr, &folder, 0, nullptr);
        if (FAILED(parsed))
            Line("folder hr=" + Hex(parsed) + " path=" + Quoted(options.folder));
    }
    CHostDataObject* data = new CHostDataObject(files, options.offerDrop);
    hr = init->Initialize(folder, data, nullptr);
    // held=1 means the extension kept a reference to the data object after Initialize returned,
    // since the host's own reference accounts for only 1.
    Line("initialize hr=" + Hex(hr) + " folder=" + std::to_string(folder != nullptr) + " held="
         + std::to_string(data->References() > 1));
    // Gives up the host's reference only. If the extension took one, the data object lives on
    // until that is released too.
    data->Release();
    if (folder != nullptr)
        ::CoTaskMemFree(folder);
    init->Release();
    return hr;
}

// Menu ids start here, whereas InvokeCommand and GetCommandString take offsets from it: the item
// printed with id=101 is verb 1. A base other than 0 keeps the two apart in the output.
constexpr UINT kFirstId = 100;

HRESULT QueryMenu(IContextMenu* menu, const Options& options, HMENU popup)
{
    const UINT flags = options.defaultOnly ? CMF_DEFAULTONLY : CMF_NORMAL;
    // Both ends of the id range count, so the extension may use the 100 ids from 100 to 199.
    const HRESULT hr = menu->QueryContextMenu(popup, 0, kFirstId, kFirstId + 99, flags);
    // On success the code part of the HRESULT is the highest id offset used plus one. After a
    // failure the added= value is just the low word of the error.
    Line("query hr=" + Hex(hr) + " added=" + std::to_string(HRESULT_CODE(hr)) + " items="
         + std::to_string(::GetMenuItemCount(popup)));
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        char text[MAX_PATH] = {};
        // Set up afresh for each item, because GetMenuItemInfo overwrites cch with the length of
        // the text it found.
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_CHECKMARKS | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        ::GetMenuItemInfoA(popup, i, TRUE, &info);
        Line("item pos=" + std::to_string(i) + " id=" + std::to_string(info.wID) + " text=" + Quoted(text)
             + " checked=" + std::to_string((info.fState & MFS_CHECKED) != 0) + " bitmap_checked="
             + std::to_string(info.hbmpChecked != nullptr) + " bitmap_unchecked="
             + std::to_string(info.hbmpUnchecked != nullptr));
    }
    return hr;
}

void CommandStrings(IContextMenu* menu, const Options& options, UINT count)
{
    // Runs one past the last item, so an offset that belongs to no item is tried as well: with
    // count 3 the commands are 0 to 3.
    for (UINT command = 0; command <= count; ++command) {
        for (UINT type : {GCS_HELPTEXTA, GCS_HELPTEXTW}) {
            const bool wide = type == GCS_HELPTEXTW;
            // A guard past the buffer shows any write beyond what was given.
            std::vector<wchar_t> buffer(options.helpSize + 8, wide ? L'#' : 0);
            // The ANSI call uses the same memory as bytes, so every byte is set to '#'. The vector
            // has helpSize + 8 wide characters, which leaves the guard byte at index helpSize well
            // inside it.
            if (!wide)
                std::memset(buffer.data(), '#', buffer.size() * sizeof(wchar_t));
            const HRESULT hr = menu->GetCommandString(command, type, nullptr,
                                                      reinterpret_cast<LPSTR>(buffer.data()), options.helpSize);
            std::string text;
            bool terminated = false;
            bool guard = true;
            if (wide) {
                // The search for the end stops at the given size, so a text without a terminator
                // is reported as terminated=0 and not read further. With --help-size 0 the loop
                // does not run, and the guard is the very first element.
                for (UINT i = 0; i < options.helpSize && !terminated; ++i)
                    if (buffer[i] == L'\0')
                        terminated = true;
                    else
                        text += static_cast<char>(buffer[i]);
                guard = buffer[options.helpSize] == L'#';
            } else {
                const char* bytes = reinterpret_cast<const char*>(buffer.data());
                for (UINT i = 0; i < options.helpSize && !terminated; ++i)
                    if (bytes[i] == '\0')
                        terminated = true;
                    else
                        text += bytes[i];
                guard = bytes[options.helpSize] == '#';
            }
            // The text is printed only on success; after a failure the buffer may still hold the
            // '#' filling.
            Line(std::string("help cmd=") + std::to_string(command) + " type=" + (wide ? "W" : "A") + " size="
                 + std::to_string(options.helpSize) + " hr=" + Hex(hr) + " terminated=" + std::to_string(terminated)
                 + " guard=" + std::to_string(guard) + " text=" + Quoted(SUCCEEDED(hr) ? text : ""));
        }
        // Validation answers through the HRESULT alone, so it needs no buffer.
        const HRESULT valid = menu->GetCommandString(command, GCS_VALIDATEA, nullptr, nullptr, 0);
        char verb[64] = {};
        const HRESULT verbHr = menu->GetCommandString(command, GCS_VERBA, nullptr, verb, sizeof verb);
        Line("validate cmd=" + std::to_string(command) + " hr=" + Hex(valid) + " verb_hr=" + Hex(verbHr));
    }
}

int RunMenu(const Options& options, bool invoke)
{
    std::vector<std::string> files = options.args;
    UINT verb = 0;
    if (invoke) {
        if (files.empty())
            return 2;
        // A word that is no number gives 0, so it selects the first item.
        verb = static_cast<UINT>(std::strtoul(files.front().c_str(), nullptr, 10));
        files.erase(files.begin());
    }
    IContextMenu* menu = Make<IContextMenu>(options, IID_IContextMenu);
    if (menu == nullptr)
        return 3;
    // The result is not checked: the menu is still queried, and invoked if asked, after a failed
    // Initialize, and each step prints its own hr.
    Initialize(menu, options, files);
    HMENU popup = ::CreatePopupMenu();
    const HRESULT hr = QueryMenu(menu, options, popup);
    if (invoke) {
        CMINVOKECOMMANDINFO info = {};
        info.cbSize = sizeof info;
        // A number in the low word with a zero high word marks the verb as an offset and not as a
        // pointer to text.
        info.lpVerb = MAKEINTRESOURCEA(verb);
        info.nShow = SW_SHOWNORMAL;
        const ULONGLONG start = ::GetTickCount64();
        const HRESULT invoked = menu->InvokeCommand(&info);
        Line("invoke verb=" + std::to_string(verb) + " hr=" + Hex(invoked) + " ms="
             + std::to_string(::GetTickCount64() - start));
        // The same structure again, now with a real string pointer, which asks for a verb by name.
        info.lpVerb = "open";
        Line("invoke verb=text hr=" + Hex(menu->InvokeCommand(&info)));
    } else {
        // After a failed query the count is 0, so only command 0 is tried.
        CommandStrings(menu, options, SUCCEEDED(hr) ? HRESULT_CODE(hr) : 0);
    }
    ::DestroyMenu(popup);
    menu->Release();
    return 0;
}

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    // The returned length includes the terminator: "a.zip" has 5 characters, gets room for 6,
    // returns 6 and is cut back to 5. A failure returns 0 and gives an empty string.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

int RunDrop(const Options& options)
{
    if (options.args.size() < 2)
        return 2;
    const std::string zip = options.args[0];
    // Any word other than "left" counts as the right button.
    const bool left = options.args[1] == "left";
    const std::vector<std::string> files(options.args.begin() + 2, options.args.end());
    IPersistFile* persist = Make<IPersistFile>(options, IID_IPersistFile);
    if (persist == nullptr)
        return 3;
    Line("load hr=" + Hex(persist->Load(Wide(zip).c_str(), STGM_READ)));
    IDropTarget* target = nullptr;
    HRESULT hr = persist->QueryInterface(IID_IDropTarget, reinterpret_cast<void**>(&target));
    // The object was made and the missing interface reported, so this counts as a finished run
    // with exit code 0.
    if (FAILED(hr)) {
        Line("droptarget hr=" + Hex(hr));
        persist->Release();
        return 0;
    }
    CHostDataObject* data = new CHostDataObject(files, options.offerDrop);
    // Only DragEnter and DragOver receive the button. Drop is given 0, as the button is up by
    // then, so the extension has to remember which one it was.
    const DWORD keys = left ? MK_LBUTTON : MK_RBUTTON;
    POINTL point = {10, 10};
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    hr = target->DragEnter(data, keys, point, &effect);
    Line("enter hr=" + Hex(hr) + " effect=" + std::to_string(effect) + " gets=" + std::to_string(data->Gets()));
    // The effect goes in as what the source allows and comes out as what the target chose, so it
    // is set again before each call.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    hr = target->DragOver(keys, point, &effect);
    Line("over hr=" + Hex(hr) + " effect=" + std::to_string(effect));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    const ULONGLONG start = ::GetTickCount64();
    hr = target->Drop(data, 0, point, &effect);
    // references=1 means the extension let go of the data object by the end of the drop; a higher
    // number shows what it still holds.
    Line("drop hr=" + Hex(hr) + " effect=" + std::to_string(effect) + " ms="
         + std::to_string(::GetTickCount64() - start) + " references=" + std::to_string(data->References()));
    data->Release();
    target->Release();
    persist->Release();
    return 0;
}

int RunUnload(const Options& options)
{
    IContextMenu* menu = Make<IContextMenu>(options, IID_IContextMenu);
    if (menu == nullptr)
        return 3;
    Initialize(menu, options, options.args);
    // This takes no reference on the module. COM keeps the library loaded until main calls
    // CoFreeUnusedLibraries, so the export can still be called after the object is released below.
    HMODULE module = ::GetModuleHandleA("qmxshex.dll");
    using CanUnload = HRESULT(STDAPICALLTYPE*)();
    CanUnload canUnload = module != nullptr
                              ? reinterpret_cast<CanUnload>(reinterpret_cast<void*>(
                                    ::GetProcAddress(module, "DllCanUnloadNow")))
                              : nullptr;
    if (canUnload == nullptr) {
        Line("unload module=0");
        menu->Release();
        return 3;
    }
    Line("unload alive=1 hr=" + Hex(canUnload()));
    menu->Release();
    // S_OK means the library may go, S_FALSE that something in it is still in use. The two lines
    // differ only in the object released between them.
    Line("unload alive=0 hr=" + Hex(canUnload()));
    return 0;
}
}

int main(int argc, char** argv)
{
    Options options;
    int i = 1;
    // Options end at the first word without "--"; anything after the command is an argument, even
    // if it begins with dashes. An option that needs a value but is the last word falls through to
    // the unknown option error.
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        const std::string option = argv[i];
        if (option == "--default-only")
            options.defaultOnly = true;
        else if (option == "--no-hdrop")
            options.offerDrop = false;
        else if (i + 1 < argc && option == "--handler")
            options.handler = argv[++i];
        else if (i + 1 < argc && option == "--folder")
            options.folder = argv[++i];
        else if (i + 1 < argc && option == "--help-size")
            options.helpSize = static_cast<UINT>(std::strtoul(argv[++i], nullptr, 10));
        else {
            std::fprintf(stderr, "shellext_host: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (i >= argc) {
        std::fprintf(stderr, "usage: shellext_host [options] menu|invoke|drop|unload ...\n");
        return 2;
    }
    options.command = argv[i++];
    options.args.assign(argv + i, argv + argc);
    // Drag and drop and the shell's objects need a single-threaded apartment, which OleInitialize
    // sets up. It comes before any object is made and is undone after the last one is released.
    if (::OleInitialize(nullptr) != S_OK)
        return 3;
    // Stays 2 for a command that matches none of the names below.
    int code = 2;
    if (options.command == "menu")
        code = RunMenu(options, false);
    else if (options.command == "invoke")
        code = RunMenu(options, true);
    else if (options.command == "drop")
        code = RunDrop(options);
    else if (options.command == "unload")
        code = RunUnload(options);
    ::CoFreeUnusedLibraries();
    ::OleUninitialize();
    return code;
}
