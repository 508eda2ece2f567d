/*
 * Provides the base control classes and their message routing. TControl holds bounds, visibility,
 * enabling, font and caption, and sends raw messages from WindowProc through WndProc to decoders
 * that call virtual event methods. TWinControl owns a lazily created window, its child list, tab
 * order and alignment. It also routes mouse messages to windowless graphic children, with its own
 * capture, and decodes keys and focus. Graphic children are painted into the parent's canvas
 * during its WM_PAINT, and TCustomControl paints itself before them. Accessibility events are
 * raised only when an object already exists or the event introduces one.
 */
#include "platform/forms/controls.h"

#include <algorithm>

#include "platform/base/assert.h"
#include "platform/forms/control_accessible.h"
#include "platform/forms/forms.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/window/api.h"

namespace kx {

TShiftState KeyboardShiftState() {
  // Without a window system the state is empty. A negative GetKeyState result means the key is
  // down.
  if (!WindowSystemExists()) return 0;
  TShiftState s = 0;
  if (WindowSystem().GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (WindowSystem().GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (WindowSystem().GetKeyState(VK_MENU) < 0) s |= ssAlt;
  if (WindowSystem().GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
  if (WindowSystem().GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
  if (WindowSystem().GetKeyState(VK_MBUTTON) < 0) s |= ssMiddle;
  return s;
}

// ---- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // WindowProc starts as WndProc and can be replaced to intercept messages; Perform always goes
  // through it.
  WindowProc = [this](TMessage& m) { WndProc(m); };
}

TControl::~TControl() {
  // The accessible object is detached before the control leaves its parent, so from then on it
  // answers as defunct.
  DetachAccessible();
  if (m_parent) m_parent->RemoveControl(this);
}

AccessiblePtr TControl::GetAccessible() {
  // The object is made on the first request and the same one is returned afterwards.
  if (!m_accessible) m_accessible = CreateAccessible();
  return m_accessible;
}

AccessiblePtr TControl::CreateAccessible() {
  return std::make_shared<ControlAccessible>(*this);
}

void TControl::DetachAccessible() {
  // The shared object may outlive the control, so it is only detached, not released.
  if (m_accessible) m_accessible->Detach();
}

void TControl::SetAccessibleLabel(TControl* label) {
  if (label == m_accessibleLabel) return;
  // The registration on the old label is removed before registering on the new one; Notification
  // clears the pointer if the label is freed.
  if (m_accessibleLabel) RemoveFreeNotification(m_accessibleLabel);
  m_accessibleLabel = label;
  if (label) label->FreeNotification(this);
  // The label supplies the accessible name, so any change of label changes the name.
  NotifyAccessible(AccessibleEventKind::NameChanged);
}

void TControl::DescribeAccessibleAction(std::string description, std::string keyBinding) {
  m_accessibleActionDescription = std::move(description);
  m_accessibleActionKeyBinding = std::move(keyBinding);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // A freed label is dropped without raising NameChanged.
  if (operation == TOperation::opRemove && component == m_accessibleLabel)
    m_accessibleLabel = nullptr;
}

namespace {
// Focus and window events introduce an object; other changes matter only to
// an object someone has already seen. This also keeps a control that is still
// being constructed from making an object of its base class.
bool IntroducesObject(AccessibleEventKind kind) {
  switch (kind) {
    case AccessibleEventKind::FocusChanged:
    case AccessibleEventKind::WindowCreated:
    case AccessibleEventKind::WindowDestroyed:
    case AccessibleEventKind::WindowActivated:
    case AccessibleEventKind::WindowDeactivated:
      return true;
    default:
      return false;
  }
}
}  // namespace

void TControl::NotifyAccessible(AccessibleEventKind kind) {
  // Without an existing object, only kinds that introduce one get through.
  if (Destroying() || (!m_accessible && !IntroducesObject(kind))) return;
  // A callable is passed instead of an object, leaving it to Accessibility whether GetAccessible
  // runs.
  Screen().Accessibility().RaiseFor(kind, [this] { return GetAccessible(); });
}

void TControl::NotifyAccessibleState(AccessibleState state, bool value) {
  if (Destroying()) return;
  // A state change matters to a reader even about an object it has not read
  // yet (a click on a check box): while someone listens the object is made.
  // A control being constructed or loaded has no parent or is loading, and
  // makes none, since its class would not be its final one yet.
  bool introduces = state == AccessibleState::Focused || state == AccessibleState::Active ||
                    (m_parent && !Loading());
  if (!m_accessible && !introduces) return;
  Screen().Accessibility().RaiseStateChanged([this] { return GetAccessible(); }, state, value);
}

void TControl::NotifyAccessibleVisibility() {
  Accessibility& accessibility = Screen().Accessibility();
  // Nothing is reported while no one listens.
  if (Destroying() || !accessibility.Listening()) return;
  // A top-level window appearing introduces itself; a child matters once its
  // parent's object has been seen.
  if (m_parent ? !m_parent->ExistingAccessible() : !m_visible && !m_accessible) return;
  // A page control lists its tab sheets by their tabs, which stay while a page
  // hides; it reports a tab that comes or goes itself.
  if (m_parent && dynamic_cast<PageTabListAccessible*>(m_parent->ExistingAccessible().get()))
    return;
  // This may create the object, and its states are read after the visibility has changed.
  AccessiblePtr self = GetAccessible();
  AccessibleStateSet states = self->States();
  bool showing = states.Has(AccessibleState::Showing);
  NotifyAccessibleState(AccessibleState::Visible, states.Has(AccessibleState::Visible));
  NotifyAccessibleState(AccessibleState::Showing, showing);
  if (m_parent) {
    // -1 marks a removal.
    int index = m_visible ? self->IndexInParent() : -1;
    accessibility.Raise({.Kind = AccessibleEventKind::ChildrenChanged,
                         .Source = m_parent->GetAccessible(),
                         .ChildAdded = m_visible,
                         .Child = self,
                         .Offset = index});
  } else {
    // For a top-level control, Showing decides between the created and destroyed events.
    accessibility.Raise({.Kind = showing ? AccessibleEventKind::WindowCreated
                                         : AccessibleEventKind::WindowDestroyed,
                         .Source = self});
  }
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == m_parent) return;
  if (m_parent) m_parent->RemoveControl(this);
  // The parent is set before InsertControl, because creating the child's window needs Parent() to
  // reach the parent's handle.
  m_parent = parent;
  if (m_parent) {
    m_parent->InsertControl(this);
    if (m_parentFont) m_font = m_parent->Font();
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  TRect old = m_bounds;
  // Negative sizes clamp to 0: SetBounds(10, 10, -5, 20) gives width 0.
  TRect now = Bounds(left, top, std::max(0, width), std::max(0, height));
  // Unchanged bounds raise no events.
  if (now == old) return;
  m_bounds = now;
  // Order matters: BoundsChanged repaints or moves the window, Resize runs only when the size
  // changed, and then the parent may realign.
  BoundsChanged(old);
  if (old.Size() != now.Size()) Resize();
  RequestAlign();
}

void TControl::BoundsChanged(const TRect& old) {
  if (m_parent && m_visible) {
    // Both the old and the new area are invalidated, so the vacated area repaints too.
    m_parent->InvalidateRect(old);
    m_parent->InvalidateRect(m_bounds);
  }
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::RequestAlign() {
  // Only an aligned control makes its parent realign.
  if (m_parent && m_align != TAlign::alNone) m_parent->Realign();
}

void TControl::SetAlign(TAlign align) {
  if (align == m_align) return;
  m_align = align;
  if (m_parent) m_parent->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  if (m_parent) {
    m_parent->InvalidateRect(m_bounds);
    if (m_align != TAlign::alNone) m_parent->Realign();
  }
  // A windowed control reports once its window is shown or hidden too.
  if (!dynamic_cast<TWinControl*>(this)) NotifyAccessibleVisibility();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  // Invalidate runs before the accessibility state events.
  Invalidate();
  NotifyAccessibleState(AccessibleState::Enabled, enabled);
  NotifyAccessibleState(AccessibleState::Sensitive, enabled);
}

void TControl::SetColor(TColor color) {
  if (color == m_color) return;
  m_color = color;
  Invalidate();
}

void TControl::SetFont(const TFont& font) {
  m_font = font;
  // An explicit font stops following the parent's font.
  m_parentFont = false;
  FontChanged();
}

void TControl::SetParentFont(bool value) {
  m_parentFont = value;
  if (value && m_parent) {
    m_font = m_parent->Font();
    FontChanged();
  }
}

void TControl::FontChanged() {
  Invalidate();
  if (auto* win = dynamic_cast<TWinControl*>(this)) {
    for (TControl* c : win->Controls()) {
      // Only children that follow their parent's font take the new font, and the change recurses
      // through them. A child with its own font stops the walk, since its children follow it
      // instead.
      if (c->m_parentFont) {
        c->m_font = m_font;
        c->FontChanged();
      }
    }
  }
}

void TControl::SetCaption(const std::string& caption) {
  if (caption == m_caption) return;
  m_caption = caption;
  Invalidate();
  // The caption of a text field is its text, which is reported as such.
  if (m_accessible && !dynamic_cast<TextFieldAccessible*>(m_accessible.get()))
    NotifyAccessible(AccessibleEventKind::NameChanged);
  LabelAccessible::ReportTextChanged(*this);
}

TPoint TControl::ClientToScreen(TPoint p) const {
  // A top-level windowless control treats its bounds as screen coordinates; TWinControl uses its
  // real window instead.
  if (!m_parent) return p + m_bounds.TopLeft();
  return m_parent->ClientToScreen(p + m_bounds.TopLeft());
}

TPoint TControl::ScreenToClient(TPoint p) const {
  // Subtracts the screen position of the client origin.
  return p - ClientToScreen({0, 0});
}

void TControl::Invalidate() {
  // A windowless control invalidates its area in the parent; TWinControl overrides this.
  if (m_parent) m_parent->InvalidateRect(m_bounds);
}

void TControl::Repaint() {
  Invalidate();
  // UpdateWindow paints the parent at once instead of waiting for the queue.
  if (m_parent && m_parent->HandleAllocated()) WindowSystem().UpdateWindow(m_parent->Handle());
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The result starts at 0 and is whatever the handlers leave in it.
  TMessage m{msg, wParam, lParam, 0};
  WindowProc(m);
  return m.Result;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

bool TControl::MouseWheel(TShiftState shift, int delta, int x, int y) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, delta, TPoint{x, y}, handled);
  return handled;
}

void TControl::ContextPopup(int x, int y, bool& handled) {
  if (OnContextPopup) OnContextPopup(this, TPoint{x, y}, handled);
}

namespace {

TMouseButton ButtonOf(UINT msg) {
  switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return TMouseButton::mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return TMouseButton::mbMiddle;
    default:
      // Left is returned for every other message, including WM_MOUSEMOVE, whose button is never
      // used.
      return TMouseButton::mbLeft;
  }
}

}  // namespace

void TControl::DecodeMouse(TMessage& m) {
  TPoint p = PointFromLParam(m.LParam);
  TShiftState shift = KeyboardShiftState();
  TMouseButton button = ButtonOf(m.Msg);
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // m_clicked records that the left press landed on this control, which a later release needs
      // before it counts as a click.
      if (m.Msg == WM_LBUTTONDOWN) m_clicked = true;
      MouseDown(button, shift, p.X, p.Y);
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      // The second press of a double click is a press too; only the left
      // button's is also a double click of the control.
      MouseDown(button, shift | ssDouble, p.X, p.Y);
      if (m.Msg == WM_LBUTTONDBLCLK) DblClick();
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      // A release over the control is a click, which comes before MouseUp.
      bool click = m.Msg == WM_LBUTTONUP && m_clicked && ClientRect().Contains(p);
      if (m.Msg == WM_LBUTTONUP) m_clicked = false;
      if (click) Click();
      MouseUp(button, shift, p.X, p.Y);
      break;
    }
    case WM_MOUSEMOVE:
      MouseMove(shift, p.X, p.Y);
      break;
    default:
      break;
  }
}

bool TControl::DecodeWheel(TMessage& m) {
  // The high word is read as signed, so 0xFF88 gives -120.
  auto delta = static_cast<std::int16_t>(HIWORD(m.WParam));
  // Wheel messages carry screen coordinates.
  TPoint p = ScreenToClient(PointFromLParam(m.LParam));
  if (!MouseWheel(KeyboardShiftState(), delta, p.X, p.Y)) return false;
  // A handled wheel skips DefaultHandler; an unhandled one reaches it.
  m.Result = 1;
  return true;
}

bool TControl::DecodeContextMenu(TMessage& m) {
  // A request from the keyboard carries no position.
  TPoint p{-1, -1};
  // A keyboard request arrives with lParam -1 and is passed on as (-1, -1).
  if (m.LParam != static_cast<LPARAM>(-1)) p = ScreenToClient(PointFromLParam(m.LParam));
  bool handled = false;
  ContextPopup(p.X, p.Y, handled);
  return handled;
}

void TControl::WndProc(TMessage& m) {
  // This range covers mouse moves and the down, up and double-click messages of all three buttons.
  if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MBUTTONDBLCLK) {
    DecodeMouse(m);
  } else if (m.Msg == WM_MOUSEWHEEL) {
    if (DecodeWheel(m)) return;
  } else if (m.Msg == WM_CONTEXTMENU) {
    if (DecodeContextMenu(m)) return;
  } else if (m.Msg == CM_MOUSEENTER) {
    m_mouseInControl = true;
    MouseEnter();
  } else if (m.Msg == CM_MOUSELEAVE) {
    m_mouseInControl = false;
    MouseLeave();
  }
  // Every message reaches DefaultHandler unless a wheel or context-menu handler consumed it.
  DefaultHandler(m);
}

TWinControl* FindControl(HWND hwnd) {
  if (!hwnd || !WindowSystemExists()) return nullptr;
  auto* control = reinterpret_cast<TWinControl*>(WindowSystem().GetWindowUserData(hwnd));
  if (!control) return nullptr;
  // The user data is accepted only if that control's current handle is this hwnd.
  return control->m_handle == hwnd ? control : nullptr;
}

TControl* TWinControl::ControlAtPos(TPoint client) const {
  // A graphic child under the point wins; otherwise the windowed control itself answers, since
  // windowed children receive their own messages.
  TGraphicControl* g = GraphicControlAt(client);
  if (g) return g;
  return const_cast<TWinControl*>(this);
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // The window's last messages (focus leaving) must not reach a half-destroyed control's object.
  DetachAccessible();
  std::vector<TControl*> children = m_controls;
  // The children's parent pointers are cleared so their destructors do not call RemoveControl
  // here. The children themselves are not deleted.
  for (TControl* c : children) c->m_parent = nullptr;
  m_controls.clear();
  DestroyWnd();
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.ClassName = "TWinControl";
  params.Text = Caption();
  params.Style = WS_CHILD | WS_CLIPSIBLINGS | (TabStop ? WS_TABSTOP : 0) |
                 (Visible() ? WS_VISIBLE : 0) | (Enabled() ? 0 : WS_DISABLED);
  params.ExStyle = 0;
  params.ClassStyle = CS_DBLCLKS;
  params.Bounds = m_bounds;
  params.Background = Color();
}

HWND TWinControl::Handle() {
  // Handle creates the window on demand. A child's creation asks its parent for its handle,
  // creating the whole chain.
  if (!m_handle) CreateWnd();
  return m_handle;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (Parent()) {
    params.Parent = Parent()->Handle();
  } else {
    // A top-level window is not a child window.
    params.Style &= ~WS_CHILD;
  }
  bool show = (params.Style & WS_VISIBLE) != 0;
  // The window is created hidden and a child is shown only after its children and alignment are
  // ready. A top-level window stays hidden here.
  params.Style &= ~WS_VISIBLE;
  params.Proc = [this](HWND hwnd, TMessage& m) {
    // Messages sent during CreateWindowEx arrive before it returns, so the handle is taken from
    // the first of them.
    if (!m_handle) m_handle = hwnd;  // messages of the creation itself
    WindowProc(m);
  };
  HWND handle = WindowSystem().CreateWindowEx(params);
  m_handle = handle;
  if (!m_handle) return;
  // FindControl maps the window back to this control through this user data.
  WindowSystem().SetWindowUserData(m_handle, reinterpret_cast<std::uintptr_t>(this));
  for (TControl* c : m_controls) {
    // Children's windows are created only once this one exists.
    if (auto* win = dynamic_cast<TWinControl*>(c)) win->HandleNeeded();
  }
  Realign();
  if (show && Parent()) WindowSystem().ShowWindow(m_handle, SW_SHOWNA);
}

void TWinControl::DestroyWnd() {
  if (!m_handle) return;
  HWND handle = m_handle;
  for (TControl* c : m_controls) {
    // Destroying a parent window also destroys its child windows, so the direct children only
    // forget their handles.
    if (auto* win = dynamic_cast<TWinControl*>(c)) win->m_handle = nullptr;
  }
  m_handle = nullptr;
  if (WindowSystemExists() && WindowSystem().IsWindow(handle)) {
    // Clearing the window procedure keeps the destruction's messages away from this control.
    WindowSystem().SetWindowProc(handle, {});
    WindowSystem().DestroyWindow(handle);
  }
}

void TWinControl::RecreateWnd() {
  // Only an existing window is recreated.
  if (!m_handle) return;
  DestroyWnd();
  CreateWnd();
}

void TWinControl::InsertControl(TControl* control) {
  m_controls.push_back(control);
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    // Windowed children enter the tab order in insertion order.
    m_tabOrder.push_back(win);
    // When the parent already has a window, the child's window is made now.
    if (m_handle) win->HandleNeeded();
  }
  if (control->Align() != TAlign::alNone) Realign();
  InvalidateRect(control->BoundsRect());
}

void TWinControl::RemoveControl(TControl* control) {
  std::erase(m_controls, control);
  if (auto* win = dynamic_cast<TWinControl*>(control)) std::erase(m_tabOrder, win);
  // The capture and hover pointers are cleared, so they never name a removed control.
  if (m_mouseCapture == control) m_mouseCapture = nullptr;
  if (m_mouseOver == control) m_mouseOver = nullptr;
  InvalidateRect(control->BoundsRect());
  if (control->Align() != TAlign::alNone) Realign();
}

TPoint TWinControl::ClientToScreen(TPoint p) const {
  if (m_handle && WindowSystemExists()) return WindowSystem().ClientToScreen(m_handle, p);
  return TControl::ClientToScreen(p);
}

TRect TWinControl::ClientRect() const {
  if (m_handle && WindowSystemExists()) return WindowSystem().GetClientRect(m_handle);
  return TControl::ClientRect();
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->m_tabOrder;
  auto it = std::find(list.begin(), list.end(), this);
  // -1 without a parent or when the control is not in the list.
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->m_tabOrder;
  std::erase(list, this);
  // With 3 other controls, order 10 becomes 3, which is the end of the list, and -2 becomes 0.
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

std::vector<TWinControl*> TWinControl::TabList() const {
  std::vector<TWinControl*> out;
  for (TWinControl* c : m_tabOrder) {
    // Depth first: each control comes before its descendants, and a container that is not a tab
    // stop still contributes its children. Children of a hidden or disabled container fail
    // CanFocus, which checks every ancestor.
    if (c->TabStop && c->CanFocus()) out.push_back(c);
    std::vector<TWinControl*> inner = c->TabList();
    out.insert(out.end(), inner.begin(), inner.end());
  }
  return out;
}

bool TWinControl::CanFocus() const {
  // The control and every ancestor must be visible and enabled.
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const {
  // No window is created just to answer this.
  return m_handle && WindowSystem().GetFocus() == m_handle;
}

void TWinControl::SetFocus() {
  // Handle may create the window here.
  if (CanFocus()) WindowSystem().SetFocus(Handle());
}

void TWinControl::SetVisible(bool visible) {
  if (visible == Visible()) return;
  // The focused descendant is found before hiding, while the focus is still inside.
  TWinControl* focused = visible ? nullptr : FocusedWithin();
  TControl::SetVisible(visible);
  if (m_handle)
    WindowSystem().ShowWindow(m_handle, visible ? (Parent() ? SW_SHOWNA : SW_SHOW) : SW_HIDE);
  // The base call skipped the report for windowed controls, so it is made here once the window
  // state matches.
  NotifyAccessibleVisibility();
  if (focused) HandFocusToForm(*focused);
}

void TWinControl::SetEnabled(bool enabled) {
  // Focus is passed on only when an enabled control is being disabled.
  TWinControl* focused = enabled || !Enabled() ? nullptr : FocusedWithin();
  TControl::SetEnabled(enabled);
  if (m_handle) WindowSystem().EnableWindow(m_handle, enabled);
  if (focused) HandFocusToForm(*focused);
}

TWinControl* TWinControl::FocusedWithin() const {
  if (!m_handle || !WindowSystemExists()) return nullptr;
  HWND focus = WindowSystem().GetFocus();
  return focus && WindowSystem().IsChildOf(m_handle, focus) ? FindControl(focus) : nullptr;
}

void TWinControl::HandFocusToForm(const TWinControl& focused) {
  // A form that is hidden or disabled takes its keyboard away with it.
  if (!Parent()) return;
  // The walk climbs to the topmost ancestor, and focus is passed on only when that ancestor is a
  // form.
  TControl* top = Parent();
  while (top->Parent()) top = top->Parent();
  if (auto* form = dynamic_cast<TCustomForm*>(top)) form->PassFocusOn(focused);
}

void TWinControl::SetColor(TColor color) {
  // The class background is set before the base call repaints.
  if (m_handle) WindowSystem().SetClassBackground(m_handle, color);
  TControl::SetColor(color);
}

void TWinControl::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  if (m_handle) WindowSystem().SetWindowText(m_handle, caption);
}

void TWinControl::Invalidate() {
  if (m_handle) WindowSystem().InvalidateRect(m_handle, nullptr, true);
}

void TWinControl::InvalidateRect(const TRect& rect) {
  if (m_handle) WindowSystem().InvalidateRect(m_handle, &rect, true);
}

void TWinControl::BoundsChanged(const TRect& old) {
  (void)old;
  if (m_handle) WindowSystem().MoveWindow(m_handle, m_bounds);
}

void TWinControl::Realign() {
  // Aligning a child calls SetBounds, which asks this parent to realign; the flag stops that
  // recursion.
  if (m_aligning) return;
  m_aligning = true;
  TRect rect = ClientRect();
  AdjustClientRect(rect);
  AlignControls(rect);
  m_aligning = false;
}

void TWinControl::AlignControls(TRect& rect) {
  // All top-aligned controls are placed first, then bottom, left, right and client, each in
  // m_controls order. In a 200 by 100 client, a 20-high top control takes (0,0,200,20), a 50-wide
  // left control takes (0,20,50,80), and the client control takes (50,20,150,80).
  for (TAlign kind :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    for (TControl* c : m_controls) {
      if (c->Align() != kind || !c->Visible()) continue;
      int w = c->Width();
      int h = c->Height();
      switch (kind) {
        case TAlign::alTop:
          c->SetBounds(rect.Left, rect.Top, rect.Width(), h);
          rect.Top += h;
          break;
        case TAlign::alBottom:
          c->SetBounds(rect.Left, rect.Bottom - h, rect.Width(), h);
          rect.Bottom -= h;
          break;
        case TAlign::alLeft:
          c->SetBounds(rect.Left, rect.Top, w, rect.Height());
          rect.Left += w;
          break;
        case TAlign::alRight:
          c->SetBounds(rect.Right - w, rect.Top, w, rect.Height());
          rect.Right -= w;
          break;
        default:
          c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
          break;
      }
      // The rectangle is clamped so it never inverts when the controls overflow it.
      rect.Right = std::max(rect.Right, rect.Left);
      rect.Bottom = std::max(rect.Bottom, rect.Top);
    }
  }
}

TGraphicControl* TWinControl::GraphicControlAt(TPoint client) const {
  // Searches from last to first, so the later control, painted on top, wins. Hidden and disabled
  // controls are skipped.
  for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
    auto* g = dynamic_cast<TGraphicControl*>(*it);
    if (g && g->Visible() && g->Enabled() && g->BoundsRect().Contains(client)) return g;
  }
  return nullptr;
}

void TWinControl::UpdateMouseEnterLeave(TControl* under) {
  if (under == m_mouseOver) return;
  // The old control gets its leave before the new one gets its enter.
  TControl* old = m_mouseOver;
  m_mouseOver = under;
  if (old) old->Perform(CM_MOUSELEAVE);
  if (under) under->Perform(CM_MOUSEENTER);
}

bool TWinControl::RouteToGraphicChild(TMessage& m) {
  TPoint p = PointFromLParam(m.LParam);
  // A captured graphic child keeps receiving messages until the release, even outside its bounds.
  TGraphicControl* target = m_mouseCapture ? m_mouseCapture : GraphicControlAt(p);
  if (m.Msg == WM_MOUSEMOVE) UpdateMouseEnterLeave(target);
  if (!target) return false;
  bool down = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_RBUTTONDOWN || m.Msg == WM_MBUTTONDOWN ||
              m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK;
  bool up = m.Msg == WM_LBUTTONUP || m.Msg == WM_RBUTTONUP || m.Msg == WM_MBUTTONUP;
  if (down) {
    m_mouseCapture = target;
    // The parent window takes the system capture on behalf of the windowless child.
    WindowSystem().SetCapture(m_handle);
  }
  // The point is translated into the child's coordinates.
  TPoint local = p - target->BoundsRect().TopLeft();
  m.Result = target->Perform(m.Msg, m.WParam, LParamFromPoint(local));
  // The capture is released only once no mouse button remains down.
  if (up && !(KeyboardShiftState() & (ssLeft | ssRight | ssMiddle))) {
    m_mouseCapture = nullptr;
    if (WindowSystem().GetCapture() == m_handle) WindowSystem().ReleaseCapture();
  }
  return true;
}

TCanvas& TGraphicControl::Canvas() {
  KX_ASSERT(m_canvas != nullptr);  // only inside Paint
  return *m_canvas;
}

void TGraphicControl::PaintInto(TCanvas& canvas) {
  // The previous canvas is restored afterwards, so nested paints keep theirs.
  TCanvas* previous = m_canvas;
  m_canvas = &canvas;
  Paint();
  m_canvas = previous;
}

TCanvas& TCustomControl::Canvas() {
  KX_ASSERT(m_canvas != nullptr);  // only inside Paint
  return *m_canvas;
}

void TCustomControl::PaintInto(TCanvas& canvas) {
  // The saver restores the canvas state that this paint changes.
  TCanvasSaver saver(canvas);
  canvas.Font() = Font();
  TCanvas* previous = m_canvas;
  m_canvas = &canvas;
  Paint();
  m_canvas = previous;
}

bool TControl::PaintTo(TCanvas&, PaintScope) {
  // By default a control cannot paint itself into another canvas.
  return false;
}

bool TControl::PaintAtPlace(TCanvas& parentCanvas) {
  TCanvasSaver saver(parentCanvas);
  // The origin moves to the control's position, and the clip is limited to its size.
  parentCanvas.MoveOrigin(Left(), Top());
  parentCanvas.IntersectClipRect({0, 0, Width(), Height()});
  return PaintTo(parentCanvas, PaintScope::WithChildren);
}

bool TGraphicControl::PaintTo(TCanvas& canvas, PaintScope) {
  PaintInto(canvas);
  return true;
}

bool TCustomControl::PaintTo(TCanvas& canvas, PaintScope scope) {
  PaintInto(canvas);
  if (scope == PaintScope::WithChildren) {
    // Children are painted after the control itself, each recursively.
    for (TControl* child : Controls())
      if (child->Visible()) child->PaintAtPlace(canvas);
  }
  return true;
}

void TWinControl::PaintControls(TCanvas& canvas) {
  for (TControl* c : m_controls) {
    auto* g = dynamic_cast<TGraphicControl*>(c);
    // Hidden and zero-sized graphic children are skipped.
    if (!g || !g->Visible() || g->Width() == 0 || g->Height() == 0) continue;
    TCanvasSaver saver(canvas);
    canvas.MoveOrigin(g->Left(), g->Top());
    canvas.IntersectClipRect({0, 0, g->Width(), g->Height()});
    g->m_canvas = &canvas;
    g->Paint();
    // Reset to null, so a Canvas call outside Paint trips the assertion.
    g->m_canvas = nullptr;
  }
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

bool TWinControl::DecodeKey(TMessage& m) {
  auto key = static_cast<std::uint16_t>(m.WParam);
  if (m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN) {
    KeyDown(key, KeyboardShiftState());
  } else {
    KeyUp(key, KeyboardShiftState());
  }
  // A key a handler changed is written back, so the default handling sees the new value; 0 means
  // the key was consumed.
  m.WParam = key;
  return key == 0;
}

bool TWinControl::DecodeChar(TMessage& m) {
  // WM_CHAR carries a whole code point; anything past Unicode is no character.
  if (m.WParam > 0x10FFFF) return false;
  auto key = static_cast<char32_t>(m.WParam);
  KeyPress(key);
  m.WParam = key;
  // As with keys, a changed character is written back, and 0 consumes it.
  return key == 0;
}

void TWinControl::DecodeSize() {
  if (m_aligning) return;
  // The window rectangle is in screen coordinates; a child's is converted into its parent's client
  // coordinates.
  TRect r = WindowSystem().GetWindowRect(m_handle);
  if (Parent()) {
    TPoint origin = Parent()->ClientToScreen({0, 0});
    r = r.Offset(-origin.X, -origin.Y);
  }
  bool resized = r.Size() != m_bounds.Size();
  // A top-level control always takes its new rectangle, moves included; a child updates only on a
  // resize, since its moves come from SetBounds.
  if (resized || !Parent()) {
    m_bounds = r;
    Resize();
  }
  // Children are realigned after every size message.
  Realign();
}

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_SIZE:
      DecodeSize();
      break;
    case WM_MOUSEMOVE:
      // The first move inside asks for a leave notification and raises the enter.
      if (!MouseInControl()) {
        WindowSystem().TrackMouseEvent(m_handle, TME_LEAVE);
        Perform(CM_MOUSEENTER);
      }
      // A move routed to a graphic child stops here.
      if (RouteToGraphicChild(m)) return;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      if (RouteToGraphicChild(m)) return;
      break;
    case WM_MOUSELEAVE:
      UpdateMouseEnterLeave(nullptr);
      Perform(CM_MOUSELEAVE);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (DecodeKey(m)) return;  // consumed: m.WParam is 0
      break;
    case WM_CHAR:
      if (DecodeChar(m)) return;
      break;
    case WM_SETFOCUS: {
      TControl* top = this;
      while (top->Parent()) top = top->Parent();
      if (auto* form = dynamic_cast<TCustomForm*>(top); form && form != this) {
        // The focused control is recorded on its form, unless the form itself is taking the focus.
        form->RecordFocusedControl(*this);
      }
      DoEnter();
      // The Focused state is reported before the focus-change event.
      NotifyAccessibleState(AccessibleState::Focused, true);
      NotifyAccessible(AccessibleEventKind::FocusChanged);
      break;
    }
    case WM_KILLFOCUS:
      DoExit();
      NotifyAccessibleState(AccessibleState::Focused, false);
      break;
    case WM_SETCURSOR:
      // Only the pointer over this control's own client area is handled. A control under it whose
      // cursor is crDefault leaves the choice to default handling.
      if (reinterpret_cast<HWND>(m.WParam) == m_handle && LOWORD(m.LParam) == HTCLIENT) {
        TControl* under =
            ControlAtPos(WindowSystem().ScreenToClient(m_handle, WindowSystem().GetCursorPos()));
        if (under->Cursor != crDefault) {
          WindowSystem().SetCursor(Screen().Cursor(under->Cursor));
          m.Result = 1;
          return;
        }
      }
      break;
    case WM_CTLCOLOREDIT:
      // Reflected to the asking child, which answers for itself.
      if (TWinControl* child = FindControl(reinterpret_cast<HWND>(m.LParam));
          child && child != this) {
        // The reflected message is the original plus CN_BASE.
        m.Result = child->Perform(m.Msg + CN_BASE, m.WParam, m.LParam);
        return;
      }
      break;
    case WM_PAINT: {
      // A custom paint happens only when graphic children exist; otherwise the default painting
      // handles WM_PAINT.
      bool hasGraphic = std::any_of(m_controls.begin(), m_controls.end(), [](TControl* c) {
        return dynamic_cast<TGraphicControl*>(c) != nullptr;
      });
      if (hasGraphic) {
        TPaintStruct ps;
        TCanvas& canvas = WindowSystem().BeginPaint(m_handle, ps);
        PaintControls(canvas);
        WindowSystem().EndPaint(m_handle, ps);
        return;
      }
      break;
    }
    default:
      break;
  }
  TControl::WndProc(m);
}

void TWinControl::DefaultHandler(TMessage& m) {
  // Without a handle there is no default handling.
  if (m_handle && WindowSystemExists()) WindowSystem().DefWindowProc(m_handle, m);
}

// ---- TCustomControl

void TCustomControl::WndProc(TMessage& m) {
  // The control paints itself first and then its graphic children over it, skipping the base
  // painting.
  if (m.Msg == WM_PAINT && HandleAllocated()) {
    TPaintStruct ps;
    TCanvas& canvas = WindowSystem().BeginPaint(Handle(), ps);
    canvas.Font() = Font();
    m_canvas = &canvas;
    Paint();
    PaintControls(canvas);
    m_canvas = nullptr;
    WindowSystem().EndPaint(Handle(), ps);
    return;
  }
  TWinControl::WndProc(m);
}

}  // namespace kx
