// CDataExchange: one exchange between a dialog's members and its controls,
// in the direction UpdateData asked for. The DDX_ functions move one value
// each way; the DDV_ functions check a value on the way out of the controls.
// A failed conversion or check tells the user through the prompt seam, puts
// the focus on the control and throws CUserException (Fail), so the
// exchange stops and UpdateData returns FALSE.
#pragma once

#include "framework/String.h"

class CWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) {}

    // The control with this id (asserted to exist); the one a Fail focuses.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;   // TRUE: controls to members, with checks
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
};

// Edit (or any window) text.
void DDX_Text(CDataExchange* exchange, int id, CString& value);
void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, UINT& value);
void DDX_Text(CDataExchange* exchange, int id, long& value);
void DDX_Text(CDataExchange* exchange, int id, DWORD& value);
// Check box state 0, 1 or 2.
void DDX_Check(CDataExchange* exchange, int id, int& value);
// The index of the checked button of the group that starts at id, -1 for none.
void DDX_Radio(CDataExchange* exchange, int id, int& value);
// List box and combo box selection: index, or text (a text selects the first item that starts with it).
void DDX_LBIndex(CDataExchange* exchange, int id, int& index);
void DDX_LBString(CDataExchange* exchange, int id, CString& value);
void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
void DDX_CBString(CDataExchange* exchange, int id, CString& value);
// Attaches the control object to the dialog's item the first time.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

// At most maxChars characters; on the way in the edit control is limited too.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* exchange, int value, int minValue, int maxValue);
