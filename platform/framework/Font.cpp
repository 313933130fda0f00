/*
 * Creates GDI fonts from full parameters or from a point size, handing the new handle to Attach,
 * whose result tells the caller whether it worked.
 */
#include "framework/Font.h"

#include "framework/DC.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* faceName)
{
    return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

BOOL CFont::CreatePointFont(int pointSize, const char* faceName, CDC* dc)
{
    HDC hdc = dc != nullptr ? dc->GetSafeHdc() : ::GetDC(nullptr);
    LOGFONTA logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    // The unit is a tenth of a point, hence 72 * 10: size 120 at 96 dpi gives 120 * 96 / 720 = 16.
    // The minus sign asks for character height rather than cell height.
    logFont.lfHeight = -MulDiv(pointSize, ::GetDeviceCaps(hdc, LOGPIXELSY), 720);
    // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a long
    // name is cut but still terminated.
    if (faceName != nullptr)
        std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    // A caller's dc stays with the caller; the screen DC taken above must be given back.
    if (dc == nullptr)
        ::ReleaseDC(nullptr, hdc);
    return CreateFontIndirect(&logFont);
}
