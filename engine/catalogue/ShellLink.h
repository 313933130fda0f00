// Shortcut (.lnk) files through the shell's own link object. The caller has
// initialised COM on the thread. Made on the stack for one call.
#pragma once

class CShellLink
{
public:
    virtual ~CShellLink() = default;

    // 0 when the shortcut was saved, 1 otherwise (no link object, a setter or
    // the save failed).
    int Create(const char* target, const char* linkPath, const char* description, const char* iconFile,
               int iconIndex, const char* arguments);
    // TRUE when the file loads as a shortcut.
    int Exists(const char* linkPath);
};
