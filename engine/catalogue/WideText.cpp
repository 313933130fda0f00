/*
 * Converts ANSI text in two passes, one measuring and one filling.
 */
#include "engine/catalogue/WideText.h"

#include <windows.h>

std::wstring WidenAnsi(const char* text)
{
    if (text == nullptr)
        return {};
    int length = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, wide.data(), length);
    // With -1 as source length the count includes the NUL: "abc" gives 4, cut to 3.
    wide.resize(static_cast<size_t>(length) - 1);
    return wide;
}
