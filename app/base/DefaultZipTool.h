// The start-up's question whether ".zip" files should open with the
// program, as plain functions over the option table; the caller shows the
// notice between PrepareDefaultZipToolQuestion and MakeDefaultZipTool, then
// registers the shell.
#pragma once

#include <string>

class CRegistryTable;

// ".zip" names the program's class, in any case.
bool IsOwnZipClass(const std::string& zipClass);
// Asked while ".zip" names another class (or none) and "Check Default" reads TRUE.
bool ShouldAskDefaultZipTool(const std::string& zipClass, bool checkDefault);
// A first registration writes its defaults ("Check Default" TRUE among
// them) before the question, so that the notice's answer to "Check
// Default" is not overwritten afterwards; then whether to ask.
bool PrepareDefaultZipToolQuestion(CRegistryTable& table);
// The answer Yes: ".zip" becomes the program's, and the shell is told.
void MakeDefaultZipTool(CRegistryTable& table);
