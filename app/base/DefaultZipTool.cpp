/*
 * Decides whether to ask about the ".zip" class and writes that class on a Yes; the default text
 * in the option table's row is what counts as the program's own.
 */
#include "app/base/DefaultZipTool.h"

#include "app/base/RegistryTable.h"

#include <shlobj.h>

bool IsOwnZipClass(const std::string& zipClass)
{
    const RegistryOptionRow* row = CRegistryTable::FindRow(optionZipClass);
    return ::_stricmp(zipClass.c_str(), row->defaultText) == 0;
}

bool ShouldAskDefaultZipTool(const std::string& zipClass, bool checkDefault)
{
    return checkDefault && !IsOwnZipClass(zipClass);
}

bool PrepareDefaultZipToolQuestion(CRegistryTable& table)
{
    if (!table.IsShellRegistered())
        table.RegisterShell();
    // A missing key or value reads as an empty class.
    char zipClass[CRegistryTable::kTextLimit] = {};
    table.QueryValue(optionZipClass, zipClass, sizeof zipClass);
    BYTE checkDefault = FALSE;
    table.ReadBool(optionCheckDefault, checkDefault);
    return ShouldAskDefaultZipTool(zipClass, checkDefault != FALSE);
}

void MakeDefaultZipTool(CRegistryTable& table)
{
    // The shell hears of the change only when the write succeeded, and SHCNF_FLUSHNOWAIT keeps the
    // call from waiting until the notification is handled.
    if (table.WriteEntry(optionZipClass) == ERROR_SUCCESS)
        ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_FLUSHNOWAIT, nullptr, nullptr);
}
