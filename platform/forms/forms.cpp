/*
 * Implements forms and the screen object. Each form registers itself in the screen's form list
 * when constructed and leaves it when destroyed. ActiveForm looks in that list for the form whose
 * handle is the window system's active window. A client size set before the handle exists is held
 * back and applied in Show, which then centres the form if asked, shows it and focuses its active
 * control. The window procedure turns WM_CLOSE into OnClose's action, offers Alt-key accelerators
 * to the controls, and passes the focus the form receives on to a control.
 */
#include "platform/forms/forms.h"

#include <algorithm>
#include <utility>

#include "platform/forms/application.h"
#include "platform/window/api.h"

namespace kx {

namespace {
// Offers an accelerator character to the visible, enabled controls below parent,
// each parent's controls in creation order (their tab order), until one takes it.
bool OfferDialogChar(TWinControl& parent, WPARAM key) {
  // The search is depth first: a control's own children get the key right after it, before its
  // next sibling. A hidden or disabled control skips its whole subtree.
  for (TControl* control : parent.Controls()) {
    if (!control->Visible() || !control->Enabled()) continue;
    if (control->Perform(CM_DIALOGCHAR, key) != 0) return true;
    if (auto* windowed = dynamic_cast<TWinControl*>(control);
        windowed && OfferDialogChar(*windowed, key))
      return true;
  }
  return false;
}
// Every windowed control below parent, each parent's controls in tab order
// followed by their own controls.
void AllInTabOrder(const TWinControl& parent, std::vector<TWinControl*>& out) {
  // A child is followed by all of its descendants before the next child, so PassFocusOn can walk
  // one flat sequence.
  for (TWinControl* child : parent.TabOrderChildren()) {
    out.push_back(child);
    AllInTabOrder(*child, out);
  }
}
}  // namespace

TScreen& Screen() {
  // Built on the first call and shared by every form afterwards.
  static TScreen screen;  // the framework's screen object
  return screen;
}

TScreen::TScreen() {
  // The crDefault entry is what Cursor falls back to for an id that is not in the table.
  m_cursors[crDefault] = LoadCursor(TStandardCursor::Arrow);
  m_cursors[crArrow] = LoadCursor(TStandardCursor::Arrow);
  m_cursors[crCross] = LoadCursor(TStandardCursor::Cross);
  m_cursors[crIBeam] = LoadCursor(TStandardCursor::IBeam);
  m_cursors[crSizeNESW] = LoadCursor(TStandardCursor::SizeNESW);
  m_cursors[crSizeNS] = LoadCursor(TStandardCursor::SizeNS);
  m_cursors[crSizeNWSE] = LoadCursor(TStandardCursor::SizeNWSE);
  m_cursors[crSizeWE] = LoadCursor(TStandardCursor::SizeWE);
  m_cursors[crHourGlass] = LoadCursor(TStandardCursor::Wait);
  m_cursors[crNo] = LoadCursor(TStandardCursor::No);
  m_cursors[crHandPoint] = LoadCursor(TStandardCursor::Hand);
}

HCURSOR TScreen::Cursor(int id) const {
  auto it = m_cursors.find(id);
  return it == m_cursors.end() ? m_cursors.at(crDefault) : it->second;
}

TCustomForm* TScreen::ActiveForm() const {
  // Without a window system there is no active window to compare, so nullptr is returned.
  if (!WindowSystemExists()) return nullptr;
  HWND active = WindowSystem().GetActiveWindow();
  for (TCustomForm* f : m_forms) {
    if (f->HandleAllocated() && f->Handle() == active) return f;
  }
  return nullptr;
}

TRect TScreen::WorkAreaRect() const {
  return WindowSystemExists() ? WindowSystem().Backend().WorkArea({0, 0}) : TRect{};
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // A form starts hidden at 320×240 until Show is called.
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
  // The destructor removes this entry, so ActiveForm and Forms never reach a destroyed form.
  Screen().m_forms.push_back(this);
}

TCustomForm::~TCustomForm() {
  std::erase(Screen().m_forms, this);
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassName = "TForm";
  // The style is assigned, not added to, so the base's style bits are replaced.
  params.Style = WS_CLIPCHILDREN | (Visible() ? WS_VISIBLE : 0);
  switch (BorderStyle) {
    case TFormBorderStyle::bsNone:
      params.Style |= WS_POPUP;
      break;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsToolWindow:
      params.Style |= WS_CAPTION;
      break;
    case TFormBorderStyle::bsDialog:
      params.Style |= WS_CAPTION | WS_DLGFRAME;
      params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    // This branch covers bsSizeable and bsSizeToolWin: a caption with a resizable frame.
    default:
      params.Style |= WS_CAPTION | WS_THICKFRAME;
      break;
  }
  if (BorderStyle == TFormBorderStyle::bsToolWindow ||
      BorderStyle == TFormBorderStyle::bsSizeToolWin) {
    params.ExStyle |= WS_EX_TOOLWINDOW;
  }
  // Only framed windows get a system menu, and dialogs get no minimise or maximise box even when
  // BorderIcons asks for one.
  if (BorderStyle != TFormBorderStyle::bsNone && (BorderIcons & biSystemMenu)) {
    params.Style |= WS_SYSMENU;
    if (BorderStyle != TFormBorderStyle::bsDialog) {
      if (BorderIcons & biMinimize) params.Style |= WS_MINIMIZEBOX;
      if (BorderIcons & biMaximize) params.Style |= WS_MAXIMIZEBOX;
    }
  }
}

void TCustomForm::SetClientWidth(int width) {
  // Without a handle the frame size is unknown, so the wanted width waits for Show.
  if (!HandleAllocated()) {
    m_pendingClientWidth = width;
    return;
  }
  // For example, Width 328 and ClientWidth 320 mean an 8-pixel frame, so a client width of 400
  // sets Width to 408.
  SetWidth(Width() - ClientWidth() + width);
}

void TCustomForm::SetClientHeight(int height) {
  if (!HandleAllocated()) {
    m_pendingClientHeight = height;
    return;
  }
  SetHeight(Height() - ClientHeight() + height);
}

void TCustomForm::Show() {
  HandleNeeded();
  // std::exchange resets the pending value to -1, so it is applied once. Now that the handle
  // exists, the setter takes its immediate path.
  if (m_pendingClientWidth >= 0) SetClientWidth(std::exchange(m_pendingClientWidth, -1));
  if (m_pendingClientHeight >= 0) SetClientHeight(std::exchange(m_pendingClientHeight, -1));
  // Centring happens on the first Show only. For example, a 1024×768 work area and a 320×240 form
  // give 352, 264.
  if (!m_positioned && Position == TPosition::poScreenCenter) {
    TRect work = Screen().WorkAreaRect();
    SetBounds(work.Left + (work.Width() - Width()) / 2, work.Top + (work.Height() - Height()) / 2,
              Width(), Height());
  }
  m_positioned = true;
  SetVisible(true);
  WindowSystem().ShowWindow(Handle(), SW_SHOW);
  // Restores the focus to the control that last held it, if that control can still take it.
  if (m_activeControl && m_activeControl->CanFocus()) m_activeControl->SetFocus();
}

AccessiblePtr TCustomForm::CreateAccessible() {
  return std::make_shared<FormAccessible>(*this);
}

void TCustomForm::Close() {
  // The request goes through WndProc, so OnClose decides what happens; with no handle, nothing
  // happens.
  if (HandleAllocated()) WindowSystem().SendMessage(Handle(), WM_CLOSE);
}

bool TCustomForm::Active() const {
  return Screen().ActiveForm() == this;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  m_activeControl = control;
  if (control && HandleAllocated() && Active() && control->CanFocus()) control->SetFocus();
}

TWinControl* TCustomForm::FocusTarget() const {
  // The form itself is excluded as a target, so WM_SETFOCUS never refocuses the form.
  if (m_activeControl && m_activeControl != this && m_activeControl->CanFocus()) {
    return m_activeControl;
  }
  std::vector<TWinControl*> tabStops = TabList();
  return tabStops.empty() ? nullptr : tabStops.front();
}

void TCustomForm::PassFocusOn(const TWinControl& control) {
  std::vector<TWinControl*> order;
  AllInTabOrder(*this, order);
  auto at = std::find(order.begin(), order.end(), &control);
  // If control is not in the list, the search starts after the first entry.
  const std::size_t start = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
  // Steps run up to the list's size, so the walk wraps once around and the starting entry is tried
  // last.
  for (std::size_t step = 1; step <= order.size(); ++step) {
    TWinControl* next = order[(start + step) % order.size()];
    if (next->TabStop && next->CanFocus()) {
      next->SetFocus();
      return;
    }
  }
  // No control can take the focus: the form forgets its active control and takes the focus itself
  // if it is active.
  m_activeControl = nullptr;
  if (HandleAllocated() && Active()) WindowSystem().SetFocus(Handle());
}

void TCustomForm::DoCreate() {
  if (!OnCreate) return;
  // An error of the creation handler is reported, and the form is made all the same.
  try {
    OnCreate(this);
  } catch (const Exception& e) {
    // Without an application object nothing can report the error, so it propagates.
    if (!HasApplication()) throw;
    Application().HandleException(e);
  }
}

void TCustomForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_CLOSE: {
      // Hiding is the default; OnClose may change the action, and caNone cancels the close.
      TCloseAction action = TCloseAction::caHide;
      if (OnClose) OnClose(this, action);
      if (action == TCloseAction::caNone) return;
      // Closing the main form ends the application for every action except caNone.
      if (HasApplication() && Application().MainForm() == this) {
        Application().Terminate();
        return;
      }
      if (action == TCloseAction::caMinimize) {
        WindowSystem().ShowWindow(Handle(), SW_MINIMIZE);
      } else {
        Hide();
      }
      return;
    }
    case WM_SYSCOMMAND:
      // SC_KEYMENU with a character in LParam is an Alt+key press; a control that takes the
      // character stops the menu handling. LParam 0 is the bare Alt key and is left alone.
      if ((m.WParam & 0xFFF0) == SC_KEYMENU && m.LParam != 0 &&
          OfferDialogChar(*this, static_cast<WPARAM>(m.LParam))) {
        m.Result = 0;
        return;
      }
      break;
    case WM_ACTIVATE:
      TWinControl::WndProc(m);
      // The window event carries the change of the "active" state with it.
      NotifyAccessible(LOWORD(m.WParam) != WA_INACTIVE ? AccessibleEventKind::WindowActivated
                                                       : AccessibleEventKind::WindowDeactivated);
      return;
    case WM_SETFOCUS:
      // The form passes the keyboard on to its control, as a dialog does.
      if (TWinControl* target = FocusTarget()) {
        // The flag is set around SetFocus, so the WM_KILLFOCUS that arrives during the call is
        // recognised as the form's own hand-over.
        m_passingFocus = true;
        target->SetFocus();
        m_passingFocus = false;
        return;
      }
      break;
    case WM_KILLFOCUS:
      // Losing the focus to the control it passes it on to: the form never
      // took the focus to a reader, so it does not give it up to one either.
      if (m_passingFocus) {
        // Only the exit handling runs, and the base handling of the message is skipped.
        DoExit();
        return;
      }
      break;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

}  // namespace kx
