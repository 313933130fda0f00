// The root of the framework's exceptions. They are thrown and caught as
// ordinary C++ exceptions, by value: catch (const CFileException& e).
#pragma once

#include "framework/Object.h"
#include "framework/String.h"

#include <exception>

class CException : public CObject, public std::exception
{
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;

    // Copies the message into buffer (terminated, truncated to maxChars);
    // false when there is no message.
    virtual bool GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const;
    // The message as text.
    virtual CString GetMessageText() const;
    // Shows the message through the prompt seam and returns the answer.
    int ReportError(UINT type = MB_OK, const char* caption = nullptr) const;

    const char* what() const noexcept override;

    // Kept for code written in the pointer style; the object is a value.
    void Delete() {}

private:
    mutable std::string m_what;
};
