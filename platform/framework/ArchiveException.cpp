/*
 * Carries the cause of a failed serialisation and turns it into a readable sentence, adding the
 * file name when there is one.
 */
#include "framework/ArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, const char* fileName)
    : m_cause(cause), m_strFileName(fileName)
{
}

CString CArchiveException::GetMessageText() const
{
    // Indexed by Cause, so the texts must keep the enum's order. A cause added after badSchema
    // needs a text here and a wider range check below, or it is reported as the generic error.
    static const char* const texts[] = {
        "No error occurred",
        "An unknown error occurred while reading or writing",
        "An attempt was made to write to an archive opened for loading:",
        "The end of the file was reached unexpectedly while reading",
        "An attempt was made to read from an archive opened for storing:",
        "The file has an invalid format:",
        "The file holds an unexpected object:",
        "The file holds an object of an unsupported version:",
    };
    const char* text = (m_cause >= none && m_cause <= badSchema) ? texts[m_cause] : texts[genericException];
    CString message = text;
    if (!m_strFileName.IsEmpty())
        message += " " + m_strFileName;
    return message + ".";
}

void AfxThrowArchiveException(int cause, const char* fileName)
{
    throw CArchiveException(cause, fileName);
}
