// Watches the windows of the test's own thread through thread hooks: every
// dialog made, whether it was ever shown, and the texts set on the items
// of dialogs. Windows of other threads and processes are never seen, so
// tests that run side by side cannot disturb what one of them records.
#pragma once

#include "framework/Dialog.h"

#include <windows.h>

#include <string>
#include <vector>

// Keeps a record of dialogs and item texts while an instance lives, so a test can ask afterwards
// what appeared. The constructor publishes the instance in a thread-local pointer, and the two
// static hook procedures reach it through that. The CBT hook adds a dialog at creation and
// completes its entry at destruction, while the call hook marks it shown and collects texts.
// Queries then filter these lists by template id. Only one watch may live per thread at a time,
// and it must be destroyed on the thread that made it.
class WindowWatch
{
public:
    struct Dialog
    {
        HWND hWnd = nullptr;
        UINT templateId = 0; // read when it was shown or destroyed
        // Once true it stays true, so a dialog that was hidden again still counts as shown.
        bool shown = false;
    };
    struct ItemText
    {
        UINT templateId;
        int item;
        std::string text;
    };

    WindowWatch()
    {
        // Set before the hooks go in, because they find the instance only through this pointer.
        s_current = this;
        m_cbt = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
        m_calls = SetWindowsHookExA(WH_CALLWNDPROC, CallProc, nullptr, GetCurrentThreadId());
    }
    ~WindowWatch()
    {
        // The hooks go first and the pointer last, so no hook of this watch is left once the
        // instance is gone.
        if (m_cbt != nullptr)
            UnhookWindowsHookEx(m_cbt);
        if (m_calls != nullptr)
            UnhookWindowsHookEx(m_calls);
        s_current = nullptr;
    }
    // A copy would remove the same hooks a second time in its destructor.
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // The constructor reports no failure, so a test has to check this before it relies on an empty
    // list.
    bool Hooked() const { return m_cbt != nullptr && m_calls != nullptr; }
    // The dialogs of a template made while the watch ran.
    std::vector<Dialog> DialogsOf(UINT templateId) const
    {
        // These are copies: a dialog still open and not yet shown is matched through its window,
        // but its copied templateId stays 0.
        std::vector<Dialog> found;
        for (const Dialog& d : m_dialogs)
            if (TemplateOf(d) == templateId)
                found.push_back(d);
        return found;
    }
    const std::vector<Dialog>& Dialogs() const { return m_dialogs; }
    // The texts set on one item of the dialogs of a template, in order.
    std::vector<std::string> TextsSet(UINT templateId, int item) const
    {
        std::vector<std::string> texts;
        for (const ItemText& t : m_texts)
            if (t.templateId == templateId && t.item == item)
                texts.push_back(t.text);
        return texts;
    }

private:
    static bool IsDialog(HWND hWnd)
    {
        // A longer class name is cut to 15 characters, which still cannot equal the six of the
        // system's dialog class.
        char name[16] = {};
        GetClassNameA(hWnd, name, sizeof name);
        return lstrcmpA(name, "#32770") == 0;
    }
    // An id already stored wins; otherwise a living window is asked, and a destroyed one without
    // an id gives 0.
    UINT TemplateOf(const Dialog& d) const
    {
        return d.templateId != 0 || !IsWindow(d.hWnd) ? d.templateId : CDialog::GetTemplateId(d.hWnd);
    }
    // The pointer leads into m_dialogs, so it must be used before another dialog is added.
    Dialog* Find(HWND hWnd)
    {
        for (Dialog& d : m_dialogs)
            if (d.hWnd == hWnd && (d.templateId == 0 || IsWindow(hWnd)))
                return &d;
        return nullptr;
    }
    void Shown(HWND hWnd)
    {
        if (Dialog* d = Find(hWnd)) {
            d->shown = true;
            d->templateId = CDialog::GetTemplateId(hWnd);
        }
    }

    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam)
    {
        WindowWatch* self = s_current;
        auto hWnd = reinterpret_cast<HWND>(wParam);
        if (self != nullptr && code == HCBT_CREATEWND && IsDialog(hWnd)) {
            const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            // The id is left 0 here and filled in when the dialog is shown or destroyed.
            self->m_dialogs.push_back({hWnd, 0, (create->style & WS_VISIBLE) != 0});
        } else if (self != nullptr && code == HCBT_DESTROYWND) {
            // The window still exists at this point, so this is the last chance to read its id and
            // visibility.
            if (Dialog* d = self->Find(hWnd)) {
                d->templateId = CDialog::GetTemplateId(hWnd);
                d->shown = d->shown || IsWindowVisible(hWnd);
            }
        }
        // The result is passed on because a nonzero one would stop the window from being created
        // or destroyed.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK CallProc(int code, WPARAM wParam, LPARAM lParam)
    {
        WindowWatch* self = s_current;
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (self != nullptr && code == HC_ACTION) {
            // ShowWindow announces itself by this message, SetWindowPos by a flag in its position
            // data, so both are watched.
            if (call->message == WM_SHOWWINDOW && call->wParam != FALSE)
                self->Shown(call->hwnd);
            else if (call->message == WM_WINDOWPOSCHANGING &&
                     (reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags & SWP_SHOWWINDOW))
                self->Shown(call->hwnd);
            else if (call->message == WM_SETTEXT && call->lParam != 0) {
                HWND parent = GetParent(call->hwnd);
                // The text is copied at once, since the sender's pointer is good only while the
                // message is handled.
                if (parent != nullptr && IsDialog(parent))
                    self->m_texts.push_back({CDialog::GetTemplateId(parent), GetDlgCtrlID(call->hwnd),
                                             reinterpret_cast<const char*>(call->lParam)});
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline thread_local WindowWatch* s_current = nullptr;
    HHOOK m_cbt = nullptr;
    HHOOK m_calls = nullptr;
    std::vector<Dialog> m_dialogs;
    std::vector<ItemText> m_texts;
};
