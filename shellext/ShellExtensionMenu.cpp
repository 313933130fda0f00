// CShellExtension's context menu: the items, their help texts and the
// commands they send (ShellExtension.h).
#include "shellext/ShellExtension.h"

#include "shellext/ShellExtModule.h"
#include "shellext/ShellExtRules.h"

#include <algorithm>
#include <cstring>

namespace
{
// A help text into the shell's buffer of cchMax characters, cut to fit and terminated.
HRESULT CopyHelpText(const char* text, bool wide, LPSTR buffer, UINT cchMax)
{
    if (buffer == nullptr || cchMax == 0)
        return E_INVALIDARG;
    const size_t length = std::min<size_t>(std::strlen(text), cchMax - 1);
    if (wide) {
        wchar_t* out = reinterpret_cast<wchar_t*>(buffer);
        // The texts are plain ASCII, so each character widens as it is.
        for (size_t i = 0; i < length; ++i)
            out[i] = static_cast<unsigned char>(text[i]);
        out[length] = L'\0';
    } else {
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
    }
    return S_OK;
}
}

BOOL CShellExtension::InsertMenuSpecial(HMENU hMenu, UINT position, UINT flags, UINT_PTR id, const char* text)
{
    Trace("In InsertMenuSpecial \n");
    if (!::InsertMenuA(hMenu, position, flags | MF_USECHECKBITMAPS | MF_CHECKED, id, text))
        return FALSE;
    // The program's own mark in both states, so the item shows it checked or not.
    ::SetMenuItemBitmaps(hMenu, static_cast<UINT>(id), MF_BYCOMMAND, m_hCheckBitmap, m_hCheckBitmap);
    return TRUE;
}

STDMETHODIMP CShellExtension::QueryContextMenu(HMENU hMenu, UINT indexMenu, UINT idCmdFirst, UINT idCmdLast,
                                               UINT uFlags)
{
    Trace("In QueryContextMenu \n");
    // A default-only query (a double click) must not make our items the default.
    if ((uFlags & CMF_DEFAULTONLY) != 0)
        return MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_NULL, 0);
    const bool zip = m_bFirstIsZip != FALSE;
    const ShellMenuItem* items = MenuItems(zip);
    const size_t count = MenuItemCount(zip);
    UINT added = 0;
    for (size_t i = 0; i < count; ++i) {
        const UINT id = idCmdFirst + static_cast<UINT>(i);
        if (id > idCmdLast)
            break;
        std::string text = items[i].text;
        if (i == 0) {
            if (!zip)
                text = ZipHereOrToText(m_bFolderGiven != FALSE, m_szParentSegment);
            CopyBounded(m_szMenuText, sizeof m_szMenuText, text);
        }
        if (!InsertMenuSpecial(hMenu, indexMenu + added, MF_BYPOSITION | MF_STRING, id, text.c_str()))
            break;
        ++added;
    }
    return MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_NULL, added);
}

STDMETHODIMP CShellExtension::InvokeCommand(LPCMINVOKECOMMANDINFO pici)
{
    Trace("Invoking command \n");
    if (pici == nullptr || HIWORD(reinterpret_cast<UINT_PTR>(pici->lpVerb)) != 0)
        return E_FAIL;
    const bool zip = m_bFirstIsZip != FALSE;
    const ShellMenuItem* item = MenuItemOf(zip, LOWORD(reinterpret_cast<UINT_PTR>(pici->lpVerb)));
    if (item == nullptr)
        return E_INVALIDARG;
    // Nothing selected (no Initialize, or one that failed): nothing to send.
    if (m_nFileCount == 0)
        return E_FAIL;
    const BOOL delivered = zip ? SendExtract(item->command) : SendZip(m_pDataObject, item->command);
    return delivered ? S_OK : E_FAIL;
}

STDMETHODIMP CShellExtension::GetCommandString(UINT_PTR idCmd, UINT uType, UINT*, LPSTR pszName, UINT cchMax)
{
    Trace("In GetCommandString \n");
    const ShellMenuItem* item = MenuItemOf(m_bFirstIsZip != FALSE, idCmd);
    switch (uType) {
    case GCS_VALIDATEA:
    case GCS_VALIDATEW:
        return item != nullptr ? S_OK : S_FALSE;
    case GCS_HELPTEXTA:
    case GCS_HELPTEXTW:
        if (item == nullptr)
            return E_INVALIDARG;
        return CopyHelpText(item->help, uType == GCS_HELPTEXTW, pszName, cchMax);
    default:
        // The items have no language-independent verbs.
        return E_NOTIMPL;
    }
}
