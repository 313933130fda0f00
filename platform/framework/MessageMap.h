// Message maps: each class that handles messages or commands declares a
// static table of entries, chained to its base class's table. An entry names
// what it answers (a window message, a command id or range with its
// notification code, a registered message) and a thunk: a captureless lambda
// that unpacks the message's parameters, calls the handler by name on the
// class that wrote the map and stores its result. A handler with the wrong
// signature is a compile error where the map is written.
//
// A class writes in its declaration:       DECLARE_MESSAGE_MAP()
// and in its .cpp file:
//     BEGIN_MESSAGE_MAP(CMyView, CView)
//         ON_WM_CREATE()
//         ON_COMMAND(ID_FILE_SAVE, OnFileSave)
//         ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
//     END_MESSAGE_MAP()
// Handlers are named without their class (OnFileSave, not &CMyView::OnFileSave).
// The .cpp file includes the headers of the types the handlers take (CWnd,
// CDC, CMenu, CCmdUI).
#pragma once

#include "framework/FrameworkMessages.h"

#include <type_traits>

// Builds, at compile time, the tables that lead from a message or command to a member function.
// The macros between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP each add one MessageMapEntry, whose
// thunk casts the target to the map's class, unpacks a MessageArgs and calls the handler.
// GetMessageMap is virtual and gives the map of the object's own class; from there baseMap leads
// to the base classes. Whoever dispatches fills MessageArgs before calling a thunk and reads
// result and handled afterwards.
class CCmdTarget;

// One message or command on its way to a handler.
struct MessageArgs
{
    // Thunks read these fields without checks, so each must be filled as the entry's kind expects.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT id;          // command or control id
    void* extra;      // CCmdUI* for update handlers, NMHDR* for notifications
    // Thunks of void handlers leave this alone, so the value set before the call stands.
    LRESULT result;
    // Written just by the EX thunks; for other entries the value set before the call stands.
    bool handled;     // ON_COMMAND_EX and ON_NOTIFY_EX handlers may pass a command on
};

using MessageThunk = void (*)(CCmdTarget* target, MessageArgs& args);

// The macros fill this struct by position, so a change in the order of the fields must be made in
// every entry macro and in the end marker too.
struct MessageMapEntry
{
    UINT message;          // window message; WM_COMMAND or WM_NOTIFY for commands and notifications
    UINT code;             // notification code: CN_COMMAND, CN_UPDATE_COMMAND_UI, BN_CLICKED, NM_...
    // A single id is stored as both firstId and lastId, so the range includes both ends.
    UINT firstId;
    UINT lastId;
    // The number of a registered message is known only at run time, so the entry keeps the
    // variable's address and the value can be read at dispatch, after the variable has been set.
    const UINT* registered; // ON_REGISTERED_MESSAGE: the variable that holds the message's number
    MessageThunk thunk;     // nullptr ends the table
};

struct MessageMap
{
    // A function rather than a pointer to the map, so that a base map in another source file is
    // built when it is first asked for and no order of static initialization matters.
    const MessageMap* (*baseMap)(); // nullptr for CCmdTarget's own
    const MessageMapEntry* entries;
};

// The extra data OnCmdMsg carries for a WM_NOTIFY.
struct CmdNotify
{
    NMHDR* header;
    // Points at the LRESULT of the sender of this struct, so a handler's answer is written
    // straight to it.
    LRESULT* result;
};

// Leaves the access at protected: members declared after the macro are protected unless the class
// states another access. GetThisMessageMap is static so that a derived map can name its base's
// table without an object.
#define DECLARE_MESSAGE_MAP()                                                        \
protected:                                                                           \
    static const MessageMap* GetThisMessageMap();                                    \
    const MessageMap* GetMessageMap() const override;

// Opens a function body that END_MESSAGE_MAP closes, so the two must come in pairs with just
// entries between them. Because the thunks are written inside a member function, they may call
// private and protected handlers. ThisClass is the name the thunks use for the class, and the
// static_assert stops a map whose stated base is no base of it.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap()                                  \
    {                                                                                \
        using ThisClass = theClass;                                                  \
        using TheBaseClass = baseClass;                                              \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>, "map of a base");  \
        static const MessageMapEntry entries[] = {

// The null thunk marks the end. A message number of 0 could not, since entries for registered
// messages have 0 there too. The base map is named through TheBaseClass, so a base without a map
// of its own passes on the one it inherits.
#define END_MESSAGE_MAP()                                                            \
            {0, 0, 0, 0, nullptr, nullptr}};                                         \
        static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries};   \
        return &map;                                                                 \
    }

// The thunk of an entry: 'self' is the object as the map's class, 'm' the message.
#define QMX_THUNK(body)                                                              \
    [](CCmdTarget* target_, MessageArgs& m) {                                        \
        ThisClass* self = static_cast<ThisClass*>(target_);                          \
        (void)self;                                                                  \
        (void)m;                                                                     \
        body;                                                                        \
    }

// The body may hold several statements split by semicolons, but a comma outside parentheses would
// split the macro argument. The entry ends with its own comma, so map lines are written without
// one.
#define QMX_WINDOW_ENTRY(msg, body) {msg, 0, 0, 0, nullptr, QMX_THUNK(body)},
// Needs the full CWnd type where the map is written, as do the other wrappers for their types.
#define QMX_WND(h) CWnd::FromHandle(reinterpret_cast<HWND>(h))
// Mouse messages give client coordinates here; the non-client messages, WM_MOUSEWHEEL and
// WM_CONTEXTMENU give screen coordinates.
#define QMX_POINT CPoint(m.lParam)

// Commands and their user-interface state.
#define ON_COMMAND(id, fn) {WM_COMMAND, UINT(CN_COMMAND), (id), (id), nullptr, QMX_THUNK(self->fn())},
// The handler takes the id and returns whether it dealt with the command. Zero clears handled, so
// one handler can serve several ids and decline some.
#define ON_COMMAND_EX(id, fn)                                                        \
    {WM_COMMAND, UINT(CN_COMMAND), (id), (id), nullptr, QMX_THUNK(m.handled = self->fn(m.id) != 0)},
// The handler gets the id, since one function serves the whole range. With first 100 and last 103
// it answers four commands and can use id - 100 as an index.
#define ON_COMMAND_RANGE(first, last, fn)                                            \
    {WM_COMMAND, UINT(CN_COMMAND), (first), (last), nullptr, QMX_THUNK(self->fn(m.id))},
// The code sets this entry apart from the ON_COMMAND entry with the same id. extra must point to a
// CCmdUI, as the cast is unchecked.
#define ON_UPDATE_COMMAND_UI(id, fn)                                                 \
    {WM_COMMAND, UINT(CN_UPDATE_COMMAND_UI), (id), (id), nullptr,                    \
     QMX_THUNK(self->fn(static_cast<CCmdUI*>(m.extra)))},
// The handler gets no separate id and must take it from the CCmdUI.
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn)                                  \
    {WM_COMMAND, UINT(CN_UPDATE_COMMAND_UI), (first), (last), nullptr,               \
     QMX_THUNK(self->fn(static_cast<CCmdUI*>(m.extra)))},

// Control notifications that come as WM_COMMAND.
#define ON_CONTROL(code, id, fn) {WM_COMMAND, UINT(code), (id), (id), nullptr, QMX_THUNK(self->fn())},
// The handler gets the control's id but not the notification code, which is fixed by the entry.
#define ON_CONTROL_RANGE(code, first, last, fn)                                      \
    {WM_COMMAND, UINT(code), (first), (last), nullptr, QMX_THUNK(self->fn(m.id))},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
// Also sent when the program sets the text of a single-line edit control, so a handler that sets
// text can call itself again.
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
// Comes before the edit control redraws, ON_EN_CHANGE after it.
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
// List boxes send this for the user's choices when they have LBS_NOTIFY, not for a selection set
// by LB_SETCURSEL.
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
// At this moment the edit part of the combo box still shows the old text, so a handler reads the
// new choice from the list by its index.
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
// Tells that the user accepted the choice; ON_CBN_SELENDCANCEL tells that it was dropped.
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)

// WM_NOTIFY: fn(NMHDR*, LRESULT*); the range form also gets the id.
#define ON_NOTIFY(code, id, fn)                                                      \
    {WM_NOTIFY, UINT(code), (id), (id), nullptr,                                     \
     QMX_THUNK(self->fn(static_cast<CmdNotify*>(m.extra)->header,                    \
                        static_cast<CmdNotify*>(m.extra)->result))},
// extra must point to a CmdNotify, not to the NMHDR itself; the thunk takes both the header and
// the result pointer from it.
#define ON_NOTIFY_RANGE(code, first, last, fn)                                       \
    {WM_NOTIFY, UINT(code), (first), (last), nullptr,                                \
     QMX_THUNK(self->fn(m.id, static_cast<CmdNotify*>(m.extra)->header,              \
                        static_cast<CmdNotify*>(m.extra)->result))},
// Two answers come back: the return value says whether the notification was dealt with, while the
// value for the control goes through the LRESULT pointer.
#define ON_NOTIFY_EX(code, id, fn)                                                   \
    {WM_NOTIFY, UINT(code), (id), (id), nullptr,                                     \
     QMX_THUNK(m.handled = self->fn(m.id, static_cast<CmdNotify*>(m.extra)->header,  \
                                    static_cast<CmdNotify*>(m.extra)->result) != 0)},

// Any message: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(msg, fn) QMX_WINDOW_ENTRY(msg, m.result = self->fn(m.wParam, m.lParam))
// message is 0 here, so the entry has to be matched through the registered pointer. The variable
// must outlive the table, as a global does.
#define ON_REGISTERED_MESSAGE(variable, fn)                                          \
    {0, 0, 0, 0, &(variable), QMX_THUNK(m.result = self->fn(m.wParam, m.lParam))},
// The handler's return value is not stored, because a posted thread message has no sender waiting
// for an answer.
#define ON_THREAD_MESSAGE(msg, fn) QMX_WINDOW_ENTRY(msg, self->fn(m.wParam, m.lParam))
// Found through the variable's address like ON_REGISTERED_MESSAGE, but without a result.
#define ON_REGISTERED_THREAD_MESSAGE(variable, fn)                                   \
    {0, 0, 0, 0, &(variable), QMX_THUNK(self->fn(m.wParam, m.lParam))},

// Messages a parent reflects to the control they are about.
#define ON_CONTROL_REFLECT(code, fn)                                                 \
    {WM_REFLECT_BASE + WM_COMMAND, UINT(code), 0, 0, nullptr, QMX_THUNK(self->fn())},
// A zero return clears handled, so the control can look at the notification and still pass it on.
// Ids are 0 in the reflected entries, since the control handles its own message.
#define ON_CONTROL_REFLECT_EX(code, fn)                                              \
    {WM_REFLECT_BASE + WM_COMMAND, UINT(code), 0, 0, nullptr, QMX_THUNK(m.handled = self->fn() != 0)},
// Unlike ON_NOTIFY, the header comes from lParam and the result goes to the MessageArgs, so no
// CmdNotify is needed in extra.
#define ON_NOTIFY_REFLECT(code, fn)                                                  \
    {WM_REFLECT_BASE + WM_NOTIFY, UINT(code), 0, 0, nullptr,                         \
     QMX_THUNK(self->fn(reinterpret_cast<NMHDR*>(m.lParam), &m.result))},
// Calls DrawItem rather than a handler named in the map; being a member call, it reaches an
// override if DrawItem is virtual. TRUE tells the sender that the item was drawn.
#define ON_WM_DRAWITEM_REFLECT()                                                     \
    QMX_WINDOW_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM,                                  \
                     self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(m.lParam)); m.result = TRUE)
#define ON_WM_MEASUREITEM_REFLECT()                                                  \
    QMX_WINDOW_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM,                               \
                     self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(m.lParam)); m.result = TRUE)
// The result is the order of the two items: negative, zero or positive.
#define ON_WM_COMPAREITEM_REFLECT()                                                  \
    QMX_WINDOW_ENTRY(WM_REFLECT_BASE + WM_COMPAREITEM,                               \
                     m.result = self->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(m.lParam)))
#define ON_WM_DELETEITEM_REFLECT()                                                   \
    QMX_WINDOW_ENTRY(WM_REFLECT_BASE + WM_DELETEITEM,                                \
                     self->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(m.lParam)); m.result = TRUE)
// HBRUSH CtlColor(CDC*, UINT ctlType); WM_CTLCOLORxxx arrive as WM_CTLCOLOR.
#define ON_WM_CTLCOLOR_REFLECT()                                                     \
    QMX_WINDOW_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR,                                  \
                     m.result = reinterpret_cast<LRESULT>(self->CtlColor(            \
                         CDC::FromHandle(reinterpret_cast<HDC>(m.wParam)), UINT(m.id))))

// Window messages, their parameters unpacked.
#define ON_WM_CREATE()                                                               \
    QMX_WINDOW_ENTRY(WM_CREATE, m.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCTA>(m.lParam)))
// The children still exist at this point; at WM_NCDESTROY they are gone.
#define ON_WM_DESTROY() QMX_WINDOW_ENTRY(WM_DESTROY, self->OnDestroy())
// The last message a window gets, so it is the place for a final cleanup tied to the handle.
#define ON_WM_NCDESTROY() QMX_WINDOW_ENTRY(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_CLOSE() QMX_WINDOW_ENTRY(WM_CLOSE, self->OnClose())
#define ON_WM_SIZE()                                                                 \
    QMX_WINDOW_ENTRY(WM_SIZE, self->OnSize(UINT(m.wParam), short(LOWORD(m.lParam)), short(HIWORD(m.lParam))))
// The cast to short keeps the sign: 0xFFF6 becomes -10, a usual position on a monitor left of the
// main one.
#define ON_WM_MOVE()                                                                 \
    QMX_WINDOW_ENTRY(WM_MOVE, self->OnMove(short(LOWORD(m.lParam)), short(HIWORD(m.lParam))))
#define ON_WM_PAINT() QMX_WINDOW_ENTRY(WM_PAINT, self->OnPaint())
// The update region in wParam is not passed on.
#define ON_WM_NCPAINT() QMX_WINDOW_ENTRY(WM_NCPAINT, self->OnNcPaint())
// A nonzero result says the background is done; zero leaves it marked for erasing at the next
// paint.
#define ON_WM_ERASEBKGND()                                                           \
    QMX_WINDOW_ENTRY(WM_ERASEBKGND, m.result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(m.wParam))))
#define ON_WM_TIMER() QMX_WINDOW_ENTRY(WM_TIMER, self->OnTimer(UINT_PTR(m.wParam)))
// The position has 16 bits, so for a range above 65535 the handler must ask GetScrollInfo. The
// last argument comes from a null handle when the window's own scroll bar is used, not a scroll
// bar control.
#define ON_WM_HSCROLL()                                                              \
    QMX_WINDOW_ENTRY(WM_HSCROLL, self->OnHScroll(LOWORD(m.wParam), HIWORD(m.wParam), QMX_WND(m.lParam)))
#define ON_WM_VSCROLL()                                                              \
    QMX_WINDOW_ENTRY(WM_VSCROLL, self->OnVScroll(LOWORD(m.wParam), HIWORD(m.wParam), QMX_WND(m.lParam)))
// The first argument holds the MK_ flags of the keys and buttons that are down.
#define QMX_MOUSE_ENTRY(msg, fn) QMX_WINDOW_ENTRY(msg, self->fn(UINT(m.wParam), QMX_POINT))
#define ON_WM_LBUTTONDOWN() QMX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() QMX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() QMX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() QMX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() QMX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
// Like the other double-click messages, this comes only to windows whose class has CS_DBLCLKS.
#define ON_WM_RBUTTONDBLCLK() QMX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() QMX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() QMX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEMOVE() QMX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// The high word is signed: 0xFF88 becomes -120, one notch towards the user. Without the cast it
// would read as 65416.
#define ON_WM_MOUSEWHEEL()                                                           \
    QMX_WINDOW_ENTRY(WM_MOUSEWHEEL,                                                  \
                     m.result = self->OnMouseWheel(LOWORD(m.wParam), short(HIWORD(m.wParam)), QMX_POINT))
// The first argument is the hit-test code, not key flags as in the client mouse messages.
#define ON_WM_NCLBUTTONDOWN()                                                        \
    QMX_WINDOW_ENTRY(WM_NCLBUTTONDOWN, self->OnNcLButtonDown(UINT(m.wParam), QMX_POINT))
#define ON_WM_NCLBUTTONDBLCLK()                                                      \
    QMX_WINDOW_ENTRY(WM_NCLBUTTONDBLCLK, self->OnNcLButtonDblClk(UINT(m.wParam), QMX_POINT))
#define ON_WM_NCHITTEST() QMX_WINDOW_ENTRY(WM_NCHITTEST, m.result = self->OnNcHitTest(QMX_POINT))
// When the first argument is false, lParam points to a single RECT, so the handler may then touch
// just the first rectangle of the structure. The handler returns nothing, so result keeps its
// earlier value.
#define ON_WM_NCCALCSIZE()                                                           \
    QMX_WINDOW_ENTRY(WM_NCCALCSIZE,                                                  \
                     self->OnNcCalcSize(m.wParam != 0, reinterpret_cast<NCCALCSIZE_PARAMS*>(m.lParam)))
// When the window is being deactivated, a zero result refuses the change.
#define ON_WM_NCACTIVATE() QMX_WINDOW_ENTRY(WM_NCACTIVATE, m.result = self->OnNcActivate(m.wParam != 0))
// A nonzero result stops further work on the cursor, so a handler returns it after it has set its
// own.
#define ON_WM_SETCURSOR()                                                            \
    QMX_WINDOW_ENTRY(WM_SETCURSOR,                                                   \
                     m.result = self->OnSetCursor(QMX_WND(m.wParam), LOWORD(m.lParam), HIWORD(m.lParam)))
// The argument is the window losing the focus; in ON_WM_KILLFOCUS it is the one gaining it. Either
// handle can be null.
#define ON_WM_SETFOCUS() QMX_WINDOW_ENTRY(WM_SETFOCUS, self->OnSetFocus(QMX_WND(m.wParam)))
#define ON_WM_KILLFOCUS() QMX_WINDOW_ENTRY(WM_KILLFOCUS, self->OnKillFocus(QMX_WND(m.wParam)))
// The low word of lParam is the repeat count and the high word holds the scan code and flags, so
// the previous-state bit 30 is bit 14 (0x4000) of the handler's third argument.
#define QMX_KEY_ENTRY(msg, fn)                                                       \
    QMX_WINDOW_ENTRY(msg, self->fn(UINT(m.wParam), LOWORD(m.lParam), HIWORD(m.lParam)))
#define ON_WM_KEYDOWN() QMX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() QMX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() QMX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() QMX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSCHAR() QMX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
// The result is a set of DLGC_ flags that tell a dialog which keys the control wants for itself.
#define ON_WM_GETDLGCODE() QMX_WINDOW_ENTRY(WM_GETDLGCODE, m.result = self->OnGetDlgCode())
// The id is passed unmasked. The system uses its low four bits, so a handler compares id & 0xFFF0
// with the SC_ values.
#define ON_WM_SYSCOMMAND() QMX_WINDOW_ENTRY(WM_SYSCOMMAND, self->OnSysCommand(UINT(m.wParam), m.lParam))
// The high word tells whether the window is minimized. The other window's handle may be null, for
// example when it belongs to another program.
#define ON_WM_ACTIVATE()                                                             \
    QMX_WINDOW_ENTRY(WM_ACTIVATE, self->OnActivate(LOWORD(m.wParam), QMX_WND(m.lParam), HIWORD(m.wParam) != 0))
#define ON_WM_ACTIVATEAPP()                                                          \
    QMX_WINDOW_ENTRY(WM_ACTIVATEAPP, self->OnActivateApp(m.wParam != 0, DWORD(m.lParam)))
// The window argument is the top-level parent of the one clicked. The result is an MA_ code that
// decides on activation and on whether the click is delivered.
#define ON_WM_MOUSEACTIVATE()                                                        \
    QMX_WINDOW_ENTRY(WM_MOUSEACTIVATE,                                               \
                     m.result = self->OnMouseActivate(QMX_WND(m.wParam), LOWORD(m.lParam), HIWORD(m.lParam)))
#define ON_WM_CANCELMODE() QMX_WINDOW_ENTRY(WM_CANCELMODE, self->OnCancelMode())
// The argument is the window that gains the capture. ReleaseCapture also causes this message, so
// drag state is best ended here once.
#define ON_WM_CAPTURECHANGED() QMX_WINDOW_ENTRY(WM_CAPTURECHANGED, self->OnCaptureChanged(QMX_WND(m.lParam)))
// Can arrive before WM_CREATE, so the handler must not count on what OnCreate sets up.
#define ON_WM_GETMINMAXINFO()                                                        \
    QMX_WINDOW_ENTRY(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(m.lParam)))
// The handler may change the structure in place to alter the new position or size.
#define ON_WM_WINDOWPOSCHANGING()                                                    \
    QMX_WINDOW_ENTRY(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(m.lParam)))
// WM_SIZE and WM_MOVE are sent by the default handling of this message, so a handler that skips it
// stops both.
#define ON_WM_WINDOWPOSCHANGED()                                                     \
    QMX_WINDOW_ENTRY(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(m.lParam)))
// The second argument is 0 when the message comes from a ShowWindow call.
#define ON_WM_SHOWWINDOW()                                                           \
    QMX_WINDOW_ENTRY(WM_SHOWWINDOW, self->OnShowWindow(m.wParam != 0, UINT(m.lParam)))
#define ON_WM_ENABLE() QMX_WINDOW_ENTRY(WM_ENABLE, self->OnEnable(m.wParam != 0))
#define ON_WM_QUERYOPEN() QMX_WINDOW_ENTRY(WM_QUERYOPEN, m.result = self->OnQueryOpen())
// A zero result asks that the session not end. ON_WM_ENDSESSION then reports whether it really
// ends.
#define ON_WM_QUERYENDSESSION() QMX_WINDOW_ENTRY(WM_QUERYENDSESSION, m.result = self->OnQueryEndSession())
#define ON_WM_ENDSESSION() QMX_WINDOW_ENTRY(WM_ENDSESSION, self->OnEndSession(m.wParam != 0))
// The control id is 0 when a menu sent the message, so menu items have to be told apart by the
// structure's CtlType.
#define ON_WM_DRAWITEM()                                                             \
    QMX_WINDOW_ENTRY(WM_DRAWITEM, self->OnDrawItem(int(m.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(m.lParam)); m.result = TRUE)
// Can come before the control's handle is known to the program, as a list box with fixed item
// heights sends it during creation.
#define ON_WM_MEASUREITEM()                                                          \
    QMX_WINDOW_ENTRY(WM_MEASUREITEM,                                                 \
                     self->OnMeasureItem(int(m.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(m.lParam)); m.result = TRUE)
#define ON_WM_INITMENU() QMX_WINDOW_ENTRY(WM_INITMENU, self->OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(m.wParam))))
// The arguments are the popup, its position in the parent menu and whether it is the system menu.
#define ON_WM_INITMENUPOPUP()                                                        \
    QMX_WINDOW_ENTRY(WM_INITMENUPOPUP, self->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(m.wParam)), \
                                                             LOWORD(m.lParam), HIWORD(m.lParam) != 0))
// The first argument is a command id, or a position when the flags hold MF_POPUP. Flags of 0xFFFF
// with a null menu mean that the menu has closed.
#define ON_WM_MENUSELECT()                                                           \
    QMX_WINDOW_ENTRY(WM_MENUSELECT, self->OnMenuSelect(LOWORD(m.wParam), HIWORD(m.wParam), reinterpret_cast<HMENU>(m.lParam)))
// The first argument says whether a dialog or a menu is idle, and the window is that dialog or the
// menu's owner.
#define ON_WM_ENTERIDLE() QMX_WINDOW_ENTRY(WM_ENTERIDLE, self->OnEnterIdle(UINT(m.wParam), QMX_WND(m.lParam)))
// HBRUSH OnCtlColor(CDC*, CWnd*, UINT ctlType): every WM_CTLCOLORxxx arrives as WM_CTLCOLOR.
#define ON_WM_CTLCOLOR()                                                             \
    QMX_WINDOW_ENTRY(WM_CTLCOLOR, m.result = reinterpret_cast<LRESULT>(self->OnCtlColor(               \
                                      CDC::FromHandle(reinterpret_cast<HDC>(m.wParam)), QMX_WND(m.lParam), UINT(m.id))))
// When the menu is asked for from the keyboard, lParam is -1 and holds no mouse position, so the
// handler must choose a place.
#define ON_WM_CONTEXTMENU() QMX_WINDOW_ENTRY(WM_CONTEXTMENU, self->OnContextMenu(QMX_WND(m.wParam), QMX_POINT))
// The handler gets the raw handle; DragFinish, which frees it, is not called here.
#define ON_WM_DROPFILES() QMX_WINDOW_ENTRY(WM_DROPFILES, self->OnDropFiles(reinterpret_cast<HDROP>(m.wParam)))
#define ON_WM_SYSCOLORCHANGE() QMX_WINDOW_ENTRY(WM_SYSCOLORCHANGE, self->OnSysColorChange())
// The text may be null, so it must be tested before it is compared.
#define ON_WM_SETTINGCHANGE()                                                        \
    QMX_WINDOW_ENTRY(WM_SETTINGCHANGE, self->OnSettingChange(UINT(m.wParam), reinterpret_cast<const char*>(m.lParam)))
// The argument is the window that caused the change. A handler compares it with itself before
// realizing its palette, or the message would come round without end.
#define ON_WM_PALETTECHANGED() QMX_WINDOW_ENTRY(WM_PALETTECHANGED, self->OnPaletteChanged(QMX_WND(m.wParam)))
#define ON_WM_QUERYNEWPALETTE() QMX_WINDOW_ENTRY(WM_QUERYNEWPALETTE, m.result = self->OnQueryNewPalette())
// Only the event is passed from wParam; the child's id in the high word is dropped. lParam is a
// child's handle or a mouse point, depending on the event.
#define ON_WM_PARENTNOTIFY() QMX_WINDOW_ENTRY(WM_PARENTNOTIFY, self->OnParentNotify(LOWORD(m.wParam), m.lParam))
// The data can be read just during the call, so a handler copies what it wants to keep.
#define ON_WM_COPYDATA()                                                             \
    QMX_WINDOW_ENTRY(WM_COPYDATA, m.result = self->OnCopyData(QMX_WND(m.wParam), reinterpret_cast<COPYDATASTRUCT*>(m.lParam)))
