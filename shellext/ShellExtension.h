// CShellExtension: the shell's context-menu handler (files, folders, zip
// files), drag-and-drop menu handler (folders, drives) and drop handler
// (zip files) in one object. It holds no archive logic: every command goes
// over DDE to the running qmx32, which is started when it does not answer.
//
// Files:
//   ShellExtension.cpp       IUnknown, the object's life, IShellExtInit, IPersistFile
//   ShellExtensionMenu.cpp   IContextMenu and InsertMenuSpecial
//   ShellExtensionDrop.cpp   IDropTarget
//   ShellExtensionDde.cpp    the DDE client: setup, pokes, executes, the launch
//
// A selection's files are read before the conversation opens, so that a
// data object without files starts no conversation at all.
//
// A command is "delivered" when the conversation opened and every
// transaction of its sequence was acknowledged; the final EXECUTE also
// counts when only its acknowledgement timed out, as a long command (a
// guide, a progress dialog) still runs in qmx32 then. A sequence stops at
// its first failed transaction, so that qmx32 never runs a command on a
// half-sent file list, and the shell is told when nothing was delivered.
#pragma once

#include <windows.h>
#include <ddeml.h>
#include <shlobj.h>

#include <string>
#include <vector>

// {5E3C9A10-7B42-4D8E-A1F6-2C90B7D4E815}, the class that qmx32 registers.
inline constexpr CLSID CLSID_ShellExtension = {
    0x5E3C9A10, 0x7B42, 0x4D8E, {0xA1, 0xF6, 0x2C, 0x90, 0xB7, 0xD4, 0xE8, 0x15}};

class CShellExtension final : public IDropTarget, public IContextMenu, public IShellExtInit, public IPersistFile
{
public:
    CShellExtension();
    CShellExtension(const CShellExtension&) = delete;
    CShellExtension& operator=(const CShellExtension&) = delete;

    // IUnknown, for all four interfaces.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IShellExtInit
    STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE pidlFolder, IDataObject* pDataObj, HKEY hkeyProgID) override;

    // IContextMenu
    STDMETHODIMP QueryContextMenu(HMENU hMenu, UINT indexMenu, UINT idCmdFirst, UINT idCmdLast,
                                  UINT uFlags) override;
    STDMETHODIMP InvokeCommand(LPCMINVOKECOMMANDINFO pici) override;
    STDMETHODIMP GetCommandString(UINT_PTR idCmd, UINT uType, UINT* pReserved, LPSTR pszName,
                                  UINT cchMax) override;

    // IPersist, IPersistFile
    STDMETHODIMP GetClassID(CLSID* pClassID) override;
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP Load(LPCOLESTR pszFileName, DWORD dwMode) override;
    STDMETHODIMP Save(LPCOLESTR pszFileName, BOOL fRemember) override;
    STDMETHODIMP SaveCompleted(LPCOLESTR pszFileName) override;
    STDMETHODIMP GetCurFile(LPOLESTR* ppszFileName) override;

    // IDropTarget
    STDMETHODIMP DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    STDMETHODIMP DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

    // The DDE client (ShellExtensionDde.cpp).
    BOOL DDESetup(BOOL bMayLaunch);
    void DDETerminate();
    BOOL DDESend(const char* item, const char* text);
    BOOL DDEExec(const char* command);
    BOOL DDESendFiles(const std::vector<std::string>& files);
    static HDDEDATA CALLBACK GroupDDECallback(UINT type, UINT format, HCONV conv, HSZ hsz1, HSZ hsz2,
                                              HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);
    BOOL LaunchVexlo(const char* parameters);

private:
    ~CShellExtension();

    BOOL InsertMenuSpecial(HMENU hMenu, UINT position, UINT flags, UINT_PTR id, const char* text);
    // The selection's first file, the zip test and the source zip.
    void RememberFirstFile(const char* path);
    // The three sequences; each runs inside one conversation.
    BOOL SendExtract(const char* command);
    BOOL SendZip(IDataObject* pDataObj, const char* command);

    LONG m_cRef = 1;
    IDataObject* m_pDataObject = nullptr;
    char m_szFirstFile[MAX_PATH] = {};
    char m_szParentSegment[MAX_PATH] = {};
    char m_szMenuText[MAX_PATH] = {};
    char m_szTarget[MAX_PATH] = {};
    char m_szSourceZip[MAX_PATH] = {};
    int m_nFileCount = 0;
    BYTE m_bFolderGiven = FALSE;
    BYTE m_bFirstIsZip = FALSE;
    BYTE m_bLeftButton = FALSE;
    DWORD m_dwKeyState = 0;

    DWORD m_dwDdeInst = 0;
    HSZ m_hszService = nullptr;
    HSZ m_hszTopic = nullptr;
    HCONV m_hConv = nullptr;

    HBITMAP m_hCheckBitmap = nullptr;
};

// The names of a CF_HDROP (TYMED_HGLOBAL) of a data object, in order; false
// when it has none, or a name that does not fit a path (no list is sent
// with a name cut or left out).
bool ReadDroppedFiles(IDataObject* pDataObj, std::vector<std::string>& files);
