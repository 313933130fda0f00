/*
 * Copies values between a dialog's controls and its variables, in the direction given by
 * m_bSaveAndValidate. Each DDX function that touches a control first prepares it, which records it
 * in the exchange as the last control. A DDV check relies on that record to place the focus or
 * limit the edit, so it must directly follow the DDX call for the same value. A failure shows a
 * message and throws, so later values are not exchanged, while those already stored keep their new
 * contents.
 */
#include "framework/DataExchange.h"

#include "framework/AfxMessageBox.h"
#include "framework/UserException.h"
#include "framework/Wnd.h"

#include <cerrno>
#include <cstdlib>
#include <string>

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    ASSERT(control != nullptr);
    m_hWndLastControl = control;
    // Clears what an earlier edit control left behind, so that Fail and DDV_MaxChars do not send
    // edit messages to another kind of control.
    m_bEditLastControl = false;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    // Must come after PrepareCtrl, which resets this flag.
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail()
{
    // When controls are being filled the focus stays where it is, but the exception is still
    // thrown.
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        // The user lands on the value to correct, its text selected.
        ::SendMessageA(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWndLastControl), TRUE);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace
{
CString WindowText(HWND hWnd)
{
    int length = ::GetWindowTextLengthA(hWnd);
    // One extra byte holds the terminating zero. The result is cut at the first zero because the
    // reported length may be larger than the text really is.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowTextA(hWnd, text.data(), length + 1);
    return CString(text.c_str());
}

[[noreturn]] void FailWith(CDataExchange* exchange, const char* message)
{
    // The message comes first because Fail does not return. The focus then moves after the box has
    // closed.
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    exchange->Fail();
}

// The edit's text as a number in [minValue, maxValue]; fails with message otherwise.
long long ReadNumber(CDataExchange* exchange, HWND control, long long minValue, long long maxValue,
                     const char* message)
{
    CString text = WindowText(control);
    // Trailing blanks would otherwise stop the parse before the end of the text and make a good
    // number fail.
    text.Trim();
    const char* begin = text.GetString();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would look
    // like a failure.
    errno = 0;
    long long value = std::strtoll(begin, &end, 10);
    // The whole text must be one number in range. "12abc" stops at the a and fails; 3000000000
    // fits in 64 bits but fails for an int because it exceeds 2147483647.
    if (text.IsEmpty() || *end != '\0' || errno == ERANGE || value < minValue || value > maxValue)
        FailWith(exchange, message);
    return value;
}

template <typename T>
void ExchangeNumber(CDataExchange* exchange, int id, T& value, long long minValue, long long maxValue,
                    const char* message)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        // The range is checked in 64 bits before the cast, so -1 for an unsigned value is refused
        // instead of wrapping to 4294967295. On failure value keeps its old contents.
        value = static_cast<T>(ReadNumber(exchange, control, minValue, maxValue, message));
    } else {
        std::string text = std::to_string(value);
        ::SetWindowTextA(control, text.c_str());
    }
}

constexpr const char* kNotInteger = "Please enter an integer.";
constexpr const char* kNotPositive = "Please enter a positive integer.";

// Index exchange through one control's get/set selection messages.
void ExchangeIndex(CDataExchange* exchange, int id, int& index, UINT getMessage, UINT setMessage)
{
    // An index of -1 means no selection in both directions: the get message returns it, and the
    // set message clears the selection with it.
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageA(control, getMessage, 0, 0));
    else
        ::SendMessageA(control, setMessage, static_cast<WPARAM>(index), 0);
}

// The text of item index through the control's length and text messages.
CString ItemText(HWND control, int index, UINT lengthMessage, UINT textMessage)
{
    LRESULT length = ::SendMessageA(control, lengthMessage, static_cast<WPARAM>(index), 0);
    // The length message answers a bad index with a negative value, which must not reach the
    // buffer size.
    if (length < 0)
        return CString();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::SendMessageA(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return CString(text.c_str());
}
}

void DDX_Text(CDataExchange* exchange, int id, CString& value)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = WindowText(control);
    else
        ::SetWindowTextA(control, value);
}

void DDX_Text(CDataExchange* exchange, int id, int& value)
{
    ExchangeNumber(exchange, id, value, INT_MIN, INT_MAX, kNotInteger);
}

void DDX_Text(CDataExchange* exchange, int id, long& value)
{
    ExchangeNumber(exchange, id, value, LONG_MIN, LONG_MAX, kNotInteger);
}

void DDX_Text(CDataExchange* exchange, int id, UINT& value)
{
    ExchangeNumber(exchange, id, value, 0, UINT_MAX, kNotPositive);
}

void DDX_Text(CDataExchange* exchange, int id, DWORD& value)
{
    ExchangeNumber(exchange, id, value, 0, ULONG_MAX, kNotPositive);
}

void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* exchange, int id, int& value)
{
    HWND first = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = -1;
    // Counts radio buttons only, so it is advanced at the end of the loop, after other controls
    // have been skipped.
    int index = 0;
    for (HWND button = first; button != nullptr; button = ::GetWindow(button, GW_HWNDNEXT)) {
        // WS_GROUP marks the start of the next group. The first button normally carries the style
        // itself and is therefore exempt.
        if (button != first && (::GetWindowLongPtrA(button, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls between the buttons do not use up an index: with radio, label, radio, the
        // second radio has index 1.
        if (!(::SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (exchange->m_bSaveAndValidate) {
            if (::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_LBIndex(CDataExchange* exchange, int id, int& index)
{
    ExchangeIndex(exchange, id, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& index)
{
    ExchangeIndex(exchange, id, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBString(CDataExchange* exchange, int id, CString& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        int selected = static_cast<int>(::SendMessageA(control, LB_GETCURSEL, 0, 0));
        // With nothing selected the value becomes empty instead of keeping its old text.
        value = selected >= 0 ? ItemText(control, selected, LB_GETTEXTLEN, LB_GETTEXT) : CString();
    } else if (::SendMessageA(control, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(value.GetString())) == LB_ERR) {
        ::SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
}

void DDX_CBString(CDataExchange* exchange, int id, CString& value)
{
    HWND control = exchange->PrepareCtrl(id);
    // The combo type sits in the low two style bits. CBS_DROPDOWNLIST has both set (3), so the
    // simple (1) and drop-down (2) types, which have an edit, compare unequal.
    bool dropList = (::GetWindowLongPtrA(control, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
    if (exchange->m_bSaveAndValidate) {
        if (!dropList) {
            value = WindowText(control);
            return;
        }
        int selected = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
        value = selected >= 0 ? ItemText(control, selected, CB_GETLBTEXTLEN, CB_GETLBTEXT) : CString();
    } else if (::SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
        // A text no item starts with stays as typed text where the combo has an edit.
        if (dropList)
            ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        else
            ::SetWindowTextA(control, value);
    }
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    // Later exchanges leave an attached control alone, so it is not subclassed twice. This early
    // return also leaves the last control unchanged.
    if (control.m_hWnd != nullptr)
        return;
    HWND item = exchange->PrepareCtrl(id);
    VERIFY(control.SubclassWindow(item));
}

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int maxChars)
{
    if (exchange->m_bSaveAndValidate) {
        // The limit itself is allowed: with maxChars 5, five characters pass and six fail.
        if (value.GetLength() > maxChars) {
            CString message;
            message.Format("Enter no more than %d characters.", maxChars);
            FailWith(exchange, message);
        }
    } else if (exchange->m_hWndLastControl != nullptr && exchange->m_bEditLastControl) {
        ::SendMessageA(exchange->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    }
}

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minValue, int maxValue)
{
    // Both bounds are allowed. A value out of range is reported only when it is read from the
    // controls, not when they are filled.
    if (exchange->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        CString message;
        message.Format("Please enter an integer between %d and %d.", minValue, maxValue);
        FailWith(exchange, message);
    }
}
