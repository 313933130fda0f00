// CCommonView: mouse presses and releases, the sweep and its auto-scroll,
// scroll bars, keys and navigation.
#include "views/CommonView.h"

#include "app/base/ProgramMessages.h"
#include "framework/FrameWnd.h"
#include "engine/job/Operation.h"
#include "engine/job/OperationStop.h"
#include "views/ListLayout.h"
#include "views/ViewCommands.h"
#include "views/ViewDragState.h"
#include "views/ViewScroll.h"
#include "views/ViewServices.h"

#include <algorithm>

namespace
{
bool KeyIsDown(int vk)
{
    // GetKeyState sets the high bit of a SHORT while the key is down, which makes the value
    // negative.
    return GetKeyState(vk) < 0;
}
}

// Presses.

void CCommonView::OnLButtonDown(UINT flags, CPoint point)
{
    OnButtonPress(flags, point, 1);
}

void CCommonView::OnRButtonDown(UINT flags, CPoint point)
{
    OnButtonPress(flags, point, 2);
}

// Tracks which buttons are down and passes a single press on to OnItemPress. With the left button
// held, a right press finds m_bLeftDown set and cancels instead. CancelPressState zeroes both down
// flags, and m_bBothButtons makes the releases that follow do nothing until a new press resets it.
void CCommonView::OnButtonPress(UINT flags, CPoint point, int button)
{
    (button == 1 ? m_bLeftDown : m_bRightDown) = 1;
    m_bBothButtons = 0;
    if ((button == 1 ? m_bRightDown : m_bLeftDown) != 0) {
        // The second button cancels whatever the first one began.
        CancelPressState();
        ClearSelection();
        SendToTopFrame(ID_CLEAR_PREVIEW);
        m_bKeyExtending = 0;
        m_bBothButtons = 1;
        return;
    }
    if (button == 2) {
        if (CFrameWnd* frame = GetParentFrame()) {
            frame->SendMessage(WM_ACTIVATEVIEWFRAME);
            frame->SetActiveView(this);
        }
    }
    OnItemPress(flags, point.x, point.y, button);
}

void CCommonView::OnItemPress(UINT flags, int x, int y, int button)
{
    ReleaseKeyTarget();
    // A press that stops a running operation is used up by that and selects nothing.
    if (StopInterruptibleOperation())
        return;
    m_bPressWithModifier = 0;
    if (ViewDragState != viewDragIdle)
        return;
    // Saved before the press changes it: the old row has to be repainted, and a Shift press
    // extends from it.
    int oldFocus = m_nFocusKey;
    DisplayNode* node = NodeAtPoint(CPoint(x, y));
    if (node != nullptr) {
        // The handler gets flags by reference and may change them, so the modifiers are read only
        // afterwards.
        BOOL handled = button == 1 ? OnLeftPressItem(node, x, y, flags) : OnRightPressItem(node, x, y, flags);
        if (handled)
            return;
    }
    bool modifier = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
    // A press on the label of a selected item keeps the selection, so
    // that a whole selection can be dragged.
    if (!modifier && ArmDrag(x, y, button))
        return;
    if (node == nullptr) {
        ViewDragState = viewDragIdle;
    } else {
        if (DisplayNode* oldNode = FindNode(oldFocus))
            InvalidateRect(&oldNode->rect, TRUE);
        int key = node->key;
        m_nFocusKey = key;
        if (!modifier) {
            // The old selection is cleared before the new item is marked; the other way round the
            // new mark would be lost.
            ClearSelection();
            m_nMarkDirection = 1;
            MarkRange(key, key, 1);
            m_nAnchorKey = key;
        } else if ((flags & MK_SHIFT) != 0) {
            // Shift is tested before Ctrl, so with both held the range is extended. The anchor
            // stays put, so a further Shift press extends from the same item.
            ExtendSelection(oldFocus, m_nAnchorKey, node, key, m_nMarkDirection);
            m_bPressWithModifier = 1;
        } else {
            // Ctrl toggles the item and remembers the direction: on a selected item it becomes -1,
            // and a sweep that follows deselects too.
            m_nMarkDirection = IsKeySelected(key) ? -1 : 1;
            MarkRange(key, key, m_nMarkDirection);
            m_nAnchorKey = key;
            m_bPressWithModifier = 1;
        }
        // Tried again because the item may be selected only now; one press on a label can thus
        // both select and arm a drag. Otherwise the mouse is captured, so moves outside the window
        // still arrive.
        if (!ArmDrag(x, y, button)) {
            SetCapture();
            ViewDragState = static_cast<std::uint8_t>(GetPressMode());
        }
    }
    // AutoScrollCheck measures the pointer against this rectangle during the sweep.
    GetClientRect(&m_rcPressClient);
}

// Releases.

void CCommonView::OnLButtonUp(UINT flags, CPoint point)
{
    // Cleared before the early return, or the next right press would be taken for a second button.
    m_bLeftDown = 0;
    if (m_bBothButtons != 0 || ViewDragState == viewDragIdle)
        return;
    ReleaseCapture();
    ViewDragState = viewDragIdle;
    UpdateWindow();
    // The preview follows only when the view did not handle the release itself and something is
    // selected.
    if (!OnLeftRelease(flags, point.x, point.y) && GetSelectedCount() != 0)
        PostToTopFrame(ID_INITIATE_PREVIEW);
    KillScrollTimer();
}

void CCommonView::OnRButtonUp(UINT flags, CPoint point)
{
    m_bRightDown = 0;
    if (m_bBothButtons != 0)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (ViewDragState == viewDragIdle) {
        // A press that an operation in progress swallowed brings no menu.
        if (g_nOperation.load() == operationNone)
            ShowContextMenu(screen.x, screen.y, 0);
    } else {
        ReleaseCapture();
        ViewDragState = viewDragIdle;
        UpdateWindow();
        // A press with Shift or Ctrl is still building the selection, so its release brings no
        // menu.
        if (!OnRightRelease(flags, point.x, point.y) && GetSelectedCount() != 0 && m_bPressWithModifier == 0)
            ShowContextMenu(screen.x, screen.y, 0);
    }
    KillScrollTimer();
}

void CCommonView::OnCancelMode()
{
    Default();
    CancelPressState();
}

void CCommonView::CancelPressState()
{
    m_bLeftDown = 0;
    m_bRightDown = 0;
    // Capture is released only if a press or drag is under way, so this may be called at any time,
    // as OnKeyDown does.
    if (ViewDragState != viewDragIdle) {
        ReleaseCapture();
        ViewDragState = viewDragIdle;
    }
    // A sweep that is cancelled must not go on scrolling by itself.
    KillScrollTimer();
}

void CCommonView::OnLButtonDblClk(UINT, CPoint point)
{
    // A double click is a press as well: it opens nothing while an operation runs.
    if (StopInterruptibleOperation())
        return;
    OpenAtPoint(point.x, point.y);
}

void CCommonView::OnRButtonDblClk(UINT, CPoint) {}

// The sweep and armed drags.

void CCommonView::OnMouseMove(UINT, CPoint point)
{
    switch (ViewDragState) {
    case viewDragSweep: {
        CRect client;
        GetClientRect(&client);
        DisplayNode* node = SweepNodeAtPoint(m_nodes, point, client.Width());
        // Acts only when the pointer reaches another item. The selection is extended before
        // SetFocusNode, because ExtendSelection needs the old focus.
        if (node != nullptr && node->key != m_nFocusKey) {
            ExtendSelection(m_nFocusKey, m_nAnchorKey, node, node->key, m_nMarkDirection);
            SetFocusNode(node);
        }
        AutoScrollCheck(point.x, point.y);
        break;
    }
    case viewDragLeftArmed:
    case viewDragRightArmed:
        // Small movements during a click do not start a drag; the button is told from the armed
        // state.
        if (DragThresholdPassed(ViewDragPressPoint, point))
            ViewServices().StartDrag(this, ViewDragState == viewDragLeftArmed ? 1 : 2, point.x, point.y);
        break;
    default:
        break;
    }
}

void CCommonView::AutoScrollCheck(int, int y)
{
    AutoScrollStep step = PlanAutoScroll(m_nScrollTimer, y, m_rcPressClient);
    // The old timer is killed before m_nScrollTimer changes, since that member holds its id: going
    // from the top edge to the bottom one kills 1 and then starts 2.
    if (step.kill)
        KillTimer(m_nScrollTimer);
    if (step.start)
        SetTimer(step.timer, kAutoScrollTimerMs);
    m_nScrollTimer = step.timer;
    // Calls the handler directly, so the first line scrolls without waiting for a timer period.
    if (step.actNow)
        OnTimer(step.timer);
}

void CCommonView::KillScrollTimer()
{
    if (m_nScrollTimer != 0 && m_hWnd != nullptr)
        KillTimer(m_nScrollTimer);
    m_nScrollTimer = 0;
}

// Timer 1 scrolls up and 2 scrolls down, as posted scroll messages, so auto-scroll takes the same
// path through OnVScroll as the scroll bar and the selection follows it.
void CCommonView::OnTimer(UINT_PTR id)
{
    if (id == 1)
        PostMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0));
    else if (id == 2)
        PostMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
    else
        CView::OnTimer(id);
}

// Scroll bars.

namespace
{
int ThumbPosition(HWND wnd, int bar, UINT code, UINT pos)
{
    if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION)
        return static_cast<int>(pos);
    // A scroll message has only 16 bits for the position, so row 70000 would arrive as 4464; the
    // tracking position from GetScrollInfo has 32 bits. If that call fails, ThumbFromMessage is
    // told so.
    SCROLLINFO info = {sizeof info, SIF_TRACKPOS};
    bool haveTrack = ::GetScrollInfo(wnd, bar, &info) != FALSE;
    return ThumbFromMessage(pos, haveTrack, info.nTrackPos);
}
}

void CCommonView::OnVScroll(UINT code, UINT pos, CWnd*)
{
    ScrollVertically(code, ThumbPosition(m_hWnd, SB_VERT, code, pos));
}

void CCommonView::OnHScroll(UINT code, UINT pos, CWnd*)
{
    ScrollHorizontally(code, ThumbPosition(m_hWnd, SB_HORZ, code, pos));
}

void CCommonView::ScrollVertically(UINT code, int thumb)
{
    int delta = VerticalScrollDelta(code, thumb, ScrollPosition{m_nVertPos, m_nVertMax, m_nVertPage});
    if (delta != 0) {
        m_nVertPos += delta;
        SetScrollPos(SB_VERT, m_nVertPos);
        // The position counts rows while the window moves in pixels, the opposite way: 3 rows down
        // at a line height of 16 move the content by -48.
        ScrollWindow(0, -delta * m_nLineHeight);
        // Paints the uncovered rows before the selection follows, so a view that refills its nodes
        // while drawing has the new first and last rows in the list.
        UpdateWindow();
    }
    if (ViewDragState != viewDragIdle)
        FollowScrollWithSelection(code, delta);
}

void CCommonView::FollowScrollWithSelection(UINT code, int delta)
{
    // A line step counts even with delta 0: at the end of the list nothing scrolls, but the sweep
    // must still reach the outermost item.
    if (delta == 0 && code != SB_LINEUP && code != SB_LINEDOWN)
        return;
    DisplayNode* node = code == SB_LINEUP ? m_nodes.head : m_nodes.tail;
    if (node == nullptr)
        return;
    ExtendSelection(m_nFocusKey, m_nAnchorKey, node, node->key, m_nMarkDirection);
    m_nFocusKey = node->key;
}

void CCommonView::ScrollHorizontally(UINT code, int thumb)
{
    int delta = HorizontalScrollDelta(code, thumb, ScrollPosition{m_nHorzPos, m_nHorzMax, m_nHorzPage});
    if (delta == 0)
        return;
    m_nHorzPos += delta;
    SetScrollPos(SB_HORZ, m_nHorzPos);
    // The frame gets the shift in pixels with the sign of delta, while the content moves by the
    // opposite amount: 2 units of 8 give 16 and -16.
    OnHorzScrolled(delta * m_nHorzUnit);
    ScrollWindow(-delta * m_nHorzUnit, 0);
    UpdateWindow();
}

// Focus.

void CCommonView::OnSetFocus(CWnd* old)
{
    CView::OnSetFocus(old);
    RepaintSelection();
}

void CCommonView::OnKillFocus(CWnd* next)
{
    CView::OnKillFocus(next);
    // After the focus has gone the button release may never arrive here, so the press is ended
    // now.
    CancelPressState();
    RepaintSelection();
}

// Keys.

void CCommonView::OnKeyDown(UINT key, UINT repeat, UINT)
{
    if (StopInterruptibleOperation())
        return;
    // Shift and Ctrl alone must not reach CancelPressState, which would break off a sweep made
    // with them held.
    if (key == VK_SHIFT || key == VK_CONTROL)
        return;
    CancelPressState();
    BOOL shift = KeyIsDown(VK_SHIFT);
    NavKey nav;
    switch (key) {
    case VK_TAB:
        OnTabKey();
        break;
    case VK_RETURN:
        OpenSelection(m_nFocusKey);
        break;
    case VK_ESCAPE:
        SendToTopFrame(ID_CLEAR_PREVIEW);
        ClearSelection();
        m_bKeyExtending = 0;
        break;
    case VK_SPACE:
        SelectFocusItem();
        if (GetSelectedCount() != 0)
            PostToTopFrame(ID_INITIATE_PREVIEW);
        break;
    default:
        if (!NavKeyFromVirtualKey(key, nav))
            break;
        // Cleared before Navigate, which asks IsKeySelected when it repaints the two rows.
        if (!shift)
            ClearSelection();
        Navigate(key, shift, repeat != 0 ? static_cast<int>(repeat) : 1);
        if (!shift) {
            SelectFocusItem();
            if (GetSelectedCount() != 0)
                PostToTopFrame(ID_INITIATE_PREVIEW);
        }
        break;
    }
}

void CCommonView::OnKeyUp(UINT key, UINT, UINT)
{
    if (key != VK_SHIFT)
        return;
    // The preview waits for Shift to come up, so a run of Shift+arrows asks for one instead of one
    // per step. A range shrunk back to the anchor is handled in Navigate.
    if (m_bKeyExtending != 0 && GetSelectedCount() > 1)
        PostToTopFrame(ID_INITIATE_PREVIEW);
    m_bKeyExtending = 0;
}

BOOL CCommonView::Navigate(UINT vk, BOOL shift, int repeat)
{
    NavKey key;
    if (!NavKeyFromVirtualKey(vk, key))
        return FALSE;
    if (m_nodes.head == nullptr)
        return TRUE;
    int oldFocus = m_nFocusKey;
    int cur = IndexOfKey(oldFocus);
    int first = IndexOfKey(m_nodes.head->key);
    int last = IndexOfKey(m_nodes.tail->key);
    // If the focus item is outside the listed rows, the key only scrolls to it and leaves the
    // focus alone: with rows 10..20 listed and the focus at 3, the view goes to row 3, and the
    // next key can move on.
    if (cur < first || cur > last) {
        ScrollVertically(SB_THUMBPOSITION, cur);
        return TRUE;
    }
    NavigationPlan plan = PlanNavigation(key, cur, first, last, repeat, m_nItemCount, m_nVertPage);
    if (!plan.moves)
        return FALSE;
    int target = KeyAtIndex(plan.target, oldFocus);
    if (shift) {
        // The first step of an extension fixes the anchor at the old focus; later steps keep it
        // until m_bKeyExtending is cleared.
        if (m_bKeyExtending == 0) {
            m_nMarkDirection = 1;
            m_nAnchorKey = oldFocus;
            m_bKeyExtending = 1;
        }
        m_nFocusKey = target;
        // FindNode gives null when the target has no display node yet; the marking goes by keys
        // and still works.
        ExtendSelection(oldFocus, m_nAnchorKey, FindNode(target), target, m_nMarkDirection);
        if (m_nAnchorKey == m_nFocusKey)
            PostToTopFrame(ID_INITIATE_PREVIEW);
    } else {
        m_nFocusKey = target;
        for (int rowKey : {oldFocus, target})
            if (DisplayNode* row = FindNode(rowKey))
                InvalidateRow(row, !IsKeySelected(rowKey));
        m_bKeyExtending = 0;
    }
    // Scrolling comes last, so rows it uncovers are painted with the new focus and marks.
    if (plan.scroll)
        ScrollVertically(plan.scrollCode, plan.thumb);
    return TRUE;
}

void CCommonView::ApplyScrollRanges(int rows, int totalWidth)
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    ScrollInput in;
    in.clientWidth = client.Width();
    in.clientHeight = client.Height();
    in.rowHeight = m_nLineHeight;
    in.unit = m_nHorzUnit;
    in.rows = rows;
    in.totalWidth = totalWidth;
    in.verticalPos = m_nVertPos;
    in.horizontalPos = m_nHorzPos;
    const ScrollState s = ComputeScrollRanges(in);
    // A range counts the positions; the last one shows the last full page.
    m_nVertPage = std::max(s.visibleRows, 1);
    // At least one, so that a tiny window does not give the scroll bar a page of 0.
    m_nHorzPage = std::max(s.visibleUnits, 1);
    m_nVertMax = std::max(s.verticalRange - 1, 0);
    m_nHorzMax = std::max(s.horizontalRange - 1, 0);
    // The position is clamped to the new maximum, so a list that shrank does not stay scrolled
    // past its end.
    m_nVertPos = std::min(s.verticalPos, m_nVertMax);
    m_nHorzPos = std::min(s.horizontalPos, m_nHorzMax);
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS};
    // Windows stops the thumb at nMax - nPage + 1, so the page is added to reach the last
    // position: a verticalRange of 81 with 20 visible rows gives m_nVertMax 80 and nMax 99, and 99
    // - 20 + 1 is 80 again.
    info.nMax = m_nVertMax + m_nVertPage - 1;
    info.nPage = m_nVertPage;
    info.nPos = m_nVertPos;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    info.nMax = m_nHorzMax + m_nHorzPage - 1;
    info.nPage = m_nHorzPage;
    info.nPos = m_nHorzPos;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
}
