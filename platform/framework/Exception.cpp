/*
 * Derives every report of an exception, whether copied, shown or returned by what, from the
 * virtual GetMessageText, so a derived class need only override that.
 */
#include "framework/Exception.h"

#include "framework/PromptSeam.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)

bool CException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const
{
    if (helpContext != nullptr)
        *helpContext = 0;
    CString text = GetMessageText();
    if (buffer != nullptr && maxChars > 0) {
        // One place is kept for the terminator: maxChars 5 copies at most 4 characters.
        size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), maxChars - 1);
        std::memcpy(buffer, text.GetString(), n);
        buffer[n] = '\0';
    }
    return !text.IsEmpty();
}

CString CException::GetMessageText() const
{
    return "An unknown error occurred.";
}

int CException::ReportError(UINT type, const char* caption) const
{
    return CPromptSeam::MessageBox(nullptr, GetMessageText(), caption, type);
}

const char* CException::what() const noexcept
{
    // what must not throw, yet building text can. The pointer lasts until the next call or the
    // object's end.
    try {
        m_what = GetMessageText().str();
    } catch (...) {
        return "framework exception";
    }
    return m_what.c_str();
}
