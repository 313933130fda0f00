/*
 * Rejects a name at the first rule it breaks, testing emptiness first so that the last character
 * can be read.
 */
#include "operations/FileNameRules.h"

#include <cstring>

bool IsValidFileName(const char* name)
{
    if (name == nullptr || *name == '\0')
        return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    for (const char* c = name; *c != '\0'; ++c) {
        // Unsigned, so that bytes from 128 up do not count as below 32.
        unsigned char ch = static_cast<unsigned char>(*c);
        if (ch < 32 || std::strchr("\\/:<>\"|?*", ch) != nullptr)
            return false;
    }
    char last = name[std::strlen(name) - 1];
    return last != ' ' && last != '.';
}
